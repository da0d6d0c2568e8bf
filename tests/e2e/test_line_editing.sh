#!/usr/bin/env bash
# Correcting, inserting and deleting lines of a plat on a real terminal, with the keys sent by
# tmux's names for Shift-F9, Control-F9 and Alt-F9.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

suffix='("0" for none): '

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data                "

# Three courses.
send_keys N 1 0 0 0 E 1 0 0 Enter
wait_at 1 43 "   1.  N 10 00 E 100       "
send_keys S 2 0 3 0 E 2 0 0 Enter
wait_at 2 43 "   2.  S 20 30 E 200       "
send_keys S 8 0 0 0 W 3 0 0 Enter
wait_at 3 43 "   3.  S 80 00 W 300       "

# A line beyond the plat is refused, then line 2 is corrected in its distance only.
send_keys S-F9
wait_at 1 1 "LINE (#) TO CORRECT $suffix"
assert_cursor 37 1
send_keys 7 Enter
wait_at 1 1 "Only 3 surveylines entered."
wait_at 1 1 "LINE (#) TO CORRECT $suffix"
send_keys 2 Enter
wait_at 17 1 "    Existing : S 20 30 E 200       "
wait_at 18 20 "S"
assert_at 19 20 "20"
assert_at 20 20 "30"
assert_at 21 20 "E"
assert_at 22 20 "200       "
assert_cursor 20 18
send_keys End 2 5 0 . 5 Enter
wait_at 2 43 "   2.  S 20 30 E 250.5       "
assert_at 17 1 "$(repeat ' ' 48)"
assert_at 1 1 "$(repeat ' ' 42)"
assert_at 1 43 "   1.  N 10 00 E 100       "
assert_at 3 43 "   3.  S 80 00 W 300       "
assert_at 18 20 " "
assert_cursor 20 18

# Insert a course before line 1; the others move down one.
send_keys C-F9
wait_at 1 1 "INSERT BEFORE LINE # $suffix"
send_keys 1 Enter
wait_at 17 1 "Insert before : N 10 00 E 100       "
assert_at 18 20 " "
send_keys N 0 5 1 5 W 5 0 Enter
wait_at 1 43 "   1.  N 05 15 W 50       "
wait_at 2 43 "   2.  N 10 00 E 100       "
assert_at 3 43 "   3.  S 20 30 E 250.5       "
assert_at 4 43 "   4.  S 80 00 W 300       "

# Delete line 3; the screen is drawn again, renumbered.
send_keys M-F9
wait_at 1 1 "DELETE LINE # $suffix"
send_keys 3 Enter
wait_at 3 43 "   3.  S 80 00 W 300       "
assert_at 4 43 "$(repeat ' ' 37)"
assert_at 1 1 "$(repeat ' ' 42)"
assert_at 7 1 " F1: Calculate       F2: Print Results  "

# A course typed now is appended as line 4.
send_keys S 1 0 0 0 E 1 Enter
wait_at 4 43 "   4.  S 10 00 E 1       "

send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

echo "ok"
