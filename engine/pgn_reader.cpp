// The PGN game reader shared by book building and annotation. It reads a plain
// subset of PGN: tags and brace comments are skipped, and the move text is
// move numbers each followed by White's and Black's move, ending in a result.
// The text comes from outside, so every token is bounded and every move is
// replayed on a private board before it is stored.

#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"
#include "engine/in_out.h"

namespace {

// Characters kept of a token; a longer token is no move and no result.
constexpr int32_t TokenLength = 31;

constexpr int32_t WhiteWins = 1;
constexpr int32_t BlackWins = 2;
constexpr int32_t Draw = 3;
constexpr int32_t StreamEnded = PgnStreamEnded;
constexpr int32_t Unreadable = -5;
constexpr int32_t BlackLeftInCheck = -6;

// Carriage returns and tabs separate tokens too, so that files written on
// Windows or by hand read like any other.
bool IsSeparator(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

class PgnGameReader {
public:
    PgnGameReader(FILE* stream, MoveCode* moves) : in(stream), list(moves), board(StartFen) {}

    int32_t Read() {
        // Up to and including the first tag's "[", then one more character.
        int c;
        do {
            c = std::fgetc(in);
            if (c == EOF) return StreamEnded;
        } while (c != '[');
        c = std::fgetc(in);
        if (c == EOF) return StreamEnded;
        return c == ']' ? MoveText() : Tag();
    }

private:
    int32_t Tag() {
        int c;
        do {
            c = std::fgetc(in);
            if (c == EOF) return StreamEnded;
        } while (c != ']');
        return MoveText();
    }

    int32_t MoveText() {
        for (;;) {
            int c = std::fgetc(in);
            switch (c) {
            case EOF:
                return StreamEnded;
            case '[':
                if (!SkipPast(']')) return StreamEnded;
                break;
            case '{':
                if (!SkipPast('}')) return StreamEnded;
                break;
            case ';':
                // A comment to the end of the line.
                if (!SkipPast('\n')) return StreamEnded;
                break;
            case '(': {
                // A side line is skipped as a whole: its moves belong to
                // another game than the one being read.
                const int32_t skipped = SkipVariation();
                if (skipped != 0) return skipped;
                break;
            }
            case '*':
                return Unreadable;
            case '.': {
                const int32_t result = MovePair();
                if (result != 0) return result;
                break;
            }
            case '0':
            case '1': {
                // A possible result; a move number such as 10 or 101 passes
                // through to its ".".
                c = std::fgetc(in);
                if (c == EOF) return Unreadable;
                if (c == '-') {
                    c = std::fgetc(in);
                    if (c == EOF) return Unreadable;
                    if (c == '0') return EndList(WhiteWins);
                    if (c == '1') return EndList(BlackWins);
                }
                if (c == '/') {
                    // "1/2-1/2": the rest of the draw is not looked at.
                    for (int32_t i = 0; i < 5; ++i) {
                        if (std::fgetc(in) == EOF) return Unreadable;
                    }
                    return EndList(Draw);
                }
                if (c == '.') {
                    const int32_t result = MovePair();
                    if (result != 0) return result;
                }
                break;
            }
            default:
                // Move number digits, white space and annotation glyphs.
                break;
            }
        }
    }

    // White's and Black's move of one numbered pair; 0 when both were read
    // and the move text goes on.
    int32_t MovePair() {
        for (int32_t side = White; side <= Black; ++side) {
            char token[TokenLength + 1];
            if (!ReadToken(token)) return Unreadable;
            if (std::strcmp(token, "1-0") == 0) return EndList(WhiteWins);
            if (std::strcmp(token, "0-1") == 0) return EndList(BlackWins);
            if (std::strcmp(token, "1/2-1/2") == 0) return EndList(Draw);
            if (std::strcmp(token, "*") == 0) return Unreadable;

            // Room for this move and for the end mark after the last one.
            if (ply >= PgnGameSize - 1) return Unreadable;
            MoveCode move = NoMove;
            if (board.ParseSan(token, move) != 0) return Unreadable;
            UndoRecord record;
            record.move = move;
            board.MakeMove(record);
            if (side == Black && board.InCheck(Black) != NotAttacked) return BlackLeftInCheck;
            list[ply++] = move;
        }
        return 0;
    }

    int32_t EndList(int32_t result) {
        list[ply] = NoMove;
        return result;
    }

    // Skips up to and including the character; false at the end of the stream.
    bool SkipPast(int wanted) {
        for (;;) {
            const int c = std::fgetc(in);
            if (c == EOF) return false;
            if (c == wanted) return true;
        }
    }

    // Skips a side line, nested ones and comments included, up to its
    // closing parenthesis; 0 then. A "[" outside a comment is taken as the
    // next game's tags: the game cannot be read, and the "[" is left for the
    // next call so that no game is lost to an unclosed side line.
    int32_t SkipVariation() {
        int32_t depth = 1;
        while (depth > 0) {
            const int c = std::fgetc(in);
            if (c == EOF) return StreamEnded;
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            } else if (c == '{') {
                if (!SkipPast('}')) return StreamEnded;
            } else if (c == '[') {
                std::ungetc(c, in);
                return Unreadable;
            }
        }
        return 0;
    }

    // The next token, at most TokenLength characters; false when the stream
    // ends before one begins or the token is longer (it is read to its end
    // either way, so that reading stops at a separator).
    bool ReadToken(char* token) {
        int c;
        do {
            c = std::fgetc(in);
        } while (c != EOF && IsSeparator(c));
        if (c == EOF) return false;
        int32_t length = 0;
        bool tooLong = false;
        while (c != EOF && !IsSeparator(c)) {
            if (length < TokenLength) {
                token[length++] = static_cast<char>(c);
            } else {
                tooLong = true;
            }
            c = std::fgetc(in);
        }
        token[length] = '\0';
        return !tooLong;
    }

    FILE* in;
    MoveCode* list;
    Position board;
    int32_t ply = 0;
};

}  // namespace

int32_t InOut::ReadPgnGame(FILE* stream, MoveCode* moves) const {
    PgnGameReader reader(stream, moves);
    const int32_t result = reader.Read();
    // A failed read looks like the end of the stream to the reader; it is
    // not one, and what was read of the game is not to be trusted.
    return std::ferror(stream) ? PgnReadFailed : result;
}

bool InOut::CanReadPgn(FILE* stream) {
    const int c = std::fgetc(stream);
    if (c == EOF) return !std::ferror(stream);
    std::ungetc(c, stream);
    return true;
}
