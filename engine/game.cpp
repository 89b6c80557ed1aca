#include "engine/game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "engine/in_out.h"
#include "engine/reply.h"
#include "platform/clock.h"
#include "search/hash_table.h"
#include "search/pawn_hash_table.h"

namespace {

uint32_t KeyLow(uint64_t key) { return static_cast<uint32_t>(key); }
uint32_t KeyHigh(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

// Mark of the first entry of a restarted repetition list: no count reaches
// back past it.
constexpr uint16_t RestartMark = 1;

}  // namespace

Game::Game() : scores(), moves() {
    SetPosition(nullptr);
}

Game::~Game() = default;

int32_t Game::SetPosition(const char* fen) {
    if (fen != nullptr) {
        // Check the position on a scratch board first, so that a refused
        // set-up leaves the game exactly as it was.
        Position candidate;
        candidate.SetFen(fen);
        if (!candidate.ValidateSetup()) return -1;
        pos = candidate;
    }
    // The book's weighted choice is the only user of the generator.
    std::srand(static_cast<unsigned>(ElapsedMs()));
    if (fen != nullptr) {
        book.Leave();
        beganAtStart = false;
    } else {
        pos.SetFen(StartFen);
        book.EnterRoot();
        beganAtStart = true;
    }
    searchTree.ResetTables();
    if (hashTable != nullptr) hashTable->Clear();
    if (pawnHashTable != nullptr) pawnHashTable->Clear();

    // The FEN's half-move clock and move number are not used: every set-up
    // starts a game of its own at ply 0.
    fifty = 0;
    ply = 0;
    repetitions.length = 0;
    repetitions.Push(KeyLow(pos.code), KeyHigh(pos.code), RestartMark);
    // Scores of another game must not reach the resignation rule.
    std::memset(scores, 0, sizeof scores);
    return 0;
}

int32_t Game::PlayUserMove(const char* text) {
    if (!RecordHasRoom()) {
        pos.Print(stdout);
        return IllegalMoveCode;
    }
    MoveCode move = NoMove;
    pos.ParseCoordMove(text, move);
    moves[ply].move = move;
    if (!pos.IsMoveValid(move)) {
        pos.Print(stdout);
        return IllegalMoveCode;
    }
    return MakeMove(move);
}

int32_t Game::MakeMove(MoveCode move) {
    // The record holds GameRecordSize plies; a move beyond it is refused.
    if (!RecordHasRoom() || IsNoMove(move)) {
        pos.Print(stdout);
        return IllegalMoveCode;
    }
    UndoRecord& record = moves[ply];
    record.move = move;
    const int32_t mover = static_cast<int32_t>(pos.side);
    const int32_t flags = pos.MakeMove(record);
    const bool reversible = (flags & IrreversibleMask) == 0;
    // A reversible move appends a key; when the repetition list is full (a
    // game far past the fifty-move draw) the move is refused like an illegal
    // one rather than played with its repetitions uncounted.
    if (pos.InCheck(mover) != NotAttacked ||
        (reversible && repetitions.length >= RepetitionList::Capacity)) {
        pos.UnmakeMove(record);
        pos.Print(stdout);
        return IllegalMoveCode;
    }

    book.Follow(move);
    ++ply;
    if (ply % 20 == 0) std::memset(searchTree.history, 0, sizeof searchTree.history);

    if (HasNoLegalMove()) {
        if (pos.InCheck(static_cast<int32_t>(pos.side)) == NotAttacked) return Stalemate;
        return pos.side == White ? WhiteCheckmated : BlackCheckmated;
    }

    if ((flags & ResetsFiftyMask) != 0) {
        fifty = 0;
    } else if (++fifty == 100) {
        return FiftyMoveRule;
    }

    const uint32_t low = KeyLow(pos.code);
    const uint32_t high = KeyHigh(pos.code);
    if (!reversible) {
        repetitions.length = 0;
        repetitions.Push(low, high, RestartMark);
    } else {
        repetitions.Push(low, high, 0);
        if (repetitions.Occurrences(low, high) == 3) return ThreefoldRepetition;
    }

    // The scores are the engine's own, so only the engine's side can resign:
    // the rule is asked when the engine is to move.
    if (inOut.mode == NormalMode && static_cast<int32_t>(pos.side) == inOut.engineSide &&
        ShouldResign()) {
        return pos.side == White ? WhiteResigns : BlackResigns;
    }
    return GameGoesOn;
}

const char* Game::NoRoomForAMove() const {
    if (!CanThink()) return "The game record is full: the engine cannot play another move";
    // Only a capture, pawn move or castling could still be recorded; the
    // engine does not search for a move it may not be able to play.
    if (repetitions.length >= RepetitionList::Capacity) {
        return "Too many moves since the last capture, pawn move or castling: the engine cannot play another move";
    }
    return nullptr;
}

int32_t Game::HasNoLegalMove() {
    const int32_t mover = static_cast<int32_t>(pos.side);
    MoveCode list[MaxMoves];
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(mover));
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        pos.MakeMove(record);
        const bool safe = pos.InCheck(mover) == NotAttacked;
        pos.UnmakeMove(record);
        if (safe) return 0;
    }
    return 1;
}

int32_t Game::ShouldResign() {
    const int32_t p = ply;
    if (p <= 20 || p > GameRecordSize || scores[p - 2] >= -500) return 0;
    const int32_t ls = (scores[p - 2] + scores[p - 4] + scores[p - 6] + scores[p - 8] + scores[p - 10]) / 5;
    const int32_t fs = (scores[p - 12] + scores[p - 14] + scores[p - 16] + scores[p - 18] + scores[p - 20]) / 5;
    WriteReply("fs=%d ls=%d\n", fs, ls);
    return (fs < -500 && ls < fs - 100) ? 1 : 0;
}

void Game::Undo() {
    if (ply <= 0) return;
    repetitions.TakeBack();
    if (fifty > 0) --fifty;
    --ply;
    pos.UnmakeMove(moves[ply]);
    // The book's node is the position after the move taken back; its moves
    // would not fit the game's position, so the book is left for this game.
    book.Leave();
}
