#pragma once
// Board geometry built once at start-up by InitBitboardTables and read-only
// afterwards. Slider questions use rays plus the reversed piece sets: the
// nearest piece on a ray toward lower squares is the highest set bit, so an
// unsigned comparison of two masked sets tells which set it belongs to.

#include "board/types.h"

void InitBitboardTables();

extern Bitboard WhitePawnSources[64];  // squares from which a White pawn attacks s
extern Bitboard BlackPawnSources[64];  // squares from which a Black pawn attacks s
extern Bitboard KingAttacks[64];
extern Bitboard KnightAttacks[64];
extern Bitboard RookLines[64];
extern Bitboard BishopLines[64];
extern Bitboard RayWest[64];
extern Bitboard RayEast[64];
extern Bitboard RaySouth[64];
extern Bitboard RayNorth[64];
extern Bitboard RaySouthWest[64];
extern Bitboard RaySouthEast[64];
extern Bitboard RayNorthWest[64];
extern Bitboard RayNorthEast[64];
extern Bitboard WhitePassedSpan[64];
extern Bitboard WhitePawnSquare[64];
extern Bitboard BlackPawnSquare[64];

extern Bitboard LightSquares;
extern Bitboard DarkSquares;
extern Bitboard WhiteShortCastlePath;  // f1 g1
extern Bitboard WhiteLongCastlePath;   // b1 c1 d1
extern Bitboard BlackShortCastlePath;  // f8 g8
extern Bitboard BlackLongCastlePath;   // b8 c8 d8
