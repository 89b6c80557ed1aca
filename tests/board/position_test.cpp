// FEN set-up, slots, keys and the board print-out.

#include "board/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "tests/board/position_keys.h"

namespace {

std::string PrintToString(const Position& pos) {
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    EXPECT_EQ(pos.Print(file), 0);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

TEST(PositionTest, StartPositionSlotsMaterialAndRights) {
    const Position pos;
    // Slot by slot, identical for both sides: e, c, f, b, g, a, h, d files on
    // the back rank, then the pawns a to h.
    const int32_t backFiles[8] = {4, 2, 5, 1, 6, 0, 7, 3};
    const int32_t backTypes[8] = {King, Bishop, Bishop, Knight, Knight, Rook, Rook, Queen};
    for (int32_t slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(pos.slotType[White][slot], static_cast<uint32_t>(backTypes[slot]));
        EXPECT_EQ(pos.slotType[Black][slot], static_cast<uint32_t>(backTypes[slot]));
        EXPECT_EQ(pos.slotSquare[White][slot], static_cast<uint32_t>(backFiles[slot]));
        EXPECT_EQ(pos.slotSquare[Black][slot], static_cast<uint32_t>(56 + backFiles[slot]));
        EXPECT_EQ(pos.slotType[White][8 + slot], static_cast<uint32_t>(Pawn));
        EXPECT_EQ(pos.slotSquare[White][8 + slot], static_cast<uint32_t>(8 + slot));
        EXPECT_EQ(pos.slotSquare[Black][8 + slot], static_cast<uint32_t>(48 + slot));
    }
    EXPECT_EQ(pos.castle, 15u);
    EXPECT_EQ(pos.ep, 0u);
    EXPECT_EQ(pos.side, static_cast<uint32_t>(White));
    EXPECT_EQ(pos.wmaterial, 31);
    EXPECT_EQ(pos.bmaterial, 31);
    EXPECT_EQ(pos.wpmaterial, 8);
    EXPECT_EQ(pos.bpmaterial, 8);
    EXPECT_EQ(pos.pieces[White][AllPieces], 0xffffULL);
    EXPECT_EQ(pos.pieces[Black][AllPieces], 0xffff000000000000ULL);
    EXPECT_EQ(pos.board[E1], 0u);
    EXPECT_EQ(pos.board[D8], 7u);
    EXPECT_EQ(pos.board[E4], EmptySquare);
    EXPECT_TRUE(RepresentationsAgree(pos));
}

TEST(PositionTest, StartPositionPrintsByteForByte) {
    const Position pos;
    std::string expected =
        "Ke1 ke8 Bc1 bc8 Bf1 bf8 Nb1 nb8 Ng1 ng8 Ra1 ra8 Rh1 rh8 Qd1 qd8 "
        "Pa2 pa7 Pb2 pb7 Pc2 pc7 Pd2 pd7 Pe2 pe7 Pf2 pf7 Pg2 pg7 Ph2 ph7 "
        "\n- - - - - - - -\n"
        "r n b q k b n r \n"
        "p p p p p p p p \n";
    std::string emptyRank;
    for (int32_t file = 0; file < 8; ++file) emptyRank += std::string("\0 ", 2);
    emptyRank += "\n";
    for (int32_t rank = 0; rank < 4; ++rank) expected += emptyRank;
    expected += "P P P P P P P P \nR N B Q K B N R \n- - - - - - - -\n";
    char codeLine[64];
    std::snprintf(codeLine, sizeof codeLine, ">> code= %u %u\n", static_cast<unsigned>(pos.code >> 32),
                  static_cast<unsigned>(pos.code & 0xffffffffu));
    expected += codeLine;
    expected +=
        ">> e.p.=0 castle=1 2 4 8\n"
        ">> moves white\n"
        ">> wmaterial=31 wpmaterial=8\n"
        ">> bmaterial=31 bpmaterial=8\n";
    EXPECT_EQ(PrintToString(pos), expected);
}

TEST(PositionTest, PrintShowsBlackToMoveEnPassantAndPartialRights) {
    const Position pos("4k3/8/8/8/3pP3/8/8/4K2R b Kq e3");
    const std::string text = PrintToString(pos);
    EXPECT_EQ(text.substr(0, 21), "Ke1 ke8 Rh1 Pe4 pd4 \n");
    EXPECT_NE(text.find(">> e.p.=28 castle=1 0 0 8\n>> moves black\n"), std::string::npos);
    EXPECT_NE(text.find(">> wmaterial=5 wpmaterial=1\n>> bmaterial=0 bpmaterial=1\n"), std::string::npos);
}

TEST(PositionTest, PieceLetters) {
    const char expected[] = "XKPBNRQXX";
    for (int32_t type = 0; type < 9; ++type) EXPECT_EQ(PieceLetter(type), expected[type]) << type;
    EXPECT_EQ(PieceLetter(-1), 'X');
    EXPECT_EQ(PieceLetter(32 + Queen), 'X');
}

struct FenFields {
    const char* fen;
    uint32_t castle;
    uint32_t ep;
    uint32_t side;
};

TEST(PositionTest, SideCastlingAndEnPassantFields) {
    const FenFields cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", 15, 0, White},
        {"r3k2r/8/8/8/8/8/8/R3K2R W qkQK", 15, 0, White},
        {"r3k2r/8/8/8/8/8/8/R3K2R B kQ", 6, 0, Black},
        {"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", 0, 0, Black},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kx", 1, 0, White},         // first other letter ends the rights
        {"4k3/8/8/8/4p3/8/8/4K3 b - e3", 0, 28, Black},         // target e3 names the pawn on e4
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 0, 35, White},    // target d6 names the pawn on d5
        {"4k3/8/8/8/8/8/8/4K3 b - - - -e3", 0, 28, Black},      // any run of blanks and dashes
        {"4k3/8/8/8/8/8/8/4K3 w - a1", 0, 0, White},            // a1 - 8 is off the board
        {"4k3/8/8/8/8/8/8/4K3 b - h8", 0, 0, Black},            // h8 + 8 is off the board
        {"4k3/8/8/8/8/8/8/4K3 w - e9", 0, 0, White},            // not a square
        {"4k3/8/8/8/8/8/8/4K3 w - e", 0, 0, White},             // text ends inside the square
        {"4k3/8/8/8/8/8/8/4K3", 0, 0, White},                   // no side letter at all
        {"4k3/8/8/8/8/8/8/4K3 xyz b", 0, 0, Black},             // other characters before the side
    };
    for (const FenFields& c : cases) {
        SCOPED_TRACE(c.fen);
        const Position pos(c.fen);
        EXPECT_EQ(pos.castle, c.castle);
        EXPECT_EQ(pos.ep, c.ep);
        EXPECT_EQ(pos.side, c.side);
        EXPECT_EQ(pos.code, CodeFromSlots(pos));
        EXPECT_TRUE(RepresentationsAgree(pos));
    }
}

TEST(PositionTest, ShortPlacementLeavesLowerRanksEmpty) {
    const Position pos("4k3/8/8 b");
    EXPECT_EQ(pos.pieces[Black][AllPieces], SquareMask[E8]);
    EXPECT_EQ(pos.pieces[White][AllPieces], 0u);
    EXPECT_EQ(pos.slotSquare[Black][KingSlot], static_cast<uint32_t>(E8));
    EXPECT_EQ(pos.slotType[White][KingSlot], UnusedSlot);
    EXPECT_EQ(pos.side, static_cast<uint32_t>(Black));
    for (int32_t square = A1; square <= H5; ++square) EXPECT_EQ(pos.board[square], EmptySquare);
}

TEST(PositionTest, MalformedPlacementsStayOnTheBoard) {
    // Files past h, ranks past the first and unknown characters are dropped.
    const Position wide("KQRBNPkqrbnpKQ/8/8/8/8/8/8/8 w");
    EXPECT_EQ(wide.pieces[White][AllPieces] | wide.pieces[Black][AllPieces], 0xff00000000000000ULL);
    EXPECT_TRUE(RepresentationsAgree(wide));

    const Position deep("8/8/8/8/8/8/8/4K3/4k3/r7 b");
    EXPECT_EQ(deep.pieces[White][AllPieces], SquareMask[E1]);
    EXPECT_EQ(deep.pieces[Black][AllPieces], 0u);

    // "9" and "0" are no file counts; four sevens run past h and drop the queen.
    const Position digits("9k/0K/7777Q/ b");
    EXPECT_EQ(digits.pieces[Black][AllPieces], SquareMask[A8]);
    EXPECT_EQ(digits.pieces[White][AllPieces], SquareMask[A7]);
    EXPECT_EQ(digits.wmaterial, 0);
    EXPECT_TRUE(RepresentationsAgree(digits));
}

TEST(PositionTest, CastlingRooksMoveIntoTheirSlots) {
    // A lone rook on h1 is read into slot 5 and moved to slot 6.
    const Position shortOnly("4k3/8/8/8/8/8/8/4K2R w K");
    EXPECT_EQ(shortOnly.slotType[White][ShortRookSlot], static_cast<uint32_t>(Rook));
    EXPECT_EQ(shortOnly.slotSquare[White][ShortRookSlot], static_cast<uint32_t>(H1));
    EXPECT_EQ(shortOnly.slotType[White][LongRookSlot], UnusedSlot);
    EXPECT_EQ(shortOnly.board[H1], static_cast<uint32_t>(ShortRookSlot));

    // Rooks on d4, a1, h1 fill slots 5, 6, 8; the fix-up leaves a1, h1, d4.
    const Position three("4k3/8/8/8/3R4/8/8/R3K2R w KQ");
    EXPECT_EQ(three.slotSquare[White][LongRookSlot], static_cast<uint32_t>(A1));
    EXPECT_EQ(three.slotSquare[White][ShortRookSlot], static_cast<uint32_t>(H1));
    EXPECT_EQ(three.slotType[White][FirstPawnSlot], static_cast<uint32_t>(Rook));
    EXPECT_EQ(three.slotSquare[White][FirstPawnSlot], static_cast<uint32_t>(D4));
    EXPECT_TRUE(RepresentationsAgree(three));
    EXPECT_EQ(three.code, CodeFromSlots(three));

    // Black: h8 read first into slot 5, a7 into slot 6; short right swaps them.
    const Position black("4k2r/r7/8/8/8/8/8/4K3 b k");
    EXPECT_EQ(black.slotSquare[Black][ShortRookSlot], static_cast<uint32_t>(H8));
    EXPECT_EQ(black.slotSquare[Black][LongRookSlot], static_cast<uint32_t>(A7));
    EXPECT_TRUE(RepresentationsAgree(black));

    // A right without a rook on its corner changes no slot.
    const Position noRook("4k3/8/8/8/8/8/8/R3K3 w K");
    EXPECT_EQ(noRook.slotSquare[White][LongRookSlot], static_cast<uint32_t>(A1));
    EXPECT_EQ(noRook.slotType[White][ShortRookSlot], UnusedSlot);
    EXPECT_EQ(noRook.castle, 1u);
}

TEST(PositionTest, SurplusPiecesTakePawnSlots) {
    const Position four("4k3/8/8/8/8/8/8/NNNNK3 w -");
    EXPECT_EQ(four.slotSquare[White][3], static_cast<uint32_t>(A1));
    EXPECT_EQ(four.slotSquare[White][4], static_cast<uint32_t>(B1));
    EXPECT_EQ(four.slotType[White][8], static_cast<uint32_t>(Knight));
    EXPECT_EQ(four.slotSquare[White][8], static_cast<uint32_t>(C1));
    EXPECT_EQ(four.slotType[White][9], static_cast<uint32_t>(Knight));
    EXPECT_EQ(four.slotSquare[White][9], static_cast<uint32_t>(D1));
    EXPECT_EQ(four.wmaterial, 12);

    // With eight pawns read first the third knight gets no slot but stays
    // on the bitboards and in the material.
    const Position full("4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w -");
    for (int32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        EXPECT_EQ(full.slotType[White][slot], static_cast<uint32_t>(Pawn));
    }
    EXPECT_EQ(full.wmaterial, 9);
    EXPECT_EQ(full.wpmaterial, 8);
    EXPECT_NE(full.pieces[White][Knight] & SquareMask[C1], 0u);
    EXPECT_EQ(full.board[C1], EmptySquare);

    // A second queen goes to the next pawn slot in text order.
    const Position queens("4k3/8/8/8/8/8/P7/QQ2K3 w -");
    EXPECT_EQ(queens.slotSquare[White][QueenSlot], static_cast<uint32_t>(A1));
    EXPECT_EQ(queens.slotType[White][FirstPawnSlot], static_cast<uint32_t>(Pawn));
    EXPECT_EQ(queens.slotType[White][FirstPawnSlot + 1], static_cast<uint32_t>(Queen));
}

TEST(PositionTest, KeysFollowTheKeyScheme) {
    const char* fens[] = {
        StartFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "4k3/8/8/8/3R4/8/8/R3K2R b KQ",
        "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w -",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position pos(fen);
        EXPECT_EQ(pos.code, CodeFromSlots(pos));
        EXPECT_EQ(pos.pawnCode, PawnCodeFromSlots(pos));
        EXPECT_TRUE(RepresentationsAgree(pos));

        // The same text again on the same object and on a new one.
        const uint64_t code = pos.code;
        const uint32_t pawnCode = pos.pawnCode;
        pos.SetFen(fen);
        const Position again(fen);
        EXPECT_EQ(pos.code, code);
        EXPECT_EQ(again.code, code);
        EXPECT_EQ(again.pawnCode, pawnCode);
    }
}

TEST(PositionTest, SideToMoveComplementsTheKey) {
    const Position white("r3k2r/8/8/8/4P3/8/8/R3K2R w KQkq");
    const Position black("r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq");
    EXPECT_EQ(white.code, ~black.code);
    EXPECT_EQ(white.pawnCode, black.pawnCode);

    // With a target square the two differ also by the en-passant term.
    const Position withEp("r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq e3");
    EXPECT_EQ(withEp.ep, 28u);
    EXPECT_EQ(withEp.code ^ black.code, ZobristTable[28][0]);
}

TEST(PositionTest, PawnKeyIsColourBlind) {
    const Position white("4k3/8/8/8/8/8/4P3/4K3 w -");
    const Position black("4k3/8/8/8/8/8/4p3/4K3 w -");
    EXPECT_EQ(white.pawnCode, PawnKeyTable[E2]);
    EXPECT_EQ(black.pawnCode, PawnKeyTable[E2]);
    EXPECT_NE(white.code, black.code);
}

TEST(KeysTest, TablesHaveTheirFixedShape) {
    for (int32_t square = 0; square < 64; ++square) {
        EXPECT_EQ(SquareMask[square], 1ULL << square);
        EXPECT_EQ(ReversedSquareMask[square], 1ULL << (63 - square));
        EXPECT_EQ(ZobristTable[square][7], 0u);
        EXPECT_EQ(ZobristTable[square][8], 0u);
        EXPECT_EQ(ZobristTable[square][15], 0u);
        const bool backRank = square < 8 || square >= 56;
        EXPECT_EQ(PawnKeyTable[square] == 0, backRank) << square;
    }
    for (uint32_t rights = 0; rights < 16; ++rights) {
        uint64_t key = 0;
        for (int32_t bit = 0; bit < 4; ++bit) {
            if (rights & (1u << bit)) key ^= CastleKeys[bit];
        }
        EXPECT_EQ(CastleRightsKey[rights], key);
    }
}

TEST(KeysTest, UsedKeysAreDistinctAndNonZero) {
    // A repeated or zero key would make two different positions collide.
    std::vector<uint64_t> keys;
    for (int32_t square = 0; square < 64; ++square) {
        for (int32_t entry = 0; entry < 16; ++entry) {
            if (entry != 7 && entry != 8 && entry != 15) keys.push_back(ZobristTable[square][entry]);
        }
    }
    for (uint64_t key : CastleKeys) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_NE(keys.front(), 0u);
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

}  // namespace
