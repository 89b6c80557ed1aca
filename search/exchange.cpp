// Static exchange evaluation on packed attacker counts: both sides capture on
// one square with their least valuable attacker first, and each side may stop
// when going on would lose more.

#include "search/search_tree.h"

namespace {

constexpr uint32_t PawnUnits = 0xc000;
constexpr uint32_t MinorUnits = 0x3e00;
constexpr uint32_t RookUnits = 0x1e0;
constexpr uint32_t QueenUnits = 0x1e;

// The counts hold at most 27 attackers per side, so 64 gains always suffice.
constexpr int32_t MaxGains = 64;

}  // namespace

int16_t SearchTree::ExchangeScore(int16_t firstGain, int32_t pieceOnSquare, uint16_t ownAttackers,
                                  uint16_t enemyAttackers) {
    int16_t gains[MaxGains];
    gains[0] = firstGain;
    int32_t count = 1;
    int32_t value = pieceOnSquare;  // points of the piece now standing on the square
    uint32_t attackers[2] = {enemyAttackers, ownAttackers};
    int32_t turn = 0;  // the enemy recaptures first

    while (attackers[turn] != 0 && count < MaxGains) {
        uint32_t& units = attackers[turn];
        int32_t captured = value;
        if (units & PawnUnits) {
            units -= 0x4000;
            value = 1;
        } else if (units & MinorUnits) {
            units -= 0x200;
            value = 3;
        } else if (units & RookUnits) {
            units -= 0x20;
            value = 5;
        } else if (units & QueenUnits) {
            units -= 2;
            value = 9;
        } else {
            // Only the king is left: it may take only an undefended piece.
            if (attackers[turn ^ 1] == 0) {
                gains[count] = static_cast<int16_t>(captured - gains[count - 1]);
                ++count;
            }
            break;
        }
        gains[count] = static_cast<int16_t>(captured - gains[count - 1]);
        ++count;
        turn ^= 1;
    }

    for (int32_t i = count - 1; i > 0; --i) {
        if (-gains[i] < gains[i - 1]) gains[i - 1] = static_cast<int16_t>(-gains[i]);
    }
    return gains[0];
}
