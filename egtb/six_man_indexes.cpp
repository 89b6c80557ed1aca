// Index functions of the six-man pawnless tables. The recipe is that of the
// smaller pawnless tables; only the ranges grow beyond 2^31, and the recipe
// computes in unsigned 32-bit numbers.

#include "egtb/six_man_indexes.h"
#include "egtb/pawnless_recipe.h"

// Throughout this group the first template argument describes the men of the side to move, and the
// first call argument carries that side's squares. For White to move that is the first half of the
// table name, for Black the second half. The two unnamed integers only keep the signature declared
// through IndexFunctionType; the recipe takes nothing but the two sets of squares.
uint32_t IndexKnnknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
// Both sides have the same men, so this uses the same instantiation as IndexKnnknnWhite and
// differs in the squares alone: IndexKnnknnBlack(a, b) equals IndexKnnknnWhite(b, a).
uint32_t IndexKnnknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

// The bishop comes before the knight, as in the table name. Naming them the other way round would
// ask for a different PawnlessMen.
uint32_t IndexKbnknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
// Two exchanges belong together here: Black's knights lead the template arguments and black leads
// the call. Doing just one would read White's bishop and knight as two knights.
uint32_t IndexKbnknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

// White must hold the bishops. Two white knights against two black bishops have no function of
// their own; that material is this table with the colours exchanged, a negative id in the
// piece-count tree.
uint32_t IndexKbbknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
// The compiler cannot notice white and black in the wrong order, since both are PieceSquares; the
// knights in the first template argument are what demands black first.
uint32_t IndexKbbknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

// Each side has a bishop, yet the groups follow the colours: White's two bishops form one, and
// Black's bishop is grouped with its own knight.
uint32_t IndexKbbkbnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumBishop, EnumKnight>>(white, black);
}
uint32_t IndexKbbkbnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

// Equal material again, so one instantiation serves both functions and the order of the squares
// alone tells who is to move.
uint32_t IndexKbbkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKbbkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

// White's knight is grouped with its rook and not with Black's two, although all three are the
// same kind of man.
uint32_t IndexKrnknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
uint32_t IndexKrnknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

// The two sides have no kind of man in common here, so a wrong order of the groups would misname
// all four men.
uint32_t IndexKrnkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKrnkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

// Rook before bishop holds whichever side is to move; it follows the table name, not the turn.
uint32_t IndexKrbknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
uint32_t IndexKrbknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

// White's single bishop belongs with the rook and is not counted with Black's two, so the second
// group remains a like pair.
uint32_t IndexKrbkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKrbkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrrknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
// White's rooks are the second group because they wait for Black's move, not because of their
// strength.
uint32_t IndexKrrknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKrrkbnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumBishop, EnumKnight>>(white, black);
}
// Bishop and knight lead because Black is to move, although the table name starts with the rooks.
uint32_t IndexKrrkbnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKrrkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKrrkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

// Three rooks are on the board, but only White's two form a pair; Black's is named together with
// its knight.
uint32_t IndexKrrkrnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumRook, EnumKnight>>(white, black);
}
// A rook opens both groups, so the knight in the first one is what shows that Black's men lead.
uint32_t IndexKrrkrnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

// A position and its copy with the colours and the side to move exchanged get one index: this
// function gives for the first what IndexKrrkrrBlack gives for the second.
uint32_t IndexKrrkrrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumRook, EnumRook>>(white, black);
}
// The template arguments match IndexKrrkrrWhite; copying the order of the squares from there as
// well would give the index for the wrong side to move.
uint32_t IndexKrrkrrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKqnknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
// The knights lead for Black; White's own knight stays behind the queen in the second group, so
// the three knights are not merged.
uint32_t IndexKqnknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqnkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKqnkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

// The rooks must be Black's. For two white rooks against a black queen and knight the squares have
// to be passed with the colours exchanged.
uint32_t IndexKqnkrrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumRook, EnumRook>>(white, black);
}
uint32_t IndexKqnkrrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqbknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
uint32_t IndexKqbknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqbkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
// Bishops occur in both groups: the like pair is Black's, and White's bishop keeps second place
// after its queen.
uint32_t IndexKqbkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqbkrrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumRook, EnumRook>>(white, black);
}
// Black's rooks lead although the queen opens the table name; the side to move decides the order
// of the groups, the name decides the order within them.
uint32_t IndexKqbkrrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqrknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
uint32_t IndexKqrknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqrkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
// Queen before rook is kept in the second group too, so both functions describe White's men with
// the same PawnlessMen.
uint32_t IndexKqrkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqrkrrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumRook, EnumRook>>(white, black);
}
// Exchanging only the squares would hand White's queen and rook to the group for two rooks: the
// rook would fit by chance, but the queen would be indexed as a rook.
uint32_t IndexKqrkrrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqqknnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumKnight, EnumKnight>>(white, black);
}
uint32_t IndexKqqknnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkbnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumBishop, EnumKnight>>(white, black);
}
// Black's bishop and knight lead, and the queens are read from white, passed second.
uint32_t IndexKqqkbnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkbbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumBishop, EnumBishop>>(white, black);
}
uint32_t IndexKqqkbbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkrnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumRook, EnumKnight>>(white, black);
}
uint32_t IndexKqqkrnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkrbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumRook, EnumBishop>>(white, black);
}
// Rook then bishop, as in the second half of the name, and then White's queens.
uint32_t IndexKqqkrbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkrrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumRook, EnumRook>>(white, black);
}
uint32_t IndexKqqkrrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

// Black's queen is not joined to White's two, since a group does not cross the colours.
uint32_t IndexKqqkqnWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen, EnumKnight>>(white, black);
}
uint32_t IndexKqqkqnBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkqbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen, EnumBishop>>(white, black);
}
// The queen opens both groups; the bishop marks the first as Black's.
uint32_t IndexKqqkqbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkqrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen, EnumRook>>(white, black);
}
uint32_t IndexKqqkqrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

// Equal sides once more: the White and Black functions share one instantiation, as for kbbkbb and
// krrkrr.
uint32_t IndexKqqkqqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen, EnumQueen>>(white, black);
}
// Passing black first is the sole difference from IndexKqqkqqWhite; without it a position with
// Black to move would get the index for White's turn.
uint32_t IndexKqqkqqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}
