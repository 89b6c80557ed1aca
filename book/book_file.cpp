// Reading and writing single nodes and entries of the book file. Every read
// seeks first, so that reads and writes can follow each other on the one
// stream, and every node read is checked before anything indexes with it.

#include "book/book.h"

namespace {

// Whether a child offset names a whole node after its parent within the
// file. Nodes are only ever appended, so a child always lies behind its
// parent; this also keeps every walk down the tree finite.
bool IsChildOffset(int32_t child, int32_t parent, int32_t fileSize) {
    if (child == NoChild) return true;
    return child > parent && child % BookNodeSize == 0 && child <= fileSize - BookNodeSize;
}

}  // namespace

int32_t Book::ReadNode(int32_t offset, BookNode& into) {
    if (bookFile == nullptr || offset < 0 || offset % BookNodeSize != 0 ||
        offset > fileSize - BookNodeSize) {
        return -1;
    }
    if (std::fseek(bookFile, offset, SEEK_SET) != 0) return -1;
    uint8_t count = 0;
    if (std::fread(&count, 1, 1, bookFile) != 1) return -1;
    BookNode read;
    read.count = count;
    for (int32_t i = 0; i < BookEntryCount; ++i) {
        uint8_t bytes[BookEntrySize];
        if (std::fread(bytes, 1, BookEntrySize, bookFile) != static_cast<size_t>(BookEntrySize)) return -1;
        read.entries[i] = DecodeBookEntry(bytes);
    }
    if (read.count > BookEntryCount) return -1;
    for (int32_t i = 0; i < read.count; ++i) {
        if (!IsChildOffset(read.entries[i].child, offset, fileSize)) return -1;
    }
    into = read;
    return 0;
}

int32_t Book::AppendNode() {
    if (bookFile == nullptr || fileSize > INT32_MAX - BookNodeSize) return -1;
    if (std::fseek(bookFile, 0, SEEK_END) != 0) return -1;
    // The file is whole nodes long; anything else is not a book this engine
    // wrote, and a node appended there would not lie on a node boundary.
    const int64_t end = std::ftell(bookFile);
    if (end != fileSize) return -1;

    uint8_t bytes[BookNodeSize];
    bytes[0] = 0;
    const BookEntry unused;
    for (int32_t i = 0; i < BookEntryCount; ++i) EncodeBookEntry(unused, bytes + 1 + i * BookEntrySize);
    if (std::fwrite(bytes, 1, BookNodeSize, bookFile) != static_cast<size_t>(BookNodeSize)) return -1;
    const int32_t offset = fileSize;
    fileSize += BookNodeSize;
    return offset;
}

int32_t Book::WriteCount(int32_t offset, uint8_t count) {
    if (std::fseek(bookFile, offset, SEEK_SET) != 0) return -1;
    return std::fwrite(&count, 1, 1, bookFile) == 1 ? 0 : -1;
}

int32_t Book::WriteEntry(int32_t offset, int32_t index, const BookEntry& entry) {
    uint8_t bytes[BookEntrySize];
    EncodeBookEntry(entry, bytes);
    if (std::fseek(bookFile, offset + 1 + index * BookEntrySize, SEEK_SET) != 0) return -1;
    return std::fwrite(bytes, 1, BookEntrySize, bookFile) == static_cast<size_t>(BookEntrySize) ? 0 : -1;
}
