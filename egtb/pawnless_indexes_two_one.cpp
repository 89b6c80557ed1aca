// Index functions of the five-man pawnless tables of two men against one.
// Each side to move instantiates the pawnless recipe with its own men.

#include "egtb/pawnless_indexes.h"
#include "egtb/pawnless_recipe.h"

// Turns a five-man pawnless position, a king and two men against a king and one, into an index,
// with a function for each table and side to move. The functions only pick the template arguments
// and the order of the lists, the side to move first in both. PawnlessIndex then brings the kings
// to normal form, numbers the mover's men with the king pair, numbers the other men over the free
// squares and returns lead * range + digit. The two men are read from the list named white, so a
// position where Black has them must be passed with its sides exchanged.
uint32_t IndexKnnknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumKnight>>(white, black);
}
// With one man in the leading part, 62 - 1 = 61 squares remain for the two knights. They are
// alike, so they have Choose2(61) = 61 * 60 / 2 = 1830 placements, and the index is lead * 1830 +
// digit.
uint32_t IndexKnnknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    // Types and lists are exchanged together. Both lists have the same C++ type, so exchanging
    // just one of the two pairs would still compile, but it would look for a second knight in the
    // list of the side that has one.
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

// The lone man of the side not to move has 62 - 2 = 60 free squares, so the index is lead * 60 +
// digit. A bishop on square 30 of the normal form, with both kings and one knight below it, gets
// the digit 30 - 2 - 1 = 27.
uint32_t IndexKnnkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKnnkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

// The lone man's digit stays below its range of 60: on square 63 all four other men lie below it,
// which gives 63 - 4 = 59. This keeps the blocks of neighbouring lead values apart.
uint32_t IndexKnnkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKnnkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

// The type of the lone man decides which list entry is read, but not how its square is numbered.
// The same squares therefore give the same index here as in the other White functions with two
// knights, and an index means nothing without its table.
uint32_t IndexKnnkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight, EnumKnight>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKnnkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumKnight, EnumKnight>>(black, white);
}

// The bishop is named first because PawnlessMen asserts a descending order of types; with the
// knight first this would not compile. The order also ranks the digits: the bishop's ordinal is
// multiplied by the knight's LeadingCount, then the knight's ordinal is added.
uint32_t IndexKbnknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumKnight>>(white, black);
}
// Unlike men are placed one after the other, the bishop on 61 squares and the knight on the 60
// left, so the range is 61 * 60 = 3660. With the bishop on 10, the knight on 20 and the other
// three men above them, the knight skips the bishop: 10 * 60 + (20 - 1) = 619.
uint32_t IndexKbnknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

// Like men are counted within one side only. The white and the black bishop are each the first of
// their type, so both come from the same entry number, each in its own list.
uint32_t IndexKbnkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKbnkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKbnkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKbnkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

uint32_t IndexKbnkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumKnight>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKbnkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumBishop, EnumKnight>>(black, white);
}

// Each type has three places in a side's list, and like men take them from the first on. The two
// bishops are read from the first and second bishop entries, so the caller has to fill those two.
uint32_t IndexKbbknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumKnight>>(white, black);
}
// Neither bishop skips the other. Side by side on 10 and 11, with the other men above, they enter
// LikePairDigit as 10 and 11; taking one off the higher would make both 10, as if they shared a
// square.
uint32_t IndexKbbknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKbbkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKbbkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKbbkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKbbkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKbbkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop, EnumBishop>, PawnlessMen<EnumQueen>>(white, black);
}
// The two bishops' digit depends on their being alike, not on their type, and the leading part
// sees only the queen and the kings. The same squares thus give the same index as in
// IndexKnnkqBlack.
uint32_t IndexKbbkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumBishop, EnumBishop>>(black, white);
}

uint32_t IndexKrnknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumKnight>>(white, black);
}
// The mover's count, here 1, tells FreePart how many leading squares are in use. The two unused
// places hold 0, and counting them as taken would lower the number of a man above square 0 by two.
uint32_t IndexKrnknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

// The men must stand on different squares. With the rook on 30 and the kings and knight above 31,
// a bishop on 31 gets 31 - 1 = 30, and a bishop wrongly put on the rook's square would get 30 as
// well.
uint32_t IndexKrnkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKrnkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKrnkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKrnkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKrnkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumKnight>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKrnkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumRook, EnumKnight>>(black, white);
}

uint32_t IndexKrbknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKrbknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrbkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKrbkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrbkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKrbkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

uint32_t IndexKrbkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumBishop>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKrbkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumRook, EnumBishop>>(black, white);
}

// Each rook's ordinal is taken against the kings alone, without regard to the other rook.
// LikePairDigit then joins the two into one digit, so no LeadingCount is needed as it is for
// unlike men.
uint32_t IndexKrrknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKrrknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKrrkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKrrkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKrrkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKrrkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKrrkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook, EnumRook>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKrrkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumRook, EnumRook>>(black, white);
}

uint32_t IndexKqnknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumKnight>>(white, black);
}
// The normal form is taken with the mover's king as first argument, here the black one, and the
// black knight joins the king pair in the leading part. Black's index is therefore a numbering of
// its own, not the White index with another range.
uint32_t IndexKqnknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqnkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKqnkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqnkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKqnkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqnkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumKnight>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKqnkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen, EnumKnight>>(black, white);
}

uint32_t IndexKqbknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKqbknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqbkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumBishop>>(white, black);
}
// Take 3 and 20 as the kings' squares in the normal form, 25 for the black bishop, 30 for the
// queen and 12 for the white bishop. The queen has three of the taken squares below her and gets
// 27; the white bishop has one and gets 11, with no skip since the queen stands higher. The digit
// is 27 * 60 + 11 = 1631.
uint32_t IndexKqbkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqbkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKqbkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqbkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumBishop>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKqbkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen, EnumBishop>>(black, white);
}

uint32_t IndexKqrknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKqrknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqrkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKqrkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqrkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKqrkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqrkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumRook>, PawnlessMen<EnumQueen>>(white, black);
}
// The range is 3660 and not 1830 because exchanging the queen and the rook makes a different
// position. With the other men above, queen on 10 and rook on 20 give 619, while queen on 20 and
// rook on 10 give 20 * 60 + 10 = 1210.
uint32_t IndexKqrkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen, EnumRook>>(black, white);
}

uint32_t IndexKqqknWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumKnight>>(white, black);
}
uint32_t IndexKqqknBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumKnight>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkbWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumBishop>>(white, black);
}
uint32_t IndexKqqkbBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumBishop>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

uint32_t IndexKqqkrWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumRook>>(white, black);
}
uint32_t IndexKqqkrBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumRook>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}

// Three queens on the board are still no like triple: the two white ones share a digit in the
// leading part, and the black one has its own digit with range 60.
uint32_t IndexKqqkqWhite(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen, EnumQueen>, PawnlessMen<EnumQueen>>(white, black);
}
uint32_t IndexKqqkqBlack(const PieceSquares& white, const PieceSquares& black, int32_t, int32_t) {
    return PawnlessIndex<PawnlessMen<EnumQueen>, PawnlessMen<EnumQueen, EnumQueen>>(black, white);
}
