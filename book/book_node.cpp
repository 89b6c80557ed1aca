/*
 * Converts one book entry between its struct and its 12 file bytes, using shifts so the host's
 * byte order plays no part. Nothing is validated here; Book::ReadNode checks child offsets after
 * decoding.
 */
#include "book/book_node.h"

void EncodeBookEntry(const BookEntry& entry, uint8_t* bytes) {
    const uint32_t child = static_cast<uint32_t>(entry.child);
    bytes[0] = static_cast<uint8_t>(entry.move & 0xffu);
    bytes[1] = static_cast<uint8_t>(entry.move >> 8);
    bytes[2] = 0;
    bytes[3] = 0;
    // Bytes 2, 3, 10 and 11 are padding.
    bytes[4] = static_cast<uint8_t>(child & 0xffu);
    bytes[5] = static_cast<uint8_t>((child >> 8) & 0xffu);
    // A child at 776 is stored as 08 03 00 00, and NoChild as four ff bytes.
    bytes[6] = static_cast<uint8_t>((child >> 16) & 0xffu);
    bytes[7] = static_cast<uint8_t>(child >> 24);
    bytes[8] = entry.whiteScore;
    bytes[9] = entry.blackScore;
    bytes[10] = 0;
    bytes[11] = 0;
}

BookEntry DecodeBookEntry(const uint8_t* bytes) {
    BookEntry entry;
    entry.move = static_cast<MoveCode>(bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8));
    // Widening to unsigned first keeps the top byte's shift out of a signed int's sign bit.
    const uint32_t child = bytes[4] | (static_cast<uint32_t>(bytes[5]) << 8) |
                           (static_cast<uint32_t>(bytes[6]) << 16) | (static_cast<uint32_t>(bytes[7]) << 24);
    entry.child = static_cast<int32_t>(child);
    entry.whiteScore = bytes[8];
    entry.blackScore = bytes[9];
    return entry;
}
