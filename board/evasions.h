#pragma once
// Check masks and the bounded evasion filters.

#include "board/position.h"

// The squares a move of a non-king piece must reach to possibly answer a
// check of this kind: the checking pawns or knights, or the two whole rays of
// the checking slider's kind from the king. Empty for any other kind.
Bitboard CheckMask(const Position& position, int32_t checkKind);

int32_t GenerateEvasionCapturesBounded(const Position& position, MoveCode* list, int32_t checkKind,
                                       int32_t capacity);
int32_t GenerateEvasionQuietMovesBounded(const Position& position, MoveCode* list, int32_t checkKind,
                                         int32_t capacity);
