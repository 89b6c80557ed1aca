/*
 * Declares, for each table in which at least one side has a pawn, the two functions that turn a
 * position into an index, one for each side to move. The caller picks the function by table and
 * side to move, then passes White's squares, Black's squares, the en-passant value and the invert
 * value. The names are declared through a function type, so each is a function and not a pointer;
 * since such a type cannot be used to define a function, the definitions write the parameters out
 * in full.
 */
#pragma once
// Index functions of the tables with pawns, one per table and side to move,
// named after the table: IndexKrpknWhite is krpkn with White to move.

#include "egtb/index_scheme.h"

IndexFunctionType IndexKpkWhite, IndexKpkBlack;
// From here to kqkp a lone black pawn faces one white man. A piece against a pawn is named with
// the piece on White's side: in knkp the knight is in white and the pawn in black.
IndexFunctionType IndexKpkpWhite, IndexKpkpBlack;
IndexFunctionType IndexKnkpWhite, IndexKnkpBlack;
IndexFunctionType IndexKbkpWhite, IndexKbkpBlack;
IndexFunctionType IndexKrkpWhite, IndexKrkpBlack;
IndexFunctionType IndexKqkpWhite, IndexKqkpBlack;
IndexFunctionType IndexKppkWhite, IndexKppkBlack;
IndexFunctionType IndexKnpkWhite, IndexKnpkBlack;
IndexFunctionType IndexKbpkWhite, IndexKbpkBlack;
IndexFunctionType IndexKrpkWhite, IndexKrpkBlack;
IndexFunctionType IndexKqpkWhite, IndexKqpkBlack;
IndexFunctionType IndexKppkpWhite, IndexKppkpBlack;
IndexFunctionType IndexKppknWhite, IndexKppknBlack;
IndexFunctionType IndexKppkbWhite, IndexKppkbBlack;
IndexFunctionType IndexKppkrWhite, IndexKppkrBlack;
IndexFunctionType IndexKppkqWhite, IndexKppkqBlack;
IndexFunctionType IndexKnpkpWhite, IndexKnpkpBlack;
IndexFunctionType IndexKbpkpWhite, IndexKbpkpBlack;
IndexFunctionType IndexKrpkpWhite, IndexKrpkpBlack;
IndexFunctionType IndexKqpkpWhite, IndexKqpkpBlack;
// Four pieces beside a white pawn, each against four black pieces, give the 16 tables from knpkn
// to kqpkq.
IndexFunctionType IndexKnpknWhite, IndexKnpknBlack;
IndexFunctionType IndexKnpkbWhite, IndexKnpkbBlack;
IndexFunctionType IndexKnpkrWhite, IndexKnpkrBlack;
IndexFunctionType IndexKnpkqWhite, IndexKnpkqBlack;
IndexFunctionType IndexKbpknWhite, IndexKbpknBlack;
IndexFunctionType IndexKbpkbWhite, IndexKbpkbBlack;
IndexFunctionType IndexKbpkrWhite, IndexKbpkrBlack;
IndexFunctionType IndexKbpkqWhite, IndexKbpkqBlack;
IndexFunctionType IndexKrpknWhite, IndexKrpknBlack;
IndexFunctionType IndexKrpkbWhite, IndexKrpkbBlack;
IndexFunctionType IndexKrpkrWhite, IndexKrpkrBlack;
IndexFunctionType IndexKrpkqWhite, IndexKrpkqBlack;
IndexFunctionType IndexKqpknWhite, IndexKqpknBlack;
IndexFunctionType IndexKqpkbWhite, IndexKqpkbBlack;
IndexFunctionType IndexKqpkrWhite, IndexKqpkrBlack;
IndexFunctionType IndexKqpkqWhite, IndexKqpkqBlack;
// Two white pieces against a pawn: four pairs of like pieces, then the six mixed pairs.
IndexFunctionType IndexKnnkpWhite, IndexKnnkpBlack;
IndexFunctionType IndexKbbkpWhite, IndexKbbkpBlack;
IndexFunctionType IndexKrrkpWhite, IndexKrrkpBlack;
IndexFunctionType IndexKqqkpWhite, IndexKqqkpBlack;
IndexFunctionType IndexKbnkpWhite, IndexKbnkpBlack;
IndexFunctionType IndexKrnkpWhite, IndexKrnkpBlack;
IndexFunctionType IndexKrbkpWhite, IndexKrbkpBlack;
IndexFunctionType IndexKqnkpWhite, IndexKqnkpBlack;
IndexFunctionType IndexKqbkpWhite, IndexKqbkpBlack;
IndexFunctionType IndexKqrkpWhite, IndexKqrkpBlack;
IndexFunctionType IndexKpppkWhite, IndexKpppkBlack;
IndexFunctionType IndexKnppkWhite, IndexKnppkBlack;
IndexFunctionType IndexKbppkWhite, IndexKbppkBlack;
IndexFunctionType IndexKrppkWhite, IndexKrppkBlack;
IndexFunctionType IndexKqppkWhite, IndexKqppkBlack;
// The same ten pairs in the same order, now with a white pawn as third man against the bare king.
IndexFunctionType IndexKnnpkWhite, IndexKnnpkBlack;
IndexFunctionType IndexKbbpkWhite, IndexKbbpkBlack;
IndexFunctionType IndexKrrpkWhite, IndexKrrpkBlack;
IndexFunctionType IndexKqqpkWhite, IndexKqqpkBlack;
IndexFunctionType IndexKbnpkWhite, IndexKbnpkBlack;
IndexFunctionType IndexKrnpkWhite, IndexKrnpkBlack;
IndexFunctionType IndexKrbpkWhite, IndexKrbpkBlack;
IndexFunctionType IndexKqnpkWhite, IndexKqnpkBlack;
IndexFunctionType IndexKqbpkWhite, IndexKqbpkBlack;
IndexFunctionType IndexKqrpkWhite, IndexKqrpkBlack;
