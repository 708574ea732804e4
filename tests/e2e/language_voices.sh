#!/usr/bin/env bash
# Each text in the voice of its language, as a user hears it: the real
# program, started with a session language in LANG, under Xvfb and speaking
# into a null sink whose monitor is recorded. What was heard is set beside
# espeak-ng's own rendering of the same text in the voice expected and in a
# wrong one; speech_likeness measures how alike they are (its loudness over
# time, whatever the volume, the sample rate or the silence around it).
#   language_voices.sh PROGRAM SPEECH_LIKENESS
set -euo pipefail
program=$1
likeness=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/recording.sh"
start_x_server
start_sound_server

# Read with the voice expected, the recording scores at least this; with a
# wrong one, at most the second. Seen: 0.76 to 0.94 against 0.05 to 0.33.
same_voice=0.65
other_voice=0.45

app=""
palette=""
start_program() {  # LANG
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 \
        "$program" 2>>"$work/stderr" &
    app=$!
    desktop_pids+=($app)
    palette=$(window_named "$palette_title")
}
quit_program() {
    xdotool mousemove --window "$palette" 120 36 click 1
    gone() { ! kill -0 "$app" 2>/dev/null; }
    wait_until 10 "Quit did not end the program" gone
    wait "$app" || fail "exit code $? after Quit"
}

# Records what one click makes the program say, to its end.
record_speech() {  # file click-command...
    local file=$1
    shift
    start_recording "$file"
    "$@"
    wait_until 60 "nothing was heard" heard_for 0.3
    wait_until 60 "the speech did not end" quiet_for 1.5
    stop_recording
}

read_clipboard() {
    printf "%s" "$text" | xclip -selection clipboard -i 2>/dev/null
    xdotool mousemove --window "$palette" 40 12 click 1
}

about=""
listen_to_instructions() {
    xdotool mousemove --window "$palette" 40 36 click 1
    about=$(window_named "$about_title")
    xdotool mousemove --window "$about" 293 302 click 1
}

failures=0
# Sets the recording beside espeak-ng's renderings of the text in the voice
# expected and in a wrong one.
heard_in() {  # what expected-voice wrong-voice
    local what=$1 expected=$2 wrong=$3 same other
    espeak-ng -v "$expected" -w "$work/expected.wav" -- "$text"
    espeak-ng -v "$wrong" -w "$work/wrong.wav" -- "$text"
    same=$("$likeness" "$recording" 22050 "$work/expected.wav")
    other=$("$likeness" "$recording" 22050 "$work/wrong.wav")
    echo "$what: likeness to espeak-ng -v $expected $same, to -v $wrong $other"
    if ! python3 -c "import sys; sys.exit(0 if $same >= $same_voice and $other <= $other_voice else 1)"; then
        echo "FAIL: $what was not heard in the voice $expected" >&2
        failures=$((failures + 1))
    fi
}

start_program en_US.UTF-8
text="Москва является столицей России и крупнейшим городом страны."
record_speech "$work/russian.raw" read_clipboard
heard_in "a Russian sentence in an English session" ru en-us
quit_program

start_program de_DE.UTF-8
text="Guten Morgen, wie geht es dir?"
record_speech "$work/german.raw" read_clipboard
heard_in "a short German phrase in a German session" de en
text="Copy any text to the clipboard and click the Read button. The text is read aloud while you go on \
working, and Stop silences it at any time. The program keeps no settings and no files of its own."
record_speech "$work/english.raw" read_clipboard
heard_in "an English paragraph in a German session" en de
# The instructions as the About window holds them: the string literals that
# make them up, joined.
text=$(python3 -c '
import re, sys
source = open(sys.argv[1]).read()
body = source[source.index("kInstructions ="):]
body = body[: body.index(";")]
print("".join(re.findall(r"\"((?:[^\"\\\\]|\\\\.)*)\"", body)), end="")' "$here/../../about/AboutActions.h")
[ ${#text} -gt 100 ] || fail "the instructions were not found in the About window's source"
record_speech "$work/instructions.raw" listen_to_instructions
heard_in "the instructions About speaks, in a German session" en de
xdotool mousemove --window "$about" 541 532 click 1 # Exit, which may cover the palette
quit_program

[ -s "$work/stderr" ] && { echo "stderr of the program:" >&2; cat "$work/stderr" >&2; }
[ "$failures" -eq 0 ] || fail "$failures of 4 were not heard in the voice expected"
echo "4 passed, 0 failed"
