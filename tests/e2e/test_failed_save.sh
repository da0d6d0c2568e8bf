#!/usr/bin/env bash
# F6 with a name that cannot be written (the DOS habit of a drive letter, a directory that is not
# there) says why on row 1 and goes back to the entry screen with the plat whole; a save under a
# good name then works.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"
send_keys N 4 5 3 0 E 1 2 3 . 4 5 Enter
wait_at 1 43 "   1.  N 45 30 E 123.45"
send_keys S 1 2 0 0 W 5 0 Enter
wait_at 2 43 "   2.  S 12 00 W 50"

send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys C : L O T 3 Enter
wait_at 1 1 "Cannot save C:LOT3.PLT: no such directory."
program_running || fail "a save that could not be written ended the program"
# The message goes after 1.2 s and the entry screen comes back with the plat.
wait_at 2 1 "      Return: Enter Data"
wait_at 1 1 "$(repeat ' ' 42)"
assert_at 1 43 "   1.  N 45 30 E 123.45"
assert_at 2 43 "   2.  S 12 00 W 50"
[[ -z $(find "$RUN_DIR" -iname '*LOT3*') ]] || fail "a file was left: $(find "$RUN_DIR" -iname '*LOT3*')"

send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys N O D I R \\ L O T 3 Enter
wait_at 1 1 "Cannot save NODIR\\LOT3.PLT: no such directory."
wait_at 2 1 "      Return: Enter Data"
assert_at 2 43 "   2.  S 12 00 W 50"

send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys L O T 3 Enter
wait_at 1 1 "LOT3.PLT has been saved."
cmp -s "$RUN_DIR/LOT3.PLT" <(printf 'N4530E123.45\r\nS1200W50\r\n') ||
    fail "LOT3.PLT holds: $(od -c "$RUN_DIR/LOT3.PLT")"
wait_at 2 1 "      Return: Enter Data"

send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

echo "ok"
