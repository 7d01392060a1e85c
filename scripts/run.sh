#!/usr/bin/env bash
# Installs what is missing, builds (release), starts the stand-in service and runs the program against it.
# Without a session bus (under xvfb-run, over ssh) it runs in a private one with a throwaway
# gnome-keyring, as the tests do, so that a login's password is saved; that keyring, and the
# password in it, are gone when the command ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]; then
    exec dbus-run-session -- scripts/with-keyring.sh scripts/run.sh "$@"
fi
cmake --preset release-tests

# The stand-in listens where the build's ServerBaseURL points.
cache=build/release-tests/CMakeCache.txt
host=$(sed -n 's/^VANTRO_STANDIN_HOST:INTERNAL=//p' "$cache")
port=$(sed -n 's/^VANTRO_STANDIN_PORT:INTERNAL=//p' "$cache")
# The maps draw the stand-in's tiles, unless the build was pointed at another tile server.
if [ -z "$(sed -n 's/^MapTileURL:STRING=//p' "$cache")" ]; then
    case "$host" in *:*) tile_host="[$host]" ;; *) tile_host="$host" ;; esac
    cmake --preset release-tests -DMapTileURL="http://$tile_host:$port/tiles/{z}/{x}/{y}.png" > /dev/null
fi
cmake --build --preset release-tests --target vantro vantro-sandbox vantro-shot

# Its first line says that it listens; a stand-in that cannot have the port (another one
# runs there) says why and ends, and then the program is not run against the other.
said=$(mktemp)
build/release-tests/sandbox/vantro-sandbox "$@" > >(tee "$said") &
sandbox_pid=$!
trap 'kill "$sandbox_pid" 2>/dev/null || true; wait "$sandbox_pid" 2>/dev/null || true; rm -f "$said"' EXIT
until grep -q '^vantro-sandbox listening' "$said"; do
    if ! kill -0 "$sandbox_pid" 2>/dev/null; then
        status=0
        wait "$sandbox_pid" || status=$?
        echo "scripts/run.sh: the stand-in service on $host:$port has ended (status $status); the program is not started" >&2
        exit 1
    fi
    sleep 0.1
done
build/release-tests/vantro
