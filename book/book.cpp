#include "book/book.h"

Book book;

Book::Book() = default;

Book::~Book() { Close(); }

int32_t Book::Open(const char*) {
    // Book files are not read yet: every path fails and no book is open.
    bookFile = nullptr;
    inBook = 0;
    return -1;
}

void Book::Close() {
    if (bookFile != nullptr) {
        std::fclose(bookFile);
        bookFile = nullptr;
    }
    inBook = 0;
}

void Book::EnterRoot() {
    inBook = bookFile != nullptr ? 1 : 0;
}

void Book::Leave() { inBook = 0; }

void Book::Follow(MoveCode) {
    if (bookFile == nullptr) inBook = 0;
}

int32_t Book::PickMove(MoveCode&, int32_t) { return 0; }

void Book::PrintMoves(const Position&) {}

int32_t Book::Learn(const UndoRecord*, int32_t, int32_t) { return 0; }
