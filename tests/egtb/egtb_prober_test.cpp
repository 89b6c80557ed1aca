// The prober: start-up lines, probes of real positions through the index
// functions and the table files, colour exchange, en passant and the score
// scale.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "egtb/block_cache.h"
#include "egtb/egtb_prober.h"
#include "egtb/pawn_indexes.h"
#include "egtb/pawnless_indexes.h"
#include "egtb/stored_values.h"
#include "table_files.h"

namespace {

// Expected scores of one-byte values are written relative to this: a stored 1 expects 99999 - 252
// = 99747, a stored -126 the lowest score, -99999.
constexpr int32_t MateScore = 99999;

// The order of use is fixed: write the table files, call Start, then probe. Tables written after
// Start would come too late for the men count that the start-up line prints.
class Prober : public TablebaseTest {
protected:
    void SetUp() override {
        TablebaseTest::SetUp();
        InitBitboardTables();
    }
    void TearDown() override {
        // The prober goes first, so that it no longer exists when the base fixture cleans up.
        prober.reset();
        TablebaseTest::TearDown();
    }

    // Creates the prober; returns what it printed.
    std::string Start(const std::string& pathList, uint32_t cacheMb = 1) {
        // The capture has to begin before the constructor runs, because the constructor does the
        // printing. A second Start in one test would build the new prober before the old one is
        // destroyed.
        testing::internal::CaptureStdout();
        prober = std::make_unique<EgtbProber>(pathList.c_str(), cacheMb);
        return testing::internal::GetCapturedStdout();
    }

    // The probe's answer: the score, or 12345 when it gives none.
    int32_t ProbeFen(const char* fen) {
        Position position(fen);
        int32_t score = 12345;
        const int32_t found = prober->Probe(position, &score);
        // Ties the two answers together: a return of 0 must leave the score untouched, and any
        // other return must have written one. A genuine score of 12345 would therefore be reported
        // as a failure.
        EXPECT_EQ(found == 0, score == 12345) << fen;
        return score;
    }

    // Null until Start is called; ProbeFen dereferences it without a check.
    std::unique_ptr<EgtbProber> prober;
};

// Must stay equal to the number ProbeFen puts into its score beforehand.
constexpr int32_t NoScore = 12345;

// The score a probe should give for a byte in a table file. The byte is read as signed, so 0x81 is
// -127, and NoValue becomes NoScore, which lets the result be compared with ProbeFen directly.
int32_t ScoreOfByte(uint8_t byte) {
    const int32_t value = OneByteValue(static_cast<int8_t>(byte));
    return value == NoValue ? NoScore : TablebaseScore(value);
}

// A FEN of kings and one more man.
std::string Fen(int32_t whiteKing, int32_t blackKing, int32_t man, char letter, bool whiteToMove) {
    // Squares are rank * 8 + file with a1 as 0. The three squares must differ, since a later man
    // overwrites an earlier one and the FEN would lack a king.
    char board[64];
    for (char& c : board) c = '.';
    board[whiteKing] = 'K';
    board[blackKing] = 'k';
    board[man] = letter;
    std::string fen;
    // FEN starts with the eighth rank, so ranks run downwards while files run upwards.
    for (int32_t rank = 7; rank >= 0; --rank) {
        int32_t empty = 0;
        for (int32_t file = 0; file < 8; ++file) {
            const char c = board[rank * 8 + file];
            if (c == '.') {
                ++empty;
                continue;
            }
            // A run of empty squares is at most 8 long, so one digit is enough. Kings on a1 and h1
            // give "K6k".
            if (empty > 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty > 0) fen += static_cast<char>('0' + empty);
        if (rank > 0) fen += '/';
    }
    return fen + (whiteToMove ? " w - - 0 1" : " b - - 0 1");
}

TEST_F(Prober, PrintsItsStartUpLines) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqkr", 1);
    EXPECT_EQ(Start(directory.Name(), 3), "Egtbs initializated(4)\nEgtb cache size 3M\n");
    EXPECT_EQ(prober->maxMen, 4);
    // The whole cache, 3 * 1048576 bytes here, is divided by the size of a slot with its data,
    // rounded down.
    EXPECT_EQ(TablebaseCacheSlotCount(), (3u << 20) / (sizeof(CacheSlot) + CacheSlotDataSize));
}

TEST_F(Prober, WithoutTablesNothingIsProbed) {
    EXPECT_EQ(Start(directory.Name()), "Egtbs initializated(0)\nEgtb cache size 1M\n");
    // The counter is compared with its earlier value rather than with zero; equality shows that
    // the answer came without reading a block.
    const uint64_t before = TablebaseBlockReads();
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/1Q6/K6k w - - 0 1"), NoScore);
    EXPECT_EQ(TablebaseBlockReads(), before);
}

// The expected score is computed from the index function and RuleByte, independently of the
// prober, so a wrong side, colour or square order shows up as a different byte. The seed is fixed,
// which makes a failure repeatable.
TEST_F(Prober, ScoresPositionsOfBothColoursAndSidesThroughTheirIndex) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqk", 1);
    Start(directory.Name());
    std::mt19937 random(11);
    int32_t probed = 0;
    while (probed < 400) {
        const int32_t wk = static_cast<int32_t>(random() % 64);
        const int32_t bk = static_cast<int32_t>(random() % 64);
        const int32_t queen = static_cast<int32_t>(random() % 64);
        const bool whiteQueen = random() % 2 == 0;
        const bool whiteToMove = random() % 2 == 0;
        if (wk == bk || wk == queen || bk == queen) continue;
        // Kings that touch are skipped: a1 and b2 differ by one file and one rank.
        if (std::abs((wk & 7) - (bk & 7)) <= 1 && std::abs((wk >> 3) - (bk >> 3)) <= 1) continue;
        const std::string fen = Fen(wk, bk, queen, whiteQueen ? 'Q' : 'q', whiteToMove);
        Position position(fen.c_str());
        // The side that has just moved may not stand in check, so such positions are not counted
        // as probed.
        if (position.InCheck(whiteToMove ? Black : White) != 0) continue;
        ++probed;

        // The queen's side is the table's White: with a Black queen the
        // colours are exchanged and so is the side to move.
        PieceSquares strong = {};
        PieceSquares weak = {};
        strong[QueenEntries] = queen;
        strong[KingEntry] = whiteQueen ? wk : bk;
        weak[KingEntry] = whiteQueen ? bk : wk;
        // With a Black queen and Black to move both flags are false, the comparison is true, and
        // the table's White-to-move side applies.
        const bool tableWhiteToMove = whiteToMove == whiteQueen;
        const uint32_t index = tableWhiteToMove ? IndexKqkWhite(strong, weak, EnPassantNone, whiteQueen ? 0 : 1)
                                                : IndexKqkBlack(strong, weak, EnPassantNone, whiteQueen ? 0 : 1);
        EXPECT_EQ(ProbeFen(fen.c_str()), ScoreOfByte(RuleByte(index))) << fen;
    }
}

struct ByteScore {
    int32_t stored;
    int32_t score;
};

class ScoreScale : public Prober, public testing::WithParamInterface<ByteScore> {};

TEST_P(ScoreScale, StoredByteGivesItsScore) {
    // The whole table holds one byte, so the score depends on that byte alone and not on the index
    // reached.
    WritePlainTable(directory.Name(), "kqk", 0, [](uint32_t) { return static_cast<uint8_t>(GetParam().stored); });
    Start(directory.Name());
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/1Q6/K6k w - - 0 1"), GetParam().score);
}

// Wins rise by 2 per step from 1 to 126, and losses fall by 2 from -1 to -126. The two lowest
// codes extend the scales by one step: -127 scores -99747, just above the -99749 of -1, and -128
// scores 99745, just below the 99747 of 1. 127 carries no score.
INSTANTIATE_TEST_SUITE_P(Bytes, ScoreScale,
                         testing::Values(ByteScore{0, 0}, ByteScore{1, MateScore - 252}, ByteScore{126, MateScore - 2},
                                         ByteScore{-1, -MateScore + 250}, ByteScore{-126, -MateScore},
                                         ByteScore{-127, -MateScore + 252}, ByteScore{-128, MateScore - 254},
                                         ByteScore{127, NoScore}));

TEST(ProberScores, ValueCodesMapOntoTheMateScale) {
    EXPECT_EQ(TablebaseScore(0), 0);
    EXPECT_EQ(TablebaseScore(1000), 2 * 1000 + 34465);    // a two-byte table's win
    EXPECT_EQ(TablebaseScore(-204), 2 * -204 - 34467);
    // 2 * -32639 - 34467 = -99745, which is one step of 2 above the score of the stored byte -127.
    EXPECT_EQ(TablebaseScore(-32639), -MateScore + 254);  // the fixed kppkp losses
}

TEST_F(Prober, PawnAgainstPawnWithEnPassant) {
    WritePlainTable(directory.Name(), "kpkp", 0);
    WritePlainTable(directory.Name(), "kpkp", 1);
    Start(directory.Name());

    struct Case {
        const char* fen;
        int32_t whitePawn, blackPawn, whiteKing, blackKing;
        bool whiteToMove;
        // The target the index function should receive. It may differ from the FEN's, as in the
        // third case, where e6 is named but no pawn can take.
        int32_t ep;
    };
    const Case cases[] = {
        // White to move after e7-e5, a White pawn on d5: the target is e6.
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", D5, E5, E1, E8, true, E6},
        // Black to move after e2-e4, a Black pawn on f4: the target is e3.
        {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1", E4, F4, E1, E8, false, E3},
        // No pawn beside the one that advanced: no capture, no target.
        {"4k3/8/8/4p3/8/8/P7/4K3 w - e6 0 1", A2, E5, E1, E8, true, EnPassantNone},
        {"4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", E2, D4, E1, E8, true, EnPassantNone},
    };
    for (const Case& c : cases) {
        // Only the exchanged id exists: Black's squares come first, invert 1.
        PieceSquares black = {};
        PieceSquares white = {};
        black[PawnEntries] = c.blackPawn;
        black[KingEntry] = c.blackKing;
        white[PawnEntries] = c.whitePawn;
        white[KingEntry] = c.whiteKing;
        // Colours are exchanged, so White to move is looked up on the table's Black side. The
        // en-passant target is passed as it stands on the board, like the squares.
        const uint32_t index = c.whiteToMove ? IndexKpkpBlack(black, white, c.ep, 1)
                                             : IndexKpkpWhite(black, white, c.ep, 1);
        EXPECT_EQ(ProbeFen(c.fen), ScoreOfByte(RuleByte(index))) << c.fen;
    }
}

TEST_F(Prober, MaterialWithoutATableGivesNoScore) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqk", 1);
    Start(directory.Name());
    const uint64_t before = TablebaseBlockReads();
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/8/K6k w - - 0 1"), NoScore);        // bare kings
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/1Q5r/K6k w - - 0 1"), NoScore);     // more men than any table
    // Three men are within the limit, so this one fails for want of the table and not on the
    // number of men.
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/1R6/K6k w - - 0 1"), NoScore);      // krk not found
    EXPECT_EQ(TablebaseBlockReads(), before);
}

TEST_F(Prober, ManyMenOfOneTypeGiveNoScore) {
    // One side of a six-man table raises the limit to 6, so the positions with four queens or four
    // knights are not turned away by their number of men.
    WriteSparseFile(File("kqqkqq.nbw"), 1237357440, {});
    Start(directory.Name());
    ASSERT_EQ(prober->maxMen, 6);
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/QQQQ4/K6k w - - 0 1"), NoScore);
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/QQQQQ3/K6k w - - 0 1"), NoScore);
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/NNNN4/K6k w - - 0 1"), NoScore);
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/QQ6/K5qk w - - 0 1"), NoScore);  // kqqkq: no file
    // Black is to move but the file is kqqkqq.nbw: with equal material the colours can be
    // exchanged, and the zero byte found there scores 0.
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/QQ4qq/K6k b - - 0 1"), 0);      // kqqkqq: all zero
}

TEST_F(Prober, DisabledSideGivesNoScore) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqk", 1);
    Start(directory.Name());
    // No probe comes before the removal, so the first one meets a registered side whose file is
    // gone. That side must be dropped while the other goes on answering.
    std::filesystem::remove(File("kqk.nbb"));
    EXPECT_EQ(ProbeFen("8/8/8/8/8/8/1Q6/K6k b - - 0 1"), NoScore);
    EXPECT_FALSE(IsTableRegistered(5, 1));
    EXPECT_NE(ProbeFen("8/8/8/8/8/8/1Q6/K6k w - - 0 1"), NoScore);
}

}  // namespace
