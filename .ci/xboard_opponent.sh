#!/usr/bin/env bash
# Starts the opponent of an xboard match (.ci/xboard_match.sh) and keeps a
# record of how it ended. xboard notices a dead opponent only when a write to
# it fails: one that dies while xboard waits for its move just "loses on
# time", and the next game then waits for it until the match times out. The
# record tells an opponent that crashed, or left in mid-match, from one that
# xboard sent away.
#
#   .ci/xboard_opponent.sh RECORD_DIR COMMAND [ARG...]
#
# Each start has a folder of its own, RECORD_DIR/PID (xboard may start the
# opponent anew for a game), with
#   input.txt: the lines from xboard that the opponent's input pipe took, in
#     order (copied on the way: the copy stops at the first line that the
#     pipe refuses, so a "quit" in it is one that reached the opponent);
#   end.txt: "exit N" or "signal N", written when the opponent ends.
set -u

record=$1/$$
shift
mkdir -p "$record"

# The copy runs beside the opponent, not in a pipeline with it: the wait
# below is for the opponent alone (a copy lingers until xboard's next line
# or its exit, and xboard waits for this process to end before it exits).
"$@" < <(tee --output-error=exit "$record/input.txt" <&0 2>"$record/copy-errors.txt") &
opponent=$!
# Only the opponent and the copy keep xboard's ends of the pipes, so that a
# write to a dead opponent fails here as it would without this wrapper.
exec </dev/null >>"$record/wrapper.txt" 2>&1

# xboard's signals to this process are meant for the opponent.
signalled=
trap 'signalled=1; kill -INT "$opponent" 2>/dev/null' INT
trap 'signalled=1; kill -TERM "$opponent" 2>/dev/null' TERM
status=
while :; do
    signalled=
    wait "$opponent"
    result=$?
    # A signal caught here ends the wait early (its status is then the
    # signal's), so the wait goes on; when the signal came just after the
    # opponent ended, the status is already in hand and the next wait has
    # none (127).
    if [ "$result" -eq 127 ] && [ -n "$status" ]; then
        break
    fi
    status=$result
    [ -n "$signalled" ] || break
done
if [ "$status" -gt 128 ]; then
    echo "signal $((status - 128))" >"$record/end.txt.new"
else
    echo "exit $status" >"$record/end.txt.new"
fi
mv "$record/end.txt.new" "$record/end.txt"
