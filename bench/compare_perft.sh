#!/bin/sh
# Runs the engine's perft benchmark and stockfish's "go perft" on the same
# positions, one after the other, and prints the wall times side by side.
# Usage: bench/compare_perft.sh [build directory] [stockfish binary]
set -eu
build=${1:-build}
stockfish=${2:-/usr/games/stockfish}
kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"

now() { date +%s.%N; }

sf_perft() {  # fen depth
    start=$(now)
    nodes=$(printf 'position fen %s\ngo perft %s\nquit\n' "$1" "$2" | "$stockfish" | sed -n 's/^Nodes searched: //p')
    end=$(now)
    echo "$nodes $(echo "$end - $start" | bc)"
}

echo "== kestrada"
"$build/perft_bench"
echo "== stockfish (wall time including start-up)"
set -- $(sf_perft "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" 6)
echo "start     depth 6: nodes $1  time $2 s"
set -- $(sf_perft "$kiwipete" 5)
echo "kiwipete  depth 5: nodes $1  time $2 s"
