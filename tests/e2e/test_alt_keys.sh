#!/usr/bin/env bash
# Alt and a letter or digit reaches a terminal program as Esc and the key. Taken so, Alt-Y would
# end the program unasked and lose the plat, and Alt-N throw away the course being typed; they
# are the PC's extended keys, which the menus and the entry editor ignore. A lone Esc still asks.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

menu_row="║█   <==SELECT        █║"

start_program 80 25
wait_at 19 28 "$menu_row"
# Alt-5 (0 and 124) and Alt-1 (0 and 120) are no menu choice.
send_keys M-5 M-1 M-6
sleep 0.4
program_running || fail "Alt-5 at the main menu ended the program"
assert_at 19 28 "$menu_row"
assert_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"

send_keys N 4 5 3 0 E 1 0 0 Enter
wait_at 1 43 "   1.  N 45 30 E 100       "

# A course half typed stays through Alt-N and Alt-Y; neither asks anything nor ends the run.
send_keys S 1 2
wait_at 19 20 "12"
send_keys M-n M-y M-Y M-q M-z
sleep 0.4
program_running || fail "Alt-Y ended the program"
assert_at 18 20 "S"
assert_at 19 20 "12"
assert_at 19 22 "$(repeat " " 30)"
assert_at 1 43 "   1.  N 45 30 E 100       "
assert_cursor 20 20
send_keys 0 0 W 5 0 Enter
wait_at 2 43 "   2.  S 12 00 W 50       "

# The Esc key by itself still asks, and "n" keeps the plat.
send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys n
wait_at 18 1 " (N/S)  Direction: $(repeat ' ' 11)"
assert_at 2 43 "   2.  S 12 00 W 50       "
send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

echo "ok"
