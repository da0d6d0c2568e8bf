#!/usr/bin/env bash
# The terminal comes back as it was on every way out that is not the menu's own: Control-C, the
# signals that end a program, and no terminal at all to begin with.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

menu_shown() { wait_at 19 28 "║█   <==SELECT        █║"; }

# Control-C at the menu, as the PC's break key: at once, with status 130.
start_program 80 25
menu_shown
send_keys C-c
assert_exit 130

# Signals from outside: status 128 + the signal's number.
for signal in TERM:143 HUP:129 INT:130; do
    start_program 80 25
    menu_shown
    kill -s "${signal%%:*}" "$(program_pid)" || fail "could not signal the program"
    assert_exit "${signal##*:}"
done

# Without a terminal the program refuses to start, with one line saying why.
dir="$E2E_TMP/no-terminal"
mkdir -p "$dir"
(cd "$dir" && "$E2E_BIN" </dev/null >out 2>err)
status=$?
E2E_TARGET=""
[[ $status == 1 ]] || fail "started without a terminal: status $status, expected 1"
[[ ! -s $dir/out ]] || fail "wrote to standard output without a terminal: $(cat -v "$dir/out")"
[[ $(wc -l <"$dir/err") == 1 ]] || fail "expected one line on stderr, got: $(cat "$dir/err")"
grep -q '^veldorin: .*terminal' "$dir/err" || fail "unexpected message: $(cat "$dir/err")"

echo "ok"
