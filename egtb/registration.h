#pragma once
// Registration of the tablebase files found in the directories of the
// tablebase path: every file found is checked, recorded and closed again;
// the block cache opens it when a probe first needs it.

#include <cstdint>

#include "egtb/index_scheme.h"

struct DecodeState;

// Number of compressed files opened during registration.
extern int32_t compressedFileCount;
// The one decode state, allocated when a compressed file was registered.
extern DecodeState* decodeState;

// Registers every table file in the directories of the list (separated by
// "," or ";"; an empty element is the current directory). Returns the men
// count of the largest table found: 0, 3, 4, 5 or 6. Ends the process on a
// file it cannot accept.
int32_t InitTablebases(const char* pathList);

// Finds, checks and records one table side in one directory: 1 when that
// side is registered (now or before), 0 when no file was found.
int32_t RegisterTableFile(const char* directory, int32_t id, int32_t side);

bool IsTableRegistered(int32_t id, int32_t side);
IndexFunction IndexFunctionOf(int32_t id, int32_t side);

void CloseTablebaseFiles();

// Takes a table side out of use for the rest of the run (its file could not
// be read); closes its file.
void DisableTableSide(int32_t id, int32_t fileSide);

// Forgets every registration, as before the first one (for a fresh start in
// tests).
void UnregisterTablebases();
