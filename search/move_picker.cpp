// The staged move picker: the transposition move, winning captures, the
// killers of the ply, equal captures, the killers of two plies nearer the
// root, quiet moves by history, and last the losing captures and
// under-promotions. Each stage is produced only when the node gets there.

#include "search/exchange.h"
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

// How many fixed entries, from the first, a killer must differ from. The two
// killers of one pair never equal each other, so a killer is compared only
// with the entries before its pair.
enum KillerRivals : int32_t {
    RivalHashMove = Killer1Entry,                // a killer of this ply
    RivalHashMoveAndKillers = OlderKiller1Entry,  // a killer of ply - 2
};

int32_t CaptureScore(const Position& pos, MoveCode move) {
    if (IsUnderPromotion(move)) return UnderPromotionScore;
    return CaptureExchange(pos, move, FirstGain(pos, move));
}

bool InRange(const PickerState& picker, int32_t first, int32_t end, MoveCode move) {
    for (int32_t i = first; i < end; ++i) {
        if (picker.moves[i] == move) return true;
    }
    return false;
}

// Hands out the entry with the largest score, the first of equal ones;
// false when the range has nothing left.
bool TakeBest(PickerState& picker, int32_t first, int32_t end, MoveCode& move) {
    int32_t best = -1;
    int32_t bestScore = UsedMoveScore;
    for (int32_t i = first; i < end; ++i) {
        if (picker.scores[i] > bestScore) {
            bestScore = picker.scores[i];
            best = i;
        }
    }
    if (best < 0) return false;
    picker.scores[best] = UsedMoveScore;
    move = picker.moves[best];
    return true;
}

// Hands out the first entry not handed out yet: for a range whose scores
// are all alike.
bool TakeFirst(PickerState& picker, int32_t first, int32_t end, MoveCode& move) {
    for (int32_t i = first; i < end; ++i) {
        if (picker.scores[i] != UsedMoveScore) {
            picker.scores[i] = UsedMoveScore;
            move = picker.moves[i];
            return true;
        }
    }
    return false;
}

// Empties the fixed entries; the transposition move is handed out when it
// is a move of this position.
bool TakeHashMove(PickerState& picker, const Position& pos, MoveCode& move) {
    for (int32_t i = HashMoveEntry; i < FirstGeneratedEntry; ++i) picker.moves[i] = NoMove;
    if (picker.ttEntry == nullptr) return false;
    const MoveCode hashMove = picker.ttEntry->Move();
    if (!pos.IsMoveValid(hashMove)) return false;
    picker.moves[HashMoveEntry] = hashMove;
    move = hashMove;
    return true;
}

bool AcceptKiller(const PickerState& picker, const Position& pos, MoveCode killer, KillerRivals rivals) {
    for (int32_t i = 0; i < rivals; ++i) {
        if (killer == picker.moves[i]) return false;
    }
    if (!pos.IsMoveValid(killer)) return false;
    // A killer that captures comes with its capture stage.
    return !InRange(picker, picker.winFirst, picker.winEnd, killer) &&
           !InRange(picker, picker.equalFirst, picker.equalEnd, killer) &&
           !InRange(picker, picker.loseFirst, picker.loseEnd, killer);
}

// The killer goes into its entry whether or not it is accepted, so that the
// quiet moves leave it out later.
bool TakeKiller(PickerState& picker, const Position& pos, PickerEntry entry, MoveCode killer,
                KillerRivals rivals, MoveCode& move) {
    picker.moves[entry] = killer;
    if (!AcceptKiller(picker, pos, killer, rivals)) return false;
    move = killer;
    return true;
}

// The killer of the same side two plies nearer the root; none at plies 0
// and 1.
MoveCode OlderKiller(const MoveCode (&killers)[2][MaxPly], int32_t side, int32_t ply) {
    return ply >= 2 ? killers[side][ply - 2] : NoMove;
}

}  // namespace

void SearchTree::SortCaptures(PickerState& picker) {
    const int32_t count = picker.checkKind != 0 ? pos->GenerateEvasionCaptures(genList, picker.checkKind)
                                                : pos->GenerateCaptures(genList);
    // Score first, then lay the three ranges out by their actual sizes, so
    // the arrays hold every capture and every quiet move.
    int16_t exchange[MaxMoves];
    int32_t wins = 0;
    int32_t equals = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (genList[i] == picker.moves[HashMoveEntry]) continue;
        exchange[i] = static_cast<int16_t>(CaptureScore(*pos, genList[i]));
        if (exchange[i] > 0) {
            ++wins;
        } else if (exchange[i] == 0) {
            ++equals;
        }
    }
    picker.winFirst = picker.winEnd = FirstGeneratedEntry;
    picker.equalFirst = picker.equalEnd = FirstGeneratedEntry + wins;
    picker.loseFirst = picker.loseEnd = FirstGeneratedEntry + wins + equals;
    for (int32_t i = 0; i < count; ++i) {
        if (genList[i] == picker.moves[HashMoveEntry]) continue;
        const int32_t s = exchange[i];
        int32_t& end = s > 0 ? picker.winEnd : (s == 0 ? picker.equalEnd : picker.loseEnd);
        picker.moves[end] = genList[i];
        picker.scores[end] = s;
        ++end;
    }
}

void SearchTree::ScoreQuietMoves(PickerState& picker) {
    const int32_t count = picker.checkKind != 0 ? pos->GenerateEvasionQuietMoves(genList, picker.checkKind)
                                                : pos->GenerateQuietMoves(genList);
    picker.quietFirst = picker.quietEnd = picker.loseEnd;
    for (int32_t i = 0; i < count; ++i) {
        const MoveCode quiet = genList[i];
        if (quiet == picker.moves[HashMoveEntry] || quiet == picker.moves[Killer1Entry] ||
            quiet == picker.moves[Killer2Entry] || quiet == picker.moves[OlderKiller1Entry] ||
            quiet == picker.moves[OlderKiller2Entry]) {
            continue;
        }
        picker.moves[picker.quietEnd] = quiet;
        picker.scores[picker.quietEnd] = QuietScore(quiet);
        ++picker.quietEnd;
    }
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

int32_t SearchTree::NextMove(MoveCode& move, int32_t ply) {
    PickerState& picker = pickers[ply];
    const int32_t side = static_cast<int32_t>(pos->side);

    // The steps in their fixed order; a step with nothing to hand out goes
    // on to the next one in the same call.
    switch (picker.stage) {
        case StepHashMove:
            picker.stage = StepGenerateCaptures;
            if (TakeHashMove(picker, *pos, move)) return StageHashMove;
            [[fallthrough]];
        case StepGenerateCaptures:
            SortCaptures(picker);
            picker.stage = StepWinningCaptures;
            [[fallthrough]];
        case StepWinningCaptures:
            if (TakeBest(picker, picker.winFirst, picker.winEnd, move)) return StageWinningCapture;
            [[fallthrough]];
        case StepKiller1:
            picker.stage = StepKiller2;
            if (TakeKiller(picker, *pos, Killer1Entry, killer1[side][ply], RivalHashMove, move)) {
                return StageKiller1;
            }
            [[fallthrough]];
        case StepKiller2:
            picker.stage = StepEqualCaptures;
            if (TakeKiller(picker, *pos, Killer2Entry, killer2[side][ply], RivalHashMove, move)) {
                return StageKiller2;
            }
            [[fallthrough]];
        case StepEqualCaptures:
            if (TakeFirst(picker, picker.equalFirst, picker.equalEnd, move)) return StageEqualCapture;
            [[fallthrough]];
        case StepOlderKiller1:
            picker.stage = StepOlderKiller2;
            if (TakeKiller(picker, *pos, OlderKiller1Entry, OlderKiller(killer1, side, ply),
                           RivalHashMoveAndKillers, move)) {
                return StageOlderKiller1;
            }
            [[fallthrough]];
        case StepOlderKiller2:
            picker.stage = StepGenerateQuietMoves;
            if (TakeKiller(picker, *pos, OlderKiller2Entry, OlderKiller(killer2, side, ply),
                           RivalHashMoveAndKillers, move)) {
                return StageOlderKiller2;
            }
            [[fallthrough]];
        case StepGenerateQuietMoves:
            ScoreQuietMoves(picker);
            picker.stage = StepQuietMoves;
            [[fallthrough]];
        case StepQuietMoves:
            if (TakeBest(picker, picker.quietFirst, picker.quietEnd, move)) return StageQuietMove;
            picker.stage = StepLosingCaptures;
            [[fallthrough]];
        case StepLosingCaptures:
            if (TakeBest(picker, picker.loseFirst, picker.loseEnd, move)) return StageLosingCapture;
            picker.stage = StepDone;
            return NoMoreMoves;
        default:
            return NoMoreMoves;
    }
}
