#!/usr/bin/env bash
# A plat typed and saved with F6 on a real terminal, then checked, reported as JSON, drawn and
# streamed from a shell, as a new user would.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"
# A 100-foot square whose west side is half a foot long.
send_keys N 0 0 0 0 E 1 0 0 Enter
wait_at 1 43 "   1.  N 00 00 E 100"
send_keys N 9 0 0 0 E 1 0 0 Enter
send_keys S 0 0 0 0 E 1 0 0 Enter
send_keys N 9 0 0 0 W 1 0 0 . 5 Enter
wait_at 4 43 "   4.  N 90 00 W 100.5"
send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys L O T 1 Enter
wait_at 1 1 "LOT1.PLT has been saved."
send_keys S-F10
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 5
assert_exit 0

cd "$RUN_DIR" || fail "no run directory"

# The report, as F2 writes it to the console.
out=$("$E2E_BIN" check LOT1.PLT) || fail "check ended with status $?"
grep -qx "                         ACREAGE, CLOSURE, AND ERROR OF PLAT" <<<"$out" ||
    fail "no heading in: $out"
grep -qx "          4   North   90°   00'   West      100.5 feet." <<<"$out" ||
    fail "no fourth line in: $out"
grep -qx "                 The gap in closure is 0.5000 feet." <<<"$out" || fail "no gap in: $out"
grep -qx "                 or 10,000 square feet." <<<"$out" || fail "no area in: $out"

# JSON, one object on one line.
json=$("$E2E_BIN" check --json LOT1.PLT) || fail "check --json ended with status $?"
[[ $(wc -l <<<"$json") == 1 ]] || fail "more than one line: $json"
grep -q '"file":"LOT1.PLT"' <<<"$json" || fail "no file name in: $json"
grep -q '"precision_ratio":801.0' <<<"$json" || fail "no 1:801 in: $json"

# The precision asked for decides the exit status.
"$E2E_BIN" check --min-precision 1000 LOT1.PLT >/dev/null 2>err.txt
[[ $? == 1 ]] || fail "1:801 passed 1:1000"
[[ $(cat err.txt) == "veldorin: 0 of 1 plat closes to 1:1,000 or better" ]] ||
    fail "summary: $(cat err.txt)"

# A drawing that other software opens.
"$E2E_BIN" plot LOT1.PLT -o plat.pdf || fail "plot ended with status $?"
pdfinfo plat.pdf | grep -q "^Pages: *1$" || fail "plat.pdf is not a one-page PDF"
pdftotext plat.pdf - | grep -q "N 90°00' W 100.5 ft" || fail "no side label in plat.pdf"

# A stream of plats, one per line, through a filter.
printf '%s\n' '{"id": "a", "courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W100"]}' \
    'nonsense' >plats.jsonl
lines=$("$E2E_BIN" batch <plats.jsonl) || fail "batch ended with status $?"
[[ $(wc -l <<<"$lines") == 2 ]] || fail "not one line per plat: $lines"
grep -q '^{"id":"a","angles":"minutes"' <<<"$lines" || fail "first line: $lines"
grep -q '^{"id":null,"error":"not JSON' <<<"$lines" || fail "second line: $lines"

# Each result comes as soon as its plat has come, while the stream stays open.
# bash unsets BATCH and BATCH_PID as soon as it sees the coprocess end, which may be before the
# wait: the pid and the descriptors are kept while it surely runs.
coproc BATCH { "$E2E_BIN" batch; }
batch_pid=$BATCH_PID batch_in=${BATCH[1]} batch_out=${BATCH[0]}
echo '{"id": "slow", "courses": ["N0000E100"]}' >&"$batch_in"
read -r -t 10 answer <&"$batch_out" || fail "no result while the stream is open"
grep -q '^{"id":"slow"' <<<"$answer" || fail "slow stream: $answer"
exec {batch_in}>&-
wait "$batch_pid" || fail "batch ended with status $?"

# A bad course is named with its file and line.
printf 'N0000E100\r\nN4530X10\r\n' >BAD.PLT
"$E2E_BIN" check BAD.PLT LOT1.PLT >/dev/null 2>err.txt
[[ $? == 2 ]] || fail "a bad plat did not give status 2"
[[ $(cat err.txt) == 'veldorin: BAD.PLT:2: "N4530X10": no E or W after the minutes
veldorin: 1 plat checked; 1 not checked' ]] || fail "message: $(cat err.txt)"

echo "ok"
