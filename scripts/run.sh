#!/usr/bin/env bash
# Builds the program and runs it on a simulated instrument.
#
#   scripts/run.sh            # on the X display when DISPLAY is set, else over VNC on 127.0.0.1
#
# Environment:
#   PCR_BUILD_DIR    build folder (default: build)
#   PCR_RUN_ROOT     the simulated instrument's root folder (default: <build>/run-root)
#   PCR_TIME_SCALE   run up to this many times faster than real time (default 40:
#                    a whole run then reaches about 31 on a quiet PC with four or
#                    more processors, the fastest measured, see bench/simrun and
#                    sim/README.md); program and simulator share one time, which
#                    slows down rather than jumps when either side cannot keep up
#   PCR_VNC_PORT     VNC port on 127.0.0.1 (default 5900)
#   PCR_STICK        a folder to plug in as a USB stick from the start (later:
#                    write a folder into <root>/sim/usb-stick, remove it to pull)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/deps.sh"
# socat and ip carry the VNC port out of the program's private network.
pcr_install_deps socat iproute2

build="${PCR_BUILD_DIR:-$here/build}"
root="${PCR_RUN_ROOT:-$build/run-root}"
scale="${PCR_TIME_SCALE:-40}"
port="${PCR_VNC_PORT:-5900}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 3 --target TORVA instrument-sim translations

mkdir -p "$root"
root="$(cd "$root" && pwd)"

# Ctrl-C, kill (SIGTERM) and a closed terminal (SIGHUP) all stop the program
# and the simulator, which then takes its lock and shared time along. The
# script waits on its children rather than running one in the foreground, so
# that its traps run at once.
cleanup() {
    local children
    children="$(jobs -p)"
    # shellcheck disable=SC2086
    [ -z "$children" ] || kill $children 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# A closed terminal hangs up the whole group: the children leave it to this
# script, which stops them as above.
start() {
    (trap '' HUP && exec "$@") &
}

# The simulator lays out the root (folders, settings, sysfs, device nodes)
# and the shared time, and plays the board until it is stopped; the program
# follows its time because it starts on the same root.
simlog="$build/instrument-sim.log"
simargs=(--root "$root" --time-scale "$scale")
if [ -n "${PCR_STICK:-}" ]; then
    mkdir -p "$PCR_STICK"
    simargs+=(--stick "$PCR_STICK")
fi
start "$build/sim/instrument-sim" "${simargs[@]}" >"$simlog" 2>&1
sim=$!
for _ in $(seq 1 300); do
    grep -q "ready" "$simlog" 2>/dev/null && break
    if ! kill -0 "$sim" 2>/dev/null; then
        echo "The simulator stopped:" >&2
        cat "$simlog" >&2
        exit 1
    fi
    sleep 0.1
done
grep -q "ready" "$simlog" || { echo "The simulator did not come up; see $simlog" >&2; exit 1; }

mkdir -p "$root/app/lan"
cp "$build/translations/LOMBA_en.qm" "$build/translations/LOMBA_sp.qm" "$root/app/lan/"

export PCR_ROOT="$root"
export PCR_TIME_SCALE="$scale"

echo "Simulated instrument: $root (simulator log: $simlog, debug log: $root/app/debugLog)"
echo "USB stick: echo /a/folder > $root/sim/usb-stick to plug, rm $root/sim/usb-stick to pull; printed jobs: $root/sim/printed"

if [ -n "${DISPLAY:-}" ]; then
    echo "Running on the X display $DISPLAY."
    start env QT_QPA_PLATFORM=xcb "$build/TORVA"
    wait "$!" && status=0 || status=$?
    exit "$status"
fi

# Qt's VNC server listens on every interface, so the program runs in a
# network namespace of its own and only a 127.0.0.1 port leads in.
sock="$build/vnc-$$.sock"
rm -f "$sock"
start socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" "UNIX-CONNECT:$sock"

echo "Connect a VNC viewer to 127.0.0.1 port $port (for example: vncviewer 127.0.0.1::$port)."
echo "Stop with Ctrl-C."
# Inside, the program and its bridge are stopped the same way (SIGTERM from
# here, or Ctrl-C's SIGINT to the whole job); a stop that comes before the
# program has started still stops it.
start unshare --map-root-user --net env \
    QT_QPA_PLATFORM="vnc:size=1024x600:port=$port" \
    PCR_ROOT="$root" PCR_TIME_SCALE="$scale" \
    bash -c '
        stopping=""
        trap "stopping=1; kill \$(jobs -p) 2>/dev/null" INT TERM
        ip link set lo up 2>/dev/null || true
        socat "UNIX-LISTEN:$1,fork" "TCP:127.0.0.1:$2" &
        bridge=$!
        "$3" &
        program=$!
        [ -z "$stopping" ] || kill "$program" 2>/dev/null
        wait "$program" || true
        wait "$program" && status=0 || status=$?
        kill "$bridge" 2>/dev/null || true
        wait
        rm -f "$1"
        exit "$status"
    ' run-bridge "$sock" "$port" "$build/TORVA"
wait "$!" && status=0 || status=$?
exit "$status"
