#!/usr/bin/env bash
# The entry screen as a new user meets it: a course typed into the cells and listed, the help
# pages, feet and chains, the cursor keys, and the ways out, with keys sent by tmux's names.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

blank40=$(repeat ' ' 40)

open_entry_screen() {
    start_program 80 25
    wait_at 19 28 "║█   <==SELECT        █║"
    send_keys 1
    wait_at 13 1 "             Select: "
    send_keys "$1"
    wait_at 2 1 "      Return: Enter Data                "
}

open_entry_screen A
assert_at 1 48 "     VELDORIN       "
assert_at 2 48 "   Version  2.0     "
assert_at 5 1 "     Alt F10: Help Screen Menus         "
assert_at 7 1 " F1: Calculate       F2: Print Results  "
assert_at 13 1 " Cntrl F9: Insert    Alt F9: Delete     "
assert_at 15 1 "  Shf F10: Clear Screen and Memory      "
assert_at 16 1 "      ESC:  Exit VELDORIN               "
assert_at 18 1 " (N/S)  Direction: "
assert_at 21 1 " (E/W) Deflection: "
assert_at 22 1 "  Feet   Distance: "
assert_at 25 1 "     Control F1: Toggle Feet and Chains      "
assert_cursor 20 18

# The example course, key by key.
send_keys N 4 5 3 0 E 1 2 3 . 4 5
wait_at 22 20 "123.45"
assert_cursor 26 22
send_keys Enter
wait_at 1 43 "   1.  N 45 30 E 123.45       "
assert_at 22 20 "$(repeat ' ' 11)"
assert_cursor 20 18
# Colours as the settings file's colour display shows them: the legend black on light grey, the
# help box and hints green on red, labels yellow on red, the list light blue on black.
assert_style 2 1 fg=30 bg=47
assert_style 7 2 fg=32 bg=41
assert_style 18 2 fg=32 bg=41
assert_style 18 10 fg=93 bg=41
assert_style 1 47 fg=94 bg=40

# Help pages: the list, each screen, and back to the summary.
send_keys M-F10
wait_at 7 1 " HELP SCREENS:                          "
assert_at 13 1 " Alt F6: Clockwise Direction of Lines   "
assert_cursor 20 18
send_keys M-F1
wait_at 7 1 " F9 clears entry screen only.  Shf F10  "
assert_at 9 1 "$blank40"
send_keys M-F2
wait_at 7 1 " Left, Right, Up and Down arrow keys    "
send_keys M-F3
wait_at 8 1 ' "0" if it is not preceeded by a digit  '
send_keys M-F4
wait_at 7 1 "Distance can be in feet or chains. Units"
send_keys M-F5
wait_at 7 1 "DUE NORTH  DUE SOUTH  DUE EAST  DUE WEST"
assert_at 11 1 "  E or W     E or W        E        W   "
assert_at 12 1 "   (Feet)    (Feet)     (Feet)    (Feet)"
send_keys M-F6
wait_at 7 1 " Enter  survey  lines  in  a  clockwise "
send_keys F10
wait_at 7 1 " F1: Calculate       F2: Print Results  "

# A help page leaves a half-typed course and the cursor alone.
send_keys S 1 0
wait_at 19 20 "10"
send_keys M-F3
wait_at 7 1 " A blank space will  be interpreted as  "
assert_at 18 20 "S"
assert_at 19 20 "10"
assert_cursor 20 20

# Cursor keys: up from the direction cell to the distance cell, right off its end back round.
send_keys Home Up
sleep 0.2
assert_cursor 20 22
send_keys Right Right Right Right Right Right Right Right Right
sleep 0.2
assert_cursor 29 22
send_keys Right
sleep 0.2
assert_cursor 20 18
send_keys End Down
sleep 0.2
assert_cursor 20 18

# Control-F1 empties the panel and switches the distance label, both ways.
send_keys C-F1
wait_at 22 1 " Chains  Distance: "
assert_at 18 20 " "
assert_at 19 20 "  "
send_keys C-F1
wait_at 22 1 "  Feet   Distance: "

# Esc asks at the cursor; a function key is no answer (Shift-F6 has the scan code of "Y"); "n"
# redraws the screen.
send_keys N 4
wait_at 19 20 "4"
send_keys Escape
wait_at 19 21 "   Confirm intention to exit. (Y/N) : "
send_keys S-F6 F10
sleep 0.3
program_running || fail "Shift-F6 answered the exit question"
assert_at 19 21 "   Confirm intention to exit. (Y/N) : "
send_keys n
wait_at 19 1 " 0 to 90  Degrees: $(repeat ' ' 11)       "
assert_at 1 43 "   1.  N 45 30 E 123.45       "
assert_cursor 20 18

# Shift-F10 goes back to the main menu; a plat begun in chains there is in feet after it.
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys B
wait_at 22 1 " Chains  Distance: "
assert_at 1 48 "     VELDORIN       "
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 22 1 "  Feet   Distance: "

# Esc and "y" end the program.
send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

# The seconds panel.
open_entry_screen C
assert_at 21 1 " 0 to 59  Seconds: "
assert_at 22 1 " (E/W) Deflection: "
assert_at 23 1 "  Feet   Distance: "
send_keys S 0 5 3 0 1 5 W 6 6 . 5 Enter
wait_at 1 43 "   1.  S 05 30 15 W 66.5       "
send_keys M-F5
wait_at 12 1 "  E or W    E or W        E         W   "
assert_at 13 1 "   (Feet)    (Feet)     (Feet)    (Feet)"
send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys Y
assert_exit 0

echo "ok"
