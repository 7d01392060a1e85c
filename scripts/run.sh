#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service and runs the program against it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target vantro vantro-sandbox

build/default/sandbox/vantro-sandbox "$@" &
sandbox_pid=$!
trap 'kill "$sandbox_pid" 2>/dev/null || true; wait "$sandbox_pid" 2>/dev/null || true' EXIT
# Wait until the stand-in listens before the program's first request.
for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/18480) 2>/dev/null && break
    sleep 0.1
done
build/default/vantro
