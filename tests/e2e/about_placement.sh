#!/usr/bin/env bash
# The About window on screens it does not fit: at twice the scale on
# 1280x1024, and on a small 800x480 screen, with no window manager (where the
# program's own placement is what the user gets) and under a real one. Its
# frame's top-left corner, and with it its title bar, is on the screen.
#   about_placement.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

# The top-left corner of the window's frame, as "X Y".
frame_corner() {  # window
    xwininfo -frame -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

while read -r screen scale manager; do
    start_x_server "$screen"
    [ "$manager" = none ] || start_window_manager
    QT_SCALE_FACTOR=$scale "$program" 2>>"$work/stderr" &
    desktop_pids+=($!)
    palette=$(window_named "$palette_title")
    xdotool mousemove --window "$palette" "$((40 * scale))" "$((36 * scale))" click 1
    about=$(window_named "$about_title")
    sleep 0.3  # the window manager's placement, done once it is mapped
    read -r x y < <(frame_corner "$about")
    width=${screen%x*} height=${screen#*x}
    ((x >= 0 && y >= 0 && x < width && y < height)) ||
        fail "on $screen at scale $scale ($manager) the About window's frame starts at $x,$y, off the screen"
    echo "on $screen at scale $scale ($manager): the About window's frame starts at $x,$y"
done <<'SCREENS'
1280x1024 2 none
800x480 1 none
1280x1024 2 xfwm4
800x480 1 xfwm4
SCREENS
echo "1 passed, 0 failed"
