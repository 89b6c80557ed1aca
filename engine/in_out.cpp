/*
 * Holds the engine's settings and protocol state in the global inOut, which is built with defaults
 * before main runs. ReadConfig then overwrites the values whose keys the configuration file names,
 * so it has to run before the hash tables are sized and the book and tablebase paths are used. The
 * tag functions turn the closing entry of a principal variation into its printed suffix.
 */
#include "engine/in_out.h"

#include <cstdio>
#include <cstring>

InOut inOut;

InOut::InOut()
    : hashSize(32),
      pawnHashSize(2),
      egtbCacheSize(8),
      bookLearning(1),
      engineRating(-1),
      opponentRating(-1),
      engineClock(60000),
      engineSide(Black),
      maxDepth(64),
      minOut(4),
      ponder(0),
      post(1),
      mode(NormalMode),
      increment(0),
      movesPerControl(0) {
    // An empty path means none was configured; main tests the first character before opening the
    // book or building the prober.
    bookPath[0] = '\0';
    egtbPath[0] = '\0';
    // The interface reads our replies as they are written.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

InOut::~InOut() = default;

void InOut::SetGame(Game* newGame) { game = newGame; }

namespace {

// Leaves value untouched when text does not begin with a number, so a caller can keep its earlier
// setting. Trailing characters are ignored: "16MB" gives 16.
bool ReadInt(const char* text, int32_t& value) {
    int parsed = 0;
    if (std::sscanf(text, "%d", &parsed) != 1) return false;
    value = parsed;
    return true;
}

// The destination must hold PathBufferSize characters; a longer word would be cut and still
// terminated.
void CopyWord(char* destination, const char* word) {
    std::snprintf(destination, PathBufferSize, "%s", word);
}

}  // namespace

void InOut::ReadConfig(const char* fileName) {
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        std::printf("No configuration file!\n");
        return;
    }
    // A line longer than the buffer is read in pieces, each taken as a line.
    // The two word buffers are as large as the line buffer, so no word can
    // overflow them.
    char line[4096];
    char key[4096];
    char value[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // Blank lines and keys without a value fail here. Only the first two words count, so a
        // path ends at its first space.
        if (std::sscanf(line, "%4095s %4095s", key, value) != 2) continue;
        if (key[0] == '#') continue;
        int32_t number = 0;
        if (std::strcmp(key, "PAWN_HASH_SIZE") == 0) {
            if (!ReadInt(value, number)) continue;
            // Through the unsigned cast a negative number becomes huge and lands on the upper
            // limit: -1 turns into 4294967295 and then 4, while 0 becomes 1.
            uint32_t size = static_cast<uint32_t>(number);
            if (size == 0) size = 1;
            if (size > 4) size = 4;
            pawnHashSize = static_cast<int32_t>(size);
        } else if (std::strcmp(key, "HASH_SIZE") == 0) {
            if (!ReadInt(value, number)) continue;
            uint32_t size = static_cast<uint32_t>(number);
            if (size < 4) size = 4;
            if (size > 256) size = 256;
            hashSize = static_cast<int32_t>(size);
        } else if (std::strcmp(key, "BOOK_PATH") == 0) {
            CopyWord(bookPath, value);
        } else if (std::strcmp(key, "EGTB_PATH") == 0) {
            CopyWord(egtbPath, value);
        } else if (std::strcmp(key, "EGTB_CACHE_SIZE") == 0) {
            unsigned int size = 0;
            if (std::sscanf(value, "%u", &size) == 1) egtbCacheSize = size;
        } else if (std::strcmp(key, "DEBUG") == 0) {
            // Accepted for old configuration files; it changes nothing.
        } else if (std::strcmp(key, "BOOKLEARNING") == 0) {
            // Unlike the other numeric keys, an unreadable value does not keep the default:
            // everything but 1 switches this off.
            bookLearning = (ReadInt(value, number) && number == 1) ? 1 : 0;
        } else if (std::strcmp(key, "MINOUT") == 0) {
            if (ReadInt(value, number)) minOut = number;
        }
    }
    std::fclose(file);
}

const char* InOut::PvTagText(MoveCode closingEntry) {
    // The tag sits above the low eight bits: 0x0300 >> 8 is 3, which gives "#". An entry without a
    // known tag adds no text.
    switch (closingEntry >> 8) {
        case 1: return " NULL";
        case 2: return " HASH";
        case 3: return "#";
        case 4: return " STALE";
        case 5: return " REP";
        case 9: return " EGTB";
        default: return "";
    }
}

void InOut::PrintPvTag(FILE* stream, MoveCode closingEntry) const { std::fputs(PvTagText(closingEntry), stream); }
