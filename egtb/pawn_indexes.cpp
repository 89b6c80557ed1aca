// The index functions of the 61 tables with pawns, both sides to move, each
// an instance of the one numbering rule.

#include "egtb/pawn_indexes.h"

#include "egtb/pawn_index_rule.h"

namespace {
// None fills the slots a table does not use, so that each row hands the rule four men whatever the
// table's size. In kpk three of the four slots are None: White has one pawn, and Black no man
// beside the king.
constexpr int32_t None = NoEnumType;
// The short names are constant expressions, as they must be to serve as template arguments, and
// the anonymous namespace keeps them out of other source files.
constexpr int32_t P = EnumPawn;
constexpr int32_t N = EnumKnight;
constexpr int32_t B = EnumBishop;
constexpr int32_t R = EnumRook;
constexpr int32_t Q = EnumQueen;
}  // namespace

// White's men strongest first, then Black's man.
#define PAWN_TABLE(Name, W0, W1, W2, Bm)                                              \
    uint32_t Index##Name##White(const PieceSquares& white, const PieceSquares& black, \
                                int32_t ep, int32_t invert) {                        \
        return pawn_index_rule::WhiteToMove<W0, W1, W2, Bm>(white, black, ep, invert); \
    }                                                                                \
    uint32_t Index##Name##Black(const PieceSquares& white, const PieceSquares& black, \
                                int32_t ep, int32_t invert) {                        \
        return pawn_index_rule::BlackToMove<W0, W1, W2, Bm>(white, black, ep, invert); \
    }

// Each row pastes its first argument between Index and the side to move, so its spelling has to
// agree with the header: a misspelt row would define a function of another name and leave the
// declared one undefined. The row Krpkn, for example, yields IndexKrpknWhite, which calls
// WhiteToMove with EnumRook, EnumPawn, NoEnumType and EnumKnight, and IndexKrpknBlack, which calls
// BlackToMove with the same four. Both pass white before black and hand on ep and invert
// unchanged; the function called tells who moves, not the order of the arguments.
PAWN_TABLE(Kpk, P, None, None, None)
PAWN_TABLE(Kpkp, P, None, None, P)
PAWN_TABLE(Knkp, N, None, None, P)
PAWN_TABLE(Kbkp, B, None, None, P)
PAWN_TABLE(Krkp, R, None, None, P)
PAWN_TABLE(Kqkp, Q, None, None, P)
PAWN_TABLE(Kppk, P, P, None, None)
PAWN_TABLE(Knpk, N, P, None, None)
PAWN_TABLE(Kbpk, B, P, None, None)
PAWN_TABLE(Krpk, R, P, None, None)
PAWN_TABLE(Kqpk, Q, P, None, None)
PAWN_TABLE(Kppkp, P, P, None, P)
PAWN_TABLE(Kppkn, P, P, None, N)
PAWN_TABLE(Kppkb, P, P, None, B)
PAWN_TABLE(Kppkr, P, P, None, R)
PAWN_TABLE(Kppkq, P, P, None, Q)
PAWN_TABLE(Knpkp, N, P, None, P)
PAWN_TABLE(Kbpkp, B, P, None, P)
PAWN_TABLE(Krpkp, R, P, None, P)
PAWN_TABLE(Kqpkp, Q, P, None, P)
PAWN_TABLE(Knpkn, N, P, None, N)
PAWN_TABLE(Knpkb, N, P, None, B)
PAWN_TABLE(Knpkr, N, P, None, R)
PAWN_TABLE(Knpkq, N, P, None, Q)
PAWN_TABLE(Kbpkn, B, P, None, N)
PAWN_TABLE(Kbpkb, B, P, None, B)
PAWN_TABLE(Kbpkr, B, P, None, R)
PAWN_TABLE(Kbpkq, B, P, None, Q)
PAWN_TABLE(Krpkn, R, P, None, N)
PAWN_TABLE(Krpkb, R, P, None, B)
PAWN_TABLE(Krpkr, R, P, None, R)
PAWN_TABLE(Krpkq, R, P, None, Q)
PAWN_TABLE(Kqpkn, Q, P, None, N)
PAWN_TABLE(Kqpkb, Q, P, None, B)
PAWN_TABLE(Kqpkr, Q, P, None, R)
PAWN_TABLE(Kqpkq, Q, P, None, Q)
PAWN_TABLE(Knnkp, N, N, None, P)
PAWN_TABLE(Kbbkp, B, B, None, P)
PAWN_TABLE(Krrkp, R, R, None, P)
PAWN_TABLE(Kqqkp, Q, Q, None, P)
PAWN_TABLE(Kbnkp, B, N, None, P)
PAWN_TABLE(Krnkp, R, N, None, P)
PAWN_TABLE(Krbkp, R, B, None, P)
PAWN_TABLE(Kqnkp, Q, N, None, P)
PAWN_TABLE(Kqbkp, Q, B, None, P)
PAWN_TABLE(Kqrkp, Q, R, None, P)
PAWN_TABLE(Kpppk, P, P, P, None)
PAWN_TABLE(Knppk, N, P, P, None)
PAWN_TABLE(Kbppk, B, P, P, None)
PAWN_TABLE(Krppk, R, P, P, None)
PAWN_TABLE(Kqppk, Q, P, P, None)
PAWN_TABLE(Knnpk, N, N, P, None)
PAWN_TABLE(Kbbpk, B, B, P, None)
PAWN_TABLE(Krrpk, R, R, P, None)
PAWN_TABLE(Kqqpk, Q, Q, P, None)
PAWN_TABLE(Kbnpk, B, N, P, None)
PAWN_TABLE(Krnpk, R, N, P, None)
PAWN_TABLE(Krbpk, R, B, P, None)
PAWN_TABLE(Kqnpk, Q, N, P, None)
PAWN_TABLE(Kqbpk, Q, B, P, None)
PAWN_TABLE(Kqrpk, Q, R, P, None)

#undef PAWN_TABLE
