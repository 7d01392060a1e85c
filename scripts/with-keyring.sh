#!/usr/bin/env bash
# Inside a D-Bus session (dbus-run-session -- scripts/with-keyring.sh CMD...):
# starts a private, unlocked gnome-keyring, then runs the command with
# VANTRO_KEYRING_TEST=1 so that the credential-store test runs against it.
# The keyring lives in a throwaway folder; the daemon ends with the session bus.
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "with-keyring.sh: no D-Bus session; the keyring test will be skipped" >&2
elif command -v gnome-keyring-daemon >/dev/null; then
    keyring_home=$(mktemp -d)
    trap 'rm -rf "$keyring_home"' EXIT
    # The login keyring gets a random password that nobody needs to know: with
    # one, gnome-keyring creates the keyring unlocked; with an empty one it would
    # ask through a prompt, which cannot show without a display.
    keyring_env=$(head -c 32 /dev/urandom | base64 -w0 |
        XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --unlock --components=secrets)
    eval "$keyring_env"
    export GNOME_KEYRING_CONTROL
    export VANTRO_KEYRING_TEST=1
else
    echo "with-keyring.sh: gnome-keyring-daemon is not installed; the keyring test will be skipped" >&2
fi
"$@"
