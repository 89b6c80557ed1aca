// Index functions of the five-man pawnless tables of three men against the
// bare king.
// Each side to move instantiates the pawnless recipe with its own men.

#include "egtb/pawnless_indexes.h"
#include "egtb/pawnless_recipe.h"

// Turns a position of three white pieces against the bare black king into a table index, for the
// 20 sets of three that queen, rook, bishop and knight can form. Each function makes one call of
// PawnlessIndex, with the side to move first in both the lists of men and the squares. White to
// move thus puts the three men first and an empty list second; Black to move reverses the lists
// and the squares together. The callers pass white before black in both cases, and the last two
// arguments are ignored.
uint32_t IndexKnnnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKnnnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The side to move has only its king here, hence the empty list in first place. The three
    // knights are matched with white, the second argument.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumKnight, EnumKnight, EnumKnight>>(black, white);
}

uint32_t IndexKbnnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The men run from queen down to knight, so the bishop leads and the two knights follow. The
    // order is part of the type, and another order would name another instance.
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbnnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop, EnumKnight, EnumKnight>>(black, white);
}

uint32_t IndexKbbnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Two bishops and a knight, where kbnnk has one bishop and two knights. The two tables differ
    // in the middle man only, which makes them easy to confuse when a line is copied.
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbbnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop, EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKbbbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The length of the list is the number of men, so three bishops take three entries. With two
    // entries this would be the instance of kbbk.
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbbbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop, EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKrnnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrnnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // White's list is spelt as it is for White to move, rook first and then the knights; only its
    // place in the call changes.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumKnight, EnumKnight>>(black, white);
}

uint32_t IndexKrbnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Three different men, so the order within the list follows strength alone: rook, bishop,
    // knight, as the name has it.
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrbnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // With Black to move in krbnk, the empty list goes with black, and rook, bishop and knight go
    // with white. Exchanging the squares without the lists would match White's three men with the
    // squares of the bare king.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKrbbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // One rook and two bishops; krrbk below has two rooks and one bishop. Again the middle man
    // alone separates the two lists.
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrbbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKrrnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrrnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKrrbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrrbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Nothing in the types ties a function's name to its men, so a list that does not fit the name
    // would still compile. The name is the check: k, then r, r, b, then the bare k.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrrrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook, EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrrrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The three rooks are one side's men and stay in one list, even though that side does not
    // move.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKqnnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The queen heads each list she is in, so in this table the pair of like men comes last, and
    // in kqqnk it comes first.
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqnnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumKnight, EnumKnight>>(black, white);
}

uint32_t IndexKqbnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqbnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The bare king's side leads because it moves, though it has no man to list.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKqbbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqbbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKqrnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // No bishop here: the list goes from rook straight to knight. The neighbour kqrbk differs from
    // it in the last man only.
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqrnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKqrbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqrbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKqrrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // One queen and two rooks, to be kept apart from kqqrk, which has two queens and one rook.
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook, EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqrrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKqqnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqqnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The reversal is the same for each table in this file: an empty list and black first, White's
    // three men and white second. A new pair of functions can follow this pattern, provided the
    // header declares both names.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqqbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqqbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqqrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The like men lead and the single rook closes the list, as the order of strength requires.
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen, EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqqrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqqqkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen, EnumQueen>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqqqkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // With three equal men the order inside the list cannot go wrong, but the order of the lists
    // and of the squares still matters: the queens belong to white, the side that is not to move.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumQueen, EnumQueen>>(black, white);
}
