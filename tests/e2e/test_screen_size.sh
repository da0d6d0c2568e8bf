#!/usr/bin/env bash
# The 80x25 screen on terminals of other sizes: a request to enlarge one that is too small, the
# screen at the top-left of a larger one with nothing around it, and a full redraw on resizing.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

menu_row="║█   <==SELECT        █║"

# Only blanks outside the 80x25 screen of a width x height pane.
assert_nothing_around() {
    local width=$1 height=$2 row
    for ((row = 1; row <= height; row++)); do
        if ((row > 25)); then
            assert_at "$row" 1 "$(repeat ' ' "$width")"
        else
            assert_at "$row" 81 "$(repeat ' ' $((width - 80)))"
        fi
    done
}

# Too small at the start: one line saying so, until the terminal is large enough.
start_program 80 24
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 80x24)"
[[ -z $(screen_text | sed -n '2,$p' | tr -d ' \n') ]] || fail "more than the request is shown"
resize_pane 79 30
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 79x30)"
resize_pane 80 25
wait_at 19 28 "$menu_row"
assert_at 3 33 "   VELDORIN   "
assert_cursor 32 19

# Shrinking again brings the request back; growing past 80x25 shows the screen at the top-left.
resize_pane 100 20
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 100x20)"
resize_pane 100 30
wait_at 19 28 "$menu_row"
assert_at 1 1 "$(repeat ' ' 80)"
assert_at 22 28 "╚$(repeat ═ 22)╝"
assert_nothing_around 100 30

# A larger terminal from the start.
start_program 100 30
wait_at 19 28 "$menu_row"
assert_at 24 33 " Version 4.0 "
assert_nothing_around 100 30
assert_cursor 32 19

# Keys typed while the terminal was too small wait until the screen can be seen.
start_program 80 24
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 80x24)"
sleep 0.7
send_keys 1
sleep 0.2
program_running || fail "the program ended while the terminal was too small"
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 80x24)"
resize_pane 80 25
wait_at 13 1 "             Select: "

echo "ok"
