#!/usr/bin/env bash
# Inside a D-Bus session: starts an unlocked gnome-keyring, then runs the command.
set -euo pipefail
if command -v gnome-keyring-daemon >/dev/null; then
    keyring_home=$(mktemp -d)
    export XDG_DATA_HOME="$keyring_home"
    eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets)" || true
    eval "$(gnome-keyring-daemon --start --components=secrets)" || true
    export VANTRO_KEYRING_TEST=1
    unset XDG_DATA_HOME
fi
"$@"
