#pragma once
// Text of a principal variation, built in a buffer so that a thinking line
// leaves the engine in one write and no other output can land inside it.

#include <cstddef>
#include <cstdint>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"

// Appends each move of the line and a blank, then the tag text, at
// buffer[used]; the position is unchanged afterwards. Returns the new
// length; the text is cut (and stays terminated) when the buffer is full.
size_t FormatPv(Position& pos, const UndoRecord* line, char* buffer, size_t size, size_t used);
