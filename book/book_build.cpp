// Writing book content: one game added along its moves from the root (the
// one writer of entries), learning from a finished game, and building a new
// book from the games of a PGN file.

#include "book/book.h"
#include "engine/in_out.h"
#include "platform/same_file.h"

namespace {

// Raised only below the ceiling and lowered only above the floor, so that
// scores stay in 0 to 252 and fit their byte.
void Raise(uint8_t& score, int32_t step) {
    if (score < BookScoreCeiling) score = static_cast<uint8_t>(score + step);
}

void Lower(uint8_t& score, int32_t step) {
    if (score > BookScoreFloor) score = static_cast<uint8_t>(score - step);
}

// Every entry on a game's path gets the same change, whichever side moved:
// at each node only the side to move's score is used for choosing.
void AdjustScores(BookEntry& entry, int32_t result) {
    if (result == 1) {
        Raise(entry.whiteScore, 3);
        Lower(entry.blackScore, 3);
    } else if (result == -1) {
        Raise(entry.blackScore, 3);
        Lower(entry.whiteScore, 3);
    } else if (result == 0) {
        Raise(entry.blackScore, 1);
        Lower(entry.whiteScore, 1);
    }
}

int32_t CannotRead() {
    std::printf("Can't read from book file\n");
    return -1;
}

int32_t CannotWrite() {
    std::printf("Can't write in book file\n");
    return -1;
}

}  // namespace

int32_t Book::AddGame(const MoveCode* moves, int32_t result, int32_t maxPlies) {
    if (bookFile == nullptr) return CannotRead();
    const int32_t added = AddMoves(moves, result, maxPlies);
    // Each game reaches the file before the next one is read, whatever the
    // outcome, even if the engine is never told to quit.
    std::fflush(bookFile);
    return added;
}

int32_t Book::AddMoves(const MoveCode* moves, int32_t result, int32_t maxPlies) {
    if (IsNoMove(moves[0])) return 0;
    // A node of its own: the game's current node stays as book play left it,
    // so a game that goes on after learning keeps following its own line.
    BookNode work;
    int32_t offset = BookRoot;
    for (int32_t i = 0; i < maxPlies; ++i) {
        if (ReadNode(offset, work) < 0) return CannotRead();
        int32_t j = 0;
        while (j < work.count && work.entries[j].move != moves[i]) ++j;
        const bool added = j == work.count;
        if (added) {
            // A full node takes no further move; the rest of the game is not added.
            if (work.count == BookEntryCount) return 0;
            // The entry taken into use starts clean whatever the file held there.
            work.entries[j] = BookEntry();
            work.entries[j].move = moves[i];
        }
        BookEntry& entry = work.entries[j];
        AdjustScores(entry, result);
        const bool more = !IsNoMove(moves[i + 1]) && i + 1 < maxPlies;
        // The file is a valid book after each write: the child node exists
        // before the entry points to it, and the entry is whole before the
        // count makes it visible. A write that fails leaves the book as it
        // was before that write. A child is created only when a further move
        // goes into it.
        if (entry.child < 0 && more) {
            entry.child = AppendNode();
            if (entry.child < 0) return CannotWrite();
        }
        if (WriteEntry(offset, j, entry) < 0) return CannotWrite();
        if (added && WriteCount(offset, static_cast<uint8_t>(j + 1)) < 0) return CannotWrite();
        if (!more) return 0;
        offset = entry.child;
    }
    return 0;
}

int32_t Book::Learn(const UndoRecord* gameMoves, int32_t plyCount, int32_t result) {
    if (bookFile == nullptr) return 0;
    MoveCode moves[LearnPlies + 1];
    int32_t count = 0;
    while (count < plyCount && count < LearnPlies) {
        moves[count] = gameMoves[count].move;
        ++count;
    }
    moves[count] = NoMove;
    // AddGame flushes: learning reaches the file even if the engine is never
    // told to quit.
    return AddGame(moves, result, LearnPlies);
}

int32_t Book::Make(const char* pgnPath, const char* bookPath, int32_t depth) {
    FILE* pgn = std::fopen(pgnPath, "r");
    if (pgn == nullptr) {
        std::printf("Can't open pgn file %s\n", pgnPath);
        return -1;
    }
    // Creating the book empties its file, so it is created only when the
    // games can be read and are not in that very file; the open book stays
    // when either is refused.
    if (IsSameFile(pgnPath, bookPath)) {
        std::printf("Can't write book file %s: it is the pgn file %s\n", bookPath, pgnPath);
        std::fclose(pgn);
        return -1;
    }
    if (!InOut::CanReadPgn(pgn)) {
        std::printf("Can't read pgn file %s\n", pgnPath);
        std::fclose(pgn);
        return -1;
    }
    Close();
    bookFile = OpenStream(bookPath, "w+b");
    if (bookFile == nullptr) {
        std::printf("Can't open book file %s\n", bookPath);
        std::fclose(pgn);
        return -1;
    }
    if (AppendNode() != BookRoot) {
        std::printf("Can't write in book file %s\n", bookPath);
        std::fclose(pgn);
        return -1;
    }

    int32_t games = 0;
    int32_t errors = 0;
    for (;;) {
        MoveCode moves[PgnGameSize];
        const int32_t read = inOut.ReadPgnGame(pgn, moves);
        if (read == PgnStreamEnded) break;
        if (read < 0) ++errors;
        if (read == PgnReadFailed) {
            // Not the end of the file: the games after this point were never
            // seen, and the build says so.
            std::printf("Can't read pgn file %s\n", pgnPath);
            std::printf("Games processed %d (errors=%d)\n", games, errors);
            std::fclose(pgn);
            return -1;
        }
        int32_t added = 0;
        if (read == 1) {
            added = AddGame(moves, 1, depth);
        } else if (read == 2) {
            added = AddGame(moves, -1, depth);
        } else if (read == 3) {
            added = AddGame(moves, 0, depth);
        } else {
            std::printf("Error reading game %d\n", games);
        }
        if (added < 0) {
            std::fclose(pgn);
            return -1;
        }
        if (games % 10 == 0) std::printf("Games processed %d (errors=%d)\n", games, errors);
        ++games;
    }
    std::printf("Games processed %d (errors=%d)\n", games, errors);
    std::fclose(pgn);

    // The new root is the game's node only when the game stands at the start
    // position; any other game plays on without the book until the next one.
    if (pliesSinceRoot == 0) {
        EnterRoot();
    } else {
        inBook = 0;
    }
    return 0;
}
