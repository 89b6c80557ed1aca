#pragma once
// Basic value types shared by every layer of the engine.

#include <cstdint>

using Bitboard = uint64_t;   // bit n = square n
using MoveCode = uint16_t;   // low byte: mover slot and kind bits; high byte: destination

// Squares: a1 = 0, b1 = 1, ..., h8 = 63.
enum SquareName : int32_t {
    A1, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8
};

constexpr int32_t FileOf(int32_t square) { return square & 7; }
constexpr int32_t RankOf(int32_t square) { return square >> 3; }

// Sides; the settings use NoSide for "the engine plays neither".
constexpr int32_t White = 0;
constexpr int32_t Black = 1;
constexpr int32_t NoSide = 2;

// Piece types; index 0 of Position::pieces is the union of a side's pieces.
constexpr int32_t AllPieces = 0;
constexpr int32_t King = 1;
constexpr int32_t Pawn = 2;
constexpr int32_t Bishop = 3;
constexpr int32_t Knight = 4;
constexpr int32_t Rook = 5;
constexpr int32_t Queen = 6;

// Piece slots of a side.
constexpr int32_t KingSlot = 0;
constexpr int32_t LongRookSlot = 5;   // the a-side rook
constexpr int32_t ShortRookSlot = 6;  // the h-side rook
constexpr int32_t QueenSlot = 7;
constexpr int32_t FirstPawnSlot = 8;
constexpr int32_t SlotCount = 16;
constexpr int32_t NoCapture = 16;     // UndoRecord::capturedSlot when nothing was taken

// Position::board holds this for an empty square; a slot type of 32 means an
// unused slot, and a captured piece keeps its type with this bit added.
constexpr uint32_t EmptySquare = 32;
constexpr uint32_t UnusedSlot = 32;
constexpr uint32_t CapturedBit = 0x20;

// Castling rights.
constexpr uint32_t WhiteShortRight = 1;
constexpr uint32_t WhiteLongRight = 2;
constexpr uint32_t BlackShortRight = 4;
constexpr uint32_t BlackLongRight = 8;

// Move code layout.
constexpr MoveCode NoMove = 255;
constexpr uint32_t PromotionBit = 0x10;
constexpr uint32_t EnPassantBit = 0x20;
constexpr uint32_t ShortCastleCode = 0x40;
constexpr uint32_t LongCastleCode = 0x80;
constexpr uint32_t PromoteToQueen = 0xd0;
constexpr uint32_t PromoteToRook = 0xb0;
constexpr uint32_t PromoteToBishop = 0x70;
constexpr uint32_t PromoteToKnight = 0x90;

constexpr uint32_t MoveLowByte(MoveCode move) { return move & 0xffu; }
constexpr int32_t MoveSlot(MoveCode move) { return move & 15; }
constexpr int32_t MoveDestination(MoveCode move) { return move >> 8; }
constexpr int32_t PromotedType(MoveCode move) { return (move >> 5) & 7; }
constexpr bool IsNoMove(MoveCode move) { return MoveLowByte(move) == 255; }
constexpr MoveCode MakeMoveCode(uint32_t lowByte, int32_t destination) {
    return static_cast<MoveCode>(lowByte | (static_cast<uint32_t>(destination) << 8));
}

// Generated move lists are caller-owned arrays of this many entries.
constexpr int32_t MaxMoves = 256;

// MakeMoveFlags, the result of Position::MakeMove; the search adds its own
// in-check and null-move bits to the same word.
constexpr int32_t FlagCapture = 0x01;
constexpr int32_t FlagPawnMove = 0x04;
constexpr int32_t FlagCastling = 0x08;
constexpr int32_t FlagRightsChanged = 0x10;
constexpr int32_t FlagInCheck = 0x20;
constexpr int32_t FlagNullMove = 0x40;
constexpr int32_t FlagPromotion = 0x80;
constexpr int32_t ResetsFiftyMask = FlagCapture | FlagPawnMove;                 // 5
constexpr int32_t IrreversibleMask = FlagCapture | FlagPawnMove | FlagCastling; // 0xd

// CheckKind: which kind of attacker was found first.
constexpr int32_t NotAttacked = 0;
constexpr int32_t PawnOrKingCheck = 1;
constexpr int32_t KnightCheck = 2;
constexpr int32_t RookCheckLow = 3;     // west or south ray
constexpr int32_t RookCheckHigh = 4;    // east or north ray
constexpr int32_t BishopCheckLow = 5;   // south-west or south-east ray
constexpr int32_t BishopCheckHigh = 6;  // north-east or north-west ray

// Material points by piece type (king 10 serves the search's capture values).
constexpr int32_t MaterialPoints[8] = {0, 10, 1, 3, 3, 5, 9, 0};

// Units of the packed attacker count by piece type.
constexpr int32_t AttackerWeights[7] = {0, 1, 0x4000, 0x200, 0x200, 0x20, 2};

// Game end codes.
constexpr int32_t GameGoesOn = 0;
constexpr int32_t ThreefoldRepetition = 1;
constexpr int32_t Stalemate = 2;
constexpr int32_t FiftyMoveRule = 3;
constexpr int32_t BlackCheckmated = 5;
constexpr int32_t WhiteCheckmated = 6;
constexpr int32_t WhiteResigns = 7;
constexpr int32_t BlackResigns = 8;
constexpr int32_t IllegalMoveCode = -1;
