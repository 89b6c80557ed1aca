/*
 * Checks how a Position turns move codes into text and text back into codes. ParseCoordMove and
 * MoveToText are first driven from tables, then joined in a round trip over generated lists.
 * ParseSan is checked on its result code, on the coordinate text of the move it finds and on
 * leaving the position unchanged. Finally a whole game is replayed, each parsed move being made
 * before the next text is read. A move code names a piece slot, not a from-square, so it has
 * meaning only together with the position it was read from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "move_state_checks.h"

namespace {

// The tables are process-wide and filled once before the first test of the suite, so tests can
// build positions straight away.
class MoveTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

// The buffer starts as "-", so a call that writes nothing still gives a defined string, and a
// refused code reads as "-". Eight bytes leave room for the longest text, five characters such as
// "a7a8q", and its terminator.
std::string Text(const Position& pos, MoveCode move) {
    char buffer[8] = "-";
    pos.MoveToText(move, buffer);
    return buffer;
}

// Nothing stands between the kings and rooks, and no square the kings use is attacked, so both
// castlings are playable. The two strings differ only in the side to move.
constexpr const char* CastlingFen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq";
constexpr const char* CastlingFenBlack = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq";

// Reading coordinate text is not a legality check: "e1g1" in the start position gives the castling
// code although f1 and g1 are occupied.
TEST_F(MoveTextTest, ParseCoordMove) {
    struct Case {
        const char* fen;
        const char* text;
        MoveCode expected;
    };
    // Slots follow from the cases: the e2 pawn is 12, and a lone pawn is 8. A promotion low byte
    // is the piece type shifted left by 5, plus 0x10, plus the slot, so a queen (6) from slot 8
    // gives 0xc0 + 0x10 + 8 = 0xd8. En passant adds 0x20 instead. In the FEN with a6, b6 and c6
    // those pawns take slots 8 to 10, so the d5 pawn is 11 and its capture is 0x2b.
    const Case cases[] = {
        {StartFen, "e2e4", MakeMoveCode(12, E4)},
        {StartFen, "g1f3\n", MakeMoveCode(4, F3)},
        {StartFen, "e1g1", MakeMoveCode(ShortCastleCode, 0)},
        {CastlingFen, "e1c1", MakeMoveCode(LongCastleCode, 0)},
        {CastlingFenBlack, "e8g8", MakeMoveCode(ShortCastleCode, 0)},
        {CastlingFenBlack, "e8c8", MakeMoveCode(LongCastleCode, 0)},
        // Castling text of the other colour names no piece of the side to move.
        {CastlingFen, "e8g8", NoMove},
        {CastlingFenBlack, "e1c1", NoMove},
        // A king that stands on the other colour's start square only moves.
        {"4K3/8/8/8/8/8/8/k7 w -", "e8g8", MakeMoveCode(KingSlot, G8)},
        {"4K3/8/8/8/8/8/8/k7 w -", "e8c8", MakeMoveCode(KingSlot, C8)},
        {"k7/8/8/8/8/8/8/4K3 w -", "e1e2", MakeMoveCode(KingSlot, E2)},
        // Nothing of the side to move on the from-square.
        {StartFen, "e3e4", NoMove},
        {StartFen, "e7e5", NoMove},
        // Promotion letters are lower-case only; anything else is ignored.
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8q", MakeMoveCode(0xd8, A8)},
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8r", MakeMoveCode(0xb8, A8)},
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8b", MakeMoveCode(0x78, A8)},
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8n", MakeMoveCode(0x98, A8)},
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8Q", MakeMoveCode(8, A8)},
        {"4k3/P7/8/8/8/8/8/4K3 w -", "a7a8 ", MakeMoveCode(8, A8)},
        {"4k3/8/8/8/8/8/p7/4K3 b -", "a2a1n", MakeMoveCode(0x98, A1)},
        // En passant is recognised by the square behind the pawn that moved.
        {"4k3/8/PPP5/3Pp3/8/8/8/4K3 w - e6", "d5e6", MakeMoveCode(0x2b, E6)},
        {"4k3/8/PPP5/3Pp3/8/8/8/4K3 w - e6", "d5d6", MakeMoveCode(11, D6)},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e4d3", MakeMoveCode(0x28, D3)},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e8d7", MakeMoveCode(KingSlot, D7)},
        // Short or malformed texts are never read past their end.
        {StartFen, "e2", NoMove},
        {StartFen, "e2e", NoMove},
        {StartFen, "i2e4", NoMove},
        {StartFen, "e9e4", NoMove},
    };
    for (const Case& c : cases) {
        const Position pos(c.fen);
        // Starts as a value no case expects, so a parser that left the argument alone on bad text
        // would fail here rather than pass as NoMove.
        MoveCode move = 0x1234;
        // The return value is 0 for unreadable text too; a caller has to compare the move with
        // NoMove to notice a failure.
        EXPECT_EQ(pos.ParseCoordMove(c.text, move), 0);
        EXPECT_EQ(move, c.expected) << c.fen << " " << c.text;
    }
}

// The reverse direction, where squares are looked up from the slot and the side to move.
TEST_F(MoveTextTest, MoveToText) {
    struct Case {
        const char* fen;
        MoveCode move;
        const char* expected;
    };
    // A castling code holds no squares, so the same code prints as "e1g1" for White and "e8g8" for
    // Black. En passant prints like any pawn move, without a suffix. A low byte of 255 means no
    // move whatever the destination byte holds, hence the case with destination 7.
    const Case cases[] = {
        {StartFen, MakeMoveCode(12, E4), "e2e4"},
        {StartFen, MakeMoveCode(4, F3), "g1f3"},
        {CastlingFen, MakeMoveCode(ShortCastleCode, 0), "e1g1"},
        {CastlingFen, MakeMoveCode(LongCastleCode, 0), "e1c1"},
        {CastlingFenBlack, MakeMoveCode(ShortCastleCode, 0), "e8g8"},
        {CastlingFenBlack, MakeMoveCode(LongCastleCode, 0), "e8c8"},
        {"4k3/P7/8/8/8/8/8/4K3 w -", MakeMoveCode(0xd8, A8), "a7a8q"},
        {"4k3/P7/8/8/8/8/8/4K3 w -", MakeMoveCode(0x98, A8), "a7a8n"},
        {"4k3/8/8/8/8/8/p7/4K3 b -", MakeMoveCode(0xb8, A1), "a2a1r"},
        {"4k3/8/8/8/8/8/p7/4K3 b -", MakeMoveCode(0x78, A1), "a2a1b"},
        {"4k3/8/PPP5/3Pp3/8/8/8/4K3 w - e6", MakeMoveCode(0x2b, E6), "d5e6"},
        {StartFen, NoMove, "-"},
        {StartFen, MakeMoveCode(255, 7), "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(Position(c.fen), c.move), c.expected) << c.fen;
    }
}

// Every generated move reads back from its own text.
TEST_F(MoveTextTest, CoordinateTextRoundTrip) {
    // Between them these positions supply castling for both colours, promotions with and without
    // capture, and en passant, the moves whose codes hold more than their squares show.
    for (const char* fen : {StartFen, CastlingFen, CastlingFenBlack,
                            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                            "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -", "4k3/8/8/3pP3/8/8/8/4K3 w - d6"}) {
        const Position pos(fen);
        MoveCode list[MaxMoves];
        // The second argument is the check state of the side to move, so the colour has to come
        // from the position and not be fixed.
        const int32_t count = pos.GenerateMoves(list, pos.InCheck(static_cast<int32_t>(pos.side)));
        // An empty list would let the loop below pass without testing anything.
        ASSERT_GT(count, 0) << fen;
        for (int32_t i = 0; i < count; ++i) {
            const std::string text = Text(pos, list[i]);
            MoveCode back = NoMove;
            pos.ParseCoordMove(text.c_str(), back);
            // Comparing codes is stricter than comparing texts: the text has no en-passant or
            // castling flag, so the parser must recover it from the position.
            EXPECT_EQ(back, list[i]) << fen << " " << text;
        }
    }
}

// Covers short algebraic notation, where the piece and often its origin must be worked out from
// the position.
TEST_F(MoveTextTest, ParseSan) {
    struct Case {
        const char* fen;
        const char* san;
        // 0 means a playable move was found, and 1 that castling was recognised but cannot be
        // played now. -1 means malformed text or no matching move, and -3 that the first character
        // is neither a piece letter, a file nor a castling sign, as in "Pe4" or "1-0".
        int32_t result;
        const char* expected;  // coordinate text of the move found
    };
    // An "x" is accepted without a capture ("Nxf3"), but a wrong origin is refused: "Nbf3" fails
    // because the b1 knight does not reach f3. With a rook on g8, "O-O" gives 1 because the king
    // would land on the attacked g1, while "O-O-O" is untouched and gives 0.
    const Case cases[] = {
        {StartFen, "e4", 0, "e2e4"},
        {StartFen, "e3", 0, "e2e3"},
        {StartFen, "Nf3", 0, "g1f3"},
        {StartFen, "Nf3+", 0, "g1f3"},
        {StartFen, "Nf3#", 0, "g1f3"},
        {StartFen, "Nxf3", 0, "g1f3"},
        {StartFen, "Ngf3", 0, "g1f3"},
        {StartFen, "N1f3", 0, "g1f3"},
        {StartFen, "Ng1f3", 0, "g1f3"},
        {StartFen, "Nc3", 0, "b1c3"},
        {StartFen, "Nbf3", -1, ""},
        {StartFen, "N2f3", -1, ""},
        {StartFen, "Nb1f3", -1, ""},
        {StartFen, "N=f3", -1, ""},
        {StartFen, "Ngg1f3", -1, ""},
        {StartFen, "Ke2", -1, ""},
        {StartFen, "e5", -1, ""},
        // Too short, unknown letters, attached annotation marks.
        {StartFen, "", -1, ""},
        {StartFen, "N", -1, ""},
        {StartFen, "Nf", -1, ""},
        {StartFen, "e", -1, ""},
        {StartFen, "+", -1, ""},
        {StartFen, "e=", -1, ""},
        {StartFen, "=Q", -3, ""},
        {StartFen, "Pe4", -3, ""},
        {StartFen, "Xe4", -3, ""},
        {StartFen, "1-0", -3, ""},
        {StartFen, "e4!", -1, ""},
        {StartFen, "Nf3?!", -1, ""},
        // Disambiguation by file, rank or both.
        {"rnbqkb1r/ppp1pppp/5n2/3p4/8/8/PPPPPPPP/RNBQKBNR b KQkq", "Nbd7", 0, "b8d7"},
        {"rnbqkb1r/ppp1pppp/5n2/3p4/8/8/PPPPPPPP/RNBQKBNR b KQkq", "Nfd7", 0, "f6d7"},
        {"rnbqkb1r/ppp1pppp/5n2/3p4/8/8/PPPPPPPP/RNBQKBNR b KQkq", "Nf6d7", 0, "f6d7"},
        {"4k3/8/8/6N1/8/8/8/4K1N1 w -", "N1f3", 0, "g1f3"},
        {"4k3/8/8/6N1/8/8/8/4K1N1 w -", "N5f3", 0, "g5f3"},
        {"4k3/8/8/6N1/8/8/8/4K1N1 w -", "N5xf3+", 0, "g5f3"},
        // The knight on e4 (the lower slot) is pinned, so the plain text
        // means the other knight; naming the pinned one finds nothing.
        {"4r1k1/8/8/8/4N3/8/8/4K2N w -", "Nf2", 0, "h1f2"},
        {"4r1k1/8/8/8/4N3/8/8/4K2N w -", "Ng3", 0, "h1g3"},
        {"4r1k1/8/8/8/4N3/8/8/4K2N w -", "Nef2", -1, ""},
        {"4r1k1/8/8/8/4N3/8/8/4K2N w -", "Nc3", -1, ""},
        // A king move into an attacked square is not read either.
        {"4r1k1/8/8/8/8/8/8/3K4 w -", "Ke2", -1, ""},
        {"4r1k1/8/8/8/8/8/8/3K4 w -", "Kd2", 0, "d1d2"},
        // Castling, in all three spellings, with a check mark.
        {CastlingFen, "O-O", 0, "e1g1"},
        {CastlingFen, "0-0-0", 0, "e1c1"},
        {CastlingFen, "o-o+", 0, "e1g1"},
        {CastlingFenBlack, "O-O-O#", 0, "e8c8"},
        {CastlingFenBlack, "0-0", 0, "e8g8"},
        {StartFen, "O-O", 1, "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq", "O-O-O", 1, "e1c1"},
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ", "O-O", 1, "e1g1"},
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ", "O-O-O", 0, "e1c1"},
        // Promotions: with or without "=", with a capture and check.
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8=Q", 0, "e7e8q"},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8Q+", 0, "e7e8q"},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8=R", 0, "e7e8r"},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "exd8=N", 0, "e7d8n"},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "exd8B", 0, "e7d8b"},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8=q", -1, ""},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8=K", -1, ""},
        {"3r1k2/4P3/8/8/8/8/8/4K3 w -", "e8", -1, ""},
        {"4k3/8/8/8/8/8/1p6/R3K3 b Q", "bxa1=Q+", 0, "b2a1q"},
        // En passant and ordinary pawn captures.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "exd6", 0, "e5d6"},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "exd3", 0, "e4d3"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w -", "exd5", 0, "e4d5"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w -", "dxe4", -1, ""},
        // A promoted queen in a pawn slot moves with its letter only.
        {"4k3/8/8/8/8/8/8/Q2QK3 w -", "d3", -1, ""},
        {"4k3/8/8/8/8/8/8/Q2QK3 w -", "Qd3", 0, "d1d3"},
        {"4k3/8/8/8/8/8/8/Q2QK3 w -", "Qa1a5", 0, "a1a5"},
    };
    for (const Case& c : cases) {
        Position pos(c.fen);
        // ParseSan is called on a non-const position, so a full copy is kept to show that nothing
        // in it has changed afterwards.
        const Position before = pos;
        MoveCode move = NoMove;
        const int32_t result = pos.ParseSan(c.san, move);
        EXPECT_EQ(result, c.result) << c.fen << " " << c.san;
        // Result 1 still delivers the castling code, so its text is compared as well; after a
        // negative result the move is not looked at.
        if (result == 0 || result == 1) {
            EXPECT_EQ(Text(pos, move), c.expected) << c.fen << " " << c.san;
        }
        if (result == 0) {
            // Asked only for result 0. IsMoveValid ignores an attack on the castling destination,
            // so for result 1 its answer may be either one.
            EXPECT_TRUE(pos.IsMoveValid(move)) << c.san;
        }
        // Runs for refused texts too, since a failed search must restore the position just as a
        // successful one does.
        EXPECT_EQ(FieldDifference(pos, before), "") << c.san;
    }
}

// The coordinate text "e5d6" would look the same without the en-passant flag, so the code itself
// is examined.
TEST_F(MoveTextTest, ParseSanEnPassantCode) {
    Position pos("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    MoveCode move = NoMove;
    ASSERT_EQ(pos.ParseSan("exd6", move), 0);
    // The board entry is the pawn's slot, here 8, which makes the low byte 8 + 0x20 = 0x28. The
    // destination is the empty d6, not d5 where the captured pawn stands.
    EXPECT_EQ(MoveLowByte(move), pos.board[E5] | EnPassantBit);
    EXPECT_EQ(MoveDestination(move), D6);
}

TEST_F(MoveTextTest, ParseSanRefusesOverlongTokens) {
    Position pos;
    MoveCode move = NoMove;
    // Dropping the 40 plus signs still leaves 42 characters, because question marks are kept.
    const std::string longToken = "e4" + std::string(40, '+') + std::string(40, '?');
    EXPECT_EQ(pos.ParseSan(longToken.c_str(), move), -1);
    // Marks that are dropped do not count toward the length.
    const std::string checked = "Nf3" + std::string(60, '+');
    // Of 63 characters only "Nf3" remains once the plus signs are gone, so the length limit must
    // apply to what is kept.
    EXPECT_EQ(pos.ParseSan(checked.c_str(), move), 0);
}

// Morphy against the Duke of Brunswick and Count Isouard, Paris 1858: a
// rank-free disambiguation (Nbd7), long castling, checks and a mate mark.
TEST_F(MoveTextTest, ReplaysARealGame) {
    // Holds 33 half-moves, matched by index with the coordinate list below; both arrays must stay
    // the same length.
    const char* moves[] = {"e4",   "e5",    "Nf3",  "d6",   "d4",   "Bg4",   "dxe5", "Bxf3", "Qxf3",
                           "dxe5", "Bc4",   "Nf6",  "Qb3",  "Qe7",  "Nc3",   "c6",   "Bg5",  "b5",
                           "Nxb5", "cxb5",  "Bxb5+", "Nbd7", "O-O-O", "Rd8", "Rxd7", "Rxd7", "Rd1",
                           "Qe6",  "Bxd7+", "Nxd7", "Qb8+", "Nxb8", "Rd8#"};
    // Cross-checked with the coordinate moves in another engine.
    const char* coordinates[] = {"e2e4", "e7e5", "g1f3", "d7d6", "d2d4", "c8g4", "d4e5", "g4f3", "d1f3",
                                 "d6e5", "f1c4", "g8f6", "f3b3", "d8e7", "b1c3", "c7c6", "c1g5", "b7b5",
                                 "c3b5", "c6b5", "c4b5", "b8d7", "e1c1", "a8d8", "d1d7", "d8d7", "h1d1",
                                 "e7e6", "b5d7", "f6d7", "b3b8", "d7b8", "d1d8"};
    Position pos;
    int32_t ply = 0;
    for (const char* san : moves) {
        MoveCode move = NoMove;
        // A failed parse ends the test, as each later text depends on the position this move leads
        // to.
        ASSERT_EQ(pos.ParseSan(san, move), 0) << "ply " << ply << " " << san;
        // Has to come before MakeMove: afterwards the slot would give the new square and the side
        // to move would have changed.
        EXPECT_EQ(Text(pos, move), coordinates[ply]) << san;
        UndoRecord record;
        record.move = move;
        pos.MakeMove(record);
        // MakeMove has switched sides, so side ^ 1 is the player who just moved, whose king may
        // not be left attacked.
        ASSERT_EQ(pos.InCheck(static_cast<int32_t>(pos.side ^ 1)), NotAttacked) << san;
        ++ply;
    }
    const Position expected("1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5 b k");
    // Only the key, the piece sets and the rights are compared with the FEN position. Slot numbers
    // depend on how a position arose, so a field-by-field comparison could differ even when the
    // boards are equal.
    EXPECT_EQ(pos.code, expected.code);
    EXPECT_EQ(std::memcmp(pos.pieces, expected.pieces, sizeof pos.pieces), 0);
    EXPECT_EQ(pos.castle, expected.castle);
    EXPECT_NE(pos.InCheck(Black), NotAttacked);
    // Shows that the keys, counters and mirrored sets updated move by move still match values
    // recomputed from the slots.
    EXPECT_EQ(SlotsDisagreement(pos), "");
}

}  // namespace
