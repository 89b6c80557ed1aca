// Move text: coordinate notation read and written (the protocol's moves),
// and standard algebraic notation read (PGN files).

#include "board/keys.h"
#include "board/position.h"

namespace {

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// Square named by a file letter and a rank digit, -1 when they name none.
int32_t SquareAt(const char* text) {
    if (!IsFile(text[0]) || !IsRank(text[1])) return -1;
    return (text[0] - 'a') + 8 * (text[1] - '1');
}

char SquareFile(uint32_t square) { return static_cast<char>('a' + FileOf(static_cast<int32_t>(square))); }
char SquareRank(uint32_t square) { return static_cast<char>('1' + RankOf(static_cast<int32_t>(square))); }

// Promotion kind bits of a coordinate letter or of a SAN letter; 0 for none.
uint32_t PromotionOf(char letter, bool upperCase) {
    switch (upperCase ? letter : static_cast<char>(letter - 32)) {
    case 'Q': return PromoteToQueen;
    case 'R': return PromoteToRook;
    case 'B': return PromoteToBishop;
    case 'N': return PromoteToKnight;
    default: return 0;
    }
}

// Piece type of a SAN piece letter, 0 for none.
int32_t PieceOfSanLetter(char letter) {
    switch (letter) {
    case 'B': return Bishop;
    case 'K': return King;
    case 'N': return Knight;
    case 'Q': return Queen;
    case 'R': return Rook;
    default: return 0;
    }
}

bool Equals(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Longest SAN token the PGN reader hands over.
constexpr int32_t MaxSanLength = 31;

}  // namespace

int32_t Position::ParseCoordMove(const char* text, MoveCode& move) const {
    move = NoMove;
    // Checked one character at a time so that a short text is never read
    // past its end.
    if (!IsFile(text[0]) || !IsRank(text[1]) || !IsFile(text[2]) || !IsRank(text[3])) return 0;
    const int32_t from = SquareAt(text);
    const int32_t to = SquareAt(text + 2);
    const uint32_t s = side;
    // Only a piece of the side to move can be named; anything else stays
    // NoMove, which no validity test accepts.
    if (!(pieces[s][AllPieces] & SquareMask[from])) return 0;
    const uint32_t slot = board[from];

    if (const uint32_t promotion = PromotionOf(text[4], false); promotion != 0) {
        move = MakeMoveCode(slot | promotion, to);
        return 0;
    }

    // The king's two-square moves from its own start square mean castling.
    const int32_t kingHome = s == White ? E1 : E8;
    if (slot == KingSlot && from == kingHome) {
        if (to == kingHome + 2) {
            move = MakeMoveCode(ShortCastleCode, 0);
            return 0;
        }
        if (to == kingHome - 2) {
            move = MakeMoveCode(LongCastleCode, 0);
            return 0;
        }
    }

    uint32_t lowByte = slot;
    if (ep != 0 && slotType[s][slot] == static_cast<uint32_t>(Pawn)) {
        const uint32_t behind = s == White ? ep + 8 : ep - 8;
        if (static_cast<uint32_t>(to) == behind) lowByte |= EnPassantBit;
    }
    move = MakeMoveCode(lowByte, to);
    return 0;
}

void Position::MoveToText(MoveCode move, char* text) const {
    const uint32_t lowByte = MoveLowByte(move);
    if (lowByte == 255) return;
    const uint32_t from = slotSquare[side][lowByte & 15];
    const uint32_t to = static_cast<uint32_t>(MoveDestination(move));
    if (lowByte & PromotionBit) {
        text[0] = SquareFile(from);
        text[1] = SquareRank(from);
        text[2] = SquareFile(to);
        text[3] = SquareRank(to);
        text[4] = static_cast<char>(PieceLetter(PromotedType(move)) + 32);
        text[5] = '\0';
        return;
    }
    if (lowByte > 15 && !(lowByte & EnPassantBit)) {
        const char* castling = side == Black ? ((lowByte & ShortCastleCode) ? "e8g8" : "e8c8")
                                             : ((lowByte & ShortCastleCode) ? "e1g1" : "e1c1");
        for (int32_t i = 0; i < 5; ++i) text[i] = castling[i];
        return;
    }
    text[0] = SquareFile(from);
    text[1] = SquareRank(from);
    text[2] = SquareFile(to);
    text[3] = SquareRank(to);
    text[4] = '\0';
}

int32_t Position::ParseSan(const char* text, MoveCode& move) {
    // The token without capture, check and mate marks.
    char san[MaxSanLength + 1];
    int32_t n = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '+' || *p == '#' || *p == 'x') continue;
        if (n == MaxSanLength) return -1;
        san[n++] = *p;
    }
    san[n] = '\0';

    const uint32_t s = side;
    // A candidate counts only when it is valid and keeps the mover's king
    // safe: PGN leaves out the disambiguation exactly when the other piece
    // that could reach the square is pinned.
    auto playable = [this, s](MoveCode candidate) {
        if (!IsMoveValid(candidate)) return false;
        UndoRecord record;
        record.move = candidate;
        MakeMove(record);
        const bool safe = InCheck(static_cast<int32_t>(s)) == NotAttacked;
        UnmakeMove(record);
        return safe;
    };

    // Castling reports failure as 1; the code stays in `move` either way.
    if (Equals(san, "O-O") || Equals(san, "0-0") || Equals(san, "o-o")) {
        move = MakeMoveCode(ShortCastleCode, 0);
        return playable(move) ? 0 : 1;
    }
    if (Equals(san, "O-O-O") || Equals(san, "0-0-0") || Equals(san, "o-o-o")) {
        move = MakeMoveCode(LongCastleCode, 0);
        return playable(move) ? 0 : 1;
    }
    if (n < 2) return (n == 0 || IsFile(san[0]) || PieceOfSanLetter(san[0]) != 0) ? -1 : -3;

    if (!IsFile(san[0])) {
        const int32_t type = PieceOfSanLetter(san[0]);
        if (type == 0) return -3;
        if (n < 3 || n > 5) return -1;
        const int32_t to = SquareAt(san + n - 2);
        if (to < 0) return -1;
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            if (slotType[s][slot] != static_cast<uint32_t>(type)) continue;
            const uint32_t at = slotSquare[s][slot];
            if (n == 4) {
                if (IsRank(san[1])) {
                    if (san[1] != SquareRank(at)) continue;
                } else if (IsFile(san[1])) {
                    if (san[1] != SquareFile(at)) continue;
                } else {
                    return -1;
                }
            } else if (n == 5) {
                if (san[1] != SquareFile(at) || san[2] != SquareRank(at)) continue;
            }
            const MoveCode candidate = MakeMoveCode(static_cast<uint32_t>(slot), to);
            if (playable(candidate)) {
                move = candidate;
                return 0;
            }
        }
        return -1;
    }

    // A pawn of the named file. The destination and any promotion are read
    // from the end of the token.
    uint32_t promotion = 0;
    int32_t to;
    if (n >= 4 && san[n - 2] == '=') {
        promotion = PromotionOf(san[n - 1], true);
        if (promotion == 0) return -1;
        to = SquareAt(san + n - 4);
    } else if (n >= 3 && PromotionOf(san[n - 1], true) != 0) {
        promotion = PromotionOf(san[n - 1], true);
        to = SquareAt(san + n - 3);
    } else {
        to = SquareAt(san + n - 2);
    }
    if (to < 0) return -1;

    const char file = san[0];
    const uint32_t o = s ^ 1;
    for (int32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (slotType[s][slot] != static_cast<uint32_t>(Pawn)) continue;
        const uint32_t at = slotSquare[s][slot];
        if (SquareFile(at) != file) continue;
        uint32_t lowByte = static_cast<uint32_t>(slot) | promotion;
        if (promotion == 0 && FileOf(to) != FileOf(static_cast<int32_t>(at)) &&
            !(pieces[o][AllPieces] & SquareMask[to])) {
            lowByte |= EnPassantBit;
        }
        const MoveCode candidate = MakeMoveCode(lowByte, to);
        if (playable(candidate)) {
            move = candidate;
            return 0;
        }
    }
    return -1;
}
