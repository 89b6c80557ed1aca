#!/usr/bin/env bash
# Plays a match between an engine and an opponent (Phalanx by default) in
# Debian's xboard, without a window (under Xvfb), then reads the PGN that
# xboard saved and fails when a game ended through a fault of the engine:
# an illegal move, a false claim, a time forfeit, a crash or an unfinished
# game.
#
# A match in which the opponent crashed, left or could not be written to has
# tested nothing. The log says so in one line that names the opponent's
# command, and the match is played once more from a fresh start (the first
# attempt's files move to MATCH_DIR/first-attempt); when the opponent fails
# again, the match fails with that line. A fault of the engine is never
# played again.
#
#   .ci/xboard_match.sh ENGINE_PATH GAMES TC [XBOARD_OPTION...]
#
# TC is "MOVES/MIN:SEC" (MOVES moves in MIN:SEC, repeating), "MIN:SEC+INC"
# (MIN:SEC for the game plus INC seconds a move) or "MIN:SEC" (sudden death).
# Further arguments go to xboard unchanged (e.g. -ponder).
# Environment: MATCH_DIR (folder for the PGN, xboard's debug log and the
# engines' working directories; default a fresh temporary folder),
# OPPONENT (its command line, default "/usr/games/phalanx -l-": Phalanx
# without its learning file, so that every match meets the same opponent),
# XBOARD (default /usr/games/xboard), MATCH_TIMEOUT (seconds for one attempt
# at the match; default from the games and TC), XVFB_SERVER_NUMBER (first X
# display number to try; give matches that run at the same time different
# ones, default 99). When set, these are required of every game, as for a
# match from a set position (xboard's -lpf) or a loaded opening (-lgf):
# EXPECT_SIDE (White or Black, the engine's side), EXPECT_RESULT (e.g.
# 1/2-1/2), EXPECT_REASON (an extended regular expression for xboard's
# reason), EXPECT_FEN (the position the game starts from; xboard renumbers
# the moves, so only the first four fields count) and EXPECT_OPENING (the
# game's first moves in SAN, separated by spaces).
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 ENGINE_PATH GAMES TC [XBOARD_OPTION...]" >&2
    exit 2
fi
engine=$1
games=$2
tc=$3
shift 3
xboard_extra=("$@")

case $engine in
    /*) ;;
    */*) engine=$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine") ;;
    *) engine=$(command -v "$engine") ;;
esac
if [ ! -x "$engine" ]; then
    echo "xboard_match: engine $engine is not an executable" >&2
    exit 2
fi
opponent=${OPPONENT:-/usr/games/phalanx -l-}
xboard=${XBOARD:-/usr/games/xboard}
wrapper=$(cd "$(dirname "$0")" && pwd)/xboard_opponent.sh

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
pgn=$dir/games.pgn
debug_log=$dir/xboard-debug.log
xboard_out=$dir/xboard-output.txt
record=$dir/opponent-record
attempt_files=(engine-dir opponent-dir home opponent-record games.pgn xboard-debug.log
               xboard-output.txt xboard.pid)
rm -rf "$dir/first-attempt"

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

# How the opponent ended, when it ended unbidden: killed by a signal that
# neither xboard nor the time-out sends, or gone before xboard sent it
# "quit". Prints nothing for an opponent that xboard sent away or that still
# runs.
opponent_end() {
    local start end quit
    for start in "$record"/*/; do
        end=$(cat "$start/end.txt" 2>/dev/null) || continue
        quit=before
        grep -a -q -x "quit" "$start/input.txt" 2>/dev/null && quit=after
        case $end in
            "signal 9"|"signal 13"|"signal 15") ;;
            signal*)
                echo "the opponent was killed by signal ${end#signal } (SIG$(kill -l "${end#signal }" 2>/dev/null || echo '?')) $quit xboard sent it \"quit\""
                return ;;
            exit*)
                if [ "$quit" = before ]; then
                    echo "the opponent ended (exit status ${end#exit }) before xboard sent it \"quit\""
                    return
                fi ;;
        esac
    done
}

# Ends the match as soon as the opponent ends unbidden: xboard itself would
# notice only at its next write to the opponent, and while it waits for the
# opponent's move it waits until the opponent's flag falls, and then for its
# answer to "ping" until the match times out.
# Only xboard is ended, so that xvfb-run still takes its X server down
# and the server's lock file with it.
watch_opponent() {
    local group pid
    while sleep 0.5; do
        if [ -n "$(opponent_end)" ]; then
            group=$(cat "$dir/xboard.pid" 2>/dev/null) || return 0
            for pid in $(pgrep -g "$group" -x xboard); do
                kill -KILL "$pid" 2>/dev/null || true
            done
            return 0
        fi
    done
}

# Plays the match once, in $dir; sets status to xboard's exit status (124 or
# 137 when the match ran out of time or was ended for its opponent).
play() {
    local name
    for name in "${attempt_files[@]}"; do
        rm -rf "${dir:?}/$name"
    done
    mkdir -p "$dir/engine-dir" "$dir/opponent-dir" "$dir/home" "$record"
    # The engine's thinking scores are from White's side, not its own; with
    # -firstScoreAbs xboard turns them round when the engine plays Black, so
    # that the saved PGNs give its scores from its own side, as they give the
    # opponent's.
    local options=(-noGUI -xexit -saveSettingsOnExit false -autoCallFlag true
             -testClaims true -checkMates true -materialDraws true -xponder
             -fcp "$engine" -fd "$dir/engine-dir" -fn "$engine_name" -firstScoreAbs true
             -scp "$wrapper $record $opponent" -sd "$dir/opponent-dir" -sn "$opponent_name"
             -mg "$games" -tc "$base" -inc "$inc" -sgf "$pgn"
             -debug -nameOfDebugFile "$debug_log")
    if [ "$mps" -gt 0 ]; then
        options+=(-mps "$mps")
    fi
    options+=("${xboard_extra[@]}")
    watch_opponent &
    local watcher=$!
    status=0
    # timeout leads a process group of its own, with xboard, the engines and
    # Xvfb in it; its number is kept to end the match early and to end what
    # outlives xboard (an xboard that hangs on its way out, or an engine that
    # ignored "quit").
    HOME=$dir/home sh -c 'echo $$ >"$0"; exec "$@"' "$dir/xboard.pid" \
        timeout --kill-after=10 "$limit" \
        xvfb-run -a -n "${XVFB_SERVER_NUMBER:-99}" -s "-screen 0 1024x768x24" "$xboard" "${options[@]}" \
        >"$xboard_out" 2>&1 </dev/null || status=$?
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    # The opponent's wrapper writes its record as the opponent ends, at
    # once after "quit"; one still running at this point is ended below.
    local tries=0 start waiting
    while [ $tries -lt 50 ]; do
        waiting=
        for start in "$record"/*/; do
            [ ! -e "$start/input.txt" ] || [ -e "$start/end.txt" ] || waiting=1
        done
        [ -n "$waiting" ] || break
        sleep 0.1
        tries=$((tries + 1))
    done
    end_group "$(cat "$dir/xboard.pid")"
}

# Ends what is left of a process group: what is on its way out gets two
# seconds (an X server that xvfb-run has just stopped removes its lock
# file), then a SIGTERM, then a SIGKILL.
end_group() {
    local group=$1 tries=0
    [ -n "$group" ] || return 0
    alive() {
        ps -e -o pgid=,stat= | awk -v group="$group" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'
    }
    while alive; do
        tries=$((tries + 1))
        case $tries in
            20) kill -TERM -- "-$group" 2>/dev/null || true ;;
            30) kill -KILL -- "-$group" 2>/dev/null || true ;;
            40) return 0 ;;
        esac
        sleep 0.1
    done
}

# xboard's own words for a failure of its first (the engine) or second (the
# opponent) program, the first such line of its output or its game ends.
program_error() {
    {
        grep -a -h -v -E "^[0-9]+ [<>]" "$xboard_out" 2>/dev/null
        grep -a -h -E "^GameEnds\(" "$debug_log" 2>/dev/null
    } | grep -a -m 1 -E "(Error writing to|Error reading from|Failed to start) $1 chess program|$1 chess program \(.*\) exited unexpectedly|$1 program exits in draw position" \
      || true
}

# The reasons xboard gave for the ends of the games, from its debug log
# (a game ended before its first move is not saved in the PGN).
game_ends() {
    echo "xboard match: game ends in the debug log:"
    grep -a -E "^GameEnds\([0-9]+, [^(]" "$debug_log" 2>/dev/null | sed 's/^/  /' || true
    { grep -a -H -i -E "exited unexpectedly|Error writing|Illegal move" "$xboard_out"
      grep -a -H -E "^[0-9]+ <first *: Illegal move" "$debug_log"; } 2>/dev/null \
        | head -n 20 | sed 's/^/  /' || true
}

# One line per game of the PGN: white, black, result, the comment before the
# result (the reason xboard gives for the end), the FEN tag and the first
# moves in SAN, separated by the ASCII unit separator (fields may be empty).
pgn_summary() {
    awk '
        function flush(   text, reason, n, w, i, count, first) {
            if (!started) return
            reason = ""
            text = moves
            sub(/[ \t]+$/, "", text)
            if (match(text, /\{[^{}]*\}[ \t]*(1-0|0-1|1\/2-1\/2|\*)$/)) {
                reason = substr(text, RSTART + 1)
                sub(/\}[ \t]*(1-0|0-1|1\/2-1\/2|\*)$/, "", reason)
            }
            gsub(/\{[^{}]*\}/, " ", text)
            gsub(/[0-9]+\.+/, " ", text)
            gsub(/\$[0-9]+/, " ", text)
            n = split(text, w, /[ \t]+/)
            first = ""
            count = 0
            for (i = 1; i <= n && count < 40; i++) {
                if (w[i] == "" || w[i] ~ /^(1-0|0-1|1\/2-1\/2|\*)$/) continue
                first = first (count ? " " : "") w[i]
                count++
            }
            printf "%s\037%s\037%s\037%s\037%s\037%s\n", white, black, result, reason, fen, first
            started = 0
        }
        function tag(line) { sub(/^\[[A-Za-z]+ "/, "", line); sub(/"\]$/, "", line); return line }
        /^\[Event / { flush(); started = 1; white = ""; black = ""; result = ""; fen = ""; moves = ""; next }
        /^\[White "/ { white = tag($0); next }
        /^\[Black "/ { black = tag($0); next }
        /^\[Result "/ { result = tag($0); next }
        /^\[FEN "/ { fen = tag($0); next }
        /^\[/ { next }
        { gsub(/\r/, ""); moves = moves " " $0 }
        END { flush() }
    ' "$pgn"
}

four_fields() {
    echo "$1" | awk '{ print $1, $2, $3, $4 }'
}

attempt=1
while :; do
    if [ $attempt -eq 1 ]; then
        echo "xboard match: $(basename "$engine") against $opponent, $games games, time control $tc, files in $dir"
    fi
    play
    grep -a -E "^xboard: " "$xboard_out" || true

    # Every game's verdict, before anything is said about them: a fault of
    # the engine must be known before the opponent's failure is.
    fault_pattern='Forfeit|[Ii]llegal|False|on time|flag fell|exited|exits|[Ee]rror|xboard exit|disconnect|crash'
    played=0
    faults=0
    engine_losses=0
    engine_points2=0
    verdicts=()
    if [ -s "$pgn" ]; then
        while IFS=$'\037' read -r white black result reason fen first_moves; do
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
                    [ "$loser" != "$side" ] || engine_losses=$((engine_losses + 1))
                fi
            fi
            # A match from a set position or an opening may require its
            # start, the engine's side and the end.
            if [ "$verdict" = ok ] || [ "$verdict" = "opponent's fault" ]; then
                if [ -n "${EXPECT_FEN:-}" ] && [ "$(four_fields "$fen")" != "$(four_fields "$EXPECT_FEN")" ]; then
                    verdict="FAULT: the game did not start from $EXPECT_FEN"
                elif [ -n "${EXPECT_OPENING:-}" ] && [[ "$first_moves " != "$EXPECT_OPENING "* ]]; then
                    verdict="FAULT: the game does not begin with $EXPECT_OPENING"
                elif [ -n "${EXPECT_SIDE:-}" ] && [ "$side" != "$EXPECT_SIDE" ]; then
                    verdict="FAULT: the engine played $side, not $EXPECT_SIDE"
                elif [ -n "${EXPECT_RESULT:-}" ] && [ "$result" != "$EXPECT_RESULT" ]; then
                    verdict="FAULT: the result is not $EXPECT_RESULT"
                elif [ -n "${EXPECT_REASON:-}" ] && ! [[ $reason =~ $EXPECT_REASON ]]; then
                    verdict="FAULT: the reason does not match $EXPECT_REASON"
                fi
            fi
            verdicts+=("  game $played: engine $side, $result {$reason} - $verdict")
            case $verdict in FAULT*) faults=$((faults + 1)) ;; esac
        done < <(pgn_summary)
    fi

    # The opponent failed when xboard says so or its record does, and the
    # engine neither failed in xboard's words nor lost a game by its fault
    # (a game the engine lost did not end through the opponent's crash).
    engine_error=$(program_error first)
    opponent_error=$(program_error second)
    opponent_gone=$(opponent_end)
    if [ -z "$engine_error" ] && [ "$engine_losses" -eq 0 ] && [ -n "$opponent_error$opponent_gone" ]; then
        what=$opponent_error
        [ -z "$opponent_gone" ] || what="${what:+$what; }$opponent_gone"
        if [ $attempt -eq 1 ]; then
            echo "xboard match: the opponent ($opponent) failed, not the engine: $what"
            mkdir -p "$dir/first-attempt"
            for name in "${attempt_files[@]}"; do
                [ ! -e "$dir/$name" ] || mv "$dir/$name" "$dir/first-attempt/"
            done
            echo "xboard match: that attempt tested nothing; one fresh start of the match (the first attempt's files are in $dir/first-attempt)"
            attempt=2
            continue
        fi
        echo "xboard match: FAILED: the opponent ($opponent) failed again, not the engine: $what" >&2
        exit 1
    fi
    break
done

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
printf '%s\n' "${verdicts[@]}"
echo "xboard match: engine scored $((engine_points2 / 2))$([ $((engine_points2 % 2)) -eq 1 ] && echo .5) of $played"
if [ "$played" -ne "$games" ]; then
    echo "xboard match: FAILED: $played of $games games saved (debug log in $debug_log)" >&2
    game_ends
    exit 1
fi
if [ "$faults" -ne 0 ]; then
    echo "xboard match: FAILED: $faults game(s) failed (PGN $pgn, debug log $debug_log)" >&2
    game_ends
    exit 1
fi
echo "xboard match: passed"
