#!/usr/bin/env bash
# F4: the corners-only and the complete printer sketch appended to PRINTER.PRN, on a real
# terminal, and the entry screen back with the plat unchanged after each.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"


# The plat as the course list shows it, unchanged by a sketch.
assert_square_listed() {
    wait_at 4 46 "4.  N 90 00 W 100"
    assert_at 1 46 "1.  N 00 00 E 100"
    assert_at 2 46 "2.  N 90 00 E 100"
    assert_at 3 46 "3.  S 00 00 E 100"
    assert_at 5 43 "                                      "
    assert_at 18 2 "(N/S)  Direction:"
}

# A clockwise 100-foot square from its south-west corner.
new_square() {
    wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
    send_keys 1 a
    wait_at 18 2 "(N/S)  Direction:"
    enter_course N0000E100
    enter_course N9000E100
    enter_course S0000E100
    enter_course N9000W100
    assert_square_listed
}

prn_size() { stat -c %s "$RUN_DIR/PRINTER.PRN" 2>/dev/null || echo 0; }

# Waits until PRINTER.PRN has stopped growing past the given size.
wait_printed_past() {
    local before=$1 i
    for ((i = 0; i < 250; i++)); do
        (($(prn_size) > before)) && break
        sleep 0.02
    done
    (($(prn_size) > before)) || fail "nothing was appended to PRINTER.PRN"
}

start_program 80 25
new_square

# --- Corners only ------------------------------------------------------------------------------
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
assert_at 11 20 "B.  Complete sketch"
assert_at 12 16 "==>"
send_keys a
wait_at 3 26 "SCALED PRINTER SKETCH OF PLAT"
assert_at 9 12 "Type of printer and paper selected is Normal (80 column)."
assert_at 10 22 "The minimum printable scale is     13"
assert_at 13 35 "Scale: "
send_keys 1 2 Enter
wait_at 2 11 "Scale is too small."
send_keys 1 3 Enter
wait_at 11 1 "  Select==>"
assert_at 5 1 '           1.  Sketch Heading "PROPERTY SKETCH"'
send_keys 3
wait_at 13 1 "Enter Heading :"
assert_at 14 21 " Heading can be Up to 60 Characters"
for ch in L O T Space 7; do send_keys "$ch"; done
wait_at 13 16 "LOT 7"
send_keys Enter
assert_square_listed
wait_printed_past 0
corners=$(od -An -v -tu1 "$RUN_DIR/PRINTER.PRN" | tr -s ' \n' ' ')
[[ $corners == *" 12 " ]] || fail "the corners sketch does not end with a form feed"
lf=$(tr -cd '\n' <"$RUN_DIR/PRINTER.PRN" | wc -c)
# 3 + 1 + 4 before the corners, 554 between the two lines, 2 + 3 + 1 after.
((lf == 568)) || fail "the corners sketch holds $lf line ends, not 568"
grep -qaF "                                  LOT 7" "$RUN_DIR/PRINTER.PRN" ||
    fail "no heading in the corners sketch"
grep -qaF "               SCALE: 13 feet per Inch" "$RUN_DIR/PRINTER.PRN" ||
    fail "no scale line in the corners sketch"
[[ $(tr -cd '\215' <"$RUN_DIR/PRINTER.PRN" | wc -c) == 3 ]] ||
    fail "not three returns on the line (byte 141)"
corners_size=$(prn_size)

# --- Complete sketch ---------------------------------------------------------------------------
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
send_keys b
wait_at 13 26 "INSURE THAT THE PRINTER IS ONE"
wait_at 1 1 "                   The minimum printable scale is 13."
assert_at 3 1 "                     Select a scale (0 to exit) :"
send_keys 1 2 . 5 Enter
wait_at 1 1 "          0 is too small.  "
send_keys 1 3 Enter
wait_at 9 1 "            Print Scale on Plat Sketch? (Y/N) :"
assert_at 6 1 "       Points Calculated:  2033"
send_keys y
assert_square_listed
for ((i = 0; i < 250; i++)); do
    tail -c 40 "$RUN_DIR/PRINTER.PRN" | grep -qaF "Scale : 13 feet per inch." && break
    sleep 0.02
done
tail -c 40 "$RUN_DIR/PRINTER.PRN" | grep -qaF "Scale : 13 feet per inch." ||
    fail "no caption after the complete sketch"
complete=$(tail -c +$((corners_size + 1)) "$RUN_DIR/PRINTER.PRN" | od -An -v -tu1 | tr -s ' \n' ' ')
[[ $complete == " 27 51 24 13 10 27 75 224 1 "* ]] ||
    fail "the complete sketch does not start with a band: ${complete:0:60}"
[[ $complete == *" 27 51 36 13 10 27 69 13 10 27 14 "*" 13 10 27 70 " ]] ||
    fail "the bands are not followed by the text spacing and the caption"
bands=$(grep -o " 27 51 24 13 10 27 75 224 1 " <<<"$complete" | wc -l)
# 555 dot rows (0 to 554) in bands of 8.
((bands == 70)) || fail "$bands bands, not 70"

# The plat is still the one entered: its results are unchanged.
send_keys F1
wait_at 14 21 "The area computes to be  0.2296  acres."
send_keys Space
assert_square_listed
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0

# --- A printer that cannot be written stops the sketch, says why, and the program goes on ----
start_program 80 25 VELDORIN_PRINTER=/nonexistent/PRINTER.PRN
new_square
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
send_keys a
wait_at 13 35 "Scale: "
send_keys 1 3 Enter
wait_at 11 1 "  Select==>"
send_keys 1
wait_at 1 1 "Printing stopped (/nonexistent/PRINTER.PRN: no such directory). Press a key."
program_running || fail "the program ended at the printer's failure"
send_keys Space
assert_square_listed
# The complete sketch likewise, and no scale is asked for a sketch that was not printed.
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
send_keys b
wait_for_text "Select a scale (0 to exit) :"
send_keys 1 3 Enter
wait_at 1 1 "Printing stopped (/nonexistent/PRINTER.PRN: no such directory). Press a key."
screen_text | grep -qF "Print Scale on Plat Sketch?" && fail "a scale asked for a failed sketch"
send_keys Space
assert_square_listed
send_keys Escape
wait_for_text "Confirm intention to exit. (Y/N) :"
send_keys y
assert_exit 0

echo "ok"
