#!/usr/bin/env bash
# The printout as PDF pages beside PRINTER.PRN while the program runs, and `veldorin print` on a
# captured stream, on a real terminal and from a real shell.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

command -v pdftoppm >/dev/null || fail "pdftoppm (poppler-utils) is missing"

# A clockwise 100-foot square on the entry screen.
enter_square() {
    wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
    send_keys 1 a
    wait_at 18 2 "(N/S)  Direction:"
    enter_course N0000E100
    enter_course N9000E100
    enter_course S0000E100
    enter_course N9000W100
    wait_at 4 46 "4.  N 90 00 W 100"
}

# F2 to the printer in double strike, back on the entry screen.
print_report() {
    send_keys F2
    wait_at 10 10 "Console (1)  Printer (2): "
    send_keys 2
    wait_at 12 20 "TURN THE PRINTER ON"
    send_keys D
    wait_at 1 46 "1.  N 00 00 E 100"
}

wait_for_file() {
    local i
    for ((i = 0; i < 250; i++)); do
        [[ -s $1 ]] && return 0
        sleep 0.02
    done
    fail "$1 was never written"
}

# The pages of a PDF as PNG files DIR/page-N.png; prints how many.
pdf_pages() {
    mkdir -p "$2"
    pdftoppm -r 72 -png "$1" "$2/page" || fail "pdftoppm could not read $1"
    find "$2" -name 'page-*.png' | wc -l
}

# --- The report while the program runs, and at its end -----------------------------------------
start_program 80 25
enter_square
[[ -e $RUN_DIR/PRINTER.PDF ]] && fail "a PDF before anything was printed"
print_report
# Written while the entry screen waits for a key.
wait_for_file "$RUN_DIR/PRINTER.PDF"
(($(pdf_pages "$RUN_DIR/PRINTER.PDF" "$RUN_DIR/live") == 1)) || fail "the live PDF is not one page"
if command -v pdftotext >/dev/null; then
    pdftotext -layout "$RUN_DIR/PRINTER.PDF" - | grep -q "ACREAGE, CLOSURE, AND ERROR OF PLAT" ||
        fail "the PDF does not show the report's heading"
    pdftotext -layout "$RUN_DIR/PRINTER.PDF" - | grep -q "or 10,000 square feet." ||
        fail "the PDF does not show the square feet"
fi
[[ -e $RUN_DIR/PRINTER.PDF.part ]] && fail "a partial PDF was left behind"

# A second report follows on the same continuous form.
print_report
for ((i = 0; i < 250; i++)); do
    [[ $RUN_DIR/PRINTER.PDF -nt $RUN_DIR/live/page-1.png ]] && break
    sleep 0.02
done
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0
pages=$(pdf_pages "$RUN_DIR/PRINTER.PDF" "$RUN_DIR/final")
((pages == 1)) || fail "two short reports should share one page, got $pages"

# The same pages from the command line.
(cd "$RUN_DIR" && "$E2E_BIN" print PRINTER.PRN out.pdf) || fail "veldorin print failed"
(($(pdf_pages "$RUN_DIR/out.pdf" "$RUN_DIR/cli") == pages)) || fail "veldorin print: other pages"
for png in "$RUN_DIR"/final/page-*.png; do
    cmp -s "$png" "$RUN_DIR/cli/$(basename "$png")" ||
        fail "veldorin print gives another $(basename "$png")"
done
# And from standard input.
"$E2E_BIN" print - "$RUN_DIR/stdin.pdf" <"$RUN_DIR/PRINTER.PRN" || fail "print from - failed"
cmp -s <(pdftoppm -r 72 -png "$RUN_DIR/stdin.pdf") <(pdftoppm -r 72 -png "$RUN_DIR/out.pdf") ||
    fail "print from standard input gives other pages"

# The command line's own failures.
"$E2E_BIN" --help | grep -q "print" || fail "--help does not list print"
out=$("$E2E_BIN" print "$RUN_DIR/PRINTER.PRN" "$RUN_DIR/no/such/dir/out.pdf" 2>&1)
status=$?
((status == 1)) || fail "an unwritable PDF gives status $status"
[[ $out == *"$RUN_DIR/no/such/dir/out.pdf"* ]] || fail "the message does not name the path: $out"

# --- The report and both printer sketches on continuous pages -----------------------------------
# Where F4 offers no printer sketches yet, this part is passed over with a note.
start_program 80 25
enter_square
print_report
send_keys F4
offered=0
for ((i = 0; i < 100; i++)); do
    screen_text | grep -qF "A.  Corners only (faster)" && offered=1 && break
    sleep 0.02
done
if ((offered)); then
    send_keys a
    wait_at 13 35 "Scale: "
    send_keys 1 3 Enter
    wait_at 11 1 "  Select==>"
    send_keys 1
    wait_at 1 46 "1.  N 00 00 E 100" 20
    send_keys F4
    wait_at 10 20 "A.  Corners only (faster)"
    send_keys b
    wait_at 1 1 "                   The minimum printable scale is 13."
    send_keys 1 3 Enter
    wait_at 8 1 "            Print Scale on Plat Sketch? (Y/N) :" 60
    send_keys y
    wait_at 1 46 "1.  N 00 00 E 100" 20
    send_keys S-F10
    wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
    send_keys 5
    assert_exit 0
    # The report and the corners share the first form; the corners run on over the
    # perforation, end with a form feed, and the line drawing fills the third.
    pages=$(pdf_pages "$RUN_DIR/PRINTER.PDF" "$RUN_DIR/sketches")
    ((pages == 3)) || fail "the report and the sketches should make 3 pages, got $pages"
    (cd "$RUN_DIR" && "$E2E_BIN" print PRINTER.PRN out.pdf) || fail "veldorin print failed"
    (($(pdf_pages "$RUN_DIR/out.pdf" "$RUN_DIR/sketches-cli") == 3)) || fail "other pages"
    for png in "$RUN_DIR"/sketches/page-*.png; do
        cmp -s "$png" "$RUN_DIR/sketches-cli/$(basename "$png")" ||
            fail "veldorin print gives another $(basename "$png") of the sketches"
    done
else
    note "F4 has no printer sketches in this build: the sketches' pages were not tried"
fi

# --- A run that prints nothing leaves an old PDF alone ----------------------------------------
start_program 80 25
echo "an old printout" >"$RUN_DIR/PRINTER.PDF"
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0
[[ $(cat "$RUN_DIR/PRINTER.PDF") == "an old printout" ]] || fail "the old PDF was touched"

# --- A printer device writes no PDF unless VELDORIN_PDF names one ------------------------------
start_program 80 25 VELDORIN_PRINTER=/dev/null
enter_square
print_report
send_keys S-F10 5
assert_exit 0
[[ -n $(find "$RUN_DIR" -iname '*.pdf') ]] && fail "a PDF for a printer device"

start_program 80 25 VELDORIN_PRINTER=/dev/null "VELDORIN_PDF=$E2E_TMP/device.pdf"
enter_square
print_report
wait_for_file "$E2E_TMP/device.pdf"
send_keys S-F10 5
assert_exit 0

# --- An unwritable PDF never stops the run ------------------------------------------------------
start_program 80 25 VELDORIN_PDF=/no/such/dir/PRINTER.PDF
enter_square
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2 D
# The reason is read whole: the path gives way in its middle.
wait_at 1 1 "Printout not kept as PDF: cannot write ...PRINTER.PDF: No such file or directory"
assert_at 2 46 "2.  N 90 00 E 100"
[[ -s $RUN_DIR/PRINTER.PRN ]] || fail "the printout did not reach PRINTER.PRN"
# The program goes on, and the message is shown only once.
send_keys F1
wait_at 3 29 "RESULTS OF PLAT CHECKING"
send_keys Space
wait_at 1 46 "1.  N 00 00 E 100"
print_report
sleep 0.3
[[ $(text_at 1 1 9) == "Printout " ]] && fail "the message came back"
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0
[[ -n $(find "$RUN_DIR" -iname '*.pdf*') ]] && fail "a PDF was left somewhere"

# --- VELDORIN_PDF naming a FIFO or a device: written in place, never replaced -----------------
mkfifo "$E2E_TMP/pages.fifo"
start_program 80 25 "VELDORIN_PDF=$E2E_TMP/pages.fifo"
enter_square
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2 D
wait_at 1 1 "Printout not kept as PDF: cannot write "
[[ -p $E2E_TMP/pages.fifo ]] || fail "the FIFO was replaced"
send_keys S-F10 5
assert_exit 0
ln -s /dev/null "$E2E_TMP/null.pdf"
start_program 80 25 "VELDORIN_PDF=$E2E_TMP/null.pdf"
enter_square
print_report
send_keys S-F10 5
assert_exit 0
[[ -L $E2E_TMP/null.pdf && -c /dev/null ]] || fail "the link to a device was replaced"

# --- A signal just after printing still leaves the pages ---------------------------------------
start_program 80 25
enter_square
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2
wait_at 12 20 "TURN THE PRINTER ON"
pid=$(program_pid)
send_keys D
for ((i = 0; i < 5000; i++)); do
    grep -q ACREAGE "$RUN_DIR/PRINTER.PRN" 2>/dev/null && break
done
kill -TERM "$pid"
for ((i = 0; i < 250; i++)); do
    [[ -e $RUN_DIR/status ]] && break
    sleep 0.02
done
read -r status tty <"$RUN_DIR/status"
((status == 143)) || fail "SIGTERM gave status $status"
[[ $tty == restored ]] || fail "the terminal settings were not restored"
(($(pdf_pages "$RUN_DIR/PRINTER.PDF" "$RUN_DIR/signal") == 1)) || fail "no pages after the signal"

# --- Pages named over the printer output are refused at start-up --------------------------------
# By its own name, and by a link: the printout of earlier runs stays, the terminal untouched.
for pdf in PRINTER.PRN ./link.pdf; do
    # The directory the next run starts in, made ready before it starts.
    next="$E2E_TMP/run$((E2E_RUNS + 1))"
    mkdir -p "$next"
    printf 'earlier runs' >"$next/PRINTER.PRN"
    ln -s PRINTER.PRN "$next/link.pdf"
    start_program 80 25 "VELDORIN_PDF=$pdf"
    wait_for_text "veldorin ended: status 1, terminal restored"
    screen_text | tr -d '\n' | grep -qF "is the printer output PRINTER.PRN itself: its pages would" ||
        fail "no reason given for $pdf"
    [[ $(cat "$RUN_DIR/PRINTER.PRN") == "earlier runs" ]] || fail "the printout was touched"
done

# --- Two programs printing in one directory: one job after the other, whole --------------------
# The first holds the printer from its complete sketch's first band to its scale; the second's
# report waits meanwhile, saying so, and follows it.
start_program 80 25
enter_square
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
send_keys b
wait_for_text "Select a scale (0 to exit) :"
send_keys 1 3 Enter
wait_for_text "Print Scale on Plat Sketch? (Y/N) :"
first=$E2E_TARGET
shared="$RUN_DIR/PRINTER.PRN"
E2E_TARGET=""
start_program 80 25 "VELDORIN_PRINTER=$shared" "VELDORIN_PDF=$RUN_DIR/second.pdf"
second=$E2E_TARGET
enter_square
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2
wait_at 12 20 "TURN THE PRINTER ON"
send_keys S
wait_at 1 1 "Waiting for the printer: another program is printing there. Esc stops."
grep -q ACREAGE "$shared" && fail "the second program printed inside the first one's job"
E2E_TARGET=$first
send_keys y
wait_at 4 46 "4.  N 90 00 W 100"
E2E_TARGET=$second
wait_at 1 46 "1.  N 00 00 E 100"
caption=$(grep -abo "Scale : 13 feet per inch." "$shared" | cut -d: -f1)
report=$(grep -abo "ACREAGE, CLOSURE, AND ERROR OF PLAT" "$shared" | cut -d: -f1)
[[ -n $caption && -n $report ]] || fail "a job is missing from the printout"
((report > caption)) || fail "the report was printed before the sketch's scale"
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0
tm kill-session -t "$first" >/dev/null 2>&1

echo "ok"
