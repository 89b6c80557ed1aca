#!/bin/sh
# Leaf counts of the engine's perft benchmark and of stockfish's "go perft" on
# the same positions, run alternately; prints the best wall time of each
# (process start to end) and the ratio.
# Usage: bench/compare_perft.sh [build directory] [runs] [stockfish binary]
set -eu
build=${1:-build}
runs=${2:-3}
stockfish=${3:-/usr/games/stockfish}
start_fen="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete_fen="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"

now() { date +%s.%N; }
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

compare() {  # name fen depth bench-arguments
    best_k= best_s=
    i=0
    while [ "$i" -lt "$runs" ]; do
        t0=$(now)
        k_line=$("$build/perft_bench" $4)
        t1=$(now)
        s_nodes=$(printf 'position fen %s\ngo perft %s\nquit\n' "$2" "$3" | "$stockfish" |
                  sed -n 's/^Nodes searched: //p')
        t2=$(now)
        best_k=$(min "$best_k" "$(echo "$t1 - $t0" | bc)")
        best_s=$(min "$best_s" "$(echo "$t2 - $t1" | bc)")
        i=$((i + 1))
    done
    echo "$k_line"
    printf '%-9s depth %s: kestrada %.3f s, stockfish %.3f s (nodes %s), ratio %.2f\n' \
        "$1" "$3" "$best_k" "$best_s" "$s_nodes" "$(echo "$best_k / $best_s" | bc -l)"
}

compare start "$start_fen" 6 "6 0"
compare kiwipete "$kiwipete_fen" 5 "0 5"
