#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
# The credential store is tested against a real gnome-keyring in a private D-Bus session.
exec dbus-run-session -- scripts/with-keyring.sh ctest --preset default "$@"
