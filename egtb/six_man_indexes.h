/*
 * Declares a White and a Black function for each of 33 materials, all through IndexFunctionType,
 * so that they share one signature and fit one kind of function pointer. Each definition has to
 * keep that parameter list: a different one would define an overload and leave the declared
 * function without a body. In each material at least one side has two like men.
 */
#pragma once
// Index functions of the six-man pawnless tables, two men against two, one
// per table and side to move: IndexKqqkrbWhite is kqqkrb with White to move.
// Their indices go beyond 2^31 and are unsigned 32-bit numbers.

#include "egtb/index_scheme.h"

// IndexFunctionType is a function type, so these lines declare functions, not variables. A new
// table needs its pair here and two matching definitions.
IndexFunctionType IndexKnnknnWhite, IndexKnnknnBlack;
IndexFunctionType IndexKbnknnWhite, IndexKbnknnBlack;
IndexFunctionType IndexKbbknnWhite, IndexKbbknnBlack;
IndexFunctionType IndexKbbkbnWhite, IndexKbbkbnBlack;
IndexFunctionType IndexKbbkbbWhite, IndexKbbkbbBlack;
IndexFunctionType IndexKrnknnWhite, IndexKrnknnBlack;
IndexFunctionType IndexKrnkbbWhite, IndexKrnkbbBlack;
IndexFunctionType IndexKrbknnWhite, IndexKrbknnBlack;
IndexFunctionType IndexKrbkbbWhite, IndexKrbkbbBlack;
IndexFunctionType IndexKrrknnWhite, IndexKrrknnBlack;
IndexFunctionType IndexKrrkbnWhite, IndexKrrkbnBlack;
IndexFunctionType IndexKrrkbbWhite, IndexKrrkbbBlack;
IndexFunctionType IndexKrrkrnWhite, IndexKrrkrnBlack;
IndexFunctionType IndexKrrkrrWhite, IndexKrrkrrBlack;
IndexFunctionType IndexKqnknnWhite, IndexKqnknnBlack;
IndexFunctionType IndexKqnkbbWhite, IndexKqnkbbBlack;
IndexFunctionType IndexKqnkrrWhite, IndexKqnkrrBlack;
IndexFunctionType IndexKqbknnWhite, IndexKqbknnBlack;
IndexFunctionType IndexKqbkbbWhite, IndexKqbkbbBlack;
IndexFunctionType IndexKqbkrrWhite, IndexKqbkrrBlack;
IndexFunctionType IndexKqrknnWhite, IndexKqrknnBlack;
IndexFunctionType IndexKqrkbbWhite, IndexKqrkbbBlack;
IndexFunctionType IndexKqrkrrWhite, IndexKqrkrrBlack;
IndexFunctionType IndexKqqknnWhite, IndexKqqknnBlack;
IndexFunctionType IndexKqqkbnWhite, IndexKqqkbnBlack;
IndexFunctionType IndexKqqkbbWhite, IndexKqqkbbBlack;
IndexFunctionType IndexKqqkrnWhite, IndexKqqkrnBlack;
IndexFunctionType IndexKqqkrbWhite, IndexKqqkrbBlack;
IndexFunctionType IndexKqqkrrWhite, IndexKqqkrrBlack;
IndexFunctionType IndexKqqkqnWhite, IndexKqqkqnBlack;
IndexFunctionType IndexKqqkqbWhite, IndexKqqkqbBlack;
IndexFunctionType IndexKqqkqrWhite, IndexKqqkqrBlack;
IndexFunctionType IndexKqqkqqWhite, IndexKqqkqqBlack;
