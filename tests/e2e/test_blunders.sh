#!/usr/bin/env bash
# A plat typed with one call's north and south swapped and saved with F6 on a real terminal; then,
# from a shell, the blunder search names that line first, and once it is put right the compass
# rule prints the adjusted area.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"
# A closed five-sided figure; the third call should run south.
send_keys N 8 3 2 5 E 2 1 1 . 5 2 Enter
wait_at 1 43 "   1.  N 83 25 E 211.52"
send_keys S 6 2 0 1 E 3 7 4 . 2 1 Enter
send_keys N 0 2 4 3 E 3 7 9 . 1 3 Enter
send_keys N 5 4 1 7 W 6 7 0 . 1 8 Enter
send_keys N 0 5 5 6 W 1 3 9 . 5 5 Enter
wait_at 5 43 "   5.  N 05 56 W 139.55"
send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys P L A T Enter
wait_at 1 1 "PLAT.PLT has been saved."
send_keys S-F10
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 5
assert_exit 0

cd "$RUN_DIR" || fail "no run directory"

out=$("$E2E_BIN" check --blunders PLAT.PLT) || fail "check --blunders ended with status $?"
grep -qx "WHICH CALL IS WRONG" <<<"$out" || fail "no search in: $out"
first=$(grep -m1 '^  1\. ' <<<"$out")
[[ $first == "  1. line 3: N 02 43 E 379.13  ->  S 02 43 E 379.13" ]] || fail "first: $first"
grep -qx "     north and south swapped" <<<"$out" || fail "no kind in: $out"

# The swapped plat is refused for adjustment, with the reason on standard error.
"$E2E_BIN" check --adjust compass PLAT.PLT >/dev/null 2>err.txt
[[ $? == 1 ]] || fail "a plat closing 1:2 was adjusted"
grep -q "does not close well enough to be adjusted" err.txt || fail "message: $(cat err.txt)"

# Put right, it closes and adjusts; so closely that its adjusted area is the 3.636 acres of the
# report.
sed -i 's/^N0243E379.13/S0243E379.13/' PLAT.PLT
out=$("$E2E_BIN" check --adjust compass PLAT.PLT) || fail "check --adjust ended with status $?"
grep -qx "ADJUSTED BY THE COMPASS RULE" <<<"$out" || fail "no adjustment in: $out"
grep -qx "                 The area computes to be 3.636  acres." <<<"$out" || fail "no area in: $out"
grep -q "^  Adjusted area: 158,397 square feet, 3.6363 acres\.$" <<<"$out" ||
    fail "no adjusted area in: $out"

echo "ok"
