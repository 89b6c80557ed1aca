#pragma once
// The opening book: a tree of positions in one binary file, rooted at the
// start position. While the game's moves stay in the tree the engine plays a
// weighted random book move instead of searching; every move played moves the
// book down the tree, and a move the tree does not hold ends book play for
// the game. The file is updated in place after games (learning), written anew
// by "mkbook" and checked by "chkbook".
//
// The file comes from outside: every node read is checked (its count, and
// each child offset must name a whole node further on in the file), and a
// book move is offered only when it is a legal move of the position the book
// has followed, so a damaged file can end book play but never reaches the
// game's board.
//
// The file stays a valid book after every single write, so that a kill or a
// full disk at any moment loses at most the write under way: a new node is
// appended whole before an entry points to it, an entry is written before
// the count that makes it visible, and each of them goes to the file in one
// unbuffered write. A partial node at the end (a torn append) is never read
// and is overwritten by the next append.
//
// Two engines may learn into one book, one after the other (two games of a
// tournament, say). Each read and each append measures the file anew, so
// that nodes the other one appended are read, and are never overwritten.

#include <cstdint>
#include <cstdio>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"
#include "book/book_node.h"
#include "book/book_write_seam.h"

// Plies a book line can have: a game read from PGN holds at most this many
// moves less the end mark, and nothing else writes longer lines.
constexpr int32_t BookLineLimit = 1024;
// Plies of a finished game that learning adds to the book.
constexpr int32_t LearnPlies = 24;

class Book {
public:
    Book();
    virtual ~Book();

    // --- The file -------------------------------------------------------------
    // Opens the book file for reading and writing (for reading only when it
    // cannot be written) and enters the root; negative, with no book open,
    // when it cannot be opened or does not hold a readable root node.
    int32_t Open(const char* path);
    // Makes sure pending writes reach the file and closes it.
    void Close();
    // Reads and checks the node at a file offset; 0, or -1 when the read comes
    // up short or the node is damaged.
    int32_t ReadNode(int32_t offset, BookNode& into);
    // Appends an empty node behind the file's last whole node as the file is
    // now; its offset, or -1.
    int32_t AppendNode();
    // Tests watch or limit the book's writes through this; null for none.
    void SetWriteSeam(BookWriteSeam* seam) { writeSeam = seam; }

    // --- Book play --------------------------------------------------------------
    // A new game from the start position: follow the tree from its root.
    void EnterRoot();
    // A game that cannot be in the tree (set up from FEN, or taken back):
    // stop following it.
    void Leave();
    // Moves down the tree after a move was played in the game.
    void Follow(MoveCode move);
    // 1 with a weighted random book move for the side to move, 0 when out of
    // book. A move without a child ends book play after it.
    int32_t PickMove(MoveCode& move, int32_t sideToMove);
    // Prints the current node's moves and their chances as a thinking line.
    void PrintMoves(const Position& position);

    // --- Building, learning and checking ----------------------------------------
    // Walks the tree along a move list ended by NoMove, adding missing moves
    // and nodes and adjusting every entry on the path by the result for
    // White (1, 0, -1), for at most maxPlies plies; 0, or -1 after a failed
    // read or write.
    int32_t AddGame(const MoveCode* moves, int32_t result, int32_t maxPlies);
    // Learns from a finished game that began at the start position: its
    // first LearnPlies plies (from the game record) and the result for
    // White; 0 when no book is open.
    int32_t Learn(const UndoRecord* gameMoves, int32_t plyCount, int32_t result);
    // Builds a new book file from the games of a PGN file, up to depth plies
    // each; the new book becomes the open book. 0 when the whole PGN file was
    // read, -1 otherwise.
    int32_t Make(const char* pgnPath, const char* bookPath, int32_t depth);
    // Replays every line of the open book and counts those with an impossible
    // move; -1 when no book is open.
    int32_t Check();
    // The recursive walk of Check from the node at offset (-1: the end of a
    // line of depth plies held in line).
    int32_t CheckNode(int32_t offset, int32_t depth, MoveCode* line, int32_t& errors, int32_t& lines);

    // --- State, in this order ---------------------------------------------------
    FILE* bookFile = nullptr;
    int32_t inBook = 0;
    BookNode node;              // the game's current node

private:
    // The weights of the current node's entries for a side: the score plus
    // one for a move that is legal where the book stands, 0 for any other.
    // Returns their sum.
    int32_t Weights(int32_t sideToMove, int32_t* weights);
    // Whether a move can be played on the position the book has followed.
    bool IsPlayable(MoveCode move);
    // Opens a book stream unbuffered, so that each write reaches the file
    // whole and at once, never split at a buffer boundary nor held back.
    static FILE* OpenStream(const char* path, const char* mode);
    // The stream's size in bytes, or -1 when it cannot be told.
    static int64_t StreamSize(FILE* file);
    // Sets fileSize from the file as it is now (capped where 32-bit offsets
    // end); false, with fileSize unchanged, when the size cannot be told.
    bool MeasureFile();
    // One write of bytes at a file offset; 0, or -1 when it came up short.
    int32_t WriteAt(int32_t offset, const uint8_t* bytes, int32_t size);
    int32_t WriteCount(int32_t offset, uint8_t count);
    int32_t WriteEntry(int32_t offset, int32_t index, const BookEntry& entry);
    // AddGame without its final flush.
    int32_t AddMoves(const MoveCode* moves, int32_t result, int32_t maxPlies);
    // Replays a line from the start position, printing its moves; 0, or -1 at
    // a move that cannot be played there.
    static int32_t ReplayLine(const MoveCode* line, int32_t depth);

    int32_t fileSize = 0;           // bytes of the file's whole nodes, as last measured
    BookWriteSeam* writeSeam = nullptr;
    Position linePosition;          // the position of the current node
    // Plies the game has played since it entered the root; -1 when the game
    // did not begin at the start position or was taken back.
    int32_t pliesSinceRoot = 0;
    // Node visits the running check may still make: a tree visits each of
    // its nodes once, so more visits mean a damaged file.
    int32_t checkVisits = 0;
};

extern Book book;
