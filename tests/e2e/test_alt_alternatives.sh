#!/usr/bin/env bash
# A desktop may keep the modified function keys for itself (Alt-F4 closes the window, Control-F1
# switches desktops, F10 opens the terminal's menu). A new user with only the Alt alternatives,
# and no modified function key at all, still does everything: courses, help pages, correcting,
# inserting and deleting lines, chains, an arc, the results, and back to the main menu.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

suffix='("0" for none): '

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data                "

send_keys N 1 0 0 0 E 1 0 0 Enter
wait_at 1 43 "   1.  N 10 00 E 100       "
send_keys S 2 0 3 0 E 2 0 0 Enter
wait_at 2 43 "   2.  S 20 30 E 200       "
send_keys S 8 0 0 0 W 3 0 0 Enter
wait_at 3 43 "   3.  S 80 00 W 300       "

# Help: Alt-1 is Alt-F1, Alt-0 is Alt-F10, Alt-H is F10.
send_keys M-1
wait_at 7 1 " F9 clears entry screen only.  Shf F10  "
send_keys M-0
wait_at 7 1 " HELP SCREENS:                          "
send_keys M-h
wait_at 7 1 " F1: Calculate       F2: Print Results  "

# Alt-C corrects line 2 (Shift-F9).
send_keys M-c
wait_at 1 1 "LINE (#) TO CORRECT $suffix"
send_keys 2 Enter
wait_at 17 1 "    Existing : S 20 30 E 200       "
send_keys End 2 5 0 . 5 Enter
wait_at 2 43 "   2.  S 20 30 E 250.5       "

# Alt-I inserts before line 1 (Control-F9).
send_keys M-i
wait_at 1 1 "INSERT BEFORE LINE # $suffix"
send_keys 1 Enter
wait_at 17 1 "Insert before : N 10 00 E 100       "
send_keys N 0 5 1 5 W 5 0 Enter
wait_at 1 43 "   1.  N 05 15 W 50       "
wait_at 4 43 "   4.  S 80 00 W 300       "

# Alt-D deletes line 3 (Alt-F9).
send_keys M-d
wait_at 1 1 "DELETE LINE # $suffix"
send_keys 3 Enter
wait_at 3 43 "   3.  S 80 00 W 300       "
assert_at 4 43 "$(repeat ' ' 37)"

# Alt-U toggles feet and chains (Control-F1).
send_keys M-u
wait_at 22 1 " Chains  Distance: "
send_keys M-u
wait_at 22 1 "  Feet   Distance: "

# Alt-A enters an arc (Control-F2): chord 100, radius 100, N 45 00 E, bulging right.
send_keys M-a
wait_at 21 1 "   ===>"
send_keys 1 1 0 0 Enter
wait_at 5 1 "     Length of Radius==>"
send_keys 1 0 0 Enter
wait_at 12 1 '  Press "A" to Abort Arc -  Any Other Key to Accept'
send_keys x
wait_at 3 1 "North (N) or South (S)  : "
send_keys N 4 5 Enter 0 0 Enter E R
wait_at 16 1 " Confirm that above data is correct (Y/N) : "
send_keys Y
wait_at 12 43 "  12.  N 45 00 E 100.000C"
assert_at 4 43 "   4.  N 71 15 E 13.081A"

# Alt-R shows the results (F1).
send_keys M-r
wait_at 3 29 "RESULTS OF PLAT CHECKING"
wait_at 21 1 "PRESS ANY KEY TO CONTINUE"
send_keys Space
wait_at 2 1 "      Return: Enter Data                "
assert_at 12 43 "  12.  N 45 00 E 100.000C"

# Alt-M goes back to the main menu (Shift-F10), and a lone Esc still asks before ending.
send_keys M-m
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data                "
assert_at 1 48 "     VELDORIN       "
send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

echo "ok"
