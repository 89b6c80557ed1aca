#pragma once
// Error codes of the compressed-file reader: 0 for success, otherwise the
// low byte is the kind of error and the bits above it number the check that
// failed, so that a report names the exact cause.

#include <cstdint>

constexpr int32_t DatacompReadError = 2;
constexpr int32_t DatacompMemoryError = 5;
constexpr int32_t DatacompBrokenData = 6;
constexpr int32_t DatacompBadArgument = 7;

constexpr int32_t DatacompError(int32_t check, int32_t kind) { return check << 8 | kind; }
constexpr int32_t DatacompErrorKind(int32_t code) { return code & 0xff; }
