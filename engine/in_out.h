#pragma once
// The settings and protocol object: the configuration file's values and the
// protocol state that commands change. Lower layers (the search) include this
// light header to read post, minOut and mode; it pulls in nothing of the game.

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "board/types.h"

class Game;

constexpr int32_t NormalMode = 0;
constexpr int32_t AnalysisMode = 1;
constexpr int32_t ForceMode = 2;

constexpr int32_t PathBufferSize = 4096;

// Entries of a move list handed to InOut::ReadPgnGame: one per ply and one
// more for the end mark.
constexpr int32_t PgnGameSize = 1024;
// InOut::ReadPgnGame at the end of the file, and when the file cannot be
// read any further (a read error is not the end of the file).
constexpr int32_t PgnStreamEnded = -1;
constexpr int32_t PgnReadFailed = -7;

class InOut {
public:
    InOut();
    virtual ~InOut();

    void ReadConfig(const char* fileName);
    void SetGame(Game* newGame);
    void Dispatch(const char* line);
    void ReportResult(int32_t gameEndCode, const char* text);
    void PrintPvTag(FILE* stream, MoveCode closingEntry) const;
    // Text that closes a principal variation, by the tag in the closing
    // entry's high byte; the thinking line writes it into its own buffer.
    static const char* PvTagText(MoveCode closingEntry);
    // Reads the next game of a PGN stream into moves (PgnGameSize entries),
    // replayed from the start position: 1 White won, 2 Black won, 3 drawn,
    // the entry after the last move then NoMove; -1 no further game; -5 a
    // game that cannot be read; -6 a Black move leaving its king attacked;
    // -7 the stream could not be read (nothing more can be read from it).
    int32_t ReadPgnGame(FILE* stream, MoveCode* moves) const;
    // Whether a PGN stream can be read at all (a directory, for one, cannot);
    // its first character is read and put back. Checked before a tool empties
    // the file it writes.
    static bool CanReadPgn(FILE* stream);

    Game* game = nullptr;
    int32_t hashSize;
    int32_t pawnHashSize;
    uint32_t egtbCacheSize;
    int32_t bookLearning;
    int32_t engineRating;
    int32_t opponentRating;
    int32_t engineClock;        // ms
    int32_t engineSide;         // 0 White, 1 Black, 2 none
    int32_t maxDepth;
    int32_t minOut;
    int32_t ponder;
    // "post" may arrive while a search runs, and the search reads it when it
    // starts, so the flag is atomic.
    std::atomic<int32_t> post;
    int32_t mode;
    int32_t increment;          // ms
    int32_t movesPerControl;
    char bookPath[PathBufferSize];
    char egtbPath[PathBufferSize];
};

extern InOut inOut;

// Prints the two result lines of a game end code; codes outside 1 to 8 print nothing.
void PrintResult(int32_t gameEndCode);
