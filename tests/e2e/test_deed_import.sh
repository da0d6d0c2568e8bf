#!/usr/bin/env bash
# A deed's description read into a plat from a real shell, as a new user would: veldorin import,
# then the program loads the plat with F8 and F1 shows the area the import reported. Then the
# exit statuses of a description with a call left out and of one without any call.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"

cat >"$RUN_DIR/deed.txt" <<'EOF'
Lot 7, Block 3 of the Hillcrest Addition, more particularly described as follows:
Commencing at the southwest corner of Section 12; thence N 00°13'02" W 330.00 feet
to the true point of beginning; thence N 00°13'02" W 200.00 feet to an iron pin; thence
along a curve to the right having a radius of 100.00 feet and a central angle of
90°00'00"; thence N 89°46'58" E 150.00 feet; thence S 00°13'02" E 200.00 feet; thence
along a non-tangent curve to the right having a radius of 100.00 feet, an arc length of
157.08 feet, and a chord which bears S 44°46'58" W, 141.42 feet; thence S 89°46'58" W
150.00 feet to the point of beginning, containing 1.62 acres, more or less.
EOF

(cd "$RUN_DIR" && "$E2E_BIN" import deed.txt -o LOT7 >report.txt 2>errors.txt)
status=$?
[[ $status == 0 ]] || fail "import ended with status $status: $(cat "$RUN_DIR/errors.txt")"
[[ -f $RUN_DIR/LOT7.PLT && -f $RUN_DIR/LOT7.ARC ]] || fail "LOT7.PLT and LOT7.ARC were not written"
grep -qF "Ctrl-F2 2: 100.00, 157.08; chord N 44 46 58 E L" "$RUN_DIR/report.txt" ||
    fail "the report does not show the first curve as entered: $(cat "$RUN_DIR/report.txt")"
# The area as the report prints it: acres to three decimals, then whole square feet.
acres=$(sed -nE 's/^ +The area computes to be +([0-9.]+) +acres\.$/\1/p' "$RUN_DIR/report.txt")
square_feet=$(sed -nE 's/^ +or ([0-9,]+) square feet\.$/\1/p' "$RUN_DIR/report.txt")
[[ $acres == 1.623 && $square_feet == 70,708 ]] ||
    fail "unexpected area in the report: $(cat "$RUN_DIR/report.txt")"

# The program loads the plat the import wrote and shows the same area.
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"
send_keys F8
wait_at 1 1 "    Load (File Name) :"
send_keys L O T 7 Enter
wait_at 1 43 "   1.  N 00 13 02 W 200.00"
send_keys F1
wait_at 3 29 "RESULTS OF PLAT CHECKING"
# The screen gives the acres to four decimals.
screen_acres=$(text_at 14 46 6)
[[ $(printf '%.3f' "$screen_acres") == "$acres" ]] ||
    fail "F1 shows $screen_acres acres, the report $acres"
assert_at 14 21 "The area computes to be  $screen_acres  acres."
assert_at 16 21 "or $square_feet square feet."
send_keys Space
wait_at 1 43 "   1.  N 00 13 02 W 200.00"
send_keys S-F10
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 5
assert_exit 0

# A call that cannot be read is left out and reported; the plat is still written.
cd "$RUN_DIR" || fail "no run directory"
printf 'Beginning at a stake; thence N 10° E 100 feet; thence along the creek to a stake;\nthence S 80° E 50 feet to a stone.\n' |
    "$E2E_BIN" import - -o CREEK >creek.txt 2>creek-errors.txt
status=$?
[[ $status == 1 ]] || fail "a description with a call left out ended with status $status"
cmp -s CREEK.PLT <(printf 'N1000E100\r\nS8000E50\r\n') || fail "CREEK.PLT holds: $(od -c CREEK.PLT)"
grep -qF "1:55  along the creek to a stake" creek.txt || fail "the left-out call is not shown: $(cat creek.txt)"
grep -qF "Line to close, computed:" creek.txt || fail "no line to close for an open figure"

# No call at all: nothing is written.
printf 'Lot 7, Block 3 of the Hillcrest Addition.\n' | "$E2E_BIN" import - -o NONE >/dev/null 2>&1
status=$?
[[ $status == 2 ]] || fail "a description without calls ended with status $status"
[[ ! -e NONE.PLT ]] || fail "a plat was written for a description without calls"

# The JSON form carries the offsets of each call.
"$E2E_BIN" import deed.txt -o LOT7 --json >report.json || fail "the JSON import failed"
grep -qF '"start":' report.json || fail "the JSON report has no offsets"

# A real description, damaged by character recognition: one call read by the closure of the tract,
# status 1, and the report the README shows for it.
corpus="$(dirname "$0")/../core/data/deeds"
cp "$corpus"/35-hall-822519-tract-ee-ocr-letters.txt tract-ee.txt || fail "no corpus"
"$E2E_BIN" import tract-ee.txt -o TRACTEE >tract-ee.out 2>tract-ee.err
status=$?
[[ $status == 1 ]] || fail "the repaired tract ended with status $status"
grep -qF "1 call read from damaged words by the closure of the figure" tract-ee.err ||
    fail "no word of the repair on standard error: $(cat tract-ee.err)"
readme="$(dirname "$0")/../../README.md"
sed -n '/^Wrote TRACTEE.PLT/,/^ *or 348,979 square feet\.$/p' "$readme" >readme-report.txt
[[ -s readme-report.txt ]] || fail "the README shows no report of the tract"
diff -u readme-report.txt tract-ee.out || fail "the README's report of the tract is not what import prints"
# --strict leaves the damaged call out, with the readings it could have.
"$E2E_BIN" import tract-ee.txt -o STRICT --strict >strict.out 2>/dev/null
status=$?
[[ $status == 1 ]] || fail "--strict ended with status $status"
grep -qF "candidate S 26 42 08 E (the C read as 6)" strict.out || fail "no candidates: $(cat strict.out)"
[[ $(wc -l <STRICT.PLT) == 5 ]] || fail "STRICT.PLT holds: $(cat STRICT.PLT)"

# A real metric description read whole: status 0.
"$E2E_BIN" import "$corpus"/09-ph-proc142-1949-metric.txt -o DAVAO >davao.out 2>&1
status=$?
[[ $status == 0 ]] || fail "the Davao lot ended with status $status: $(cat davao.out)"
grep -qF "The area computes to be 5.433  acres." davao.out || fail "the Davao lot: $(cat davao.out)"

echo "ok"
