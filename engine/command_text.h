#pragma once
// Reading commands: whole-line and prefix matches, and the arguments behind a
// command word. Every reader stays within the line, whatever its length.

#include <cstdint>

// Size of the line buffer of the command loop; words of command arguments are
// read into buffers of WordBufferSize characters.
constexpr int32_t LineBufferSize = 4096;
constexpr int32_t WordBufferSize = 256;
// The most moves per time control that "level" takes: more than any game can
// last, so a larger count changes nothing but would overflow the time budget.
constexpr int32_t MaxMovesPerControl = 10000;

// Copies the line into a buffer of LineBufferSize characters, taking a
// carriage return before the newline as part of the line end.
void NormaliseLine(const char* input, char* line);
// The whole line, newline included, equals the literal.
bool IsLine(const char* line, const char* literal);
// The line begins with the word.
bool StartsWith(const char* line, const char* word);
// The text behind the first count characters, or the end of a shorter line.
const char* TextAfter(const char* line, int32_t count);
// A word read into a buffer of WordBufferSize characters that it did not
// fill, so it cannot have been cut.
bool IsWholeWord(const char* word);
// Reads a decimal number at the start of the text (blanks skipped); false,
// with the value unchanged, when there is none.
bool ReadNumber(const char* text, int32_t& value);
// The first four characters have the shape of a coordinate move.
bool IsCoordinateMove(const char* line);
// A number of seconds, with an optional fraction, as milliseconds.
bool ReadSecondsAsMs(const char* text, int32_t& valueMs);
// Multiplies and clamps to the 32-bit range.
int32_t ScaleClamped(int32_t value, int32_t factor);
