// Reading and writing single nodes and entries of the book file. Every read
// and write seeks first, so that reads and writes can follow each other on
// the one stream, and every node read is checked before anything indexes
// with it.

#include "book/book.h"

namespace {

// Whether a child offset names a whole node after its parent within the
// file. Nodes are only ever appended, so a child always lies behind its
// parent; this also keeps every walk down the tree finite.
bool IsChildOffset(int32_t child, int32_t parent, int32_t fileSize) {
    return child > parent && child % BookNodeSize == 0 && child <= fileSize - BookNodeSize;
}

}  // namespace

int32_t Book::ReadNode(int32_t offset, BookNode& into) {
    if (bookFile == nullptr || !MeasureFile() || offset < 0 || offset % BookNodeSize != 0 ||
        offset > fileSize - BookNodeSize) {
        return -1;
    }
    if (std::fseek(bookFile, offset, SEEK_SET) != 0) return -1;
    uint8_t bytes[BookNodeSize];
    if (std::fread(bytes, 1, BookNodeSize, bookFile) != static_cast<size_t>(BookNodeSize)) return -1;
    BookNode read;
    read.count = bytes[0];
    if (read.count > BookEntryCount) return -1;
    for (int32_t i = 0; i < BookEntryCount; ++i) {
        BookEntry& entry = read.entries[i];
        entry = DecodeBookEntry(bytes + 1 + i * BookEntrySize);
        // Any negative child means none. A child written low byte first
        // stays negative until its last byte lands, so a child offset cut
        // short reads as no child rather than as a broken one.
        if (entry.child < 0) {
            entry.child = NoChild;
        } else if (i < read.count && !IsChildOffset(entry.child, offset, fileSize)) {
            return -1;
        }
    }
    into = read;
    return 0;
}

int32_t Book::AppendNode() {
    // At the file's end as it is now, not as it was when it was opened:
    // another engine may have appended since. Behind the last whole node: a
    // partial node left by an append cut short is overwritten.
    if (bookFile == nullptr || !MeasureFile() || fileSize > INT32_MAX - BookNodeSize) return -1;
    uint8_t bytes[BookNodeSize];
    bytes[0] = 0;
    const BookEntry unused;
    for (int32_t i = 0; i < BookEntryCount; ++i) EncodeBookEntry(unused, bytes + 1 + i * BookEntrySize);
    if (WriteAt(fileSize, bytes, BookNodeSize) < 0) return -1;
    const int32_t offset = fileSize;
    fileSize += BookNodeSize;
    return offset;
}

int32_t Book::WriteAt(int32_t offset, const uint8_t* bytes, int32_t size) {
    int32_t admitted = size;
    if (writeSeam != nullptr) {
        const int32_t allowed = writeSeam->Admit(offset, bytes, size);
        if (allowed < size) admitted = allowed;
    }
    if (std::fseek(bookFile, offset, SEEK_SET) != 0) return -1;
    size_t written = 0;
    if (admitted > 0) written = std::fwrite(bytes, 1, static_cast<size_t>(admitted), bookFile);
    if (written == static_cast<size_t>(size)) return 0;
    // A failed write (a full disk) is reported by the caller; the stream
    // stays usable for the writes of later games.
    std::clearerr(bookFile);
    return -1;
}

int32_t Book::WriteCount(int32_t offset, uint8_t count) { return WriteAt(offset, &count, 1); }

int32_t Book::WriteEntry(int32_t offset, int32_t index, const BookEntry& entry) {
    uint8_t bytes[BookEntrySize];
    EncodeBookEntry(entry, bytes);
    return WriteAt(offset + 1 + index * BookEntrySize, bytes, BookEntrySize);
}
