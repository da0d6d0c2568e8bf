#!/usr/bin/env bash
# The colours of the main menu and the units question, as the terminal shows them: the PC's
# colour numbers through curses to tmux's SGR codes (light red 12 -> 91, yellow 14 -> 93,
# green 2 -> 32, red background 4 -> 41).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"

# Light red on black for the name, yellow for the description, green on red for the box.
assert_style 3 36 fg=91 bg=40
assert_style 24 34 fg=91 bg=40
assert_style 6 30 fg=93
assert_style 10 28 fg=32 bg=41
assert_style 13 31 fg=32 bg=41
assert_style 19 51 fg=32 bg=41

send_keys 1
wait_at 13 1 "             Select: "
assert_style 5 8 fg=93
assert_style 13 14 fg=93

echo "ok"
