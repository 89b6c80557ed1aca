// The one book object, and opening and closing its file.

#include "book/book.h"

Book book;

Book::Book() = default;

Book::~Book() { Close(); }

int32_t Book::Open(const char* path) {
    Close();
    FILE* file = OpenStream(path, "r+b");
    // A book that cannot be written still plays; learning then reports
    // that it cannot write.
    if (file == nullptr) file = OpenStream(path, "rb");
    if (file == nullptr) return -1;

    // At least the root. A partial node at the end is what a write cut
    // short by a kill or a full disk leaves: only the whole nodes before it
    // are the book.
    int64_t size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < BookNodeSize || size > INT32_MAX) {
        std::fclose(file);
        return -1;
    }
    bookFile = file;
    fileSize = static_cast<int32_t>(size - size % BookNodeSize);
    BookNode root;
    if (ReadNode(BookRoot, root) < 0) {
        Close();
        return -1;
    }
    EnterRoot();
    return 0;
}

FILE* Book::OpenStream(const char* path, const char* mode) {
    FILE* file = std::fopen(path, mode);
    if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

void Book::Close() {
    if (bookFile != nullptr) {
        std::fclose(bookFile);
        bookFile = nullptr;
    }
    inBook = 0;
    fileSize = 0;
}
