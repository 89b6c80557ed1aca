#!/usr/bin/env bash
# CI's xboard stage: the engine plays Phalanx in Debian's xboard, in four
# matches at once, each on an X display of its own (.ci/xboard_match.sh):
#   - 40-moves:  2 games, 40 moves in 30 s;
#   - increment: 2 games, 30 s plus 0.3 s a move, both sides pondering;
#   - perpetual: 1 game from a set position in which the engine, as White and
#     a queen down, saves the game only by perpetual check: it must end drawn
#     by a repetition that xboard accepts;
#   - opening:   1 game loaded from a PGN that starts from a FEN and has moves
#     after it (-lgf): the engine, on move after them as White, plays on.
# Beside them a check of the match script itself, against a stand-in
# opponent that dies on "computer" (.ci/xboard_crashing_opponent.sh): that
# match must fail, name the stand-in and blame nothing on the engine.
#
#   .ci/xboard_stage.sh ENGINE_PATH
#
# Exits 0 only when every match passed. Environment: STAGE_DIR (folder for
# the matches' folders and logs; default a fresh temporary folder),
# XVFB_SERVER_NUMBER (the first match's X display number, default 99; the
# others follow at steps of 30), OPPONENT (passed on to the matches).
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 ENGINE_PATH" >&2
    exit 2
fi
engine=$1
here=$(cd "$(dirname "$0")" && pwd)
match=$here/xboard_match.sh
stage_dir=${STAGE_DIR:-$(mktemp -d /tmp/xboard-stage.XXXXXX)}
mkdir -p "$stage_dir"
stage_dir=$(cd "$stage_dir" && pwd)
display=${XVFB_SERVER_NUMBER:-99}

names=()
declare -A pids=()
# start NAME [VAR=VALUE...] -- MATCH_ARGUMENT...: one match in the
# background, in STAGE_DIR/NAME, its log in STAGE_DIR/NAME.log.
start() {
    local name=$1
    shift
    local settings=()
    while [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    shift
    env MATCH_DIR="$stage_dir/$name" XVFB_SERVER_NUMBER=$((display + 30 * ${#names[@]})) \
        "${settings[@]}" "$match" "$engine" "$@" >"$stage_dir/$name.log" 2>&1 &
    pids[$name]=$!
    names+=("$name")
}

start 40-moves -- 2 40/0:30
start increment -- 2 0:30+0.3 -ponder
perpetual_fen="qb4k1/pp4p1/8/8/4Q3/8/6PP/7K w - - 0 1"
echo "$perpetual_fen" >"$stage_dir/perpetual.fen"
start perpetual EXPECT_SIDE=White EXPECT_RESULT=1/2-1/2 EXPECT_REASON="repeat|[Rr]epetition" \
    EXPECT_FEN="$perpetual_fen" -- 1 40/0:30 -lpf "$stage_dir/perpetual.fen"
# After 4...Nf6 White is on move, and xboard's first program (the engine)
# plays White in a match's first game.
opening_fen="r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"
cat >"$stage_dir/opening.pgn" <<EOF
[Event "FEN opening"]
[SetUp "1"]
[FEN "$opening_fen"]

3. Bb5 a6 4. Ba4 Nf6 *
EOF
start opening EXPECT_SIDE=White EXPECT_FEN="$opening_fen" EXPECT_OPENING="Bb5 a6 Ba4 Nf6" \
    -- 1 40/0:30 -lgf "$stage_dir/opening.pgn" -lgi 1
start crashing-opponent OPPONENT="$here/xboard_crashing_opponent.sh" -- 1 40/0:30

failed=()
for name in "${names[@]}"; do
    status=0
    wait "${pids[$name]}" || status=$?
    echo
    echo "--- xboard match $name (log $stage_dir/$name.log)"
    cat "$stage_dir/$name.log"
    if [ "$name" != crashing-opponent ]; then
        [ $status -eq 0 ] || failed+=("$name")
        continue
    fi
    # The check of the match script: the match fails, with one fresh start,
    # in the stand-in's name, and nothing in its log blames the engine.
    log=$stage_dir/$name.log
    standin="the opponent ($here/xboard_crashing_opponent.sh) failed again, not the engine"
    if [ $status -eq 0 ]; then
        echo "check FAILED: the match against the crashing stand-in passed"
        failed+=("$name")
    elif ! grep -q -F "FAILED: $standin" "$log" || ! grep -q -F "one fresh start" "$log"; then
        echo "check FAILED: the log does not name the stand-in as the opponent that failed, after one fresh start"
        failed+=("$name")
    elif grep -E "FAULT|fault of the engine|first chess program|did not finish|xboard exited" "$log"; then
        echo "check FAILED: the log of the match against the crashing stand-in blames the engine"
        failed+=("$name")
    else
        echo "check passed: the match against a crashing opponent failed in the opponent's name"
    fi
done

echo
echo "xboard stage: PGNs, xboard's debug logs and the engines' folders in $stage_dir/NAME/, match logs in $stage_dir/NAME.log"
if [ ${#failed[@]} -gt 0 ]; then
    echo "xboard stage: FAILED: ${failed[*]} (of ${names[*]})" >&2
    exit 1
fi
echo "xboard stage: passed (${names[*]})"
