// Properties over a varied set of positions: a position and its mirror
// evaluate to opposite values, and a warm pawn table changes nothing.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/bitboard_tables.h"
#include "engine/test_positions.h"
#include "search/evaluation.h"
#include "tests/search/eval_support.h"

namespace {

using eval_support::ColdEvaluate;
using eval_support::Mirror;

// Beyond the built-in positions: the reference positions, odd material
// (promoted pieces in pawn slots, many of a kind) and pawn-heavy endings.
const char* const ExtraPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "8/8/8/4k3/8/8/2B5/4K3 w - - 0 1",
    "8/8/8/4k3/8/8/2R5/4K3 w - - 0 1",
    "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1",
    "8/5p2/8/4k3/2B5/8/2P2b2/4K3 w - - 0 1",
    "k7/8/8/8/8/8/p7/7K b - - 0 1",
    "7k/8/8/8/8/8/p7/K7 w - - 0 1",
    "8/8/2p5/P7/8/8/8/6Kk w - - 0 1",
    "8/8/2p5/P7/8/8/8/6Kk b - - 0 1",
    "6k1/5ppp/8/8/8/8/1r3PPP/6K1 w - - 0 1",
    "6k1/1R3ppp/8/8/8/8/5PPP/6K1 w - - 0 1",
    "4k3/8/8/8/8/8/8/QQQQKQQQ w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/8/NNNNKNNN w kq - 0 1",
    "BBBBBBBB/BB6/8/8/8/8/8/K6k b - - 0 1",
    "4k3/pppp4/8/8/8/8/PPPP4/QQQQK3 w - - 0 1",
    "rrrrkrrr/8/8/8/8/8/8/RRRRKRRR w - - 0 1",
    "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1",
    "4k3/8/pppppppp/8/8/PPPPPPPP/8/4K3 b - - 0 1",
    "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
    "r3k2r/1p3ppp/8/8/8/8/1P3PPP/R3K2R b KQkq - 0 1",
    "4k3/8/8/8/8/8/4p3/R3K3 w Q - 0 1",
    "7k/P7/8/8/8/8/7p/K7 w - - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
};

// The built-in and extra positions, each followed by positions reached by
// random legal play from it (fixed seed, so every run sees the same set).
std::vector<Position> VariedPositions() {
    std::vector<const char*> texts;
    for (int32_t i = 0; EvalTestPositions[i][0] != '\0'; ++i) texts.push_back(EvalTestPositions[i]);
    for (int32_t i = 0; ProfilePositions[i][0] != '\0'; ++i) texts.push_back(ProfilePositions[i]);
    for (const char* text : ExtraPositions) texts.push_back(text);

    std::mt19937 random(20261221);
    std::vector<Position> positions;
    for (const char* text : texts) {
        Position start(text);
        if (!start.ValidateSetup()) {
            // Evaluated as it stands (adjacent kings, say) but not played on.
            positions.push_back(Position(text));
            continue;
        }
        positions.push_back(start);
        for (int32_t game = 0; game < 3; ++game) {
            eval_support::RandomPlay(start, 40 + 30 * game, random, positions);
        }
    }
    return positions;
}

// Random set-ups that the set-up check accepts: kings anywhere, up to 15
// other men a side of any type (so promoted material in pawn slots), pawns
// on ranks 2 to 7. They reach table corners that games rarely do.
std::vector<Position> RandomSetUps(int32_t wanted) {
    std::mt19937 random(777);
    const char letters[] = "PNBRQ";
    std::vector<Position> positions;
    while (static_cast<int32_t>(positions.size()) < wanted) {
        char board[64];
        for (char& square : board) square = 0;
        auto place = [&](char piece, bool pawn) {
            for (int32_t tries = 0; tries < 100; ++tries) {
                const int32_t square = static_cast<int32_t>(random() % 64);
                if (board[square] != 0 || (pawn && (square < 8 || square >= 56))) continue;
                board[square] = piece;
                return;
            }
        };
        place('K', false);
        place('k', false);
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t men = static_cast<int32_t>(random() % 16);
            for (int32_t i = 0; i < men; ++i) {
                const char letter = letters[random() % 5];
                place(side == 0 ? letter : static_cast<char>(letter + 32), letter == 'P');
            }
        }
        char fen[128];
        int32_t n = 0;
        for (int32_t rank = 7; rank >= 0; --rank) {
            int32_t empty = 0;
            for (int32_t file = 0; file < 8; ++file) {
                const char piece = board[rank * 8 + file];
                if (piece == 0) {
                    ++empty;
                    continue;
                }
                if (empty > 0) fen[n++] = static_cast<char>('0' + empty);
                empty = 0;
                fen[n++] = piece;
            }
            if (empty > 0) fen[n++] = static_cast<char>('0' + empty);
            if (rank > 0) fen[n++] = '/';
        }
        const char* tail = random() % 2 ? " w KQkq - 0 1" : " b KQkq - 0 1";
        for (const char* t = tail; *t != '\0'; ++t) fen[n++] = *t;
        fen[n] = '\0';
        Position p(fen);
        if (p.ValidateSetup()) positions.push_back(p);
    }
    return positions;
}

class EvaluationPropertyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eval_support::InitTables();
        positions = new std::vector<Position>(VariedPositions());
        const std::vector<Position> setUps = RandomSetUps(3000);
        positions->insert(positions->end(), setUps.begin(), setUps.end());
    }
    static void TearDownTestSuite() {
        delete positions;
        positions = nullptr;
    }
    static std::vector<Position>* positions;
};

std::vector<Position>* EvaluationPropertyTest::positions = nullptr;

bool OppositeBishops(const Position& p) {
    if (p.wmaterial != 3 || p.bmaterial != 3) return false;
    const Bitboard w = p.pieces[White][Bishop];
    const Bitboard b = p.pieces[Black][Bishop];
    return ((w & LightSquares) && (b & DarkSquares)) || ((w & DarkSquares) && (b & LightSquares));
}

TEST_F(EvaluationPropertyTest, SetIsVaried) {
    EXPECT_GT(positions->size(), 6000u);
    int32_t crowded = 0;
    for (const Position& p : *positions) crowded += p.wpmaterial + p.wmaterial / 3 > 12;
    EXPECT_GT(crowded, 50);
}

TEST_F(EvaluationPropertyTest, MirrorEvaluatesToTheOppositeValue) {
    int32_t failures = 0;
    for (Position& p : *positions) {
        Position m = Mirror(p);
        const int32_t value = ColdEvaluate(p);
        const int32_t mirrored = ColdEvaluate(m);
        // Only the floor division of the opposite-bishops rule may leave -1.
        const bool allowed = value + mirrored == 0 || (value + mirrored == -1 && OppositeBishops(p));
        if (!allowed && ++failures <= 10) {
            ADD_FAILURE() << value << " + " << mirrored << " for the position printed below";
            p.Print(stdout);
        }
        int32_t quick = 0;
        int32_t quickMirrored = 0;
        pawnHashTable->Clear();
        evaluation.LazyEvaluate(+1, &p, 0, 0, quick);
        pawnHashTable->Clear();
        evaluation.LazyEvaluate(+1, &m, 0, 0, quickMirrored);
        if (quick + quickMirrored != 0 && ++failures <= 10) ADD_FAILURE() << "lazy " << quick << " " << quickMirrored;
        // The other sign gives the same value turned round.
        pawnHashTable->Clear();
        if (evaluation.Evaluate(-1, &p) != -value && ++failures <= 10) ADD_FAILURE() << "sign -1";
    }
    EXPECT_EQ(failures, 0);
}

// Every position evaluated in turn with the table never cleared gives the
// value it gets from an empty table; the two passes also give each
// structure both a colour-exchanged and a phase-changed neighbour.
TEST_F(EvaluationPropertyTest, WarmPawnTableGivesTheColdValue) {
    std::vector<int32_t> cold;
    cold.reserve(positions->size());
    for (Position& p : *positions) cold.push_back(ColdEvaluate(p));
    pawnHashTable->Clear();
    int32_t failures = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < positions->size(); ++i) {
            Position& p = (*positions)[i];
            Position m = Mirror(p);
            const int32_t warm = evaluation.Evaluate(+1, &p);
            evaluation.Evaluate(+1, &m);  // fills the table with other structures on the same keys
            if (warm != cold[i] && ++failures <= 10) {
                ADD_FAILURE() << "warm " << warm << " cold " << cold[i];
                p.Print(stdout);
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
