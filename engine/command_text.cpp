/*
 * Prepares a raw input line for the dispatcher and reads its arguments. NormaliseLine has to run
 * first, because whole-line matches compare the newline too; the readers then parse what TextAfter
 * leaves behind the command word. Numbers are computed in 64 bits and clamped to 32, so an
 * oversized argument saturates instead of wrapping.
 */
#include "engine/command_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void NormaliseLine(const char* input, char* line) {
    // Longer input is cut to 4095 characters and loses its final newline.
    std::snprintf(line, LineBufferSize, "%s", input);
    const size_t length = std::strlen(line);
    if (length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n') {
        line[length - 2] = '\n';
        line[length - 1] = '\0';
    }
}

bool IsLine(const char* line, const char* literal) { return std::strcmp(line, literal) == 0; }

bool StartsWith(const char* line, const char* word) {
    return std::strncmp(line, word, std::strlen(word)) == 0;
}

const char* TextAfter(const char* line, int32_t count) {
    const size_t length = std::strlen(line);
    return line + (static_cast<size_t>(count) < length ? static_cast<size_t>(count) : length);
}

// With 256-byte buffers, 254 characters pass and 255 are refused, since a cut word has that length
// too.
bool IsWholeWord(const char* word) { return std::strlen(word) < static_cast<size_t>(WordBufferSize - 1); }

bool ReadNumber(const char* text, int32_t& value) {
    while (*text == ' ' || *text == '\t') ++text;
    const char* digits = text;
    if (*digits == '+' || *digits == '-') ++digits;
    // strtoll also returns 0 for text without digits, so this test tells a missing number from a
    // real 0.
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
    // Read as a wide number and clamp, so that no value overflows.
    const int64_t parsed = std::strtoll(text, nullptr, 10);
    if (parsed > INT32_MAX) {
        value = INT32_MAX;
    } else if (parsed < INT32_MIN) {
        value = INT32_MIN;
    } else {
        value = static_cast<int32_t>(parsed);
    }
    return true;
}

bool IsCoordinateMove(const char* line) {
    // Each test fails on the terminating zero, so a short line never reads
    // past its end.
    return line[0] >= 'a' && line[0] <= 'h' && line[1] >= '1' && line[1] <= '8' &&
           line[2] >= 'a' && line[2] <= 'h' && line[3] >= '1' && line[3] <= '8';
}

bool ReadSecondsAsMs(const char* text, int32_t& valueMs) {
    int32_t seconds = 0;
    if (!ReadNumber(text, seconds)) return false;
    while (*text == ' ' || *text == '\t') ++text;
    // The sign is kept separately because "-0.5" reads as 0 seconds; the fraction then gives -500.
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
    int32_t fractionMs = 0;
    if (*text == '.') {
        ++text;
        int32_t scale = 100;
        while (std::isdigit(static_cast<unsigned char>(*text))) {
            fractionMs += (*text - '0') * scale;
            // Scale runs 100, 10, 1, 0, so digits past the third add nothing: "2.0375" gives 2037.
            scale /= 10;
            ++text;
        }
    }
    const int64_t total = static_cast<int64_t>(seconds) * 1000 + (negative ? -fractionMs : fractionMs);
    valueMs = total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : static_cast<int32_t>(total));
    return true;
}

int32_t ScaleClamped(int32_t value, int32_t factor) {
    // 3000000 times 1000 exceeds 32 bits and becomes INT32_MAX.
    const int64_t product = static_cast<int64_t>(value) * factor;
    if (product > INT32_MAX) return INT32_MAX;
    if (product < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(product);
}
