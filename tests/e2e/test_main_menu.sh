#!/usr/bin/env bash
# The title, the main menu as drawn on a real 80x25 terminal, the units question, and the two
# ways out of the menu. Their colours are checked in test_colours.sh.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

box_rule=$(repeat ═ 22)
box_blocks=$(repeat █ 22)

start_program 80 25

# The title lasts 600 ms; a slow machine may miss it, which says nothing about the program.
caught=no
for ((i = 0; i < 100; i++)); do
    if [[ $(text_at 9 25 8) == VELDORIN ]]; then
        caught=yes
        break
    fi
    [[ $(text_at 3 36 8) == VELDORIN ]] && break
    sleep 0.01
done
[[ $caught == yes ]] || note "the title was not caught on screen"

wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
assert_at 3 33 "   VELDORIN   "
assert_at 24 33 " Version 4.0 "
assert_at 6 1 "$(repeat ' ' 29)A Program  to Examine$(repeat ' ' 30)"
assert_at 7 21 "COURSE  AND  DISTANCE LEGAL DESCRIPTIONS"
assert_at 10 28 "╔${box_rule}╗"
assert_at 11 28 "║${box_blocks}║"
assert_at 12 28 "║█$(repeat ' ' 20)█║"
assert_at 14 28 "║█ (2) MANAGE FILES   █║"
assert_at 17 28 "║█ (5) EXIT           █║"
assert_at 19 28 "║█   <==SELECT        █║"
assert_at 21 28 "║${box_blocks}║"
assert_at 22 28 "╚${box_rule}╝"
assert_at 23 1 "$(repeat ' ' 80)"
assert_at 9 1 "$(repeat ' ' 80)"
assert_cursor 32 19

send_keys 1
wait_at 5 1 "      (A)  Angles to Minutes, Distance in Feet."
assert_at 7 1 "      (B)  Angles to Minutes, Distance in Chains."
assert_at 9 1 "      (C)  Angles to Seconds, Distance in Feet."
assert_at 11 1 "      (D)  Angles to Seconds, Distance in Chains."
assert_at 13 1 "             Select: "
assert_cursor 22 13

# 5 leaves through the program's exit, 6 by the end of the menu loop; both end the run cleanly.
for choice in 5 6; do
    start_program 80 25
    wait_at 19 28 "║█   <==SELECT        █║"
    send_keys "$choice"
    assert_exit 0
done

echo "ok"
