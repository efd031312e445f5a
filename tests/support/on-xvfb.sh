#!/bin/sh
# Runs a test program on an X server of its own: a virtual one (Xvfb) with one
# 1024x600 screen and no window or compositing manager, the bare X display a
# user may meet.
#
#   on-xvfb.sh PROGRAM [ARGUMENTS...]
#
# Exits with the program's status, or with 77 (CTest's skip) when no X server
# can be started here.
skip=77

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (Debian: xvfb)"
    exit $skip
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/on-xvfb.XXXXXX") || exit $skip
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server picks a free display number and writes it once it listens.
Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
tries=0
while ! grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ $tries -ge 100 ]; then
        echo "SKIP: Xvfb did not start:"
        cat "$dir/log"
        exit $skip
    fi
    tries=$((tries + 1))
    sleep 0.1
done

DISPLAY=":$(head -n 1 "$dir/display")"
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
unset WAYLAND_DISPLAY
"$@"
status=$?
exit $status
