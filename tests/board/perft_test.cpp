// Leaf counts of the published reference positions, and a walk that checks
// at every node that generation, evasions, validity, make/unmake and the
// incremental keys agree with each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "move_list_text.h"
#include "move_state_checks.h"
#include "perft_walker.h"

namespace {

constexpr const char* Kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
// After e2-e4 the capture f4xe3 takes both pawns off the fourth rank at once and opens it from the
// b4 rook to the h4 king, so that capture is illegal though neither pawn is pinned alone.
constexpr const char* EndgamePins = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -";
constexpr const char* Promotions = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
// Promotions with colours and ranks swapped, so its leaf counts have to be the same.
constexpr const char* PromotionsMirrored = "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1";
constexpr const char* DiscoveredChecks = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
constexpr const char* Middlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

class Perft : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

struct PerftCase {
    const char* name;
    const char* fen;
    // A zero marks a depth whose count isn't given, so a position whose true count is zero can't
    // be listed here and has its own test below.
    std::vector<uint64_t> counts;  // depth 1, 2, ...
};

TEST_F(Perft, ReferencePositions) {
    const PerftCase cases[] = {
        {"start", StartFen, {20, 400, 8902, 197281, 4865609}},
        {"kiwipete", Kiwipete, {48, 2039, 97862, 4085603}},
        {"endgame pins", EndgamePins, {14, 191, 2812, 43238, 674624}},
        {"promotions", Promotions, {6, 264, 9467, 422333}},
        {"promotions mirrored", PromotionsMirrored, {6, 264, 9467, 422333}},
        {"discovered checks", DiscoveredChecks, {44, 1486, 62379, 2103487}},
        {"middlegame", Middlegame, {46, 2079, 89890, 3894594}},
        // Counts checked against another engine's perft.
        {"en passant answers a check", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3", {0, 0, 0, 2369, 17879}},
        {"en passant discovers a check", "8/8/3k4/8/1r2Pp1K/8/8/8 b - e3", {0, 0, 0, 10504, 198479}},
        {"en passant would expose the king", "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3", {0, 0, 0, 20471, 117741}},
        {"castling under attack", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq -", {0, 0, 0, 1274206}},
        {"promotion onto the corner rook", "r3k2r/8/8/8/8/8/6p1/R3K2R b KQkq -", {0, 0, 0, 364372}},
    };
    for (const PerftCase& c : cases) {
        Position pos(c.fen);
        // One Position serves all depths, since CountLeaves unmakes every move it makes and leaves
        // the position at the root.
        for (size_t depth = 1; depth <= c.counts.size(); ++depth) {
            if (c.counts[depth - 1] == 0) continue;  // only the deeper counts are given
            EXPECT_EQ(CountLeaves(pos, static_cast<int32_t>(depth)), c.counts[depth - 1]) << c.name << " depth " << depth;
        }
    }
}

// A position with no legal move counts 0 at every depth of 1 or more.
TEST_F(Perft, MateAndStalemateCountZero) {
    // First mate: the g7 queen, guarded by its king, attacks h8. Then stalemate: from f7 the queen
    // covers g8, g7 and h7 but not h8. Depth 0 gives 1 because CountLeaves returns before it
    // generates moves.
    for (const char* fen : {"7k/6Q1/6K1/8/8/8/8/8 b - -", "7k/5Q2/6K1/8/8/8/8/8 b - -"}) {
        Position pos(fen);
        EXPECT_EQ(CountLeaves(pos, 1), 0u) << fen;
        EXPECT_EQ(CountLeaves(pos, 3), 0u) << fen;
        EXPECT_EQ(CountLeaves(pos, 0), 1u) << fen;
    }
}

// Codes that are no generated move but look like one: every slot to every
// square as a plain move, and the special kinds on the squares where they
// could occur, including the malformed variants no generator produces.
std::vector<MoveCode> SampleCodes() {
    std::vector<MoveCode> codes;
    for (uint32_t slot = 0; slot < SlotCount; ++slot) {
        for (int32_t to = 0; to < 64; ++to) codes.push_back(MakeMoveCode(slot, to));
    }
    for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        for (int32_t to = 0; to < 64; ++to) {
            const int32_t rank = RankOf(to);
            if (rank == 0 || rank == 7) {
                // Stepping by 0x20 from 0x10 keeps bit 0x10 set and runs the three bits above it
                // through all eight values, so no type, king and pawn (0x10, 0x30, 0x50) are tried
                // beside the real promotions.
                for (uint32_t kind = 0x10; kind < 0x100; kind += 0x20) codes.push_back(MakeMoveCode(slot | kind, to));
            }
            if (rank == 2 || rank == 5) {
                codes.push_back(MakeMoveCode(slot | EnPassantBit, to));
                codes.push_back(MakeMoveCode(slot | EnPassantBit | ShortCastleCode, to));
            }
        }
        codes.push_back(MakeMoveCode(slot | EnPassantBit, 0));
    }
    // A castling code has slot and destination 0. Pairing each value with king destinations, and
    // adding slot bits or both castling bits, gives near misses that must be refused.
    for (uint32_t low : {ShortCastleCode, LongCastleCode, ShortCastleCode | 1u, LongCastleCode | 6u,
                         ShortCastleCode | LongCastleCode}) {
        for (int32_t to : {0, int32_t{G1}, int32_t{C1}, int32_t{G8}, int32_t{C8}}) codes.push_back(MakeMoveCode(low, to));
    }
    codes.push_back(NoMove);
    codes.push_back(static_cast<MoveCode>(0xff00 | 3));  // destination beyond the board
    codes.push_back(static_cast<MoveCode>(0x4000 | 1));
    return codes;
}

// Tries each move on pos and keeps those that leave the mover's king unattacked. The result is
// sorted, so lists generated in different orders compare equal; pos ends as it began.
std::vector<MoveCode> LegalOnly(Position& pos, const MoveCode* list, int32_t count) {
    std::vector<MoveCode> legal;
    // Read before MakeMove, which passes the turn to the other side.
    const int32_t mover = static_cast<int32_t>(pos.side);
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        pos.MakeMove(record);
        if (pos.InCheck(mover) == 0) legal.push_back(list[i]);
        pos.UnmakeMove(record);
    }
    std::sort(legal.begin(), legal.end());
    return legal;
}

// Greedy scan: j only moves forward, so order counts and an entry of whole matches at most once.
// With whole {3, 5, 7, 9}, part {5, 9} stops at indexes 1 and 3 and passes; {9, 5} uses up whole
// on the 9 and fails.
bool IsSubsequence(const MoveCode* part, int32_t partCount, const MoveCode* whole, int32_t wholeCount) {
    int32_t j = 0;
    for (int32_t i = 0; i < partCount; ++i) {
        while (j < wholeCount && whole[j] != part[i]) ++j;
        if (j == wholeCount) return false;
        ++j;
    }
    return true;
}

class NodeChecker {
public:
    explicit NodeChecker(const std::vector<MoveCode>& samples) : samples_(samples) {}

    void Walk(Position& pos, int32_t depth, const std::string& line) {
        // A failed ASSERT leaves only the function it stands in, so callers up the recursion go
        // on; this line keeps them from descending further.
        if (HasFailure()) return;
        // Comes before the depth test so that the nodes of the last ply are checked too.
        CheckNode(pos, line);
        if (depth == 0) return;
        MoveCode list[MaxMoves];
        const int32_t count = pos.GenerateMoves(list, pos.InCheck(static_cast<int32_t>(pos.side)));
        const int32_t mover = static_cast<int32_t>(pos.side);
        for (int32_t i = 0; i < count; ++i) {
            const Position before = pos;
            // Built before MakeMove, while the slot still stands on its origin square.
            const std::string next = line + " " + MoveCodeText(pos, list[i]);
            UndoRecord record;
            record.move = list[i];
            pos.MakeMove(record);
            // Also runs for moves that leave the mover's king attacked; only the descent skips
            // those.
            ASSERT_EQ(SlotsDisagreement(pos), "") << "after" << next;
            if (pos.InCheck(mover) == 0) Walk(pos, depth - 1, next);
            pos.UnmakeMove(record);
            ASSERT_EQ(FieldDifference(pos, before), "") << "unmake of" << next;
        }
    }

private:
    void CheckNode(Position& pos, const std::string& line) {
        const int32_t checkKind = pos.InCheck(static_cast<int32_t>(pos.side));
        MoveCode captures[MaxMoves];
        MoveCode quiet[MaxMoves];
        const int32_t captureCount = pos.GenerateCaptures(captures);
        const int32_t quietCount = pos.GenerateQuietMoves(quiet);

        // Validity accepts a code exactly when the unrestricted generation lists it.
        std::vector<MoveCode> listed(captures, captures + captureCount);
        // Captures go first because the comparison with GenerateMoves below depends on order. The
        // sorted copy serves the duplicate test and the binary search.
        listed.insert(listed.end(), quiet, quiet + quietCount);
        std::vector<MoveCode> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "duplicate at" << line;
        for (MoveCode move : listed) {
            ASSERT_EQ(pos.IsMoveValid(move), 1) << MoveCodeText(pos, move) << " at" << line;
        }
        for (MoveCode move : samples_) {
            // The samples mix listed and unlisted codes, so this catches wrong acceptance, which
            // the loop above can't.
            const int32_t expected = std::binary_search(sorted.begin(), sorted.end(), move) ? 1 : 0;
            ASSERT_EQ(pos.IsMoveValid(move), expected) << "code " << std::hex << move << " at" << line;
        }

        MoveCode all[MaxMoves];
        const int32_t allCount = pos.GenerateMoves(all, checkKind);
        if (checkKind == 0) {
            ASSERT_EQ(std::vector<MoveCode>(all, all + allCount), listed) << "at" << line;
            return;
        }
        // In check: the evasion lists keep generation order and lose no legal move.
        MoveCode evasionCaptures[MaxMoves];
        MoveCode evasionQuiet[MaxMoves];
        const int32_t ec = pos.GenerateEvasionCaptures(evasionCaptures, checkKind);
        const int32_t eq = pos.GenerateEvasionQuietMoves(evasionQuiet, checkKind);
        ASSERT_TRUE(IsSubsequence(evasionCaptures, ec, captures, captureCount)) << "at" << line;
        ASSERT_TRUE(IsSubsequence(evasionQuiet, eq, quiet, quietCount)) << "at" << line;
        ASSERT_EQ(allCount, ec + eq) << "at" << line;
        // Holds captures and quiet moves together, and each list may be up to MaxMoves long.
        MoveCode full[2 * MaxMoves];
        std::copy(listed.begin(), listed.end(), full);
        // Evasion lists may still contain illegal moves, and the full list does so more often.
        // Filtering both to legal moves shows whether the evasion generators dropped one that was
        // needed.
        ASSERT_EQ(LegalOnly(pos, all, allCount), LegalOnly(pos, full, static_cast<int32_t>(listed.size())))
            << "at" << line;
    }

    static bool HasFailure() { return ::testing::Test::HasFatalFailure(); }

    // A reference, so the vector passed in must outlive the checker.
    const std::vector<MoveCode>& samples_;
};

TEST_F(Perft, EveryNodeAgrees) {
    const std::vector<MoveCode> samples = SampleCodes();
    struct WalkCase {
        const char* fen;
        int32_t depth;
    };
    const WalkCase cases[] = {
        {StartFen, 3},
        {Kiwipete, 2},
        {EndgamePins, 3},
        {Promotions, 2},
        {PromotionsMirrored, 2},
        {DiscoveredChecks, 2},
        {Middlegame, 2},
        // En passant that answers a check, and one that would expose the king.
        {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3", 3},
        {"8/8/3k4/8/1r2Pp1K/8/8/8 b - e3", 3},
        // Castling through and out of attacks, rooks that can be captured on their corners.
        {"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq -", 2},
        {"r3k2r/8/8/8/8/8/6p1/R3K2R b KQkq -", 2},
        {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3", 3},
    };
    for (const WalkCase& c : cases) {
        Position pos(c.fen);
        NodeChecker checker(samples);
        // Starts with a space because the failure messages put this text directly after a word
        // such as "after".
        checker.Walk(pos, c.depth, std::string(" ") + c.fen + " :");
        // Walk returns normally after a failed ASSERT, so the loop has to stop here itself.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
