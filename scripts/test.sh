#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer, then in the release build, where each
# test binary also runs once whole with its tests in a random order.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export UBSAN_OPTIONS=print_stacktrace=1
for preset in default release-tests; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
done
# The credential store is tested against a real gnome-keyring in a private D-Bus session.
dbus-run-session -- scripts/with-keyring.sh ctest --preset default "$@"
dbus-run-session -- scripts/with-keyring.sh ctest --preset release-tests "$@"
# One process for all of a binary's tests: none may lean on what another left behind.
shuffled=0
for binary in build/release-tests/tests/test_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    seed=$((RANDOM % 99999 + 1))
    echo "== $binary --gtest_shuffle --gtest_random_seed=$seed"
    dbus-run-session -- scripts/with-keyring.sh "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
    shuffled=$((shuffled + 1))
done
[ "$shuffled" -gt 0 ] || { echo "test.sh: no test binaries in build/release-tests/tests" >&2; exit 1; }
