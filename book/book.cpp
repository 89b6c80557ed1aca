// The one book object, and opening and closing its file.

#include "book/book.h"

Book book;

Book::Book() = default;

Book::~Book() { Close(); }

int32_t Book::Open(const char* path) {
    Close();
    FILE* file = std::fopen(path, "r+b");
    // A book that cannot be written still plays; learning then reports
    // that it cannot write.
    if (file == nullptr) file = std::fopen(path, "rb");
    if (file == nullptr) return -1;

    // Whole nodes only, and at least the root.
    int64_t size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < BookNodeSize || size % BookNodeSize != 0 || size > INT32_MAX) {
        std::fclose(file);
        return -1;
    }
    bookFile = file;
    fileSize = static_cast<int32_t>(size);
    BookNode root;
    if (ReadNode(BookRoot, root) < 0) {
        Close();
        return -1;
    }
    EnterRoot();
    return 0;
}

void Book::Close() {
    if (bookFile != nullptr) {
        std::fclose(bookFile);
        bookFile = nullptr;
    }
    inBook = 0;
    fileSize = 0;
}
