#pragma once
// Every write the book makes passes here first, as one whole node or entry
// (or one count byte) at a file offset. Tests record a session's writes
// through it to replay them cut short, or stop them as a full disk would.

#include <cstdint>

class BookWriteSeam {
public:
    virtual ~BookWriteSeam() = default;
    // How many of the bytes may reach the file: size for all of them; fewer
    // makes the write come up short after that many.
    virtual int32_t Admit(int32_t offset, const uint8_t* bytes, int32_t size) = 0;
};
