/*
 * Plays moves through MakeMove and MakeNullMove and demands that the position's derived data still
 * agree with its piece slots, then that taking the move back restores the old position. A caller
 * writes only the move into an UndoRecord; MakeMove fills in the state that the matching unmake
 * reads, so the records of a line are undone last first. The checks grow from a table of single
 * moves with their expected flags, through one short game and the null move, to a walk over whole
 * shallow trees. A Position copied before the move is the usual reference.
 */
#include <gtest/gtest.h>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "board/position.h"
#include "move_state_checks.h"

namespace {

// One move: `kind` 0 is a plain move of the piece on `from`; otherwise the
// kind bits (promotion type, en passant, castling) of the low byte.
struct MakeCase {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    // For castling the two squares above are only for the reader, because the code itself carries
    // neither of them.
    uint32_t kind;
    // The bits add up, as the cases show: 1 for a capture, 4 for a pawn move, 8 for castling, 0x10
    // when a castling right is lost, 0x80 for a promotion. A pawn that promotes by taking a rook
    // whose right still stood gives 0x80 + 0x10 + 4 + 1 = 0x95.
    int32_t flags;
    // Square of the pawn that has just moved two steps, not the square behind it that a FEN names,
    // and 0 unless an enemy pawn stands beside it. After e2e4 it is E4 with a Black pawn on d4,
    // otherwise 0.
    uint32_t epAfter;
    // One bit per right: K is 1, Q is 2, k is 4, q is 8. From 15, a White king move leaves 12, and
    // a8 taking a1 clears 2 and 8 and leaves 5.
    uint32_t castleAfter;
};

// Test names and failure messages show a case by its name.
void PrintTo(const MakeCase& c, std::ostream* os) { *os << c.name; }

// Castling has to be sorted out first: its code is complete with destination 0, and a slot number
// ORed into it would spoil it. For promotions and en passant the low byte is the pawn's slot, read
// from the board, plus the kind bits.
MoveCode CaseMove(const Position& pos, const MakeCase& c) {
    if (c.kind == ShortCastleCode || c.kind == LongCastleCode) return MakeMoveCode(c.kind, 0);
    if (c.kind == 0) return PlainMove(pos, c.from, c.to);
    return MakeMoveCode(pos.board[SquareOf(c.from)] | c.kind, SquareOf(c.to));
}

// The two edge-file cases use squares that are neighbours by number only: a4 is 24 and h3 is 23,
// h5 is 39 and a6 is 40. Neither pair may set the en-passant state. Cases that differ only in the
// rights of the FEN show that 0x10 reports a right actually lost, not just a king or rook moving.
const MakeCase MakeCases[] = {
    {"double step, nobody beside", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "e2", "e4", 0, 4, 0, 15},
    {"double step beside a pawn", "rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq", "e2", "e4", 0, 4, E4, 15},
    {"a-file double step, pawn on h3", "4k3/8/8/8/8/7p/P7/4K3 w -", "a2", "a4", 0, 4, 0, 0},
    {"h-file double step, pawn on a6", "4k3/7p/P7/8/8/8/8/4K3 b -", "h7", "h5", 0, 4, 0, 0},
    {"black double step beside a pawn", "4k3/7p/8/6P1/8/8/8/4K3 b -", "h7", "h5", 0, 4, H5, 0},
    {"single step", "4k3/8/8/3p4/8/8/4P3/4K3 w -", "e2", "e3", 0, 4, 0, 0},
    {"knight move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "g1", "f3", 0, 0, 0, 15},
    {"pawn takes pawn", "4k3/8/8/3p4/4P3/8/8/4K3 w -", "e4", "d5", 0, 5, 0, 0},
    {"knight takes queen", "4k3/8/3q4/8/4N3/8/8/4K3 w -", "e4", "d6", 0, 1, 0, 0},
    {"black bishop takes pawn", "4k3/8/8/8/8/2b5/1P6/4K3 b -", "c3", "b2", 0, 1, 0, 0},
    {"king move loses both rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "e1", "f1", 0, 0x10, 0, 12},
    {"king move without rights", "r3k2r/8/8/8/8/8/8/R3K2R w kq", "e1", "f1", 0, 0, 0, 12},
    {"black king move", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq", "e8", "d7", 0, 0x10, 0, 3},
    {"a-rook loses the long right", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "a1", "b1", 0, 0x10, 0, 13},
    {"a-rook after the long right went", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq", "a1", "b1", 0, 0, 0, 13},
    {"h-rook loses the short right", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq", "h8", "h5", 0, 0x10, 0, 11},
    {"capture on h8 takes its right", "r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq", "b2", "h8", 0, 0x11, 0, 11},
    {"capture on a1 takes its right", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq", "a8", "a1", 0, 0x11, 0, 5},
    {"rook takes rook, both lose", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "h1", "h8", 0, 0x11, 0, 10},
    {"capture off the corners", "4k3/8/8/8/8/8/r7/R3K2R w KQ", "a1", "a2", 0, 0x11, 0, 1},
    {"white short castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "e1", "g1", ShortCastleCode, 0x18, 0, 12},
    {"white long castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "e1", "c1", LongCastleCode, 0x18, 0, 12},
    {"black short castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq", "e8", "g8", ShortCastleCode, 0x18, 0, 3},
    {"black long castling", "r3k2r/8/8/8/8/8/8/R3K2R b Qq", "e8", "c8", LongCastleCode, 0x18, 0, 2},
    {"queen promotion", "4k3/P7/8/8/8/8/8/4K3 w -", "a7", "a8", PromoteToQueen, 0x84, 0, 0},
    {"knight promotion takes a8", "r3k3/1P6/8/8/8/8/8/4K3 w -", "b7", "a8", PromoteToKnight, 0x85, 0, 0},
    {"knight promotion takes a8 with its right", "r3k3/1P6/8/8/8/8/8/4K3 w q", "b7", "a8", PromoteToKnight, 0x95, 0, 0},
    {"black rook promotion", "4k3/8/8/8/8/8/3p4/K7 b -", "d2", "d1", PromoteToRook, 0x84, 0, 0},
    {"black queen promotion takes h1", "4k3/8/8/8/8/8/6p1/4K2R b K", "g2", "h1", PromoteToQueen, 0x95, 0, 0},
    {"black bishop promotion", "4k3/8/8/8/8/8/6p1/4K2R b K", "g2", "g1", PromoteToBishop, 0x84, 0, 1},
    {"white en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", EnPassantBit, 5, 0, 0},
    {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e4", "d3", EnPassantBit, 5, 0, 0},
    {"en passant on the h-file", "4k3/8/8/6Pp/8/8/8/4K3 w - h6", "g5", "h6", EnPassantBit, 5, 0, 0},
    {"other move drops the en-passant state", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e1", "e2", 0, 0, 0, 0},
    {"double step answering a double step", "4k3/2p5/8/1P1pP3/8/8/8/4K3 b - e3", "c7", "c5", 0, 4, C5, 0},
};

class MakeMoveTest : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeMoveTest, FlagsStateAndExactTakeBack) {
    const MakeCase& c = GetParam();
    Position pos(c.fen);
    // Stops the case here if the set-up is already inconsistent; otherwise the move would be
    // blamed for it.
    ASSERT_EQ(SlotsDisagreement(pos), "") << "set-up";
    const Position before = pos;
    // Kept because MakeMove flips the side, and the checks below still need to know who moved.
    const uint32_t mover = pos.side;

    UndoRecord record;
    record.move = CaseMove(pos, c);
    EXPECT_EQ(pos.MakeMove(record), c.flags);
    EXPECT_EQ(pos.side, mover ^ 1);
    EXPECT_EQ(pos.ep, c.epAfter);
    EXPECT_EQ(pos.castle, c.castleAfter);
    EXPECT_EQ(SlotsDisagreement(pos), "");
    // The record must hold the state from before the move, since these four values are put back
    // from it rather than recomputed.
    EXPECT_EQ(record.castle, before.castle);
    EXPECT_EQ(record.ep, before.ep);
    EXPECT_EQ(record.code, before.code);
    EXPECT_EQ(record.pawnCode, before.pawnCode);

    // Copied while the move is still on the board, so that both ways of taking it back start from
    // the same position.
    Position made = pos;
    pos.UnmakeMove(record);
    EXPECT_EQ(FieldDifference(pos, before), "");

    // The fast path: the caller restores the saved fields, the special
    // unmake moves the pieces.
    if (MoveLowByte(record.move) >= 16) {
        made.castle = record.castle;
        made.ep = record.ep;
        made.code = record.code;
        made.pawnCode = record.pawnCode;
        // Chosen by the side that moved; made.side already names the opponent.
        if (mover == White) made.UnmakeSpecialWhite(record, MoveDestination(record.move), MoveLowByte(record.move));
        else made.UnmakeSpecialBlack(record, MoveDestination(record.move), MoveLowByte(record.move));
        EXPECT_EQ(FieldDifference(made, before), "") << "special unmake";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MakeMoveTest, ::testing::ValuesIn(MakeCases),
                         [](const ::testing::TestParamInfo<MakeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs each one to be unique. "single step" becomes
                             // "single_step", so two case names must not differ in punctuation
                             // alone.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(MakeMove, CaptureAndPromotionBookkeeping) {
    Position pos("r3k3/1P6/8/8/8/8/8/4K3 w q");
    // Both slots are read before the move, as a8 holds the pawn's slot afterwards.
    const uint32_t pawnSlot = pos.board[B7];
    const uint32_t rookSlot = pos.board[A8];
    UndoRecord record;
    record.move = MakeMoveCode(pawnSlot | PromoteToKnight, A8);
    EXPECT_EQ(pos.MakeMove(record), 0x95);
    // A promoted piece keeps the slot of its pawn and only the type changes. White's pawn material
    // drops to 0 and its piece material becomes 3 for the knight, while Black's goes to 0 with the
    // rook.
    EXPECT_EQ(pos.slotType[White][pawnSlot], static_cast<uint32_t>(Knight));
    EXPECT_EQ(pos.slotSquare[White][pawnSlot], static_cast<uint32_t>(A8));
    EXPECT_EQ(pos.board[A8], pawnSlot);
    EXPECT_EQ(pos.wpmaterial, 0);
    EXPECT_EQ(pos.wmaterial, 3);
    EXPECT_EQ(pos.bmaterial, 0);
    // A captured piece keeps its square and carries the captured bit.
    EXPECT_EQ(pos.slotType[Black][rookSlot], static_cast<uint32_t>(Rook) | CapturedBit);
    EXPECT_EQ(pos.slotSquare[Black][rookSlot], static_cast<uint32_t>(A8));
    EXPECT_EQ(record.capturedSlot, static_cast<int32_t>(rookSlot));
    EXPECT_EQ(record.capturedType, Rook);
    EXPECT_EQ(record.from, B7);

    Position ep("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    // The pawn taken en passant stands on d5, not on the destination d6, so its slot has to be
    // read there and d5 must be empty after the move.
    const uint32_t takenSlot = ep.board[D5];
    record.move = MakeMoveCode(ep.board[E5] | EnPassantBit, D6);
    EXPECT_EQ(ep.MakeMove(record), 5);
    EXPECT_EQ(ep.board[D5], EmptySquare);
    EXPECT_EQ(ep.bpmaterial, 0);
    EXPECT_EQ(record.capturedType, Pawn);
    EXPECT_EQ(record.capturedSlot, static_cast<int32_t>(takenSlot));
    ep.UnmakeMove(record);
    EXPECT_EQ(ep.board[D5], takenSlot);
    EXPECT_EQ(ep.pieces[Black][Pawn], SquareMask[D5]);
}

// Keys kept along a game equal the keys of the same position set up from
// scratch (no en-passant term arises on the way).
TEST(MakeMove, KeysAlongAGameMatchSetUp) {
    Position pos;
    // Twelve listed moves and the castling use 13 of the 16 records; a longer game needs a larger
    // array.
    UndoRecord records[16];
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                              {"g8", "f6"}, {"d2", "d3"}, {"f8", "c5"}, {"c1", "g5"}, {"h7", "h6"},
                              {"g5", "f6"}, {"d8", "f6"}};
    int32_t ply = 0;
    for (const auto& m : moves) {
        records[ply].move = PlainMove(pos, m[0], m[1]);
        // ply goes up after each move, so it is both the next free record and the number of moves
        // to undo.
        pos.MakeMove(records[ply++]);
        ASSERT_EQ(SlotsDisagreement(pos), "") << m[0] << m[1];
    }
    records[ply].move = MakeMoveCode(ShortCastleCode, 0);
    EXPECT_EQ(pos.MakeMove(records[ply++]), 0x18);
    // The position after White castles: the bishop from c1 and the knight from g8 have been traded
    // on f6, and only Black still has rights. The FEN must change with the move list above.
    const Position fromFen("r1b1k2r/pppp1pp1/2n2q1p/2b1p3/2B1P3/3P1N2/PPP2PPP/RN1Q1RK1 b kq");
    EXPECT_EQ(pos.code, fromFen.code);
    EXPECT_EQ(pos.pawnCode, fromFen.pawnCode);
    EXPECT_EQ(pos.wmaterial, fromFen.wmaterial);
    EXPECT_EQ(pos.bmaterial, fromFen.bmaterial);

    // The default position is the starting one, where the game began. Undoing all records in
    // reverse must lead back to it in every compared field.
    const Position start;
    while (ply > 0) pos.UnmakeMove(records[--ply]);
    EXPECT_EQ(FieldDifference(pos, start), "");
}

TEST(MakeNullMove, ClearsTheEnPassantStateAndIsUndoneByCopies) {
    for (const char* fen : {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
                            "4k3/8/8/8/3Pp3/8/8/4K3 b - d3"}) {
        Position pos(fen);
        const Position before = pos;
        UndoRecord record;
        // Marker values: a null move captures nothing and touches no rights, so it must leave
        // these two fields of the record as it found them.
        record.capturedSlot = 7;
        record.castle = 99;
        pos.MakeNullMove(record);
        EXPECT_EQ(pos.ep, 0u) << fen;
        EXPECT_EQ(pos.side, before.side ^ 1) << fen;
        EXPECT_EQ(pos.castle, before.castle) << fen;
        EXPECT_EQ(pos.pawnCode, before.pawnCode) << fen;
        EXPECT_EQ(SlotsDisagreement(pos), "") << fen;
        EXPECT_EQ(record.ep, before.ep) << fen;
        EXPECT_EQ(record.code, before.code) << fen;
        EXPECT_EQ(record.capturedSlot, 7) << fen;
        EXPECT_EQ(record.castle, 99u) << fen;

        // A null move has no unmake call. The caller copies back the en-passant state and the key
        // and flips the side; castle and pawnCode never changed, so they need no restoring.
        pos.ep = record.ep;
        pos.code = record.code;
        pos.side ^= 1;
        EXPECT_EQ(FieldDifference(pos, before), "") << fen;
    }
}

}  // namespace

namespace {

// Walks every legal line to a fixed depth: at each node the keys and
// counters agree with the slots, and both ways of taking a move back give
// the position before it bit for bit.
int64_t WalkAndCheck(Position& pos, int32_t depth) {
    // A position reached at depth 0 counts as one leaf. The caller has already made sure that the
    // move leading here was legal.
    if (depth == 0) return 1;
    MoveCode list[MaxMoves];
    // The list may hold moves that leave the own king in check, and those are filtered only after
    // they have been made.
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(static_cast<int32_t>(pos.side)));
    int64_t leaves = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Position before = pos;
        const uint32_t mover = pos.side;
        UndoRecord record;
        record.move = list[i];
        pos.MakeMove(record);
        EXPECT_EQ(SlotsDisagreement(pos), "") << std::hex << list[i];
        // Asks about the side that just moved, as pos.side is now the opponent. An illegal move
        // adds no leaves and is not followed, but it is still taken back and compared like the
        // others.
        if (pos.InCheck(static_cast<int32_t>(mover)) == NotAttacked) leaves += WalkAndCheck(pos, depth - 1);
        const uint32_t lowByte = MoveLowByte(record.move);
        if (lowByte >= 16) {
            // Works on a copy, because the ordinary UnmakeMove below still needs the position with
            // the move made.
            Position fast = pos;
            fast.castle = record.castle;
            fast.ep = record.ep;
            fast.code = record.code;
            fast.pawnCode = record.pawnCode;
            if (mover == White) fast.UnmakeSpecialWhite(record, MoveDestination(record.move), lowByte);
            else fast.UnmakeSpecialBlack(record, MoveDestination(record.move), lowByte);
            EXPECT_EQ(FieldDifference(fast, before), "") << "special " << std::hex << list[i];
        }
        pos.UnmakeMove(record);
        EXPECT_EQ(FieldDifference(pos, before), "") << std::hex << list[i];
        // Ends the walk at the first mismatch instead of repeating it through thousands of nodes,
        // and returns a partial count. The failure state lasts for the whole test, so trees after
        // a failing one break off early and miss their counts as well.
        if (::testing::Test::HasFailure()) return leaves;
    }
    return leaves;
}

TEST(MakeMove, EveryNodeOfShallowTreesRestoresExactly) {
    // Move generation and check detection rely on the geometry tables, so they are filled before
    // the first walk.
    InitBitboardTables();
    struct Tree {
        const char* fen;
        int32_t depth;
        int64_t leaves;  // published perft counts
    };
    // Between them the trees contain castling, en passant and promotions, so the special unmakes
    // get exercised too. A wrong total with no field difference points to move generation or check
    // detection rather than to the take-back.
    const Tree trees[] = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    };
    for (const Tree& tree : trees) {
        Position pos(tree.fen);
        EXPECT_EQ(WalkAndCheck(pos, tree.depth), tree.leaves) << tree.fen;
    }
}

}  // namespace
