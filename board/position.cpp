// Position set-up from FEN text and the board print-out.

#include "board/position.h"

#include <cstring>

#include "board/keys.h"

// Both constructors go through SetFen, which reads the text left to right with one cursor:
// placement, side, castling rights, en-passant square. The placement fills the plain and mirrored
// bitboards, the material counters and the piece slots together. The hash keys and the board of
// slot numbers come last, because they are derived from the finished slots, side and rights. The
// text is not judged here; ValidateSetup decides whether the result can be played.
const char StartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq";

char PieceLetter(int32_t pieceType) {
    static constexpr char Letters[] = "XKPBNRQ";
    return (pieceType >= King && pieceType <= Queen) ? Letters[pieceType] : 'X';
}

namespace {

// Piece type of a FEN letter (either case), 0 for anything else.
int32_t TypeOfLetter(char letter) {
    // Setting bit 0x20 folds ASCII upper case onto lower case, so 'N' (0x4e) and 'n' (0x6e) both
    // match.
    switch (letter | 0x20) {
    case 'k': return King;
    case 'p': return Pawn;
    case 'b': return Bishop;
    case 'n': return Knight;
    case 'r': return Rook;
    case 'q': return Queen;
    default: return 0;
    }
}

// Slot for a new piece; -1 when the side has run out of slots. The corner
// rooks are sorted into the castling slots after the whole text is read.
int32_t TakeSlot(const uint32_t* types, int32_t pieceType, int32_t& pawnSlotsUsed) {
    auto firstFree = [types](int32_t a, int32_t b) -> int32_t {
        if (types[a] == UnusedSlot) return a;
        if (b >= 0 && types[b] == UnusedSlot) return b;
        return -1;
    };
    int32_t slot = -1;
    switch (pieceType) {
    // The king's slot is returned even when taken: a second king overwrites the slot while both
    // stay in the king bitboard, which ValidateSetup counts.
    case King: return KingSlot;
    case Queen: slot = firstFree(QueenSlot, -1); break;
    case Rook: slot = firstFree(LongRookSlot, ShortRookSlot); break;
    case Bishop: slot = firstFree(1, 2); break;
    case Knight: slot = firstFree(3, 4); break;
    default: break;
    }
    if (slot >= 0) return slot;
    // Pawns, and pieces whose own slots are full, share slots 8 to 15 in reading order. A second
    // queen read before the pawns takes slot 8, and of eight pawns after it the last gets -1.
    if (pawnSlotsUsed >= SlotCount - FirstPawnSlot) return -1;
    return FirstPawnSlot + pawnSlotsUsed++;
}

}  // namespace

Position::Position() {
    // SetFen writes squares only for the slots it fills, so this gives the unused ones a defined
    // value.
    std::memset(slotSquare, 0, sizeof slotSquare);
    SetFen(StartFen);
}

Position::Position(const char* fen) {
    std::memset(slotSquare, 0, sizeof slotSquare);
    SetFen(fen);
}

Position::~Position() = default;

int32_t Position::SetFen(const char* fen) {
    std::memset(pieces, 0, sizeof pieces);
    std::memset(reversed, 0, sizeof reversed);
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t slot = 0; slot < SlotCount; ++slot) slotType[s][slot] = UnusedSlot;
    }
    wmaterial = bmaterial = wpmaterial = bpmaterial = 0;
    castle = 0;
    ep = 0;
    side = White;

    const char* p = fen;
    while (*p == ' ') ++p;

    // Placement, rank 8 down to rank 1. Pieces beyond the h-file or below the
    // first rank have no square and are dropped.
    int32_t pawnSlotsUsed[2] = {0, 0};
    int32_t rank = 7;
    int32_t file = 0;
    for (; *p != '\0' && *p != ' '; ++p) {
        const char c = *p;
        if (c >= '1' && c <= '8') {
            file += c - '0';
            // After "45" the file is 8, not 9, and further pieces on that rank are dropped.
            if (file > 8) file = 8;
        } else if (c == '/') {
            if (rank >= 0) --rank;
            file = 0;
        } else if (const int32_t type = TypeOfLetter(c); type != 0) {
            if (rank < 0 || file > 7) continue;
            const int32_t s = (c >= 'a') ? Black : White;
            const int32_t square = rank * 8 + file;
            ++file;
            pieces[s][type] |= SquareMask[square];
            pieces[s][AllPieces] |= SquareMask[square];
            reversed[s][type] |= ReversedSquareMask[square];
            reversed[s][AllPieces] |= ReversedSquareMask[square];
            int32_t& material = (s == White) ? wmaterial : bmaterial;
            if (type == Pawn) {
                ++(s == White ? wpmaterial : bpmaterial);
            } else {
                // The king's table value of 10 is kept out; the start position gives 9 + 2*5 + 4*3
                // = 31 a side, with pawns counted apart.
                material += MaterialPoints[type] * (type != King);
            }
            const int32_t slot = TakeSlot(slotType[s], type, pawnSlotsUsed[s]);
            // A piece without a slot stays in the bitboards and material but is missing from the
            // keys and the board; ValidateSetup then refuses the position because the slots do not
            // cover the side.
            if (slot >= 0) {
                slotType[s][slot] = static_cast<uint32_t>(type);
                slotSquare[s][slot] = static_cast<uint32_t>(square);
            }
        }
        // Any other character is not part of a placement and is skipped.
    }

    // Side to move: the first side letter after the placement.
    while (*p != '\0' && *p != 'w' && *p != 'W' && *p != 'b' && *p != 'B') ++p;
    // Without a side letter White stays to move, and p rests on the terminator, so the castling
    // and en-passant steps below find nothing.
    if (*p != '\0') {
        side = (*p == 'b' || *p == 'B') ? Black : White;
        ++p;
    }

    while (*p == ' ') ++p;
    for (;; ++p) {
        if (*p == 'K') castle |= WhiteShortRight;
        else if (*p == 'Q') castle |= WhiteLongRight;
        else if (*p == 'k') castle |= BlackShortRight;
        else if (*p == 'q') castle |= BlackLongRight;
        else break;
    }

    // Move the corner rooks into the slots that castling moves.
    struct CastleRook { uint32_t right; int32_t side; int32_t slot; uint32_t corner; };
    static constexpr CastleRook Rooks[4] = {
        {WhiteLongRight, White, LongRookSlot, A1},
        {WhiteShortRight, White, ShortRookSlot, H1},
        {BlackLongRight, Black, LongRookSlot, A8},
        {BlackShortRight, Black, ShortRookSlot, H8},
    };
    // Rooks took slots in reading order, so a lone rook on h8 sits in slot 5; with the black short
    // right set it moves to slot 6 and slot 5 becomes unused. This must precede the filling of
    // board, which stores slot numbers.
    for (const CastleRook& r : Rooks) {
        if (!(castle & r.right)) continue;
        uint32_t* types = slotType[r.side];
        uint32_t* squares = slotSquare[r.side];
        if (types[r.slot] == static_cast<uint32_t>(Rook) && squares[r.slot] == r.corner) continue;
        int32_t found = -1;
        for (int32_t slot = 0; slot < SlotCount && found < 0; ++slot) {
            if (types[slot] == static_cast<uint32_t>(Rook) && squares[slot] == r.corner) found = slot;
        }
        if (found < 0) continue;
        if (types[r.slot] == UnusedSlot) {
            types[r.slot] = Rook;
            squares[r.slot] = r.corner;
            types[found] = UnusedSlot;
        } else {
            // TakeSlot gives slots 5 and 6 to rooks only, so both entries have the same type and
            // exchanging the squares is enough.
            squares[found] = squares[r.slot];
            squares[r.slot] = r.corner;
        }
    }

    // En passant: the FEN names the square passed over; the position keeps
    // the square of the pawn that moved.
    while (*p == ' ' || *p == '-') ++p;
    if (p[0] >= 'a' && p[0] <= 'h' && p[1] >= '1' && p[1] <= '8') {
        const int32_t target = (p[1] - '1') * 8 + (p[0] - 'a');
        // With Black to move, "e3" is 20 and the pawn stands on 28 (e4); with White to move, "e6"
        // is 44 and the pawn stands on 36 (e5).
        const int32_t pawnSquare = (side == Black) ? target + 8 : target - 8;
        ep = (pawnSquare >= 0 && pawnSquare < 64) ? static_cast<uint32_t>(pawnSquare) : 0;
    }

    code = 0;
    pawnCode = 0;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        for (int32_t s = 0; s < 2; ++s) {
            const uint32_t type = slotType[s][slot];
            if (type >= UnusedSlot) continue;
            const uint32_t square = slotSquare[s][slot];
            // Types start at 1, so White uses columns 1 to 6 and Black 9 to 14, which leaves
            // column 0 free for the en-passant term below.
            code ^= ZobristTable[square][s * 8 + static_cast<int32_t>(type)];
        }
    }
    for (int32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        for (int32_t s = 0; s < 2; ++s) {
            if (slotType[s][slot] == static_cast<uint32_t>(Pawn)) pawnCode ^= PawnKeyTable[slotSquare[s][slot]];
        }
    }
    if (ep != 0) code ^= ZobristTable[ep][0];
    code ^= CastleRightsKey[castle];
    // The side to move enters as an inversion of the whole key, so it has to follow the other
    // terms as a last step or be undone before comparing them.
    if (side == White) code = ~code;

    for (uint32_t& cell : board) cell = EmptySquare;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        for (int32_t s = 0; s < 2; ++s) {
            if (slotType[s][slot] < UnusedSlot) board[slotSquare[s][slot]] = static_cast<uint32_t>(slot);
        }
    }
    return 0;
}

int32_t Position::Print(FILE* stream) const {
    // Empty cells print as the character code 0, which is what the
    // interfaces that read this print-out have always seen.
    char grid[64] = {};
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        for (int32_t s = 0; s < 2; ++s) {
            const uint32_t type = slotType[s][slot];
            if (type >= UnusedSlot) continue;
            const uint32_t square = slotSquare[s][slot];
            if (!(pieces[s][AllPieces] & SquareMask[square])) continue;
            char letter = PieceLetter(static_cast<int32_t>(type));
            if (s == Black) letter = static_cast<char>(letter + 32);
            grid[square] = letter;
            std::fprintf(stream, "%c%c%c ", letter, 'a' + static_cast<int32_t>(FileOf(square)),
                         '1' + static_cast<int32_t>(RankOf(square)));
        }
    }
    std::fputs("\n- - - - - - - -\n", stream);
    for (int32_t rank = 7; rank >= 0; --rank) {
        for (int32_t file = 0; file < 8; ++file) std::fprintf(stream, "%c ", grid[rank * 8 + file]);
        std::fputs("\n", stream);
    }
    std::fputs("- - - - - - - -\n", stream);
    std::fprintf(stream, ">> code= %u %u\n", static_cast<unsigned>(code >> 32),
                 static_cast<unsigned>(code & 0xffffffffu));
    // Rights print as their bit values, so a full set reads 1 2 4 8; e.p. is the pawn's square
    // number, 28 for e4.
    std::fprintf(stream, ">> e.p.=%d castle=%d %d %d %d\n", static_cast<int>(ep),
                 static_cast<int>(castle & 1), static_cast<int>(castle & 2),
                 static_cast<int>(castle & 4), static_cast<int>(castle & 8));
    std::fputs(side == Black ? ">> moves black\n" : ">> moves white\n", stream);
    std::fprintf(stream, ">> wmaterial=%d wpmaterial=%d\n", wmaterial, wpmaterial);
    std::fprintf(stream, ">> bmaterial=%d bpmaterial=%d\n", bmaterial, bpmaterial);
    std::fflush(stream);
    return 0;
}
