// The console engine: reads the configuration, builds the long-lived objects
// in a fixed order and hands every line of standard input to the dispatcher.

#include <cstdio>
#include <new>

#include "board/bitboard_tables.h"
#include "book/book.h"
#include "egtb/egtb_prober.h"
#include "engine/game.h"
#include "engine/in_out.h"
#include "platform/process.h"
#include "search/hash_table.h"
#include "search/pawn_hash_table.h"

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stdin, nullptr, _IONBF, 0);

    inOut.ReadConfig("kestrada.ini");
    InitBitboardTables();

    // Both tables live until the process ends; without them nothing can be
    // searched, so a failed allocation ends the engine.
    hashTable = new HashTable(inOut.hashSize);
    if (!hashTable->Allocated()) {
        std::printf("Not enough memory for the hash table\n");
        EndProcess(1);
    }
    pawnHashTable = new PawnHashTable(inOut.pawnHashSize);
    if (!pawnHashTable->Allocated()) {
        std::printf("Not enough memory for the pawn hash table\n");
        EndProcess(1);
    }

    // Registers the tablebase files and lays out the block cache; without a
    // path the search never probes.
    if (inOut.egtbPath[0] != '\0') {
        egtbProber = new (std::nothrow) EgtbProber(inOut.egtbPath, inOut.egtbCacheSize);
        if (egtbProber == nullptr) {
            std::printf("Not enough memory for the tablebase prober\n");
            EndProcess(1);
        }
    }

    if (inOut.bookPath[0] != '\0') {
        if (book.Open(inOut.bookPath) < 0) {
            std::printf("Can't open book file %s\n", inOut.bookPath);
        } else {
            std::printf("Book %s opened\n", inOut.bookPath);
        }
    }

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
