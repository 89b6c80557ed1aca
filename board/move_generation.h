#pragma once
// Bounded forms of the move generators and the conditions that the generators
// and the validity test share. Each generator writes at most `capacity` codes,
// so a caller that appends one list after another can keep the whole list
// within its MaxMoves entries.

#include "board/position.h"

int32_t GenerateCapturesBounded(const Position& position, MoveCode* list, int32_t capacity);
int32_t GenerateQuietMovesBounded(const Position& position, MoveCode* list, int32_t capacity);

// Whether the side to move may castle (ShortCastleCode or LongCastleCode):
// the right, the king and rook on their start squares, an empty path, and
// neither the king's square nor the square it crosses attacked.
bool CastlingAllowed(const Position& position, uint32_t castleCode);

// Whether Position::ep names a pawn that the side to move may take en passant:
// an enemy pawn on the rank a double step ends on, with the square behind it
// empty. A FEN can name any target square; this keeps such a square from
// producing a capture of a pawn that is not there.
bool EnPassantPossible(const Position& position);
