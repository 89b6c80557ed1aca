#pragma once
// The opening book: a tree of positions in one binary file that the game
// follows while its moves stay in the tree. Until book files are read, no file
// is ever open, so the engine plays as without a book: no move is offered and
// every other operation does nothing.

#include <cstdint>
#include <cstdio>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"

class Book {
public:
    Book();
    virtual ~Book();

    // Opens the book file; negative when it cannot be opened (no book then).
    int32_t Open(const char* path);
    // Makes sure pending writes reach the file and closes it.
    void Close();

    // A new game from the start position: follow the tree from its root.
    void EnterRoot();
    // A game that cannot be in the tree (set up from FEN): stop following it.
    void Leave();
    // Moves down the tree after a move was played in the game.
    void Follow(MoveCode move);
    // 1 with a book move for the side to move in move, 0 when out of book.
    int32_t PickMove(MoveCode& move, int32_t sideToMove);
    // Prints the current node's moves and their chances as a thinking line.
    void PrintMoves(const Position& position);
    // Learns from a finished game that began at the start position: its
    // first plies (from the game record) and the result for White, 1, 0 or -1.
    int32_t Learn(const UndoRecord* gameMoves, int32_t plyCount, int32_t result);

    FILE* bookFile = nullptr;
    int32_t inBook = 0;
};

extern Book book;
