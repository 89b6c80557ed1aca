#pragma once
// The board state: bitboards (plain and bit-reversed), sixteen piece slots per
// side, a board of slot numbers, material, castling and en-passant state, and
// two incrementally kept hash keys.

#include <cstdint>
#include <cstdio>

#include "board/types.h"
#include "board/undo_record.h"

// The standard start position; its slot numbers are the ones book files store.
extern const char StartFen[];

// Upper-case letter of a piece type ('X' for anything else).
char PieceLetter(int32_t pieceType);

class Position {
public:
    Position();
    explicit Position(const char* fen);
    virtual ~Position();

    // --- Set-up and print-out -------------------------------------------
    int32_t SetFen(const char* fen);
    int32_t Print(FILE* stream) const;
    // Whether a set-up position is safe to play and search (one king each,
    // no pawn on a back rank, every man in a slot, the side not to move not
    // in check). Drops castling rights and an en-passant square that the
    // pieces do not support, fixing the keys to match.
    bool ValidateSetup();

    // --- Make and unmake ------------------------------------------------
    int32_t MakeMove(UndoRecord& record);
    void UnmakeMove(const UndoRecord& record);
    void UnmakeSpecialWhite(const UndoRecord& record, int32_t destination, uint32_t lowByte);
    void UnmakeSpecialBlack(const UndoRecord& record, int32_t destination, uint32_t lowByte);
    void MakeNullMove(UndoRecord& record);

    // --- Move text --------------------------------------------------------
    int32_t ParseCoordMove(const char* text, MoveCode& move) const;
    void MoveToText(MoveCode move, char* text) const;
    int32_t ParseSan(const char* text, MoveCode& move);

    // --- Attack queries ---------------------------------------------------
    int32_t InCheck(int32_t side) const;
    int32_t AttackedByBlack(int32_t square) const;
    int32_t AttackedByWhite(int32_t square) const;
    uint32_t CountAttackers(int32_t square, int32_t side) const;
    int32_t GivesCheck(MoveCode move) const;

    // --- Move generation --------------------------------------------------
    int32_t GenerateMoves(MoveCode* list, int32_t checkKind) const;
    int32_t GenerateCaptures(MoveCode* list) const;
    int32_t GenerateQuietMoves(MoveCode* list) const;
    int32_t GenerateEvasionCaptures(MoveCode* list, int32_t checkKind) const;
    int32_t GenerateEvasionQuietMoves(MoveCode* list, int32_t checkKind) const;
    int32_t IsMoveValid(MoveCode move) const;

    // --- Principal variation print-out (defined with the search) ----------
    void PrintPv(FILE* stream, const UndoRecord* line);

    // --- State, in this order ---------------------------------------------
    Bitboard pieces[2][7];      // by side and piece type; index 0 = all the side's pieces
    Bitboard reversed[2][7];    // the same sets bit-reversed: square s is bit 63 - s
    uint32_t slotSquare[2][16]; // square of each slot's piece (kept after capture)
    uint32_t slotType[2][16];   // piece type; 32 = unused; type + 32 while captured
    int32_t wmaterial;          // White piece material (B/N 3, R 5, Q 9)
    int32_t bmaterial;
    int32_t wpmaterial;         // number of White pawns
    int32_t bpmaterial;
    uint32_t castle;            // 1 White short, 2 White long, 4 Black short, 8 Black long
    uint32_t ep;                // square of a pawn just advanced two squares, 0 = none
    uint32_t board[64];         // slot number on each square, 32 = empty
    uint64_t code;              // hash key
    uint32_t pawnCode;          // pawn key (colour-blind)
    uint32_t side;              // side to move
};
