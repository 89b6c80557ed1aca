// The staged move picker: the transposition move, winning captures, the
// killers of the ply, equal captures, the killers of two plies nearer the
// root, quiet moves by history, and last the losing captures and
// under-promotions. Each stage is produced only when the node gets there.

#include "board/bitboard_tables.h"
#include "search/hash_table.h"
#include "search/search_tree.h"

namespace {

// Bonus of a quiet move that gives a direct check.
constexpr int32_t CheckBonus = 0x140000;
// Per material point: a quiet move that takes a threatened piece away, or
// walks into an attack.
constexpr int32_t ThreatUnit = 32768;

// Under-promotions score below every exchange result.
constexpr int32_t UnderPromotionScore = -10;

int32_t PointsOnSquare(const Position& pos, int32_t square) {
    const uint32_t slot = pos.board[square];
    if (slot >= EmptySquare) return 0;
    const uint32_t enemy = pos.side ^ 1;
    return MaterialPoints[pos.slotType[enemy][slot] & 7];
}

bool InRange(const PickerState& picker, int32_t first, int32_t end, MoveCode move) {
    for (int32_t i = first; i < end; ++i) {
        if (picker.moves[i] == move) return true;
    }
    return false;
}

// The entry with the largest score, the first of equal ones; -1 when the
// range has nothing left.
int32_t PickBest(PickerState& picker, int32_t first, int32_t end) {
    int32_t best = -1;
    int32_t bestScore = UsedMoveScore;
    for (int32_t i = first; i < end; ++i) {
        if (picker.scores[i] > bestScore) {
            bestScore = picker.scores[i];
            best = i;
        }
    }
    if (best >= 0) picker.scores[best] = UsedMoveScore;
    return best;
}

}  // namespace

Bitboard SearchTree::CheckMask(int32_t checkKind) const {
    const int32_t side = static_cast<int32_t>(pos->side);
    const int32_t enemy = side ^ 1;
    const int32_t king = static_cast<int32_t>(pos->slotSquare[side][KingSlot]);
    switch (checkKind) {
        case PawnOrKingCheck:
            return (side == White ? BlackPawnSources[king] : WhitePawnSources[king]) &
                   pos->pieces[enemy][Pawn];
        case KnightCheck:
            return KnightAttacks[king] & pos->pieces[enemy][Knight];
        case RookCheckLow:
            return RayWest[king] | RaySouth[king];
        case RookCheckHigh:
            return RayEast[king] | RayNorth[king];
        case BishopCheckLow:
            return RaySouthWest[king] | RaySouthEast[king];
        case BishopCheckHigh:
            return RayNorthWest[king] | RayNorthEast[king];
        default:
            return 0;
    }
}

int32_t SearchTree::KeepEvasions(MoveCode* list, int32_t count, int32_t checkKind,
                                 bool captures) const {
    // A coarse filter: king moves, en passant captures and moves onto the
    // check mask; the legality test after making a move does the rest.
    const Bitboard mask = CheckMask(checkKind);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        const MoveCode candidate = list[i];
        const uint32_t low = MoveLowByte(candidate);
        const bool enPassant = captures && (low & (EnPassantBit | PromotionBit)) == EnPassantBit;
        if (low == 0 || enPassant || ((mask >> MoveDestination(candidate)) & 1) != 0) {
            list[kept++] = candidate;
        }
    }
    return kept;
}

int32_t SearchTree::CaptureExchangeScore(MoveCode move) const {
    const int32_t side = static_cast<int32_t>(pos->side);
    const int32_t to = MoveDestination(move);
    const uint32_t low = MoveLowByte(move);
    const uint32_t enemyCount = pos->CountAttackers(to, side ^ 1);
    uint32_t ownCount = pos->CountAttackers(to, side);

    if (low < 16) {
        const uint32_t type = pos->slotType[side][low] & 7;
        // The mover leaves the square it attacks from.
        ownCount -= static_cast<uint32_t>(AttackerWeights[type < 7 ? type : 0]);
        return ExchangeScore(static_cast<int16_t>(PointsOnSquare(*pos, to)), MaterialPoints[type],
                             static_cast<uint16_t>(ownCount), static_cast<uint16_t>(enemyCount));
    }
    if (low & PromotionBit) {
        if (PromotedType(move) != Queen) return UnderPromotionScore;
        return ExchangeScore(static_cast<int16_t>(8 + PointsOnSquare(*pos, to)), 9,
                             static_cast<uint16_t>(ownCount), static_cast<uint16_t>(enemyCount));
    }
    return ExchangeScore(1, 1, static_cast<uint16_t>(ownCount), static_cast<uint16_t>(enemyCount));
}

int32_t SearchTree::QuietScore(MoveCode move) const {
    const int32_t side = static_cast<int32_t>(pos->side);
    const int32_t slot = MoveSlot(move);
    const uint32_t type = pos->slotType[side][slot] & 7;
    const int32_t row = type < 7 ? static_cast<int32_t>(type) : 0;
    const int32_t to = MoveDestination(move) & 0x3f;
    const int32_t from = static_cast<int32_t>(pos->slotSquare[side][slot]);

    int32_t result = history[side][row][to];
    if (pos->GivesCheck(move)) result += CheckBonus;
    const uint32_t unit = static_cast<uint32_t>(AttackerWeights[row]);
    const int32_t threat = MaterialPoints[row] * ThreatUnit;
    if (pos->CountAttackers(from, side ^ 1) > unit) result += threat;
    if (pos->CountAttackers(to, side ^ 1) > unit) result -= threat;
    return result;
}

bool SearchTree::AcceptKiller(const PickerState& picker, MoveCode killer, int32_t compared) const {
    for (int32_t i = 0; i < compared; ++i) {
        if (killer == picker.moves[i]) return false;
    }
    if (!pos->IsMoveValid(killer)) return false;
    // A killer that captures comes with its capture stage.
    return !InRange(picker, picker.winFirst, picker.winEnd, killer) &&
           !InRange(picker, picker.equalFirst, picker.equalEnd, killer) &&
           !InRange(picker, picker.loseFirst, picker.loseEnd, killer);
}

int32_t SearchTree::NextMove(MoveCode& move, int32_t ply) {
    PickerState& picker = pickers[ply];
    const int32_t side = static_cast<int32_t>(pos->side);

    switch (picker.stage) {
        case 0: {
            picker.stage = 1;
            for (int32_t i = 0; i < 5; ++i) picker.moves[i] = NoMove;
            if (picker.ttEntry != nullptr) {
                const MoveCode hashMove = picker.ttEntry->Move();
                if (pos->IsMoveValid(hashMove)) {
                    picker.moves[0] = hashMove;
                    move = hashMove;
                    return 1;
                }
            }
        }
            [[fallthrough]];
        case 1: {
            int32_t count = pos->GenerateCaptures(genList);
            if (picker.checkKind != 0) count = KeepEvasions(genList, count, picker.checkKind, true);
            // Score first, then lay the three ranges out by their actual
            // sizes, so the arrays hold every capture and every quiet move.
            int16_t exchange[MaxMoves];
            int32_t wins = 0;
            int32_t equals = 0;
            for (int32_t i = 0; i < count; ++i) {
                if (genList[i] == picker.moves[0]) continue;
                exchange[i] = static_cast<int16_t>(CaptureExchangeScore(genList[i]));
                if (exchange[i] > 0) {
                    ++wins;
                } else if (exchange[i] == 0) {
                    ++equals;
                }
            }
            picker.winFirst = picker.winEnd = 5;
            picker.equalFirst = picker.equalEnd = 5 + wins;
            picker.loseFirst = picker.loseEnd = 5 + wins + equals;
            for (int32_t i = 0; i < count; ++i) {
                if (genList[i] == picker.moves[0]) continue;
                const int32_t s = exchange[i];
                int32_t& end = s > 0 ? picker.winEnd : (s == 0 ? picker.equalEnd : picker.loseEnd);
                picker.moves[end] = genList[i];
                picker.scores[end] = s;
                ++end;
            }
            picker.stage = 2;
        }
            [[fallthrough]];
        case 2: {
            const int32_t best = PickBest(picker, picker.winFirst, picker.winEnd);
            if (best >= 0) {
                move = picker.moves[best];
                return 2;
            }
        }
            [[fallthrough]];
        case 3: {
            picker.stage = 4;
            const MoveCode killer = killer1[side][ply];
            picker.moves[1] = killer;
            if (AcceptKiller(picker, killer, 1)) {
                move = killer;
                return 3;
            }
        }
            [[fallthrough]];
        case 4: {
            picker.stage = 5;
            const MoveCode killer = killer2[side][ply];
            picker.moves[2] = killer;
            if (AcceptKiller(picker, killer, 1)) {
                move = killer;
                return 4;
            }
        }
            [[fallthrough]];
        case 5: {
            for (int32_t i = picker.equalFirst; i < picker.equalEnd; ++i) {
                if (picker.scores[i] != UsedMoveScore) {
                    picker.scores[i] = UsedMoveScore;
                    move = picker.moves[i];
                    return 5;
                }
            }
        }
            [[fallthrough]];
        case 6: {
            picker.stage = 7;
            const MoveCode killer = ply >= 2 ? killer1[side][ply - 2] : NoMove;
            picker.moves[3] = killer;
            if (AcceptKiller(picker, killer, 3)) {
                move = killer;
                return 6;
            }
        }
            [[fallthrough]];
        case 7: {
            picker.stage = 8;
            const MoveCode killer = ply >= 2 ? killer2[side][ply - 2] : NoMove;
            picker.moves[4] = killer;
            if (AcceptKiller(picker, killer, 3)) {
                move = killer;
                return 7;
            }
        }
            [[fallthrough]];
        case 8: {
            int32_t count = pos->GenerateQuietMoves(genList);
            if (picker.checkKind != 0) count = KeepEvasions(genList, count, picker.checkKind, false);
            picker.quietFirst = picker.quietEnd = picker.loseEnd;
            for (int32_t i = 0; i < count; ++i) {
                const MoveCode quiet = genList[i];
                if (quiet == picker.moves[0] || quiet == picker.moves[1] ||
                    quiet == picker.moves[2] || quiet == picker.moves[3] ||
                    quiet == picker.moves[4]) {
                    continue;
                }
                picker.moves[picker.quietEnd] = quiet;
                picker.scores[picker.quietEnd] = QuietScore(quiet);
                ++picker.quietEnd;
            }
            picker.stage = 9;
        }
            [[fallthrough]];
        case 9: {
            const int32_t best = PickBest(picker, picker.quietFirst, picker.quietEnd);
            if (best >= 0) {
                move = picker.moves[best];
                return 9;
            }
            picker.stage = 10;
        }
            [[fallthrough]];
        case 10: {
            const int32_t best = PickBest(picker, picker.loseFirst, picker.loseEnd);
            if (best >= 0) {
                move = picker.moves[best];
                return 10;
            }
            picker.stage = 11;
            return 0;
        }
        default:
            return 0;
    }
}
