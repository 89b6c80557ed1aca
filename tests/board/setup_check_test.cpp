// Safety check of set-up positions and the fuzz test of the FEN reader.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "board/position.h"
#include "tests/board/position_keys.h"

namespace {

// Checks which set-up positions are accepted as playable, which castling rights and en-passant
// squares are dropped from them, and that arbitrary text leaves a consistent position. FEN text is
// read into a Position first; ValidateSetup then returns the verdict and strips unsupported rights
// in place, so state from the reader must be captured before that call. After either step the
// incrementally kept key is compared with one recomputed from the piece slots. Two tests run over
// tables of cases, one compares two set-ups, and the last feeds generated text through the same
// path.
class SetupCheckTest : public ::testing::Test {
protected:
    // The framework calls this once before the suite's first test, so the tables are filled before
    // a Position is built.
    static void SetUpTestSuite() { InitBitboardTables(); }
};

struct SafetyCase {
    const char* fen;
    // The value ValidateSetup must return for this text.
    bool safe;
    const char* why;
};

TEST_F(SetupCheckTest, RefusesPositionsThatCannotBePlayed) {
    // Most rows break one rule at a time. Extra pieces need free pawn slots: with eight pawns a
    // third knight has nowhere to go, with seven it takes the eighth pawn's slot.
    const SafetyCase cases[] = {
        {StartFen, true, "start position"},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", true, "middle game"},
        {"4k3/8/8/8/8/8/8/4K3 b -", true, "bare kings"},
        {"4k3/4R3/8/8/8/8/8/4K3 b -", true, "side to move in check"},
        {"8/8/8/8/8/8/8/4K3 w -", false, "no Black king"},
        {"4k3/8/8/8/8/8/8/8 b -", false, "no White king"},
        {"4k3/8/8/8/8/8/8/3KK3 w -", false, "two White kings"},
        {"4k2k/8/8/8/8/8/8/4K3 w -", false, "two Black kings"},
        {"4k3/8/8/8/8/8/8/P3K3 w -", false, "White pawn on rank 1"},
        {"P3k3/8/8/8/8/8/8/4K3 w -", false, "White pawn on rank 8"},
        {"4k3/8/8/8/8/8/8/p3K3 w -", false, "Black pawn on rank 1"},
        {"4k2p/8/8/8/8/8/8/4K3 b -", false, "Black pawn on rank 8"},
        {"4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w -", false, "third knight without a slot"},
        {"4k3/8/8/8/8/8/PPPPPPP1/NNN1K3 w -", true, "third knight in the last pawn slot"},
        {"4k3/4R3/8/8/8/8/8/4K3 w -", false, "side not to move in check"},
        {"4k3/8/8/8/8/8/3p4/4K3 b -", false, "White king attacked by a pawn, Black to move"},
        {"8/8/8/8/8/8/3k4/4K3 w -", false, "kings side by side"},
        {"4k3/8/8/8/8/8/8/4K3", true, "no side letter: White to move"},
        {"", false, "empty text"},
    };
    for (const SafetyCase& c : cases) {
        SCOPED_TRACE(c.why);
        Position pos(c.fen);
        EXPECT_EQ(pos.ValidateSetup(), c.safe) << c.fen;
        // Holds for refused positions too: a false verdict must not leave the key out of step with
        // the pieces.
        EXPECT_EQ(pos.code, CodeFromSlots(pos));
    }
}

struct DropCase {
    const char* fen;
    // A bit set: K is 1, Q is 2, k is 4 and q is 8, so "Kq" gives 9, and losing both White rights
    // from 15 leaves 12.
    uint32_t castle;  // rights kept
    // This is the square of the pawn that made the double step, not the target in the text.
    // Counting from a1 as 0, e3 is stored as 28 (e4) and d6 as 35 (d5); 0 means none.
    uint32_t ep;      // en-passant square kept
    const char* why;
};

TEST_F(SetupCheckTest, DropsRightsAndEnPassantThePiecesDoNotSupport) {
    const DropCase cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", 15, 0, "all four supported"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq", 9, 0, "a subset stays as given"},
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq", 12, 0, "White king off e1"},
        {"r4k1r/8/8/8/8/8/8/R3K2R b KQkq", 3, 0, "Black king off e8"},
        {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq", 14, 0, "no rook on h1"},
        {"r3k2r/8/8/8/8/8/8/1R2K2R w KQkq", 13, 0, "no rook on a1"},
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq", 7, 0, "no rook on a8"},
        {"r3k1r1/8/8/8/8/8/8/R3K2R w KQkq", 11, 0, "no rook on h8"},
        {"r3k2r/8/8/8/8/8/8/R3K2r w KQkq", 14, 0, "enemy rook on h1"},
        {"r3k2r/8/8/8/8/8/8/N3K2R w KQkq", 13, 0, "knight on a1"},
        {"4k3/8/8/8/8/8/8/4K2R w KQ", 1, 0, "lone h1 rook keeps only the short right"},
        {"4k3/8/8/8/4P3/8/8/4K3 b - e3", 0, 28, "White pawn just moved e2-e4"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 0, 35, "Black pawn just moved d7-d5"},
        {"4k3/8/8/8/8/8/8/4K3 b - e3", 0, 0, "no pawn on e4"},
        {"4k3/8/8/8/4p3/8/8/4K3 b - e3", 0, 0, "the pawn on e4 is Black's own"},
        {"4k3/8/8/8/4P3/4N3/8/4K3 b - e3", 0, 0, "e3 occupied"},
        {"4k3/8/8/8/4P3/8/4N3/4K3 b - e3", 0, 0, "e2 occupied"},
        {"4k3/3n4/8/3p4/8/8/8/4K3 w - d6", 0, 0, "d7 occupied"},
        {"4k3/8/8/8/8/4P3/8/4K3 w - e4", 0, 0, "target on the wrong rank for White to move"},
        {"4k3/8/8/8/4P3/8/8/4K3 w - e5", 0, 0, "target names a White pawn with White to move"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.why);
        Position pos(c.fen);
        // Key, rights and square are saved as the reader left them, because ValidateSetup changes
        // them in place.
        const uint64_t before = pos.code;
        const uint32_t rightsBefore = pos.castle;
        const uint32_t epBefore = pos.ep;
        pos.ValidateSetup();
        EXPECT_EQ(pos.castle, c.castle) << c.fen;
        EXPECT_EQ(pos.ep, c.ep) << c.fen;
        EXPECT_EQ(pos.code, CodeFromSlots(pos));
        // The key changes by exactly the dropped terms.
        uint64_t expected = before ^ CastleRightsKey[rightsBefore ^ pos.castle];
        // A dropped square becomes 0, which has no term of its own, so only the old square's term
        // is taken out.
        if (epBefore != pos.ep) expected ^= ZobristTable[epBefore][0];
        EXPECT_EQ(pos.code, expected);
    }
}

TEST_F(SetupCheckTest, KeepsTheKeyEqualToASetUpWithoutTheDroppedParts) {
    Position given("r3k2r/8/8/8/8/8/8/R4K1R b KQkq e3");
    // Dropping unsupported parts is not a refusal. With the White king on f1 and no pawn on e4, K,
    // Q and e3 go while Black's two rights stay.
    EXPECT_TRUE(given.ValidateSetup());
    const Position clean("r3k2r/8/8/8/8/8/8/R4K1R b kq");
    EXPECT_EQ(given.code, clean.code);
    EXPECT_EQ(given.castle, clean.castle);
    EXPECT_EQ(given.ep, 0u);
}

// Random text biased toward FEN characters, fed to the reader and the check:
// nothing may read or write outside the position (the sanitizer build runs
// this), and whatever comes out must be self-consistent.
TEST_F(SetupCheckTest, GarbageTextNeverBreaksThePosition) {
    static constexpr char Alphabet[] = "KQRBNPkqrbnp12345678/ /-wWbBabcdefgh09x\t";
    // The fixed seed makes each run produce the same texts. It must not be zero, since the shifts
    // and XORs below would then yield zero forever.
    uint64_t state = 0x5eed5eed12345678ULL;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    // One object serves all rounds, so SetFen must also clear whatever the previous text left
    // behind.
    Position pos;
    for (int32_t round = 0; round < 5000; ++round) {
        std::string text;
        const uint32_t length = static_cast<uint32_t>(next() % 96);
        // Rounds 3, 7, 11 and so on use raw bytes; being odd, they never get the real placement
        // put in front.
        const bool anyByte = (round % 4) == 3;
        for (uint32_t i = 0; i < length; ++i) {
            const uint64_t r = next();
            if (anyByte) {
                const char c = static_cast<char>(r & 0xff);
                // A zero byte would end the C string early and hide the rest of the text from the
                // reader.
                text.push_back(c == '\0' ? ' ' : c);
            } else {
                // The size includes the terminating zero, so one is subtracted to keep it from
                // being picked.
                text.push_back(Alphabet[r % (sizeof Alphabet - 1)]);
            }
        }
        // Every other round starts from a real placement so that the later
        // fields get exercised too.
        if (round % 2 == 0) text = std::string("r3k2r/8/8/8/8/8/8/R3K2R") + text;
        SCOPED_TRACE(text);

        // The reader returns 0 even for nonsense; whether the result is playable is left to
        // ValidateSetup.
        ASSERT_EQ(pos.SetFen(text.c_str()), 0);
        ASSERT_LT(pos.ep, 64u);
        ASSERT_LE(pos.side, 1u);
        ASSERT_LT(pos.castle, 16u);
        ASSERT_TRUE(RepresentationsAgree(pos));
        ASSERT_EQ(pos.code, CodeFromSlots(pos));
        ASSERT_EQ(pos.pawnCode, PawnCodeFromSlots(pos));
        // Printing comes before the verdict, so unplayable positions go through Print as well.
        pos.Print(sink);

        const bool safe = pos.ValidateSetup();
        ASSERT_EQ(pos.code, CodeFromSlots(pos));
        if (safe) {
            ASSERT_EQ(pos.InCheck(static_cast<int32_t>(pos.side ^ 1)), NotAttacked);
            for (int32_t s = 0; s < 2; ++s) {
                // Equality with the mask of the slot's square proves both that there is a single
                // king and that the bitboard and slot agree.
                ASSERT_EQ(pos.pieces[s][King], SquareMask[pos.slotSquare[s][KingSlot]]);
            }
            // Castling rights only with king and rook at home in their slots.
            if (pos.castle & WhiteShortRight) {
                ASSERT_EQ(pos.slotSquare[White][ShortRookSlot], static_cast<uint32_t>(H1));
            }
            if (pos.castle & BlackLongRight) {
                ASSERT_EQ(pos.slotSquare[Black][LongRookSlot], static_cast<uint32_t>(A8));
            }
        }
    }
    std::fclose(sink);
}

}  // namespace
