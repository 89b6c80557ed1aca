// Validity of single move codes that come from outside the generators
// (hash table, killers, user text, book).

#include <gtest/gtest.h>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "move_list_text.h"
#include "move_state_checks.h"
#include "validity_agreement.h"

namespace {

class MoveValidity : public ::testing::Test {
protected:
    // googletest calls this once, before the suite's first test, so the tables are filled before a
    // test builds a Position.
    static void SetUpTestSuite() { InitBitboardTables(); }
};

TEST_F(MoveValidity, NamedCases) {
    struct Case {
        const char* what;
        const char* fen;
        MoveCode move;
        int32_t valid;
    };
    // The first argument of MakeMoveCode holds the slot plus kind bits, the second the
    // destination. The slot belongs to the side to move and depends on the order in which the FEN
    // is read: in the start position the e2 pawn is slot 12, since pawns a to h fill 8 to 15,
    // while a lone pawn on e2 is slot 8. Castling is coded by its bit alone, with slot and
    // destination 0.
    const Case cases[] = {
        {"no move", StartFen, NoMove, 0},
        {"destination beyond the board", StartFen, static_cast<MoveCode>(0xff00 | 3), 0},
        {"knight b1-c3", StartFen, MakeMoveCode(3, C3), 1},
        {"knight onto its own pawn", StartFen, MakeMoveCode(3, D2), 0},
        {"double push", StartFen, MakeMoveCode(12, E4), 1},
        {"double push through a piece", "4k3/8/8/8/8/4n3/4P3/4K3 w - -", MakeMoveCode(8, E4), 0},
        {"rook a1-a8, path clear", "4k3/8/8/8/8/8/8/R3K3 w - -", MakeMoveCode(5, A8), 1},
        {"rook a1-a8, own pawn on a2", "4k3/8/8/8/8/8/P7/R3K3 w - -", MakeMoveCode(5, A8), 0},
        {"rook a1-a8, enemy knight on a5", "4k3/8/8/n7/8/8/8/R3K3 w - -", MakeMoveCode(5, A8), 0},
        {"rook a1-a8, enemy pawn on a7", "4k3/p7/8/8/8/8/8/R3K3 w - -", MakeMoveCode(5, A8), 0},
        {"rook a1xa8", "r3k3/8/8/8/8/8/8/R3K3 w - -", MakeMoveCode(5, A8), 1},
        {"rook a8-a1 for Black, blocked on a3", "r3k3/8/8/8/8/N7/8/4K3 b - -", MakeMoveCode(5, A1), 0},
        {"queen along a diagonal", "4k3/8/8/8/8/8/8/3QK3 w - -", MakeMoveCode(7, H5), 1},
        {"queen diagonal blocked", "4k3/8/8/8/8/5p2/8/3QK3 w - -", MakeMoveCode(7, H5), 0},
        {"queen to a square on no line", "4k3/8/8/8/8/8/8/3QK3 w - -", MakeMoveCode(7, E3), 0},
        {"plain push from the seventh rank", "4k3/P7/8/8/8/8/8/4K3 w - -", MakeMoveCode(8, A8), 0},
        {"promotion to a queen", "4k3/P7/8/8/8/8/8/4K3 w - -", MakeMoveCode(8 | PromoteToQueen, A8), 1},
        {"promotion with no type", "4k3/P7/8/8/8/8/8/4K3 w - -", MakeMoveCode(8 | PromotionBit, A8), 0},
        {"promotion to a king", "4k3/P7/8/8/8/8/8/4K3 w - -", MakeMoveCode(8 | 0x30, A8), 0},
        {"promotion to a pawn", "4k3/P7/8/8/8/8/8/4K3 w - -", MakeMoveCode(8 | 0x50, A8), 0},
        {"promotion from the sixth rank", "4k3/8/P7/8/8/8/8/4K3 w - -", MakeMoveCode(8 | PromoteToQueen, A7), 0},
        {"Black capture-promotion", "4k3/8/8/8/8/8/p7/1R2K3 b - -", MakeMoveCode(8 | PromoteToKnight, B1), 1},
        {"en passant with no en-passant state", "4k3/8/8/2Pp4/8/8/8/4K3 w - -", MakeMoveCode(8 | EnPassantBit, D6),
         0},
        {"en passant", "4k3/8/8/2Pp4/8/8/8/4K3 w - d6", MakeMoveCode(8 | EnPassantBit, D6), 1},
        {"en passant onto the wrong square", "4k3/8/8/2Pp4/8/8/8/4K3 w - d6", MakeMoveCode(8 | EnPassantBit, C6),
         0},
        {"en passant code with a castling bit", "4k3/8/8/2Pp4/8/8/8/4K3 w - d6",
         MakeMoveCode(8 | EnPassantBit | ShortCastleCode, D6), 0},
        {"castling code with a destination", "4k3/8/8/8/8/8/8/4K2R w K -", MakeMoveCode(ShortCastleCode, G1), 0},
        {"castling code with a slot", "4k3/8/8/8/8/8/8/4K2R w K -", MakeMoveCode(ShortCastleCode | 6, 0), 0},
        {"both castling bits", "4k3/8/8/8/8/8/8/R3K2R w KQ -", MakeMoveCode(ShortCastleCode | LongCastleCode, 0),
         0},
        {"short castling", "4k3/8/8/8/8/8/8/4K2R w K -", MakeMoveCode(ShortCastleCode, 0), 1},
        {"king two squares as a plain move", "4k3/8/8/8/8/8/8/4K2R w K -", MakeMoveCode(0, G1), 0},
    };
    for (const Case& c : cases) {
        Position pos(c.fen);
        EXPECT_EQ(pos.IsMoveValid(c.move), c.valid) << c.what;
        // This check takes only the position, so its result doesn't depend on the row's code. Both
        // checks are EXPECTs, so one failing row doesn't hide the later ones.
        EXPECT_EQ(ValidityDisagreement(pos), "") << c.what;
    }
}

// A killer or hash move names a slot; its piece may stand elsewhere by now.
TEST_F(MoveValidity, SlotWhosePieceHasMoved) {
    Position pos;
    // One move by each side, so White is to move again with the slot 3 knight on a3. Each string
    // holds origin and destination back to back, hence text + 2. Neither move is unmade.
    for (const char* text : {"b1a3", "a7a6"}) {
        UndoRecord record;
        record.move = PlainMove(pos, text, text + 2);
        pos.MakeMove(record);
    }
    const int32_t knight = 3;
    EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(knight, C3)), 0);  // not a knight's jump from a3
    // From a3 the knight reaches b5 and the vacated b1, so the same slot now has other valid codes
    // than in the start position, where c3 was accepted.
    EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(knight, B5)), 1);
    EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(knight, B1)), 1);
    EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(12, E4)), 1);
    EXPECT_EQ(ValidityDisagreement(pos), "");
}

// A captured piece keeps its slot's square; no code of that slot is valid.
TEST_F(MoveValidity, CapturedSlot) {
    Position pos("4k3/8/8/8/8/8/3n4/3QK3 w - -");
    UndoRecord record;
    record.move = PlainMove(pos, "d1", "d2");
    pos.MakeMove(record);
    const int32_t knight = 3;
    // Asserted first, since the loop below proves nothing unless the queen's capture has emptied
    // the slot.
    ASSERT_GE(pos.slotType[Black][knight], UnusedSlot);
    // Black is to move, so slot 3 means the captured knight. Its jumps from d2 to b1, b3, c4, e4,
    // f1 and f3 all land on empty squares, so a check that looked only at the stored square would
    // let them through.
    for (int32_t to = 0; to < 64; ++to) EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(knight, to)), 0) << to;
    EXPECT_EQ(ValidityDisagreement(pos), "");
}

}  // namespace
