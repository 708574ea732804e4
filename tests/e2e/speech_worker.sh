#!/usr/bin/env bash
# The synthesiser's worker process, end to end: texts on which the
# synthesiser's library dies are read with the real program, which survives
# them, says so once each and then reads a normal text aloud; the worker
# ends with the program when the program is killed or told to end.
#   speech_worker.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/recording.sh"
start_x_server
start_sound_server

app=""
window=""
start_program() {
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 "$program" 2>"$work/stderr" &
    app=$!
    desktop_pids+=($app)
    window=$(window_named "$palette_title")
    wait_until 20 "no speech worker was started" worker_running
}
worker=""
worker_running() { worker=$(pgrep -P "$app" -x speech-worker || true); [ -n "$worker" ]; }
alive() { kill -0 "$app" 2>/dev/null; }
read_button() { xdotool mousemove --window "$window" 40 12 click 1; }
copy() { printf "%s" "$1" | xclip -selection clipboard -i 2>/dev/null; }
repeat() { for _ in $(seq "$2"); do printf "%s" "$1"; done; }
left_out="speech: the synthesiser failed on a piece of the text; that piece was left out"
lines_left_out() { [ "$(grep -cxF "$left_out" "$work/stderr")" -ge "$1" ]; }

start_program
count=0
for hostile in "$(repeat "e.g. " 50)" "$(repeat "U.S.A." 30)"; do
    copy "Before it. $hostile"
    read_button
    count=$((count + 1))
    wait_until 20 "no line said that a piece was left out (text $count)" lines_left_out "$count"
    alive || fail "the program did not survive text $count"
    echo "text $count, on which the synthesiser dies: the program goes on, and says so"
done
[ "$(wc -l <"$work/stderr")" -eq 2 ] || fail "stderr holds more than a line a text: $(cat "$work/stderr")"

start_recording "$work/after.raw"
copy "The quick brown fox jumps over the lazy dog."
read_button
wait_until 20 "the next text was not heard" heard_for 1.5
echo "the next Read is heard"

# Ended by a signal it cannot catch: the worker goes with it (the one that
# runs now, which took over from those the texts above brought down).
worker_running || fail "no speech worker after the texts"
kill -KILL "$app"
wait "$app" 2>/dev/null || true
all_gone 5 "$worker" || fail "the worker outlived the program killed with SIGKILL"
echo "SIGKILL of the program ends its worker"

start_program
kill -TERM "$app"
wait_until 10 "SIGTERM did not end the program" bash -c "! kill -0 $app 2>/dev/null"
all_gone 5 "$worker" || fail "the worker outlived the program ended with SIGTERM"
echo "SIGTERM of the program ends its worker"
echo "1 passed, 0 failed"
