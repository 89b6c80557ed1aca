// Index functions of the pawnless tables of three and four men.
// Each side to move instantiates the pawnless recipe with its own men.

#include "egtb/pawnless_indexes.h"
#include "egtb/pawnless_recipe.h"

// Turns a position of three or four men without pawns into a table index, one function per table
// and side to move. Each function is a single call of PawnlessIndex, whose first list of men and
// first squares belong to the side to move and whose second ones belong to the other side. White
// to move therefore passes white, black; Black to move passes black, white and exchanges the lists
// of men as well. The last two parameters are unnamed because nothing here reads them, and they
// remain so that the signature matches IndexFunctionType.
uint32_t IndexKnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The lists and the squares have to change places together: the empty list goes with black,
    // the knight with white. Exchanging only one of the two would still compile, since both square
    // arguments have the same type, but would pair the knight with the squares of the bare king.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumKnight>>(black, white);
}

uint32_t IndexKbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // An empty PawnlessMen says that Black has no man beside the king. The kings are not named in
    // the lists, so kbk counts three men but lists only the bishop.
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop>>(black, white);
}

uint32_t IndexKrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The lists are template arguments, so this is another instance of PawnlessIndex than the one
    // White to move uses: there the rook's side moves, here the bare king's.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook>>(black, white);
}

uint32_t IndexKqkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen>>(black, white);
}

uint32_t IndexKnknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // With the same man on both sides the two lists are equal, and the squares alone say which
    // knight belongs to the side to move.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKnknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The lists read just as they do for White to move, so the order black, white is all that
    // tells the two functions apart. With white, black this would compile and give the index for
    // the wrong side to move.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumKnight>>(black, white);
}

uint32_t IndexKbknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The table's name gives White's men before the second k and Black's after it: in kbkn the
    // bishop is in white and the knight in black, whoever moves.
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKbknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The knight is listed first because its side moves. The order of the two lists follows the
    // move, not the strength of the men or the table's name.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumBishop>>(black, white);
}

uint32_t IndexKbkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKbkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Both functions of kbkb use one instance, so calling this one with white and black makes the
    // same call as IndexKbkbWhite with the two arguments exchanged.
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumBishop>>(black, white);
}

uint32_t IndexKrknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKrknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // For a white rook against a black knight with Black to move, the first list, the knight, is
    // matched with black, and the second, the rook, with white.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumRook>>(black, white);
}

uint32_t IndexKrkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKrkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The instance with the bishop moving against the rook serves this function alone in this
    // file, as White to move in krkb needs the rook first.
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumRook>>(black, white);
}

uint32_t IndexKrkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKrkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // As in the other tables with equal men, a wrong order of the squares is not caught by the
    // types, so it needs a look whenever these lines are copied.
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumRook>>(black, white);
}

uint32_t IndexKqknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKqknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The queen stays White's man although she comes second here: her list is matched with white,
    // the second argument.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumQueen>>(black, white);
}

uint32_t IndexKqkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKqkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumQueen>>(black, white);
}

uint32_t IndexKqkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKqkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Compare kqkr with White to move: lists and squares are both reversed, so each man keeps its
    // own side's squares.
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumQueen>>(black, white);
}

uint32_t IndexKqkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKqkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen>>(black, white);
}

uint32_t IndexKnnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // A man is listed as often as he occurs, so two knights are EnumKnight twice. Naming him once
    // would give the instance that knk uses.
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKnnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

uint32_t IndexKbnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Within one side the men run from the strongest down, bishop before knight, as in the table's
    // name. The order is part of the type: knight before bishop would name a different instance.
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Only the two lists change places for Black to move. Inside White's list the bishop stays
    // ahead of the knight, so both functions describe White's men by the same type.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKbbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKbbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKrnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKrbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // The bare king moves, so the empty list and black come first; rook and bishop follow together
    // as the men of the other side.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKrrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKqnkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqnkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqbkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqbkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqrkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Two men on one side belong in one list. Spread over both lists, queen and rook would make
    // the instance of kqkr, where the rook is Black's.
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqrkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqqkWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<>>(white, black);
}
uint32_t IndexKqqkBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Both queens are White's, so they stay together in the second list, matched with white.
    return PawnlessIndex<PawnlessMen<>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}
