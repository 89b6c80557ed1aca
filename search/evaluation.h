#pragma once
// The static evaluation: material, the cached pawn structure, piece-square
// tables, short-range mobility, threats, king safety and a few endgame rules.
// Every term is computed from White's side (a Black piece reads the square
// tables at 63 - square and its terms are subtracted); the caller's sign
// (+1 or -1) turns the result to the side it asks for.

#include <cstdint>

#include "board/position.h"
#include "search/pawn_hash_entry.h"

class Evaluation {
public:
    Evaluation();
    virtual ~Evaluation();

    // sign x the score from White's view.
    int32_t Evaluate(int32_t sign, Position* position);
    // Material and pawn structure only. Writes sign x that quick score to
    // score and returns 1 when it alone decides the node (it lies at least
    // 250 beyond the window alpha..beta), else 0.
    int32_t LazyEvaluate(int32_t sign, Position* position, int32_t alpha, int32_t beta, int32_t& score);

    // Each king's value from its own side (larger is safer); Evaluate adds
    // White's and subtracts Black's. They read pos and the two phases.
    int32_t WhiteKingSafety();
    int32_t BlackKingSafety();

    // The pawn-structure score of pos at the current phases, White's view;
    // writes it into pawnEntry. Only for a position with at least one pawn.
    int32_t EvaluatePawns();

    Position* pos = nullptr;
    // The pawn hash entry of pos; null when no pawn is on the board.
    PawnHashEntry* pawnEntry = nullptr;
    int32_t whitePhase = 0;    // 3 with 32 points of piece material or more, else material / 8
    int32_t blackPhase = 0;
    int32_t pawnQuarters = 0;  // pawns on the board / 4, 0 to 4

private:
    // Sets pos and the phases and gives the pawn score, from the pawn hash
    // table when it holds this structure at these phases.
    int32_t CommonStart(Position* position);
    int32_t LookupPawns();

    int32_t WhitePieceTerms();
    int32_t BlackPieceTerms();
    int32_t UnstoppablePawns();

    int32_t WhitePawnShield(int32_t square) const;
    int32_t BlackPawnShield(int32_t square) const;
    int32_t WhiteFianchetto(int32_t square, Bitboard bishopColour) const;
    int32_t BlackFianchetto(int32_t square, Bitboard bishopColour) const;

    // Used when no pawn hash table exists (a tool or test without one).
    PawnHashEntry scratchEntry{};
};

extern Evaluation evaluation;
