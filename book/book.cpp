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
    const int64_t size = StreamSize(file);
    if (size < BookNodeSize || size > INT32_MAX) {
        std::fclose(file);
        return -1;
    }
    bookFile = file;
    // The read measures the file's whole nodes.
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

int64_t Book::StreamSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool Book::MeasureFile() {
    int64_t size = StreamSize(bookFile);
    if (size < 0) return false;
    // Nodes behind the last 32-bit offset cannot be reached from the tree.
    if (size > INT32_MAX) size = INT32_MAX;
    fileSize = static_cast<int32_t>(size - size % BookNodeSize);
    return true;
}

void Book::Close() {
    if (bookFile != nullptr) {
        std::fclose(bookFile);
        bookFile = nullptr;
    }
    inBook = 0;
    fileSize = 0;
}
