#include <cstdio>
#include <cstring>

#include "engine/game.h"
#include "engine/in_out.h"
#include "platform/process.h"

void InOut::Dispatch(const char* line) {
    if (std::strcmp(line, "quit\n") == 0) {
        EndProcess(0);
    }
    if (std::strcmp(line, "print\n") == 0) {
        game->pos.Print(stdout);
        return;
    }
}

void InOut::ReportResult(int32_t, const char*) {}

void PrintResult(int32_t) {}
