#!/usr/bin/env bash
# Plays a match between an engine and an opponent (fairymax by default) in
# Debian's xboard, without a window (under Xvfb), then reads the PGN that
# xboard saved and fails when a game ended through a fault of the engine:
# an illegal move, a false claim, a time forfeit, a crash or an unfinished
# game.
#
#   .ci/xboard_match.sh ENGINE_PATH GAMES TC [XBOARD_OPTION...]
#
# TC is "MOVES/MIN:SEC" (MOVES moves in MIN:SEC, repeating), "MIN:SEC+INC"
# (MIN:SEC for the game plus INC seconds a move) or "MIN:SEC" (sudden death).
# Further arguments go to xboard unchanged (e.g. -ponder).
# Environment: MATCH_DIR (folder for the PGN, xboard's debug log and the
# engines' working directories; default a fresh temporary folder),
# OPPONENT (default /usr/games/fairymax), XBOARD (default /usr/games/xboard),
# MATCH_TIMEOUT (seconds for the whole match; default from the games and TC),
# XVFB_SERVER_NUMBER (first X display number to try; give matches that run
# at the same time different ones, default 99); EXPECT_SIDE (White or Black),
# EXPECT_RESULT (e.g. 1/2-1/2) and EXPECT_REASON (an extended regular
# expression for xboard's reason), when set, are required of every game, as
# for a match from a set position (xboard's -lpf).
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 ENGINE_PATH GAMES TC [XBOARD_OPTION...]" >&2
    exit 2
fi
engine=$1
games=$2
tc=$3
shift 3

case $engine in
    /*) ;;
    */*) engine=$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine") ;;
    *) engine=$(command -v "$engine") ;;
esac
if [ ! -x "$engine" ]; then
    echo "xboard_match: engine $engine is not an executable" >&2
    exit 2
fi
opponent=${OPPONENT:-/usr/games/fairymax}
xboard=${XBOARD:-/usr/games/xboard}

mps=0
inc=0
base=$tc
case $tc in
    */*) mps=${tc%%/*}; base=${tc#*/} ;;
esac
case $base in
    *+*) inc=${base#*+}; base=${base%%+*} ;;
esac
case $base in
    *:*) base_seconds=$(( 10#${base%%:*} * 60 + 10#${base#*:} )) ;;
    *) base_seconds=$(( 10#$base * 60 )) ;;
esac

dir=${MATCH_DIR:-$(mktemp -d /tmp/xboard-match.XXXXXX)}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
rm -rf "$dir/engine-dir" "$dir/opponent-dir" "$dir/home"
mkdir -p "$dir/engine-dir" "$dir/opponent-dir" "$dir/home"
pgn=$dir/games.pgn
debug_log=$dir/xboard-debug.log
xboard_out=$dir/xboard-output.txt
rm -f "$pgn" "$debug_log" "$xboard_out"

# A generous bound for the whole match: every game may run to several
# time controls on both clocks.
if [ -n "${MATCH_TIMEOUT:-}" ]; then
    limit=$MATCH_TIMEOUT
else
    per_game=$(( base_seconds * 2 * (mps > 0 ? 4 : 1) + 200 * ${inc%%.*} + 60 ))
    limit=$(( games * per_game + 60 ))
fi

engine_name=TestEngine
opponent_name=Opponent
options=(-noGUI -xexit -saveSettingsOnExit false -autoCallFlag true
         -testClaims true -checkMates true -materialDraws true -xponder
         -fcp "$engine" -fd "$dir/engine-dir" -fn "$engine_name"
         -scp "$opponent" -sd "$dir/opponent-dir" -sn "$opponent_name"
         -mg "$games" -tc "$base" -inc "$inc" -sgf "$pgn"
         -debug -nameOfDebugFile "$debug_log")
if [ "$mps" -gt 0 ]; then
    options+=(-mps "$mps")
fi
options+=("$@")

echo "xboard match: $(basename "$engine") against $(basename "$opponent"), $games games, time control $tc, files in $dir"
status=0
HOME=$dir/home timeout --kill-after=10 "$limit" \
    xvfb-run -a -n "${XVFB_SERVER_NUMBER:-99}" -s "-screen 0 1024x768x24" "$xboard" "${options[@]}" \
    >"$xboard_out" 2>&1 </dev/null || status=$?
grep -a -E "^xboard: " "$xboard_out" || true
# The reasons xboard gave for the ends of the games, from its debug log
# (a game ended before its first move is not saved in the PGN).
game_ends() {
    echo "xboard match: game ends in the debug log:"
    grep -a -E "^GameEnds\([0-9]+, [^(]" "$debug_log" 2>/dev/null | sed 's/^/  /' || true
    grep -a -i -E "exited unexpectedly|Error writing|Illegal move" "$xboard_out" "$debug_log" 2>/dev/null \
        | head -n 20 | sed 's/^/  /' || true
}
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "xboard match: FAILED: the match did not finish within $limit s" >&2
    game_ends
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "xboard match: FAILED: xboard exited with status $status (output in $xboard_out)" >&2
    game_ends
    exit 1
fi
if [ ! -s "$pgn" ]; then
    echo "xboard match: FAILED: no games saved (xboard output in $xboard_out, debug log in $debug_log)" >&2
    game_ends
    exit 1
fi

# One line per game: white, black, result and the comment before the
# result (the reason xboard gives for the end), separated by tabs.
summary=$(awk '
    function flush() {
        if (!started) return
        reason = ""
        text = moves
        sub(/[ \t]+$/, "", text)
        if (match(text, /\{[^{}]*\}[ \t]*(1-0|0-1|1\/2-1\/2|\*)$/)) {
            reason = substr(text, RSTART + 1)
            sub(/\}[ \t]*(1-0|0-1|1\/2-1\/2|\*)$/, "", reason)
        }
        printf "%s\t%s\t%s\t%s\n", white, black, result, reason
        started = 0
    }
    /^\[Event / { flush(); started = 1; white = ""; black = ""; result = ""; moves = ""; next }
    /^\[White "/ { white = $0; sub(/^\[White "/, "", white); sub(/"\]$/, "", white); next }
    /^\[Black "/ { black = $0; sub(/^\[Black "/, "", black); sub(/"\]$/, "", black); next }
    /^\[Result "/ { result = $0; sub(/^\[Result "/, "", result); sub(/"\]$/, "", result); next }
    /^\[/ { next }
    { gsub(/\r/, ""); moves = moves " " $0 }
    END { flush() }
' "$pgn")

fault_pattern='Forfeit|[Ii]llegal|False|on time|flag fell|exited|exits|[Ee]rror|xboard exit|disconnect|crash'
played=0
faults=0
engine_points2=0
while IFS=$'\t' read -r white black result reason; do
    [ -n "$white$black$result" ] || continue
    played=$((played + 1))
    if [ "$white" = "$engine_name" ]; then side=White; else side=Black; fi
    loser=none
    case $result in
        1-0) loser=Black ;;
        0-1) loser=White ;;
    esac
    case $result in
        1/2-1/2) engine_points2=$((engine_points2 + 1)) ;;
        1-0|0-1) [ "$loser" != "$side" ] && engine_points2=$((engine_points2 + 2)) ;;
    esac
    verdict=ok
    if [ "$result" != 1-0 ] && [ "$result" != 0-1 ] && [ "$result" != 1/2-1/2 ]; then
        verdict="FAULT: unfinished game"
    elif [[ $reason =~ $fault_pattern ]]; then
        if [ "$loser" != none ] && [ "$loser" != "$side" ]; then
            verdict="opponent's fault"
        else
            verdict="FAULT of the engine"
        fi
    fi
    # A match from a set position may require its end.
    if [ "$verdict" = ok ] || [ "$verdict" = "opponent's fault" ]; then
        if [ -n "${EXPECT_SIDE:-}" ] && [ "$side" != "$EXPECT_SIDE" ]; then
            verdict="FAULT: the engine played $side, not $EXPECT_SIDE"
        elif [ -n "${EXPECT_RESULT:-}" ] && [ "$result" != "$EXPECT_RESULT" ]; then
            verdict="FAULT: the result is not $EXPECT_RESULT"
        elif [ -n "${EXPECT_REASON:-}" ] && ! [[ $reason =~ $EXPECT_REASON ]]; then
            verdict="FAULT: the reason does not match $EXPECT_REASON"
        fi
    fi
    echo "  game $played: engine $side, $result {$reason} - $verdict"
    case $verdict in FAULT*) faults=$((faults + 1)) ;; esac
done <<<"$summary"

echo "xboard match: engine scored $((engine_points2 / 2))$([ $((engine_points2 % 2)) -eq 1 ] && echo .5) of $played"
if [ "$played" -ne "$games" ]; then
    echo "xboard match: FAILED: $played of $games games saved (debug log in $debug_log)" >&2
    game_ends
    exit 1
fi
if [ "$faults" -ne 0 ]; then
    echo "xboard match: FAILED: $faults game(s) ended through a fault of the engine (PGN $pgn, debug log $debug_log)" >&2
    game_ends
    exit 1
fi
echo "xboard match: passed"
