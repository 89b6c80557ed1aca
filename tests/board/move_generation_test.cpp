// The order of the generated lists is observable (the move picker keeps it
// among equal scores), so these tests pin it down exactly.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "board/move_generation.h"
#include "move_list_text.h"
#include "validity_agreement.h"

namespace {

class MoveGeneration : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

bool ListsToken(const std::string& list, const std::string& token) {
    std::istringstream words(list);
    std::string word;
    while (words >> word) {
        if (word == token) return true;
    }
    return false;
}

struct OrderCase {
    const char* what;
    const char* fen;
    const char* captures;
    const char* quiet;
};

TEST_F(MoveGeneration, ListOrder) {
    const OrderCase cases[] = {
        {"start position", StartFen, "",
         "a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 b1a3 b1c3 g1f3 g1h3"},
        {"lone queen: rook rays, then diagonals in the quiet order, then the king",
         "4k3/8/8/8/3Q4/8/8/4K3 w - -", "",
         "d4c4 d4b4 d4a4 d4e4 d4f4 d4g4 d4h4 d4d3 d4d2 d4d1 d4d5 d4d6 d4d7 d4d8 "
         "d4c5 d4b6 d4a7 d4e3 d4f2 d4g1 d4e5 d4f6 d4g7 d4h8 d4c3 d4b2 d4a1 "
         "e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"queen captures: king first, diagonals in the capture order",
         "4k3/8/1p1p1p2/8/1p1Q1p2/8/1p1p1p2/4K3 w - -",
         "e1f2 e1d2 d4b4 d4f4 d4d2 d4d6 d4f2 d4b6 d4b2 d4f6", nullptr},
        {"knight and king step orders", "k7/8/8/8/3N4/8/8/8 w - -", "",
         "d4e2 d4c2 d4c6 d4e6 d4b3 d4b5 d4f5 d4f3"},
        {"king step order", "k7/8/8/8/3K4/8/8/8 w - -", "", "d4d3 d4c3 d4e3 d4d5 d4e5 d4c5 d4e4 d4c4"},
        {"king in the corner", "k7/8/8/8/8/8/8/7K w - -", "", "h1h2 h1g2 h1g1"},
        {"White promotions: push, then +7, then +9, each Q N R B", "1n1r3k/2P5/8/8/8/8/8/K7 w - -",
         "c7c8q c7c8n c7c8r c7c8b c7b8q c7b8n c7b8r c7b8b c7d8q c7d8n c7d8r c7d8b", nullptr},
        {"Black promotions: push, then -7, then -9", "k7/8/8/8/8/8/2p5/1N1R3K b - -",
         "c2c1q c2c1n c2c1r c2c1b c2d1q c2d1n c2d1r c2d1b c2b1q c2b1n c2b1r c2b1b", nullptr},
        {"promotion on the edge files", "1r2k3/P6P/8/8/8/8/8/K7 w - -",
         "a7a8q a7a8n a7a8r a7a8b a7b8q a7b8n a7b8r a7b8b h7h8q h7h8n h7h8r h7h8b", nullptr},
        {"en passant after each pawn's own captures", "4k3/8/1n3n2/2PpP3/8/8/8/4K3 w - d6",
         "c5b6 c5d6ep e5f6 e5d6ep", nullptr},
        {"Black en passant", "4k3/8/8/8/4pPp1/8/8/4K3 b - f3", "e4f3ep g4f3ep", nullptr},
        {"pawn captures next to the edges", "4k3/8/8/p6p/1P4P1/8/8/4K3 w - -", "b4a5 g4h5",
         "b4b5 g4g5 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"White pawn captures do not wrap across the edge", "4k3/8/p7/8/7P/P6p/8/4K3 w - -", "",
         "h4h5 a3a4 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"Black pawn captures do not wrap across the edge", "4k3/8/P6p/p7/8/7P/8/4K3 b - -", "",
         "h6h5 a5a4 e8e7 e8d7 e8f7 e8f8 e8d8"},
        {"a second queen in a pawn slot moves after slot 7, before the king", "4k3/8/8/8/8/8/P7/Q3K2Q w - -", "",
         "a2a3 a2a4 a1b1 a1c1 a1d1 a1b2 a1c3 a1d4 a1e5 a1f6 a1g7 a1h8 "
         "h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g2 h1f3 h1e4 h1d5 h1c6 h1b7 h1a8 "
         "e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"blocked pawns: nothing ahead, one square free, seventh rank", "k7/4P3/8/8/2p5/4n3/2P1PP2/7K w - -",
         "e7e8q e7e8n e7e8r e7e8b f2e3", "c2c3 f2f3 f2f4 h1h2 h1g2 h1g1"},
        {"castling short before long, after the pawns, before the pieces", "4k3/8/8/8/8/8/7P/R3K2R w KQ -", "",
         "h2h3 h2h4 O-O O-O-O a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 "
         "e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"Black castling", "r3k2r/8/8/8/8/8/8/4K3 b kq -", "",
         "O-O O-O-O a8b8 a8c8 a8d8 a8a7 a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 h8g8 h8f8 h8h7 h8h6 h8h5 h8h4 h8h3 "
         "h8h2 h8h1 e8e7 e8d7 e8f7 e8f8 e8d8"},
    };
    for (const OrderCase& c : cases) {
        Position pos(c.fen);
        EXPECT_EQ(CapturesText(pos), c.captures) << c.what;
        if (c.quiet != nullptr) {
            EXPECT_EQ(QuietText(pos), c.quiet) << c.what;
        }
        EXPECT_EQ(ValidityDisagreement(pos), "") << c.what;
    }
}

// The bishop's captures run -7, +7, -9, +9; its quiet moves +7, -7, +9, -9.
TEST_F(MoveGeneration, BishopDiagonalOrders) {
    Position pos("k7/8/1p3p2/8/3B4/8/1p3p2/7K w - -");
    EXPECT_EQ(CapturesText(pos), "d4f2 d4b6 d4b2 d4f6");
    EXPECT_EQ(QuietText(pos), "d4c5 d4e3 d4e5 d4c3 h1h2 h1g2 h1g1");
}

// Castling is listed when the right is held, the path is empty and neither
// the king's square nor the one it crosses is attacked; the destination and
// b1/b8 do not matter.
TEST_F(MoveGeneration, CastlingConditions) {
    struct Case {
        const char* what;
        const char* fen;
        bool shortListed;
        bool longListed;
    };
    const Case cases[] = {
        {"free", "7k/8/8/8/8/8/8/R3K2R w KQ -", true, true},
        {"g1 attacked", "7k/8/8/6r1/8/8/8/R3K2R w KQ -", true, true},
        {"c1 attacked", "7k/8/8/2r5/8/8/8/R3K2R w KQ -", true, true},
        {"b1 attacked", "7k/8/8/1r6/8/8/8/R3K2R w KQ -", true, true},
        {"e1 attacked", "7k/8/8/4r3/8/8/8/R3K2R w KQ -", false, false},
        {"f1 attacked", "7k/8/8/5r2/8/8/8/R3K2R w KQ -", false, true},
        {"d1 attacked", "7k/8/8/3r4/8/8/8/R3K2R w KQ -", true, false},
        {"f1 attacked by a knight", "7k/8/8/8/8/8/7n/R3K2R w KQ -", false, true},
        {"d1 attacked by a pawn", "7k/8/8/8/8/8/2p5/R3K2R w KQ -", true, false},
        {"g1 occupied", "7k/8/8/8/8/8/8/R3K1NR w KQ -", false, true},
        {"b1 occupied by an enemy piece", "7k/8/8/8/8/8/8/Rn2K2R w KQ -", true, false},
        {"only the short right", "7k/8/8/8/8/8/8/R3K2R w K -", true, false},
        {"only the long right", "7k/8/8/8/8/8/8/R3K2R w Q -", false, true},
        {"Black, free", "r3k2r/8/8/8/8/8/8/7K b kq -", true, true},
        {"Black, f8 attacked", "r3k2r/8/8/5R2/8/8/8/7K b kq -", false, true},
        {"Black, d8 attacked by a bishop on a5", "r3k2r/8/8/B7/8/8/8/7K b kq -", true, false},
        {"Black, e8 attacked", "r3k2r/8/8/8/8/8/8/4R2K b kq -", false, false},
        {"Black, c8 attacked", "r3k2r/8/8/8/8/8/8/2R4K b kq -", true, true},
        // Rights a FEN gives without the pieces castling needs.
        {"no rook on h1", "7k/8/8/8/8/8/8/R3K3 w KQ -", false, true},
        {"king not on e1", "7k/8/8/8/8/8/8/R2K3R w KQ -", false, false},
    };
    for (const Case& c : cases) {
        Position pos(c.fen);
        const std::string quiet = QuietText(pos);
        EXPECT_EQ(ListsToken(quiet, "O-O"), c.shortListed) << c.what << ": " << quiet;
        EXPECT_EQ(ListsToken(quiet, "O-O-O"), c.longListed) << c.what << ": " << quiet;
        EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(ShortCastleCode, 0)), c.shortListed ? 1 : 0) << c.what;
        EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(LongCastleCode, 0)), c.longListed ? 1 : 0) << c.what;
    }
}

// A FEN may name an en-passant target that no double step produced; only a
// real enemy pawn on the square beside the captor can be taken.
TEST_F(MoveGeneration, EnPassantNeedsThePawn) {
    const char* fens[] = {
        "4k3/8/8/2P5/8/8/8/4K3 w - d6",     // nothing on d5
        "4k3/8/8/2PN4/8/8/8/4K3 w - d6",    // own piece on d5
        "4k3/8/8/2Pn4/8/8/8/4K3 w - d6",    // enemy knight on d5
        "4k3/8/3n4/2Pp4/8/8/8/4K3 w - d6",  // the landing square is occupied
        "4k3/8/8/8/2Pp4/8/8/4K3 w - d5",    // target on the wrong rank for White
        "4k3/8/8/8/8/8/8/P3K3 w - a1",      // target below the board's second rank
        "4k3/8/8/8/8/8/8/4K2P b - h8",      // target whose pawn square is off the board
    };
    for (const char* fen : fens) {
        Position pos(fen);
        EXPECT_EQ(CapturesText(pos).find("ep"), std::string::npos) << fen;
        for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
            for (int32_t to = 0; to < 64; ++to) {
                EXPECT_EQ(pos.IsMoveValid(MakeMoveCode(slot | EnPassantBit, to)), 0) << fen;
            }
        }
    }
}

// Positions no game reaches but a FEN can describe: generation stays on the
// board (the sanitizer builds catch any step outside it) and lists sensible moves.
TEST_F(MoveGeneration, MalformedPositionsStayOnTheBoard) {
    const OrderCase cases[] = {
        {"no kings", "8/8/8/8/8/8/P7/8 w - -", "", "a2a3 a2a4"},
        {"a White pawn on the eighth rank has no move", "P6p/8/8/8/8/8/8/p3K2P w - -", "",
         "h1h2 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"a Black pawn on the first rank has no move", "P6p/8/8/8/8/8/8/p3k2P b - -", "",
         "h8h7 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"White pawn on the first rank", "4k3/8/8/8/8/8/8/P3K3 w - -", "", "a1a2 e1e2 e1f2 e1d2 e1f1 e1d1"},
    };
    for (const OrderCase& c : cases) {
        Position pos(c.fen);
        EXPECT_EQ(CapturesText(pos), c.captures) << c.what;
        EXPECT_EQ(QuietText(pos), c.quiet) << c.what;
        EXPECT_EQ(ValidityDisagreement(pos), "") << c.what;
    }
}

// The most crowded legal position known has 218 moves; the list must never
// take more than its 256 entries, whatever the caller appends.
TEST_F(MoveGeneration, ListsStayWithinTheirEntries) {
    Position pos("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - -");
    MoveCode list[MaxMoves + 64];
    for (MoveCode& code : list) code = 0xabcd;
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(White));
    EXPECT_EQ(count, 218);
    for (int32_t i = count; i < MaxMoves + 64; ++i) ASSERT_EQ(list[i], 0xabcd);
}

// A bounded generator writes the first codes of the full list and stops.
TEST_F(MoveGeneration, BoundedGeneratorsStopAtTheirCapacity) {
    Position pos("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    MoveCode full[MaxMoves];
    const int32_t captures = pos.GenerateCaptures(full);
    const int32_t quiet = pos.GenerateQuietMoves(full + captures);
    ASSERT_GT(captures, 5);
    MoveCode list[16];
    for (MoveCode& code : list) code = 0xabcd;
    EXPECT_EQ(GenerateCapturesBounded(pos, list, 5), 5);
    EXPECT_EQ(GenerateQuietMovesBounded(pos, list + 5, 3), 3);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(list[i], full[i]);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(list[5 + i], full[captures + i]);
    for (int32_t i = 8; i < 16; ++i) EXPECT_EQ(list[i], 0xabcd);
    EXPECT_EQ(GenerateQuietMovesBounded(pos, list, 0), 0);
    EXPECT_EQ(quiet + captures, 48);
}

TEST_F(MoveGeneration, GenerateMovesJoinsCapturesAndQuietMoves) {
    Position pos("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    MoveCode list[MaxMoves];
    const int32_t count = pos.GenerateMoves(list, 0);
    EXPECT_EQ(MoveListText(pos, list, count), CapturesText(pos) + " " + QuietText(pos));
    EXPECT_EQ(count, 48);
}

}  // namespace
