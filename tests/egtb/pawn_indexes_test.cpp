// Properties of the numbering of the tables with pawns, checked over their
// legal positions: every index below the stored count, the largest exactly
// the stored count less one, no two inequivalent positions on one index,
// mirrored, colour-swapped and reordered positions on the same index.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "board/types.h"
#include "egtb/pawn_indexes.h"
#include "table_positions.h"

namespace {

using namespace table_positions;

struct PawnTable {
    const char* name;
    IndexFunction function[2];
    uint32_t size[2];
};

// Stored position counts, White to move / Black to move.
const PawnTable PawnTables[] = {
    {"kpk", IndexKpkWhite, IndexKpkBlack, 81664u, 84012u},
    {"kpkp", IndexKpkpWhite, IndexKpkpBlack, 3863492u, 3863492u},
    {"knkp", IndexKnkpWhite, IndexKnkpBlack, 4931904u, 4981504u},
    {"kbkp", IndexKbkpWhite, IndexKbkpBlack, 5112000u, 4981504u},
    {"krkp", IndexKrkpWhite, IndexKrkpBlack, 5072736u, 4981504u},
    {"kqkp", IndexKqkpWhite, IndexKqkpBlack, 4810080u, 4981504u},
    {"kppk", IndexKppkWhite, IndexKppkBlack, 1806671u, 1912372u},
    {"knpk", IndexKnpkWhite, IndexKnpkBlack, 4648581u, 5124732u},
    {"kbpk", IndexKbpkWhite, IndexKbpkBlack, 4817128u, 5124732u},
    {"krpk", IndexKrpkWhite, IndexKrpkBlack, 4779530u, 5124732u},
    {"kqpk", IndexKqpkWhite, IndexKqpkBlack, 4533490u, 5124732u},
    {"kppkp", IndexKppkpWhite, IndexKppkpBlack, 84219361u, 89391280u},
    {"kppkn", IndexKppknWhite, IndexKppknBlack, 108400260u, 115899744u},
    {"kppkb", IndexKppkbWhite, IndexKppkbBlack, 108400260u, 120132000u},
    {"kppkr", IndexKppkrWhite, IndexKppkrBlack, 108400260u, 119209296u},
    {"kppkq", IndexKppkqWhite, IndexKppkqBlack, 108400260u, 113036880u},
    {"knpkp", IndexKnpkpWhite, IndexKnpkpBlack, 219921779u, 231758952u},
    {"kbpkp", IndexKbpkpWhite, IndexKbpkpBlack, 227896016u, 231758952u},
    {"krpkp", IndexKrpkpWhite, IndexKrpkpBlack, 226121876u, 231758952u},
    {"kqpkp", IndexKqpkpWhite, IndexKqpkpBlack, 214481388u, 231758952u},
    {"knpkn", IndexKnpknWhite, IndexKnpknBlack, 278914860u, 295914240u},
    {"knpkb", IndexKnpkbWhite, IndexKnpkbBlack, 278914860u, 306720000u},
    {"knpkr", IndexKnpkrWhite, IndexKnpkrBlack, 278914860u, 304369920u},
    {"knpkq", IndexKnpkqWhite, IndexKnpkqBlack, 278914860u, 288610560u},
    {"kbpkn", IndexKbpknWhite, IndexKbpknBlack, 289027680u, 295914240u},
    {"kbpkb", IndexKbpkbWhite, IndexKbpkbBlack, 289027680u, 306720000u},
    {"kbpkr", IndexKbpkrWhite, IndexKbpkrBlack, 289027680u, 304369920u},
    {"kbpkq", IndexKbpkqWhite, IndexKbpkqBlack, 289027680u, 288610560u},
    {"krpkn", IndexKrpknWhite, IndexKrpknBlack, 286777440u, 295914240u},
    {"krpkb", IndexKrpkbWhite, IndexKrpkbBlack, 286777440u, 306720000u},
    {"krpkr", IndexKrpkrWhite, IndexKrpkrBlack, 286777440u, 304369920u},
    {"krpkq", IndexKrpkqWhite, IndexKrpkqBlack, 286777440u, 288610560u},
    {"kqpkn", IndexKqpknWhite, IndexKqpknBlack, 272015040u, 295914240u},
    {"kqpkb", IndexKqpkbWhite, IndexKqpkbBlack, 272015040u, 306720000u},
    {"kqpkr", IndexKqpkrWhite, IndexKqpkrBlack, 272015040u, 304369920u},
    {"kqpkq", IndexKqpkqWhite, IndexKqpkqBlack, 272015040u, 288610560u},
    {"knnkp", IndexKnnkpWhite, IndexKnnkpBlack, 137991648u, 149445120u},
    {"kbbkp", IndexKbbkpWhite, IndexKbbkpBlack, 148223520u, 149445120u},
    {"krrkp", IndexKrrkpWhite, IndexKrrkpBlack, 145901232u, 149445120u},
    {"kqqkp", IndexKqqkpWhite, IndexKqqkpBlack, 131170128u, 149445120u},
    {"kbnkp", IndexKbnkpWhite, IndexKbnkpBlack, 290989584u, 298890240u},
    {"krnkp", IndexKrnkpWhite, IndexKrnkpBlack, 288692928u, 298890240u},
    {"krbkp", IndexKrbkpWhite, IndexKrbkpBlack, 299203200u, 298890240u},
    {"kqnkp", IndexKqnkpWhite, IndexKqnkpBlack, 273904512u, 298890240u},
    {"kqbkp", IndexKqbkpWhite, IndexKqbkpBlack, 283818240u, 298890240u},
    {"kqrkp", IndexKqrkpWhite, IndexKqrkpBlack, 281568240u, 298890240u},
    {"kpppk", IndexKpppkWhite, IndexKpppkBlack, 26061704u, 28388716u},
    {"knppk", IndexKnppkWhite, IndexKnppkBlack, 102898651u, 114742320u},
    {"kbppk", IndexKbppkWhite, IndexKbppkBlack, 106602156u, 114742320u},
    {"krppk", IndexKrppkWhite, IndexKrppkBlack, 105758666u, 114742320u},
    {"kqppk", IndexKqppkWhite, IndexKqppkBlack, 100347220u, 114742320u},
    {"knnpk", IndexKnnpkWhite, IndexKnnpkBlack, 130135501u, 153741960u},
    {"kbbpk", IndexKbbpkWhite, IndexKbbpkBlack, 139715040u, 153741960u},
    {"krrpk", IndexKrrpkWhite, IndexKrrpkBlack, 137491197u, 153741960u},
    {"kqqpk", IndexKqqpkWhite, IndexKqqpkBlack, 123688859u, 153741960u},
    {"kbnpk", IndexKbnpkWhite, IndexKbnpkBlack, 274352939u, 307483920u},
    {"krnpk", IndexKrnpkWhite, IndexKrnpkBlack, 272153675u, 307483920u},
    {"krbpk", IndexKrbpkWhite, IndexKrbpkBlack, 281991360u, 307483920u},
    {"kqnpk", IndexKqnpkWhite, IndexKqnpkBlack, 258294639u, 307483920u},
    {"kqbpk", IndexKqbpkWhite, IndexKqbpkBlack, 267576632u, 307483920u},
    {"kqrpk", IndexKqrpkWhite, IndexKqrpkBlack, 265421907u, 307483920u},
};

const PawnTable& TableNamed(const char* name) {
    for (const PawnTable& table : PawnTables)
        if (std::strcmp(table.name, name) == 0) return table;
    ADD_FAILURE() << "no table " << name;
    return PawnTables[0];
}

class PawnIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildEnumerationTables(); }
};

// What one side of one table has shown so far.
struct SideCheck {
    const PawnTable& table;
    TableMen men;
    int32_t toMove;
    uint32_t largest = 0;
    bool any = false;
    int32_t faults = 0;
    int32_t visited = 0;

    SideCheck(const PawnTable& t, int32_t side) : table(t), men(MenOf(t.name)), toMove(side) {}

    uint32_t Index(const TablePosition& p, int32_t invert = 0, int32_t flip = 0,
                   bool reversed = false) const {
        return IndexOf(table.function[toMove], men, p, invert, flip, reversed);
    }

    // Index of a legal position, with its equivalent forms checked every
    // `every`-th call.
    uint32_t Check(const TablePosition& p, int32_t every) {
        const uint32_t index = Index(p);
        if (index >= table.size[toMove] && faults++ < 5)
            ADD_FAILURE() << table.name << " side " << toMove << ": index " << index
                          << " beyond the stored count";
        if (!any || index > largest) largest = index;
        any = true;
        if (visited++ % every == 0) {
            const uint32_t mirrored = Index(Mirrored(men, p));
            const uint32_t inverted = Index(p, 1, 56);
            const uint32_t reversed = Index(p, 0, 0, true);
            if ((mirrored != index || inverted != index || reversed != index) && faults++ < 5)
                ADD_FAILURE() << table.name << " side " << toMove << ": index " << index
                              << ", mirrored " << mirrored << ", inverted " << inverted
                              << ", like men swapped " << reversed;
        }
        return index;
    }

    void ExpectLargestIsLast() const {
        EXPECT_TRUE(any) << table.name;
        EXPECT_EQ(largest + 1, table.size[toMove]) << table.name << " side " << toMove;
    }
};

// Marks indices in a bitmap; a second mark is a collision of two
// inequivalent positions.
struct IndexBitmap {
    std::vector<uint64_t> bits;
    int32_t collisions = 0;
    explicit IndexBitmap(uint32_t size) : bits(size / 64 + 1, 0) {}
    void Mark(uint32_t index, const char* name) {
        if (index / 64 >= bits.size()) return;  // reported by the range check
        uint64_t& word = bits[index / 64];
        const uint64_t bit = uint64_t{1} << (index % 64);
        if ((word & bit) && collisions++ < 5) ADD_FAILURE() << name << ": index " << index << " twice";
        word |= bit;
    }
};

// Every legal position with the side to move's king on files a-d (one of
// each mirrored pair), and every en-passant position, whose indices lie
// behind all others.
void CheckWholeTable(const PawnTable& table, int32_t toMove) {
    SideCheck check(table, toMove);
    IndexBitmap seen(table.size[toMove]);
    TablePosition p;
    uint32_t normalLargest = 0;
    auto visit = [&](TablePosition& q) {
        if (!Legal(check.men, q, toMove)) return;
        const uint32_t index = check.Check(q, 17);
        normalLargest = std::max(normalLargest, index);
        seen.Mark(index, table.name);
    };
    for (int32_t own = 0; own < 64; ++own) {
        if ((own & 7) > 3) continue;
        for (int32_t other = 0; other < 64; ++other) {
            if (Distance(own, other) < 2) continue;
            p.king[toMove] = own;
            p.king[1 - toMove] = other;
            ForEachPlacement(check.men, p, 0, visit);
        }
    }
    int32_t enPassantPositions = 0;
    auto visitEnPassant = [&](TablePosition& q) {
        if ((q.king[toMove] & 7) > 3) return;
        const uint32_t index = check.Check(q, 1);
        if (index <= normalLargest && enPassantPositions < 5)
            ADD_FAILURE() << table.name << ": en-passant index " << index << " not behind "
                          << normalLargest;
        ++enPassantPositions;
        seen.Mark(index, table.name);
    };
    ForEachEnPassantPosition(check.men, toMove, visitEnPassant);
    const char* blackMen = std::strchr(table.name + 1, 'k');
    const bool pawnEachSide = std::strchr(blackMen, 'p') != nullptr &&
                              std::find(table.name, blackMen, 'p') != blackMen;
    EXPECT_EQ(enPassantPositions > 0, pawnEachSide) << table.name;
    check.ExpectLargestIsLast();
}

class WholeTableTest : public PawnIndexTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeTableTest, NumbersEveryLegalPositionOnceWithinTheStoredCount) {
    CheckWholeTable(TableNamed(GetParam()), White);
    CheckWholeTable(TableNamed(GetParam()), Black);
}

INSTANTIATE_TEST_SUITE_P(ThreeAndFourMen, WholeTableTest,
                         ::testing::Values("kpk", "kpkp", "knkp", "kbkp", "krkp", "kqkp", "kppk",
                                           "knpk", "kbpk", "krpk", "kqpk"),
                         [](const auto& info) { return std::string(info.param); });

// Five men: every placement of the men for a few king placements (the last
// king pair of the leading group's frame among them, which holds the largest
// index), random legal positions, all en-passant positions, and checks of
// equivalent forms.
void CheckFiveMenSide(const PawnTable& table, int32_t toMove, std::mt19937& random) {
    SideCheck check(table, toMove);
    IndexBitmap enPassantSeen(table.size[toMove]);
    std::vector<uint32_t> indices;
    indices.reserve(300000);
    // Kings as (side to move, other): the last pair in either frame, and two
    // at random.
    int32_t kings[4][2] = {{D8, H8}, {D1, H1}, {0, 0}, {0, 0}};
    for (int32_t k = 2; k < 4; ++k) {
        do {
            kings[k][0] = static_cast<int32_t>(random() % 64) & ~4;  // files a-d
            kings[k][1] = static_cast<int32_t>(random() % 64);
        } while (Distance(kings[k][0], kings[k][1]) < 2);
    }
    TablePosition p;
    auto visit = [&](TablePosition& q) {
        if (Legal(check.men, q, toMove)) indices.push_back(check.Check(q, 61));
    };
    for (const auto& pair : kings) {
        p.king[toMove] = pair[0];
        p.king[1 - toMove] = pair[1];
        indices.clear();
        ForEachPlacement(check.men, p, 0, visit);
        std::sort(indices.begin(), indices.end());
        const auto twice = std::adjacent_find(indices.begin(), indices.end());
        EXPECT_TRUE(twice == indices.end())
            << table.name << " side " << toMove << ": index " << *twice << " twice, kings "
            << pair[0] << " " << pair[1];
    }
    // Legal positions anywhere on the board, either king on either wing.
    for (int32_t found = 0; found < 20000;) {
        p.king[0] = static_cast<int32_t>(random() % 64);
        p.king[1] = static_cast<int32_t>(random() % 64);
        for (int32_t i = 0; i < check.men.count; ++i)
            p.square[i] = check.men.letter[i] == 'p' ? 8 + static_cast<int32_t>(random() % 48)
                                                     : static_cast<int32_t>(random() % 64);
        if (!Legal(check.men, p, toMove)) continue;
        check.Check(p, 1);
        ++found;
    }
    auto visitEnPassant = [&](TablePosition& q) {
        if ((q.king[toMove] & 7) <= 3) enPassantSeen.Mark(check.Check(q, 7), table.name);
    };
    ForEachEnPassantPosition(check.men, toMove, visitEnPassant);
    check.ExpectLargestIsLast();
}

class FiveMenTest : public PawnIndexTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FiveMenTest, NumbersPlacementsOnceWithinTheStoredCount) {
    std::mt19937 random(20261221);
    CheckFiveMenSide(TableNamed(GetParam()), White, random);
    CheckFiveMenSide(TableNamed(GetParam()), Black, random);
}

std::vector<const char*> FiveMenNames() {
    std::vector<const char*> names;
    for (const PawnTable& table : PawnTables)
        if (std::strlen(table.name) == 5) names.push_back(table.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tables, FiveMenTest, ::testing::ValuesIn(FiveMenNames()),
                         [](const auto& info) { return std::string(info.param); });

// Squares of a position written out: kings, men in the order of the table's
// name, en-passant target.
struct WorkedPosition {
    const char* table;
    int32_t toMove;
    int32_t whiteKing, blackKing;
    int32_t men[3];
    int32_t ep;
};

uint32_t IndexOfWorked(const WorkedPosition& w) {
    const PawnTable& table = TableNamed(w.table);
    TablePosition p;
    p.king[0] = w.whiteKing;
    p.king[1] = w.blackKing;
    for (int32_t i = 0; i < 3; ++i) p.square[i] = w.men[i];
    p.ep = w.ep;
    return IndexOf(table.function[w.toMove], MenOf(w.table), p);
}

TEST_F(PawnIndexTest, WorkedPositionsGiveTheirIndices) {
    const uint32_t kpkpBase = PlacementTotal(PawnSet(EnumPawn)) * 47;
    const uint32_t kppkpBase = PlacementTotal(PawnSet(EnumPawn, EnumPawn)) * 46;
    ASSERT_EQ(PawnKingPairs[B1][G8], 116);
    ASSERT_EQ(PawnKingPairs[B8][G1], 1638);
    const struct {
        WorkedPosition position;
        uint32_t index;
    } cases[] = {
        // First pair, first pawn square.
        {{"kpk", White, A1, C1, {A2}, EnPassantNone}, 0},
        // The e5 pawn takes towards the a-file (code 3), the c5 pawn towards the h-file (9).
        {{"kpkp", White, B1, G8, {E5, D5}, D6}, kpkpBase + 116 * 14 + 3},
        {{"kpkp", White, B1, G8, {C5, D5}, D6}, kpkpBase + 116 * 14 + 9},
        // Black's king on g8 mirrors the board; the kings are not turned over.
        {{"kpkp", Black, B1, G8, {D4, E4}, D3}, kpkpBase + 1638 * 14 + 10},
        {{"kpkp", Black, B1, G8, {D4, C4}, D3}, kpkpBase + 1638 * 14 + 4},
        // Both pawns can take: the lower one does, the other is numbered 26.
        {{"kppkp", White, B1, G8, {C5, E5, D5}, D6}, kppkpBase + 116 * 616 + 26 * 14 + 9},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexOfWorked(c.position), c.index) << c.position.table;

    // Mirrored onto files a-d.
    EXPECT_EQ(IndexOfWorked({"kpk", White, E2, C7, {F5}, EnPassantNone}),
              IndexOfWorked({"kpk", White, D2, F7, {C5}, EnPassantNone}));
}

TEST_F(PawnIndexTest, EnPassantArgumentWithoutCaptureNumbersThePlainPosition) {
    // A set-up position may name a double step that no pawn can take: its
    // value is that of the position without en passant.
    const WorkedPosition cases[] = {
        {"kpkp", White, B1, G8, {A5, D5}, D6},       // the White pawn not beside
        {"kpkp", White, B1, G8, {E5, D4}, D6},       // no Black pawn past the target
        {"kpkp", White, B1, G8, {E5, D5}, D3},       // target on the wrong rank
        {"kpkp", White, B1, G8, {E5, D5}, 200},      // off the board
        {"kpkp", Black, B1, G8, {D4, H4}, D3},       // the Black pawn not beside
        {"kppkp", White, B1, G8, {A5, G5, D5}, D6},  // neither White pawn beside
        {"kppkp", Black, B1, G8, {D5, A2, E4}, D3},  // no White pawn past the target
        {"krpkp", White, B1, G8, {A1, H5, D5}, D6},
        {"krpkp", Black, B1, G8, {A1, D4, A4}, D3},
    };
    for (const WorkedPosition& c : cases) {
        WorkedPosition plain = c;
        plain.ep = EnPassantNone;
        EXPECT_EQ(IndexOfWorked(c), IndexOfWorked(plain)) << c.table << " side " << c.toMove;
    }
    // The same positions with a pawn that can take do use the segment.
    const WorkedPosition taking[] = {
        {"kpkp", White, B1, G8, {E5, D5}, D6},
        {"kpkp", Black, B1, G8, {D4, E4}, D3},
        {"kppkp", White, B1, G8, {A5, E5, D5}, D6},
        {"kppkp", Black, B1, G8, {D4, A2, E4}, D3},
        {"krpkp", White, B1, G8, {A1, E5, D5}, D6},
        {"krpkp", Black, B1, G8, {A1, D4, E4}, D3},
    };
    for (const WorkedPosition& c : taking) {
        WorkedPosition plain = c;
        plain.ep = EnPassantNone;
        EXPECT_NE(IndexOfWorked(c), IndexOfWorked(plain)) << c.table << " side " << c.toMove;
    }
}

TEST_F(PawnIndexTest, KrkpEndsBeforeTheRooksThatCheckFromE8AndF8) {
    // The last 96 numbers of the range: the pair (d8, h8), rooks on e8 and
    // f8 (both giving check), the pawn anywhere. None is stored.
    const PawnTable& krkp = TableNamed("krkp");
    const uint32_t range = PlacementTotal(PawnSet(EnumRook)) * 48;
    ASSERT_EQ(krkp.size[White] + 96, range);
    for (const int32_t rook : {E8, F8})
        for (int32_t pawn = A2; pawn <= H7; ++pawn) {
            const uint32_t index = IndexOfWorked({"krkp", White, D8, H8, {rook, pawn}, EnPassantNone});
            EXPECT_GE(index, krkp.size[White]);
            EXPECT_LT(index, range);
        }
}

TEST_F(PawnIndexTest, InputOutsideLegalPositionsReadsOnlyTheTables) {
    // Adjacent or coinciding kings, men on one square, squares off the board,
    // any en-passant argument: the value is free, but every lookup must stay
    // inside its table (the sanitizer builds watch this).
    std::mt19937 random(5106);
    auto anySquare = [&] { return static_cast<int32_t>(random() % 400) - 200; };
    uint32_t sink = 0;
    for (const PawnTable& table : PawnTables)
        for (int32_t trial = 0; trial < 2000; ++trial) {
            PieceSquares white, black;
            for (int32_t i = 0; i < 16; ++i) {
                white[i] = trial % 2 ? anySquare() : static_cast<int32_t>(random() % 64);
                black[i] = trial % 2 ? anySquare() : static_cast<int32_t>(random() % 64);
            }
            const int32_t ep = trial % 3 == 0 ? EnPassantNone : anySquare();
            const int32_t invert = trial % 5 == 0 ? anySquare() : static_cast<int32_t>(trial & 1);
            sink += table.function[White](white, black, ep, invert);
            sink += table.function[Black](white, black, ep, invert);
        }
    // Bare kings on every pair, adjacent ones included.
    for (int32_t a = 0; a < 64; ++a)
        for (int32_t b = 0; b < 64; ++b) {
            PieceSquares white = {}, black = {};
            white[KingEntry] = a;
            black[KingEntry] = b;
            sink += IndexKqpkqWhite(white, black, EnPassantNone, 0);
            sink += IndexKppkpBlack(white, black, D3, 1);
        }
    (void)sink;
}

} // namespace
