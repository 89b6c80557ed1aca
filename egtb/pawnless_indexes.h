/*
 * Declares the functions that index a position without pawns: 84 tables, two functions each. They
 * share IndexFunctionType with the tables that have pawns, so one pointer type can hold a function
 * of either kind, which the two unread arguments make possible. A caller has to choose the
 * function by the men on the board and by the side to move. In the tables against the bare king,
 * White's squares are passed first to both functions of a pair, and the Black one reverses the
 * order itself.
 */
#pragma once
// Index functions of the pawnless tables of three to five men, one per table
// and side to move, named after the table: IndexKbnknWhite is kbnkn with White
// to move. The en-passant and invert arguments are not read: a pawnless
// position is brought into its normal orientation by the board's symmetries.

#include "egtb/index_scheme.h"

// Three men.
IndexFunctionType IndexKnkWhite, IndexKnkBlack;
IndexFunctionType IndexKbkWhite, IndexKbkBlack;
IndexFunctionType IndexKrkWhite, IndexKrkBlack;
IndexFunctionType IndexKqkWhite, IndexKqkBlack;

// Four men: one against one.
IndexFunctionType IndexKnknWhite, IndexKnknBlack;
// Ten tables: four with like men and six with different ones. In the mixed ones White has the
// stronger man in the order queen, rook, bishop, knight, so bishop against knight is kbkn.
IndexFunctionType IndexKbknWhite, IndexKbknBlack;
IndexFunctionType IndexKbkbWhite, IndexKbkbBlack;
IndexFunctionType IndexKrknWhite, IndexKrknBlack;
IndexFunctionType IndexKrkbWhite, IndexKrkbBlack;
IndexFunctionType IndexKrkrWhite, IndexKrkrBlack;
IndexFunctionType IndexKqknWhite, IndexKqknBlack;
IndexFunctionType IndexKqkbWhite, IndexKqkbBlack;
IndexFunctionType IndexKqkrWhite, IndexKqkrBlack;
IndexFunctionType IndexKqkqWhite, IndexKqkqBlack;

// Four men: two against the bare king.
IndexFunctionType IndexKnnkWhite, IndexKnnkBlack;
// Again ten tables, one for each pair that four kinds of piece can form, like pairs included. The
// stronger man is named first, as in kbnk.
IndexFunctionType IndexKbnkWhite, IndexKbnkBlack;
IndexFunctionType IndexKbbkWhite, IndexKbbkBlack;
IndexFunctionType IndexKrnkWhite, IndexKrnkBlack;
IndexFunctionType IndexKrbkWhite, IndexKrbkBlack;
IndexFunctionType IndexKrrkWhite, IndexKrrkBlack;
IndexFunctionType IndexKqnkWhite, IndexKqnkBlack;
IndexFunctionType IndexKqbkWhite, IndexKqbkBlack;
IndexFunctionType IndexKqrkWhite, IndexKqrkBlack;
IndexFunctionType IndexKqqkWhite, IndexKqqkBlack;

// Five men: two against one.
IndexFunctionType IndexKnnknWhite, IndexKnnknBlack;
// The ten pairs of the group above, each against a knight, bishop, rook and queen in turn, make 40
// tables.
IndexFunctionType IndexKnnkbWhite, IndexKnnkbBlack;
IndexFunctionType IndexKnnkrWhite, IndexKnnkrBlack;
// White is the side with more men here, not always the stronger one: in knnkq two knights face a
// queen.
IndexFunctionType IndexKnnkqWhite, IndexKnnkqBlack;
IndexFunctionType IndexKbnknWhite, IndexKbnknBlack;
IndexFunctionType IndexKbnkbWhite, IndexKbnkbBlack;
IndexFunctionType IndexKbnkrWhite, IndexKbnkrBlack;
IndexFunctionType IndexKbnkqWhite, IndexKbnkqBlack;
IndexFunctionType IndexKbbknWhite, IndexKbbknBlack;
IndexFunctionType IndexKbbkbWhite, IndexKbbkbBlack;
IndexFunctionType IndexKbbkrWhite, IndexKbbkrBlack;
IndexFunctionType IndexKbbkqWhite, IndexKbbkqBlack;
IndexFunctionType IndexKrnknWhite, IndexKrnknBlack;
IndexFunctionType IndexKrnkbWhite, IndexKrnkbBlack;
IndexFunctionType IndexKrnkrWhite, IndexKrnkrBlack;
IndexFunctionType IndexKrnkqWhite, IndexKrnkqBlack;
IndexFunctionType IndexKrbknWhite, IndexKrbknBlack;
IndexFunctionType IndexKrbkbWhite, IndexKrbkbBlack;
IndexFunctionType IndexKrbkrWhite, IndexKrbkrBlack;
IndexFunctionType IndexKrbkqWhite, IndexKrbkqBlack;
IndexFunctionType IndexKrrknWhite, IndexKrrknBlack;
IndexFunctionType IndexKrrkbWhite, IndexKrrkbBlack;
IndexFunctionType IndexKrrkrWhite, IndexKrrkrBlack;
IndexFunctionType IndexKrrkqWhite, IndexKrrkqBlack;
IndexFunctionType IndexKqnknWhite, IndexKqnknBlack;
IndexFunctionType IndexKqnkbWhite, IndexKqnkbBlack;
IndexFunctionType IndexKqnkrWhite, IndexKqnkrBlack;
IndexFunctionType IndexKqnkqWhite, IndexKqnkqBlack;
IndexFunctionType IndexKqbknWhite, IndexKqbknBlack;
IndexFunctionType IndexKqbkbWhite, IndexKqbkbBlack;
IndexFunctionType IndexKqbkrWhite, IndexKqbkrBlack;
IndexFunctionType IndexKqbkqWhite, IndexKqbkqBlack;
IndexFunctionType IndexKqrknWhite, IndexKqrknBlack;
IndexFunctionType IndexKqrkbWhite, IndexKqrkbBlack;
IndexFunctionType IndexKqrkrWhite, IndexKqrkrBlack;
IndexFunctionType IndexKqrkqWhite, IndexKqrkqBlack;
IndexFunctionType IndexKqqknWhite, IndexKqqknBlack;
IndexFunctionType IndexKqqkbWhite, IndexKqqkbBlack;
IndexFunctionType IndexKqqkrWhite, IndexKqqkrBlack;
IndexFunctionType IndexKqqkqWhite, IndexKqqkqBlack;

// Five men: three against the bare king.
IndexFunctionType IndexKnnnkWhite, IndexKnnnkBlack;
// Three men drawn from four kinds, with repeats allowed and order ignored, can be chosen in 20
// ways, and each has its table here, from knnnk to kqqqk. Each name lists the men from the
// strongest down, so one set of men has one name: bishop and two knights are kbnnk.
IndexFunctionType IndexKbnnkWhite, IndexKbnnkBlack;
IndexFunctionType IndexKbbnkWhite, IndexKbbnkBlack;
IndexFunctionType IndexKbbbkWhite, IndexKbbbkBlack;
IndexFunctionType IndexKrnnkWhite, IndexKrnnkBlack;
IndexFunctionType IndexKrbnkWhite, IndexKrbnkBlack;
IndexFunctionType IndexKrbbkWhite, IndexKrbbkBlack;
IndexFunctionType IndexKrrnkWhite, IndexKrrnkBlack;
IndexFunctionType IndexKrrbkWhite, IndexKrrbkBlack;
IndexFunctionType IndexKrrrkWhite, IndexKrrrkBlack;
IndexFunctionType IndexKqnnkWhite, IndexKqnnkBlack;
IndexFunctionType IndexKqbnkWhite, IndexKqbnkBlack;
IndexFunctionType IndexKqbbkWhite, IndexKqbbkBlack;
IndexFunctionType IndexKqrnkWhite, IndexKqrnkBlack;
IndexFunctionType IndexKqrbkWhite, IndexKqrbkBlack;
IndexFunctionType IndexKqrrkWhite, IndexKqrrkBlack;
IndexFunctionType IndexKqqnkWhite, IndexKqqnkBlack;
IndexFunctionType IndexKqqbkWhite, IndexKqqbkBlack;
IndexFunctionType IndexKqqrkWhite, IndexKqqrkBlack;
IndexFunctionType IndexKqqqkWhite, IndexKqqqkBlack;
