// Print-out of principal variations and of the thinking line.

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/in_out.h"
#include "platform/clock.h"
#include "search/pv_text.h"
#include "search/search_tree.h"

namespace {

// Room for a line of 64 moves of up to six characters each, the tag and the
// figures in front.
constexpr size_t LineBufferSize = 1024;

void Append(char* buffer, size_t size, size_t& used, const char* text) {
    while (*text != '\0' && used + 1 < size) buffer[used++] = *text++;
    buffer[used] = '\0';
}

}  // namespace

size_t FormatPv(Position& pos, const UndoRecord* line, char* buffer, size_t size, size_t used) {
    // The moves are made on records of our own: the line itself is not
    // written, and each move is read in the position it was played in.
    UndoRecord made[MaxPly];
    int32_t count = 0;
    while (count < MaxPly && !IsNoMove(line[count].move)) {
        char text[16] = {};
        pos.MoveToText(line[count].move, text);
        Append(buffer, size, used, text);
        Append(buffer, size, used, " ");
        made[count] = line[count];
        pos.MakeMove(made[count]);
        ++count;
    }
    if (count < MaxPly) Append(buffer, size, used, InOut::PvTagText(line[count].move));
    while (count > 0) {
        --count;
        pos.UnmakeMove(made[count]);
    }
    return used;
}

void Position::PrintPv(FILE* stream, const UndoRecord* line) {
    char buffer[LineBufferSize];
    buffer[0] = '\0';
    FormatPv(*this, line, buffer, sizeof(buffer), 0);
    std::fputs(buffer, stream);
}

void SearchTree::PrintThinkingLine(int32_t sign, int32_t rootScore) {
    char buffer[LineBufferSize];
    const int32_t centiseconds = (ElapsedMs() - startTime) / 10;
    const int written = std::snprintf(buffer, sizeof(buffer), "  %2d %7d %6d %8" PRIu64 "  ", depth,
                                      sign * rootScore, centiseconds, nodes + qnodes);
    size_t used = written > 0 ? static_cast<size_t>(written) : 0;
    used = FormatPv(*pos, pvLine, buffer, sizeof(buffer) - 1, used);
    buffer[used++] = '\n';
    buffer[used] = '\0';
    std::fputs(buffer, stdout);
}
