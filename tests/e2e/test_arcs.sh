#!/usr/bin/env bash
# Arcs on a real terminal: examining one from the main menu (the arc menu, a solution from chord
# and radius, the pause, the arc-and-chord search with its tables), and adding one to a plat from
# the entry screen with Control-F2.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"

send_keys 3
wait_at 1 1 " EXAMINING ARC ONLY - WILL NOT BE INSERTED IN PLAT"
assert_at 3 1 "       LINEAR DISTANCES ARE BEING ACCEPTED AS FEET"
assert_at 13 1 "       1.  Chord and radius known"
assert_at 19 1 "       4.  Exit"
assert_at 21 1 "   ===>"
assert_cursor 8 21
assert_style 13 8 fg=96 bg=40

send_keys 1
wait_at 3 1 "     Length of Chord===>"
send_keys 9 0
wait_at 3 25 "90"
send_keys Enter
wait_at 5 1 "     Length of Radius==>"
send_keys 6 0 Enter
wait_at 7 1 "        Area :        0.029 acres                     1267.14 square feet."
wait_at 14 1 "PRESS ANY KEY TO CONTINUE"
assert_at 1 1 "$(repeat ' ' 80)"

# The key that ends the pause is the main menu's next choice: 3 examines another arc.
send_keys 3
wait_at 1 1 " EXAMINING ARC ONLY - WILL NOT BE INSERTED IN PLAT"
wait_at 21 1 "   ===>"
send_keys 3
wait_at 5 1 "   Length  of  Arc===>"
send_keys 5 0 0 Enter
wait_at 7 1 "   Length of  Chord==>"
send_keys 4 0 0 Enter
# The area stands on row 24; two line ends and the pause's own two then scroll the screen up by
# three rows.
wait_at 25 1 "PRESS ANY KEY TO CONTINUE"
assert_at 21 1 "  Area :    0.837 acres or     36439.630 square feet."
assert_at 2 1 "        1.2499333               129.6"
assert_at 8 1 "        1.2500235      129.62         129    37    12"
assert_at 13 1 "        1.2500010     129.615         129    36    54"
assert_at 15 1 "  Angle Selected :  129.615"
assert_at 17 1 "  Length of the radius :  221.023."
assert_at 19 1 "Chord : 400.000   Central Angle : 129.615"

# This time 5, read by the main menu, ends the run.
send_keys 5
assert_exit 0

# Choice 4 of the arc menu leads straight back to the main menu.
start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 3
wait_at 21 1 "   ===>"
send_keys 4
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 5
assert_exit 0

# Control-F2 on the entry screen: an arc of chord 100 and radius 100 along N 45 00 E, bulging to
# the right, after one typed course; its tracing courses (8, as the settings file says) and its
# chord join the list.
start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data                "
send_keys N 4 5 3 0 E 1 2 3 . 4 5 Enter
wait_at 1 43 "   1.  N 45 30 E 123.45       "
send_keys C-F2
wait_at 21 1 "   ===>"
assert_at 1 1 "$(repeat ' ' 80)"
send_keys 1 1 0 0 Enter
wait_at 5 1 "     Length of Radius==>"
send_keys 1 0 0 Enter
wait_at 12 1 '  Press "A" to Abort Arc -  Any Other Key to Accept'
assert_at 7 1 "        Area :        0.021 acres                      905.86 square feet."
send_keys x
wait_at 3 1 "North (N) or South (S)  : "
send_keys N
wait_at 5 1 "        Degrees (0-90)  : "
send_keys 4 5 Enter
wait_at 8 1 "        Minutes (0-59)  : "
send_keys 0 0 Enter
wait_at 11 1 " East (E) or  West (W)  : "
send_keys E
wait_at 14 1 " deflect to the Left (L) or Right (R) ? : "
send_keys R
wait_at 16 1 " Confirm that above data is correct (Y/N) : "
send_keys Y
wait_at 10 43 "  10.  N 45 00 E 100.000C"
assert_at 1 43 "   1.  N 45 30 E 123.45       "
assert_at 2 43 "   2.  N 71 15 E 13.081A"
assert_at 3 43 "   3.  N 63 45 E 13.081A"
assert_at 9 43 "   9.  N 18 45 E 13.081A"
assert_at 11 43 "$(repeat ' ' 30)"
assert_at 2 1 "      Return: Enter Data                "

echo "ok"
