#!/bin/sh
# A stand-in opponent for a check of .ci/xboard_match.sh: it answers xboard's
# handshake as an engine would and then dies of a segmentation fault on
# "computer", when the game starts. A match against it must fail with a line
# that names this opponent, and must not blame the engine.
while IFS= read -r line; do
    case $line in
        protover*) echo 'feature myname="crashing stand-in" setboard=1 ping=1 usermove=0 sigint=0 sigterm=0 done=1' ;;
        ping*) echo "pong ${line#ping }" ;;
        computer*) kill -SEGV $$ ;;
        quit*) exit 0 ;;
    esac
done
