#pragma once
// Weights of the king safety terms, from the side of the king being scored.

#include <cstdint>

// Own pawns one rank in front of the king: bit 0 file - 1, bit 1 the king's file, bit 2 file + 1.
constexpr int16_t PawnShield1[8] = {0, 8, 16, 24, 8, 16, 24, 32};
// The same, two ranks in front.
constexpr int16_t PawnShield2[8] = {0, 6, 12, 18, 6, 12, 18, 24};
// The same, three ranks in front.
constexpr int16_t PawnShield3[8] = {0, 2, 4, 6, 2, 4, 6, 8};
// Files without an enemy pawn ahead of the king, bits as for the shield.
constexpr int16_t HalfOpenFilePenalty[8] = {0, -3, -9, -15, -3, -15, -15, -24};
// By the number of enemy-attacked squares next to the king, 0-5.
constexpr int16_t KingZonePenalty[6] = {0, 0, -3, -12, -36, -96};
// By the enemy phase: king safety matters while the enemy has material.
constexpr int16_t KingSafetyScale[4] = {0, 1, 2, 3};
