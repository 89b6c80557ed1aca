// The console engine: reads the configuration, builds the long-lived objects
// in a fixed order and hands every line of standard input to the dispatcher.

#include <cstdio>

#include "board/bitboard_tables.h"
#include "engine/game.h"
#include "engine/in_out.h"

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stdin, nullptr, _IONBF, 0);

    inOut.ReadConfig("kestrada.ini");
    InitBitboardTables();

    // Never released: the process ends through EndProcess.
    static Game game;
    inOut.SetGame(&game);

    // At most 4095 characters per read; a longer line arrives in pieces,
    // each dispatched as a line of its own.
    char line[4096];
    for (;;) {
        if (std::fgets(line, sizeof line, stdin) == nullptr) {
            // End of input or a read error ends the engine exactly as "quit".
            inOut.Dispatch("quit\n");
        }
        inOut.Dispatch(line);
    }
}
