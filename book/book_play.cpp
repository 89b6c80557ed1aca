// Book play: the game's current node, the weighted random choice among its
// moves, the book line of the thinking output, and following the game down
// the tree.

#include <cstdio>
#include <cstdlib>

#include "book/book.h"

void Book::EnterRoot() {
    // The game starts again from the start position, with or without a book,
    // so that a book built later in this game knows where the game stands.
    linePosition.SetFen(StartFen);
    pliesSinceRoot = 0;
    if (bookFile == nullptr) return;
    inBook = 1;
    if (ReadNode(BookRoot, node) < 0) inBook = 0;
}

void Book::Leave() {
    inBook = 0;
    pliesSinceRoot = -1;
}

bool Book::IsPlayable(MoveCode move) {
    if (!linePosition.IsMoveValid(move)) return false;
    const int32_t mover = static_cast<int32_t>(linePosition.side);
    UndoRecord record;
    record.move = move;
    linePosition.MakeMove(record);
    const bool safe = linePosition.InCheck(mover) == NotAttacked;
    linePosition.UnmakeMove(record);
    return safe;
}

int32_t Book::Weights(int32_t sideToMove, int32_t* weights) {
    int32_t total = 0;
    for (int32_t i = 0; i < node.count; ++i) {
        const BookEntry& entry = node.entries[i];
        weights[i] = 0;
        if (!IsPlayable(entry.move)) continue;
        weights[i] = (sideToMove == White ? entry.whiteScore : entry.blackScore) + 1;
        total += weights[i];
    }
    return total;
}

int32_t Book::PickMove(MoveCode& move, int32_t sideToMove) {
    // The node's moves are those of the book's own position: asked for the
    // other side, the book does not stand where the game does.
    if (inBook == 0 || node.count == 0 || static_cast<int32_t>(linePosition.side) != sideToMove) return 0;
    int32_t weights[BookEntryCount];
    const int32_t total = Weights(sideToMove, weights);
    if (total == 0) {
        // Nothing playable: a damaged node ends book play.
        inBook = 0;
        return 0;
    }
    const int32_t r = std::rand() % total;
    int32_t running = 0;
    int32_t chosen = 0;
    for (int32_t i = 0; i < node.count; ++i) {
        running += weights[i];
        if (running > r) {
            chosen = i;
            break;
        }
    }
    move = node.entries[chosen].move;
    // The move is still played; the book ends after it.
    if (node.entries[chosen].child < 0) inBook = 0;
    return 1;
}

void Book::PrintMoves(const Position& position) {
    if (inBook == 0) return;
    int32_t weights[BookEntryCount];
    const int32_t total = Weights(static_cast<int32_t>(position.side), weights);
    // One write for the whole line, in the columns of the thinking line.
    char text[256];
    int32_t length = std::snprintf(text, sizeof text, "  %2d %7d %6d %8d (", 0, 0, 0, 0);
    bool first = true;
    for (int32_t i = 0; i < node.count; ++i) {
        if (weights[i] == 0) continue;
        char moveText[8] = "";
        position.MoveToText(node.entries[i].move, moveText);
        length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "%s%s %d%%",
                                first ? "" : ",", moveText, weights[i] * 100 / total);
        first = false;
    }
    std::snprintf(text + length, sizeof text - static_cast<size_t>(length), ")\n");
    std::fputs(text, stdout);
}

void Book::Follow(MoveCode move) {
    if (pliesSinceRoot >= 0) ++pliesSinceRoot;
    if (inBook == 0) return;
    inBook = 0;
    for (int32_t i = 0; i < node.count; ++i) {
        const BookEntry& entry = node.entries[i];
        if (entry.move != move) continue;
        if (entry.child < 0 || !IsPlayable(move)) return;
        BookNode child;
        if (ReadNode(entry.child, child) < 0) return;
        UndoRecord record;
        record.move = move;
        linePosition.MakeMove(record);
        node = child;
        inBook = 1;
        return;
    }
}
