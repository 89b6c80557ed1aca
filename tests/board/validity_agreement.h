#pragma once
// Position::IsMoveValid against the generators over every one of the 65536
// move codes.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/position.h"
#include "move_list_text.h"

// Empty when IsMoveValid accepts exactly the codes the unrestricted
// generation lists; otherwise the first code on which they differ.
inline std::string ValidityDisagreement(const Position& pos) {
    MoveCode list[2 * MaxMoves];
    const int32_t captures = pos.GenerateCaptures(list);
    const int32_t count = captures + pos.GenerateQuietMoves(list + captures);
    std::vector<MoveCode> listed(list, list + count);
    std::sort(listed.begin(), listed.end());
    for (uint32_t code = 0; code <= 0xffff; ++code) {
        const MoveCode move = static_cast<MoveCode>(code);
        const int32_t expected = std::binary_search(listed.begin(), listed.end(), move) ? 1 : 0;
        if (pos.IsMoveValid(move) != expected) {
            std::ostringstream text;
            text << "code 0x" << std::hex << code << " (" << MoveCodeText(pos, move) << ") valid "
                 << pos.IsMoveValid(move) << ", listed " << expected;
            return text.str();
        }
    }
    return "";
}
