#!/usr/bin/env bash
# The settings file on a first start, the results of plat checking, the line to close and the
# printed report, on a real terminal.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# --- A first start in an empty directory --------------------------------------------------------
E2E_FIRST_START=1 start_program 80 25
wait_at 8 1 "   PRINTER.DTA file not found."
assert_at 9 1 "   Program will create one suitable for an IBM "
assert_at 10 1 "   ProPrinter.  You may need to change for your"
assert_at 11 1 '   printer.  Use "SetUp" to change the'
assert_at 12 1 "   printer instructions."
assert_at 15 1 "PRESS ANY KEY TO CONTINUE"
[[ -e $RUN_DIR/PRINTER.DTA ]] && fail "PRINTER.DTA exists before the setup"
send_keys Space
wait_at 15 1 "Are the above correct for desired program operation? (Y/N) :"
assert_at 1 1 "Printer Commands:            Compressed Print:   15    0    0    0"
assert_at 12 1 "          Color (C)  or   Non-Color (M) Monitor: C"
# The vertical factor that draws a square as a square on the VGA the program finds.
assert_at 14 1 "          Vertical Scaling Factor for F3 Sketch: 2.40"
send_keys Y
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
expected=$(printf '%s\r\n' 15 0 0 0 18 0 0 0 27 65 1 0 27 50 0 0 27 65 12 0 27 71 0 0 27 72 0 0 \
    17.1 N 248 8 C 1.0 2.40 | od -c)
[[ $(od -c <"$RUN_DIR/PRINTER.DTA") == "$expected" ]] ||
    fail "PRINTER.DTA is not the 35 default lines: $(od -c <"$RUN_DIR/PRINTER.DTA")"
send_keys 5
assert_exit 0

# --- A clockwise 100-foot square: results, line to close, printed report ----------------------

start_program 80 25
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
wait_at 1 46 "1.  N 00 00 E 100"
enter_course N9000E100
enter_course S0000E100
enter_course N9000W100
wait_at 4 46 "4.  N 90 00 W 100"

send_keys F1
wait_at 3 29 "RESULTS OF PLAT CHECKING"
assert_at 7 21 "The easting error  is 0.0000 feet."
assert_at 12 21 "          0.00 per 10,000"
assert_at 14 21 "The area computes to be  0.2296  acres."
assert_at 16 21 "or 10,000 square feet."
assert_at 21 1 "PRESS ANY KEY TO CONTINUE"
assert_style 14 21 fg=92 bg=40
send_keys Space
wait_at 1 46 "1.  N 00 00 E 100"

# The due east and due west courses both carry N, and the cosine of the program's 90 degrees
# is not quite 0: the square ends a hair north of its start, so its line to close points south.
send_keys F7
wait_at 1 1 "line to close :  S 00 00 00 E 0.000"
assert_style 1 1 fg=97 bg=41

send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2
wait_at 12 20 "TURN THE PRINTER ON"
assert_at 14 1 "           Single  (S)  or Double  (D)  Strike? ===> "
send_keys D
wait_at 1 46 "1.  N 00 00 E 100"
[[ -s $RUN_DIR/PRINTER.PRN ]] || fail "nothing was printed"
printed=$(od -An -c "$RUN_DIR/PRINTER.PRN" | tr -s ' \n' ' ')
[[ $printed == " 022 \0 \0 \0 033 G \0 \0 \r \n"* ]] ||
    fail "the report does not start with normal size and double strike: $printed"
[[ $printed == *" \r \n \r \n 033 H \0 \0 " ]] ||
    fail "the report does not end with the cancel of double strike: $printed"
report=$(tr -d '\r' <"$RUN_DIR/PRINTER.PRN" | iconv -f CP437 -t UTF-8)
grep -qxF "                         ACREAGE, CLOSURE, AND ERROR OF PLAT" <<<"$report" ||
    fail "no heading in the report"
grep -qxF "          4   North   90°   00'   West      100 feet." <<<"$report" ||
    fail "no line 4 in the report"
grep -qxF "                 or 10,000 square feet." <<<"$report" || fail "no square feet"
size=$(stat -c %s "$RUN_DIR/PRINTER.PRN")

# A second report is appended to the first.
send_keys F2 2 S
wait_at 1 46 "1.  N 00 00 E 100"
for ((i = 0; i < 100; i++)); do
    (($(stat -c %s "$RUN_DIR/PRINTER.PRN") == 2 * size - 4)) && break
    sleep 0.02
done
(($(stat -c %s "$RUN_DIR/PRINTER.PRN") == 2 * size - 4)) ||
    fail "the second report (single strike, no cancel after) was not appended"

# A plat that closes exactly.
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
enter_course S0000E100
wait_at 2 46 "2.  S 00 00 E 100"
send_keys F7
wait_at 1 1 "line to close :  N 90 00 00 E 0.000"

send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0

echo "ok"
