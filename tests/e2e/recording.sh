# What the null sink plays, recorded from its monitor with a short latency,
# so that the file's length follows the sound as it is played. Sourced after
# desktop.sh, by the scripts that listen.
recording=""
recorder=""
start_recording() {  # file
    recording=$1
    parec -d null.monitor --latency-msec=20 --raw --format=s16le --rate=22050 --channels=1 >"$recording" 2>/dev/null &
    recorder=$!
    desktop_pids+=($recorder)
    wait_until 10 "the recorder did not start" test -s "$recording"
}
stop_recording() {
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
}
# "first last length" of the recording, in seconds; -1 when nothing is loud.
loudness() { python3 "$here/loudness.py" "$recording"; }
heard_for() { loudness | awk -v s="$1" '{ exit ($1 >= 0 && $2 - $1 >= s) ? 0 : 1 }'; }  # speech went on that long
quiet_for() { loudness | awk -v s="$1" '{ exit ($1 >= 0 && $3 - $2 >= s) ? 0 : 1 }'; }  # then fell silent that long
recorded() { loudness | awk -v s="$1" '{ exit ($3 >= s) ? 0 : 1 }'; }                   # that much sound recorded
spoken() { loudness | awk '{ printf "%.3f", ($1 >= 0 ? $2 - $1 : 0) }'; }          # first to last loud sample
