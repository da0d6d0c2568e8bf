// Hostile inputs and outputs of the command line, from a real shell: each row a command line, what
// it finds in its directory and on standard input, and what must come of it: the exit status,
// the words on standard error and standard output, and the files left afterwards. A new fault is
// one more row.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli_plats.h"
#include "support/disk_files.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDirectory;

using SetUp = std::function<void(const fs::path& dir)>;

struct HostileCase {
    std::string name;
    // Run by sh in a fresh scratch directory; $VELDORIN is the program.
    std::string command;
    // What the directory holds before the command runs.
    SetUp setUp = nullptr;
    std::string input = "";  // standard input
    int status = 0;
    std::vector<std::string> errWords = {};  // each somewhere on standard error
    std::vector<std::string> outWords = {};  // each somewhere on standard output
    std::vector<std::string> notWords = {};  // none anywhere in either
    // When given, exactly the names in the directory afterwards, sorted.
    std::optional<std::vector<std::string>> filesAfter = std::nullopt;
    // Anything else to look at afterwards.
    std::function<void(const test::ShellResult& r, const fs::path& dir)> alsoCheck = nullptr;
};

// A failing row is named, not dumped byte by byte.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Set-ups made of parts.
SetUp files(std::vector<std::pair<std::string, std::string>> named) {
    return [named](const fs::path& dir) {
        for (const auto& [name, bytes] : named)
            test::writeBytes(dir / name, bytes);
    };
}

SetUp plats(std::vector<test::PlatCase> cases) {
    return [cases](const fs::path& dir) {
        for (const test::PlatCase& c : cases)
            test::writePlatFiles(dir, c);
    };
}

SetUp both(SetUp a, SetUp b) {
    return [a, b](const fs::path& dir) {
        a(dir);
        b(dir);
    };
}

SetUp link(std::string name, std::string to) {
    return [=](const fs::path& dir) { fs::create_symlink(to, dir / name); };
}

SetUp fifo(std::string name) {
    return [=](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0); };
}

SetUp permissions(std::string name, mode_t mode) {
    return [=](const fs::path& dir) { ASSERT_EQ(::chmod((dir / name).c_str(), mode), 0); };
}

SetUp directory(std::string name) {
    return [=](const fs::path& dir) { fs::create_directory(dir / name); };
}

// The full device as a node of the directory's own where the system lets this user make one,
// else a link to it.
SetUp fullDevice(std::string name) {
    return [=](const fs::path& dir) {
        if (::mknod((dir / name).c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            fs::create_symlink("/dev/full", dir / name);
    };
}

// Checks made of parts.
bool isPdf(const fs::path& path) {
    const auto bytes = test::readBytes(path);
    return bytes && bytes->starts_with("%PDF-") && bytes->find("%%EOF") != std::string::npos;
}

fs::file_type typeOf(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

mode_t permissionsOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

void expectLink(const fs::path& link, const std::string& to) {
    ASSERT_EQ(typeOf(link), fs::file_type::symlink) << link << " is no longer a link";
    EXPECT_EQ(fs::read_symlink(link).string(), to);
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kPrinterBytes = "HELLO FROM THE PRINTER\r\n";
const SetUp kPrinterFile = files({{"P.PRN", kPrinterBytes}});
// The longest name a file may have.
const std::string kLongestPdf = std::string(251, 'x') + ".pdf";
const std::string kLongestSvg = std::string(251, 'y') + ".svg";
// The most a printer stream is read from.
const std::string kMostPrinted = "more than 64 MiB of printer bytes";

std::string repeated(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

// Lines of dense bit images (ESC K, 480 columns of all eight dots): seconds of drawing, page by
// page, so that the PDF is being written a good while.
const std::string kDenseBitImages =
    repeated(std::string("\x1bK\xe0\x01") + std::string(480, '\xff') + "\r\n", 800);

// `print` into out.pdf, sent the signal once its temporary is there (only then, so that the
// signal never goes to a pid the system has given away again); says whether it saw the
// temporary, and the status.
std::string interruptedPrint(const std::string& signal) {
    return "$VELDORIN print D.PRN out.pdf & p=$!; seen=; for i in $(seq 600); do "
           "ls -A | grep -q '^\\.veldorin-' && { seen=1; break; }; sleep 0.05; done; "
           "[ -n \"$seen\" ] && { echo 'temporary seen'; kill -" +
           signal + " $p; }; wait $p; echo \"status $?\"";
}

const std::string kSquarePlt = "N0000E100\r\nN9000E100\r\nS0000E100\r\nN9000W100\r\n";
// A triangle whose first side is an arc traced by four courses and closed by its chord.
const std::string kArcTrianglePlt =
    "N2230E26.105A\r\nN3730E26.105A\r\nN5230E26.105A\r\nN6730E26.105A\r\nN4500E100.000C\r\n"
    "S4500E100\r\nN9000W141.421\r\n";
// Colours (CSI), a title (OSC), a request the terminal answers (DCS), an 8-bit CSI and a bell.
const std::string kDeedOfControls =
    "Beginning at a pin \x1b[31mred\x1b[0m; thence N 45\xc2\xb0 E 100 feet \x1bP$q\x1b\\; "
    "thence S 45\xc2\xb0 E 100 feet\xc2\x9b"
    "2J; thence N 90\xc2\xb0 W 141.42 feet\x07 to the "
    "\xff point of beginning.\n";
const std::string kGoodLine = R"({"id": 1, "courses": ["N0000E100", "N9000E100", "S0000E100"]})";
const std::string kDeepArray = repeated("[", 400000) + repeated("]", 400000);

// A batch stream answered line for line: as many result lines as input lines, the first and
// the last with their ids.
void threeLinesAnswered(const test::ShellResult& r, const fs::path& /*dir*/) {
    const auto lines = test::linesOf(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.err;
    EXPECT_NE(lines[0].find(R"("id":1,)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("error")"), std::string::npos) << lines[1].substr(0, 200);
    EXPECT_NE(lines[2].find(R"("id":3,)"), std::string::npos) << lines[2];
}

// The most courses a plat holds: east and west by turns, back to the start, but for line 100,
// which goes east, and a last course of no length. Any east call turned round closes it.
std::vector<std::string> fullPlatCourses() {
    std::vector<std::string> courses;
    for (int line = 1; line < 32767; ++line)
        courses.push_back(line % 2 == 1 || line == 100 ? "N9000E10" : "N9000W10");
    courses.push_back("N0000E0");
    return courses;
}

std::string fullPlatFile() {
    std::string text;
    for (const std::string& course : fullPlatCourses())
        text += course + "\r\n";
    return text;
}

std::string fullPlatLine() {
    std::string line = R"({"id": "full", "blunders": true, "min_precision": 50000, "courses": [)";
    for (const std::string& course : fullPlatCourses())
        line += "\"" + course + "\",";
    line.back() = ']';
    return line + "}\n";
}

// A description of calls: `count` courses round a square of 10 feet, or a first course and
// `count` curves after it.
std::string squareCalls(int count) {
    static const char* kSides[] = {"N 0°00' E", "N 90°00' E", "S 0°00' E", "N 90°00' W"};
    std::string text = "Beginning at an iron pin";
    for (int i = 0; i < count; ++i)
        text += std::string("; thence ") + kSides[i % 4] + " 10.00 feet";
    return text + " to the point of beginning.\n";
}

std::string curveCalls(int count) {
    std::string text = "Beginning at an iron pin; thence N 45°30' E 10.00 feet";
    for (int i = 0; i < count; ++i)
        text +=
            "; thence along a curve to the right having a radius of 100.00 feet and an arc "
            "length of 50.00 feet";
    return text + ".\n";
}

std::string numbered(int id, const std::string& rest) {
    return R"({"id": )" + std::to_string(id) + rest;
}

std::vector<HostileCase> hostileCases() {
    const std::string courses = R"(, "courses": ["N0000E100", "N9000E100", "S0000E100"]})";
    std::vector<HostileCase> cases = {
        // Nesting deeper than any plat needs, under a key that is otherwise ignored and as the
        // id that the error line echoes: an error line for that line, the stream goes on.
        {.name = "batch_deep_array_under_an_ignored_key",
         .command = "$VELDORIN batch",
         .input = numbered(1, courses) + "\n" + R"({"id": 2, "x": )" + kDeepArray + courses + "\n" +
                  numbered(3, courses) + "\n",
         .outWords = {"arrays and objects nest more than 64 deep"},
         .alsoCheck = threeLinesAnswered},
        {.name = "batch_deep_array_as_the_id",
         .command = "$VELDORIN batch",
         .input = numbered(1, courses) + "\n" + R"({"id": )" + kDeepArray + courses + "\n" +
                  numbered(3, courses) + "\n",
         .outWords = {"arrays and objects nest more than 64 deep"},
         .alsoCheck = threeLinesAnswered},
        // A line past 16 MiB is refused without being held, and the stream goes on.
        {.name = "batch_line_longer_than_16_mib",
         .command = "$VELDORIN batch <LINES.JSONL",
         .setUp =
             [](const fs::path& dir) {
                 test::writeBytes(dir / "LINES.JSONL",
                                  numbered(1, R"(, "courses": ["N0000E100"]})") + "\n" +
                                      R"({"id": 2, "x": ")" + std::string(16 << 20, 'x') + R"("})" +
                                      "\n" + numbered(3, R"(, "courses": ["N0000E100"]})") + "\n");
             },
         .outWords = {"the line is longer than 16 MiB (16,777,216 bytes); it was not read"},
         .alsoCheck = threeLinesAnswered},

        // Standard input that cannot be read is a failure, not the end of the input.
        {.name = "batch_of_a_directory",
         .command = "$VELDORIN batch <.",
         .status = 2,
         .errWords = {"standard input cannot be read: Is a directory"}},
        {.name = "import_of_a_directory",
         .command = "$VELDORIN import - -o LOT <.",
         .status = 2,
         .errWords = {"cannot read standard input"},
         .filesAfter = std::vector<std::string>{}},

        // A plat at the limit is searched for blunders without a missing call, which would make
        // one course more than a plat holds.
        {.name = "check_blunders_of_a_full_plat",
         .command = "$VELDORIN check --blunders --min-precision 50000 FULL.PLT",
         .setUp = files({{"FULL.PLT", fullPlatFile()}}),
         .status = 1,
         .errWords = {"0 of 1 plat closes to 1:50,000 or better"},
         .outWords = {"A missing call is not looked for: the plat holds 32,767 courses",
                      "would close better than 1:1,000,000,000 (gap 0.000 ft"}},
        {.name = "batch_blunders_of_a_full_plat",
         .command = "$VELDORIN batch <FULL.JSONL",
         .setUp = files({{"FULL.JSONL", fullPlatLine()}}),
         .outWords = {R"("blunders":[{"line":1,)"},
         .notWords = {"call_missing"}},

        // A description past what a plat holds, or past what is read, writes nothing.
        {.name = "import_of_more_courses_than_a_plat_holds",
         .command = "$VELDORIN import DEED.TXT -o LOT",
         .setUp = files({{"DEED.TXT", squareCalls(33000)}}),
         .status = 2,
         .errWords = {"DEED.TXT: the description makes 33,000 courses, and a plat holds at most "
                      "32,767; nothing written"},
         .filesAfter = std::vector<std::string>{"DEED.TXT"}},
        {.name = "import_of_curves_traced_past_what_a_plat_holds",
         .command = "$VELDORIN import --arc-points 1000 DEED.TXT -o LOT",
         .setUp = files({{"DEED.TXT", curveCalls(40)}}),
         .status = 2,
         .errWords = {"the description makes 40,041 courses (1000 to trace each curve, and its "
                      "chord), and a plat holds at most 32,767"},
         .filesAfter = std::vector<std::string>{"DEED.TXT"}},
        {.name = "import_of_a_description_past_4_mib",
         .command = "$VELDORIN import DEED.TXT -o LOT",
         .setUp = files({{"DEED.TXT", squareCalls(4) + std::string(4 << 20, ' ')}}),
         .status = 2,
         .errWords = {"DEED.TXT: a description is read up to 4 MiB (4,194,304 bytes), and this "
                      "one is longer; nothing written"},
         .filesAfter = std::vector<std::string>{"DEED.TXT"}},
        {.name = "import_of_dev_zero",
         .command = "$VELDORIN import /dev/zero -o LOT",
         .status = 2,
         .errWords = {"/dev/zero: a description is read up to 4 MiB"},
         .filesAfter = std::vector<std::string>{}},
        {.name = "import_of_an_endless_standard_input",
         .command = "yes 'thence N 45 E 100 feet;' | $VELDORIN import - -o LOT",
         .status = 2,
         .errWords = {"standard input: a description is read up to 4 MiB"},
         .filesAfter = std::vector<std::string>{}},

        // A plat with arcs and no .ARC beside it is checked, and said to lack the arcs' area.
        {.name = "check_of_arcs_without_their_arc_file",
         .command = "$VELDORIN check ARC.PLT",
         .setUp = files({{"ARC.PLT", kArcTrianglePlt}}),
         .errWords = {"veldorin: ARC.PLT: it has arcs, but no ARC.ARC beside it: the area leaves "
                      "out the segments between the arcs and their chords"},
         .outWords = {"The area computes to be"}},
        {.name = "check_json_of_arcs_without_their_arc_file",
         .command = "$VELDORIN check --json ARC.PLT",
         .setUp = files({{"ARC.PLT", kArcTrianglePlt}}),
         .errWords = {"no ARC.ARC beside it"},
         .outWords = {R"("warnings":["it has arcs, but no ARC.ARC beside it)"}},
        {.name = "plot_of_arcs_without_their_arc_file",
         .command = "$VELDORIN plot ARC.PLT -o ARC.SVG",
         .setUp = files({{"ARC.PLT", kArcTrianglePlt}}),
         .errWords = {"no ARC.ARC beside it"},
         .filesAfter = std::vector<std::string>{"ARC.PLT", "ARC.SVG"}},
        {.name = "check_of_arcs_with_their_arc_file_warns_of_nothing",
         .command = "$VELDORIN check --json ARC.PLT 2>&1",
         .setUp = plats({test::kArcTriangle}),
         .notWords = {"warnings", "beside it"}},

        // A plat with nothing to close meets no precision, and says why.
        {.name = "check_min_precision_of_an_empty_plat",
         .command = "$VELDORIN check --min-precision 5000 EMPTY.PLT",
         .setUp = files({{"EMPTY.PLT", ""}}),
         .status = 1,
         .errWords = {"veldorin: EMPTY.PLT: the plat has no course: it closes to no precision",
                      "0 of 1 plat closes to 1:5,000 or better"}},
        {.name = "check_min_precision_of_arc_tracing_courses_only",
         .command = "$VELDORIN check --min-precision 5000 --json TRACE.PLT",
         .setUp = files({{"TRACE.PLT", "N2230E26.105A\r\nN3730E26.105A\r\n"}}),
         .status = 1,
         .errWords = {"TRACE.PLT: the plat has only courses tracing arcs, which the closure "
                      "passes over: it closes to no precision"},
         .outWords = {R"("meets_min_precision":false)"}},
        {.name = "check_blunders_of_an_empty_plat",
         .command = "$VELDORIN check --blunders EMPTY.PLT",
         .setUp = files({{"EMPTY.PLT", ""}}),
         .outWords = {"The plat has no course: it closes to no precision; no call to change."},
         .notWords = {"closes exact"}},

        // A line longer than a course text is a bad line, not a course cut short.
        {.name = "check_of_a_line_longer_than_a_course_text",
         .command = "$VELDORIN check LONG.PLT",
         .setUp = files({{"LONG.PLT", "N0000E100\r\nN4530E1234567890123.5\r\n"}}),
         .status = 2,
         .errWords = {"veldorin: LONG.PLT:2: \"N4530E1234567890123.5\" is longer than 18 "
                      "characters"},
         .notWords = {"1,234,567,890", "1234567890.0"}},
        // Blanks an editor leaves at the end of a line are no part of the course.
        {.name = "check_reads_a_line_without_its_trailing_blanks",
         .command = "$VELDORIN check BLANKS.PLT",
         .setUp = files({{"BLANKS.PLT", "N4530E100          \r\n"}}),
         .outWords = {"          1   North   45°   30'   East      100 feet."},
         .notWords = {"longer than 18"}},

        // A plat file that is no file, or larger than any plat, is refused by name before it is
        // read: a device or a file without a line end would otherwise be read forever, and a
        // FIFO that no program writes would be waited on.
        {.name = "check_of_dev_zero",
         .command = "$VELDORIN check /dev/zero",
         .status = 2,
         .errWords = {"veldorin: /dev/zero: is a character device, not a plat file"}},
        {.name = "check_csv_of_a_link_to_dev_zero",
         .command = "$VELDORIN check --csv ZERO.PLT",
         .setUp = link("ZERO.PLT", "/dev/zero"),
         .status = 2,
         .errWords = {"veldorin: ZERO.PLT: is a character device, not a plat file"},
         .outWords = {"\nZERO.PLT,,,,,,,\"ZERO.PLT: is a character device, not a plat file\"\n"}},
        {.name = "check_json_of_a_fifo_nobody_writes",
         .command = "$VELDORIN check --json FIFO.PLT",
         .setUp = fifo("FIFO.PLT"),
         .status = 2,
         .outWords = {R"({"file":"FIFO.PLT","error":"FIFO.PLT: is a FIFO, not a plat file"})"}},
        {.name = "check_of_a_plat_file_of_a_terabyte",
         .command = "truncate -s 1T HUGE.PLT && $VELDORIN check HUGE.PLT",
         .status = 2,
         .errWords = {"veldorin: HUGE.PLT: is 1,048,576 MiB, more than the 16 MiB any plat file "
                      "holds"}},
        {.name = "check_of_a_plat_whose_arc_file_is_a_device",
         .command = "$VELDORIN check SQUARE.PLT",
         .setUp = both(plats({test::kSquare}), link("SQUARE.ARC", "/dev/zero")),
         .status = 2,
         .errWords = {"veldorin: SQUARE.ARC: is a character device, not a plat file"}},
        // In a folder, the same files are rows of their own, in their places; a link to a
        // directory is not followed.
        {.name = "check_csv_of_a_folder_of_hostile_files",
         .command = "mkdir -p D/SUB && mv *.PLT D/ && ln -s /dev/zero D/C.PLT && "
                    "ln -s SUB D/LOOP.PLT && ln -s .. D/SUB/UP && mkfifo D/E.PLT && "
                    "truncate -s 17M D/F.PLT && $VELDORIN check -r --csv D",
         .setUp = plats({test::kSquare, test::kOpenSquare}),
         .status = 2,
         .errWords = {"veldorin: 2 plats checked; 3 not checked"},
         .alsoCheck =
             [](const test::ShellResult& r, const fs::path&) {
                 const auto lines = test::linesOf(r.out);
                 ASSERT_EQ(lines.size(), 6u) << r.out;
                 EXPECT_TRUE(lines[1].starts_with("D/C.PLT,,,,,,,")) << lines[1];
                 EXPECT_TRUE(lines[2].starts_with("D/E.PLT,,,,,,,")) << lines[2];
                 EXPECT_TRUE(lines[3].starts_with("D/F.PLT,,,,,,,")) << lines[3];
                 EXPECT_TRUE(lines[4].starts_with("D/OPEN.PLT,4,0.5,801,")) << lines[4];
                 EXPECT_TRUE(lines[5].starts_with("D/SQUARE.PLT,4,")) << lines[5];
             }},

        // A file name that is not UTF-8 heads a drawing with its bad bytes replaced.
        {.name = "plot_svg_of_a_name_that_is_not_utf8",
         .command = "$VELDORIN plot \"$(printf 'L\\351T.PLT')\" -o LOT.SVG",
         .setUp = files({{"L\xe9T.PLT", kSquarePlt}}),
         .filesAfter = std::vector<std::string>{"LOT.SVG", "L\xe9T.PLT"}},
        {.name = "plot_pdf_of_a_name_that_is_not_utf8",
         .command = "$VELDORIN plot \"$(printf 'L\\351T.PLT')\" -o LOT.PDF",
         .setUp = files({{"L\xe9T.PLT", kSquarePlt}}),
         .filesAfter = std::vector<std::string>{"LOT.PDF", "L\xe9T.PLT"}},
        {.name = "plot_geojson_of_a_name_that_is_not_utf8",
         .command = "$VELDORIN plot \"$(printf 'L\\351T.PLT')\" -o LOT.GEOJSON --origin 40,-74 "
                    "&& cat LOT.GEOJSON",
         .setUp = files({{"L\xe9T.PLT", kSquarePlt}}),
         .outWords = {"\"title\": \"L\xef\xbf\xbdT.PLT\""}},

        // Words from files reach the terminal with their control characters shown as the
        // screens show them, and bytes that are not UTF-8 replaced.
        {.name = "check_quotes_a_line_of_control_bytes",
         .command = "$VELDORIN check CTL.PLT",
         .setUp = files({{"CTL.PLT", "N4530E\x1b]0;owned\x07\r\n"}}),
         .status = 2,
         .errWords = {"CTL.PLT:1: \"N4530E\xe2\x86\x90]0;owned\xe2\x80\xa2\": the distance"},
         .notWords = {"\x1b", "\x07"}},
        {.name = "check_names_a_file_of_control_bytes",
         .command = "$VELDORIN check SQUARE.PLT *OT.PLT",
         .setUp = files({{"SQUARE.PLT", kSquarePlt}, {"\x1b[2J\x9bL\x1bOT.PLT", kSquarePlt}}),
         .outWords = {"==> \xe2\x86\x90[2J\xef\xbf\xbdL\xe2\x86\x90OT.PLT <=="},
         .notWords = {"\x1b", "\x9b"}},
        {.name = "check_json_escapes_control_bytes",
         .command = "$VELDORIN check --json *OT.PLT",
         .setUp = files({{"\x1bL\x07OT.PLT", kSquarePlt}}),
         .outWords = {R"("file":"\u001bL\u0007OT.PLT")"},
         .notWords = {"\x1b", "\x07"}},
        {.name = "import_shows_the_words_of_a_deed_of_control_bytes",
         .command = "$VELDORIN import DEED.TXT -o LOT",
         .setUp = files({{"DEED.TXT", kDeedOfControls}}),
         .outWords = {"N 45\xc2\xb0 E 100 feet \xe2\x86\x90P$q"},
         .notWords = {"\x1b", "\x9b", "\x07", "\xc2\x9b"},
         .filesAfter = std::vector<std::string>{"DEED.TXT", "LOT.PLT"}},
        {.name = "import_names_a_deed_of_control_bytes",
         .command = "$VELDORIN import *DEED.TXT -o LOT",
         .setUp = files({{"\x1b]0;owned\x07"
                          "DEED.TXT",
                          "thence\x1b[5n north 45 \x1bP+q\x1b\\"}}),
         .status = 2,
         .errWords = {"no call of a course or a curve in \xe2\x86\x90]0;owned\xe2\x80\xa2"
                      "DEED.TXT"},
         .notWords = {"\x1b", "\x07"},
         .filesAfter = std::vector<std::string>{"\x1b]0;owned\x07"
                                                "DEED.TXT"}},

        // Output that cannot be written is a failure, said on standard error.
        {.name = "check_to_a_full_disk",
         .command = "$VELDORIN check SQUARE.PLT >/dev/full",
         .setUp = plats({test::kSquare}),
         .status = 2,
         .errWords = {"standard output cannot be written: No space left on device"}},
        {.name = "check_json_to_a_full_disk",
         .command = "$VELDORIN check --json SQUARE.PLT >/dev/full",
         .setUp = plats({test::kSquare}),
         .status = 2,
         .errWords = {"standard output cannot be written"}},
        {.name = "help_to_a_full_disk",
         .command = "$VELDORIN --help >/dev/full",
         .status = 2,
         .errWords = {"standard output cannot be written"}},
        {.name = "keys_to_a_full_disk",
         .command = "$VELDORIN --keys >/dev/full",
         .status = 2,
         .errWords = {"standard output cannot be written"}},
        {.name = "version_to_a_full_disk",
         .command = "$VELDORIN --version >/dev/full",
         .status = 2,
         .errWords = {"standard output cannot be written"}},
        {.name = "batch_to_a_full_disk",
         .command = "$VELDORIN batch >/dev/full",
         .input = kGoodLine + "\n",
         .status = 2,
         .errWords = {"standard output cannot be written"}},

        // --- Temporary files: a name of their own, short, made only where nothing is ------
        {.name = "print_past_a_link_at_the_old_temporary_name",
         .command = "$VELDORIN print P.PRN out.pdf",
         .setUp = both(both(kPrinterFile, files({{"victim", "precious"}})),
                       link("out.pdf.part", "victim")),
         .filesAfter = std::vector<std::string>{"P.PRN", "out.pdf", "out.pdf.part", "victim"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(test::readBytes(dir / "victim"), "precious");
                 EXPECT_TRUE(isPdf(dir / "out.pdf"));
             }},
        {.name = "print_to_the_longest_name",
         .command = "$VELDORIN print P.PRN " + kLongestPdf,
         .setUp = kPrinterFile,
         .filesAfter = sorted({"P.PRN", kLongestPdf})},
        {.name = "import_to_the_longest_name",
         .command = "$VELDORIN import DEED.TXT -o " + std::string(251, 'z'),
         .setUp = files({{"DEED.TXT", squareCalls(4)}}),
         .filesAfter = sorted({"DEED.TXT", std::string(251, 'z') + ".PLT"})},
        {.name = "plot_to_the_longest_name",
         .command = "$VELDORIN plot SQUARE.PLT -o " + kLongestSvg,
         .setUp = plats({test::kSquare}),
         .filesAfter = sorted({"SQUARE.PLT", kLongestSvg})},

        // --- Whatever the output is --------------------------------------------------------
        {.name = "print_through_a_link_replaces_the_file_linked_to",
         .command = "$VELDORIN print P.PRN link.pdf",
         .setUp =
             both(both(kPrinterFile, files({{"real.pdf", "old"}})), link("link.pdf", "real.pdf")),
         .filesAfter = std::vector<std::string>{"P.PRN", "link.pdf", "real.pdf"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 expectLink(dir / "link.pdf", "real.pdf");
                 EXPECT_TRUE(isPdf(dir / "real.pdf"));
             }},
        {.name = "print_through_a_link_to_nothing_makes_the_file",
         .command = "$VELDORIN print P.PRN link.pdf",
         .setUp = both(kPrinterFile, link("link.pdf", "made.pdf")),
         .filesAfter = std::vector<std::string>{"P.PRN", "link.pdf", "made.pdf"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 expectLink(dir / "link.pdf", "made.pdf");
                 EXPECT_TRUE(isPdf(dir / "made.pdf"));
             }},
        {.name = "print_keeps_the_permissions",
         .command = "$VELDORIN print P.PRN out.pdf",
         .setUp =
             both(both(kPrinterFile, files({{"out.pdf", "old"}})), permissions("out.pdf", 0640)),
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_TRUE(isPdf(dir / "out.pdf"));
                 EXPECT_EQ(permissionsOf(dir / "out.pdf"), 0640u);
             }},
        {.name = "plot_keeps_the_permissions",
         .command = "$VELDORIN plot SQUARE.PLT -o out.svg",
         .setUp = both(both(plats({test::kSquare}), files({{"out.svg", "old"}})),
                       permissions("out.svg", 0600)),
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_NE(test::readBytes(dir / "out.svg"), "old");
                 EXPECT_EQ(permissionsOf(dir / "out.svg"), 0600u);
             }},
        {.name = "print_through_a_link_to_a_device_writes_the_device",
         .command = "$VELDORIN print P.PRN out.pdf",
         .setUp = both(kPrinterFile, link("out.pdf", "/dev/null")),
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 expectLink(dir / "out.pdf", "/dev/null");
                 EXPECT_EQ(typeOf("/dev/null"), fs::file_type::character);
             }},
        {.name = "print_through_a_link_to_a_full_device",
         .command = "$VELDORIN print P.PRN out.pdf",
         .setUp = both(kPrinterFile, link("out.pdf", "/dev/full")),
         .status = 1,
         .errWords = {"out.pdf", "No space left on device"},
         .alsoCheck = [](const test::ShellResult&,
                         const fs::path& dir) { expectLink(dir / "out.pdf", "/dev/full"); }},
        {.name = "print_into_a_full_device",
         .command = "$VELDORIN print P.PRN full",
         .setUp = both(kPrinterFile, fullDevice("full")),
         .status = 1,
         .errWords = {"full", "No space left on device"},
         .filesAfter = std::vector<std::string>{"P.PRN", "full"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_NE(typeOf(dir / "full"), fs::file_type::regular);
             }},
        {.name = "plot_into_a_full_device",
         .command = "$VELDORIN plot SQUARE.PLT -o out.svg",
         .setUp = both(plats({test::kSquare}), link("out.svg", "/dev/full")),
         .status = 2,
         .errWords = {"out.svg", "No space left on device"},
         .alsoCheck = [](const test::ShellResult&,
                         const fs::path& dir) { expectLink(dir / "out.svg", "/dev/full"); }},
        {.name = "print_into_a_fifo_nobody_reads",
         .command = "timeout 20 $VELDORIN print P.PRN pipe",
         .setUp = both(kPrinterFile, fifo("pipe")),
         .status = 1,
         .errWords = {"pipe", "no program is reading from this FIFO"},
         .filesAfter = std::vector<std::string>{"P.PRN", "pipe"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(typeOf(dir / "pipe"), fs::file_type::fifo);
             }},
        {.name = "print_into_a_fifo_somebody_reads",
         .command =
             "timeout 20 cat pipe >got.pdf & timeout 20 $VELDORIN print P.PRN pipe; s=$?; wait; "
             "exit $s",
         .setUp = both(kPrinterFile, fifo("pipe")),
         .filesAfter = std::vector<std::string>{"P.PRN", "got.pdf", "pipe"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(typeOf(dir / "pipe"), fs::file_type::fifo);
                 EXPECT_TRUE(isPdf(dir / "got.pdf"));
             }},
        {.name = "plot_into_a_fifo_nobody_reads",
         .command = "timeout 20 $VELDORIN plot SQUARE.PLT -o pipe.svg",
         .setUp = both(plats({test::kSquare}), fifo("pipe.svg")),
         .status = 2,
         .errWords = {"pipe.svg", "no program is reading from this FIFO"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(typeOf(dir / "pipe.svg"), fs::file_type::fifo);
             }},
        {.name = "print_to_standard_output",
         .command = "$VELDORIN print P.PRN - | cat >piped.pdf",
         .setUp = kPrinterFile,
         .filesAfter = std::vector<std::string>{"P.PRN", "piped.pdf"},
         .alsoCheck = [](const test::ShellResult&,
                         const fs::path& dir) { EXPECT_TRUE(isPdf(dir / "piped.pdf")); }},
        {.name = "print_to_a_full_standard_output",
         .command = "$VELDORIN print P.PRN - >/dev/full",
         .setUp = kPrinterFile,
         .status = 2,
         .errWords = {"standard output cannot be written: No space left on device"},
         .filesAfter = std::vector<std::string>{"P.PRN"}},
        // A terminal on standard output (script gives it one) would get the PDF's raw bytes.
        {.name = "print_to_standard_output_on_a_terminal",
         .command = "script -qec \"$VELDORIN print P.PRN -\" /dev/null",
         .setUp = kPrinterFile,
         .status = 2,
         .outWords = {"standard output is a terminal", "redirect it to a file or pipe it"},
         .notWords = {"%PDF"},
         .filesAfter = std::vector<std::string>{"P.PRN"}},
        {.name = "print_onto_a_directory",
         .command = "$VELDORIN print P.PRN folder",
         .setUp = both(kPrinterFile, directory("folder")),
         .status = 1,
         .errWords = {"folder", "Is a directory"},
         .alsoCheck = [](const test::ShellResult&,
                         const fs::path& dir) { EXPECT_TRUE(fs::is_empty(dir / "folder")); }},
        {.name = "print_onto_its_input",
         .command = "$VELDORIN print P.PRN ./P.PRN",
         .setUp = kPrinterFile,
         .status = 2,
         .errWords = {"P.PRN", "is the input"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(test::readBytes(dir / "P.PRN"), kPrinterBytes);
             }},

        // --- A failed write leaves the old file as it was, and nothing else ----------------
        {.name = "print_beyond_the_file_size_limit",
         .command = "ulimit -f 1; $VELDORIN print P.PRN out.pdf",
         .setUp = both(kPrinterFile, files({{"out.pdf", "old"}})),
         .status = 1,
         .errWords = {"out.pdf", "File too large"},
         .filesAfter = std::vector<std::string>{"P.PRN", "out.pdf"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(test::readBytes(dir / "out.pdf"), "old");
             }},
        {.name = "plot_beyond_the_file_size_limit",
         .command = "ulimit -f 1; $VELDORIN plot SQUARE.PLT -o out.pdf",
         .setUp = both(plats({test::kSquare}), files({{"out.pdf", "old"}})),
         .status = 2,
         .errWords = {"out.pdf", "File too large"},
         .filesAfter = std::vector<std::string>{"SQUARE.PLT", "out.pdf"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(test::readBytes(dir / "out.pdf"), "old");
             }},

        // --- Ended by a signal half way: the old file, nothing beside it ------------------------
        // (A background job of sh ignores Control-C, so the signals are those of a shutdown and
        // a closed terminal.)
        {.name = "print_ended_by_sigterm_while_writing",
         .command = interruptedPrint("TERM"),
         .setUp = files({{"out.pdf", "old"}, {"D.PRN", kDenseBitImages}}),
         .outWords = {"temporary seen", "status 143"},
         .filesAfter = std::vector<std::string>{"D.PRN", "out.pdf"},
         .alsoCheck =
             [](const test::ShellResult&, const fs::path& dir) {
                 EXPECT_EQ(test::readBytes(dir / "out.pdf"), "old");
             }},
        {.name = "print_ended_by_sighup_while_writing",
         .command = interruptedPrint("HUP"),
         .setUp = files({{"D.PRN", kDenseBitImages}}),
         .outWords = {"temporary seen", "status 129"},
         .filesAfter = std::vector<std::string>{"D.PRN"}},

        // --- Inputs that are no printer stream, or never end ---------------------------------
        {.name = "print_a_directory",
         .command = "$VELDORIN print folder out.pdf",
         .setUp = directory("folder"),
         .status = 1,
         .errWords = {"folder", "Is a directory"},
         .filesAfter = std::vector<std::string>{"folder"}},
        {.name = "print_an_endless_device",
         .command = "$VELDORIN print /dev/zero out.pdf",
         .status = 2,
         .errWords = {"/dev/zero", kMostPrinted},
         .filesAfter = std::vector<std::string>{}},
        {.name = "print_an_endless_standard_input",
         .command = "cat /dev/zero | $VELDORIN print - out.pdf",
         .status = 2,
         .errWords = {"standard input", kMostPrinted},
         .filesAfter = std::vector<std::string>{}},
    };

    // Every option read as a number refuses what is not a finite number in its range, by name
    // and with the range in words, before anything is read or written.
    const std::vector<std::pair<std::string, std::string>> numberOptions = {
        {"check --min-precision nan SQUARE.PLT",
         R"(--min-precision: "nan" is not a number greater than 0)"},
        {"check --min-precision abc SQUARE.PLT",
         R"(--min-precision: "abc" is not a number greater than 0)"},
        {"check --min-precision 1e400 SQUARE.PLT",
         R"(--min-precision: "1e400" is not a number greater than 0)"},
        {"check --top 99999999999 --blunders SQUARE.PLT",
         R"(--top: "99999999999" is not a whole number from 1 to 2,147,483,647)"},
        {"check --adjust least-squares --sigma-bearing nan SQUARE.PLT",
         R"(--sigma-bearing: "nan" is not a number greater than 0)"},
        {"check --adjust least-squares --sigma-distance inf,20 SQUARE.PLT",
         R"(--sigma-distance: "inf,20" is not FEET,PPM: two numbers of 0 or more, not both 0)"},
        {"print --cpi nan PRINTER.PRN OUT.PDF", R"(--cpi: "nan" is not a number from 5 to 30)"},
        {"print --from 18446744073709551616 PRINTER.PRN OUT.PDF",
         R"(--from: "18446744073709551616" is not a whole number of bytes from 0 to )"
         "18,446,744,073,709,551,615"},
        {"plot --rotate nan --origin 40,-74 SQUARE.PLT -o SQUARE.GEOJSON",
         R"(--rotate: "nan" is not a number of degrees)"},
        {"import --arc-points 1e3 DEED.TXT -o LOT",
         R"(--arc-points: "1e3" is not a whole number from 1 to 1,000)"},
        {"import --vara-inches inf DEED.TXT -o LOT",
         R"(--vara-inches: "inf" is not a number greater than 0)"},
    };
    for (const auto& [arguments, words] : numberOptions)
        cases.push_back(
            {.name = "option " + arguments,
             .command = "$VELDORIN " + arguments,
             .setUp =
                 both(plats({test::kSquare}), files({{"PRINTER.PRN", "N0000E100\r\n"},
                                                     {"DEED.TXT", "Thence N 45 E 100 feet."}})),
             .status = 2,
             .errWords = {words},
             .notWords = {"NAN", "nan feet", "17976931348623157"},
             .filesAfter = std::vector<std::string>{"DEED.TXT", "PRINTER.PRN", "SQUARE.PLT"}});
    return cases;
}

class HostileIo : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileIo, EndsAsItShould) {
    const std::string program = test::veldorinBinary();
    const HostileCase& c = GetParam();
    {
        ScratchDirectory dir;
        if (c.setUp) c.setUp(dir.path);
        const auto r =
            test::runShell("VELDORIN='" + program + "'; " + c.command, dir.path, c.input);
        EXPECT_EQ(r.status, c.status) << r.err.substr(0, 2000);
        for (const std::string& w : c.errWords)
            EXPECT_NE(r.err.find(w), std::string::npos) << "not on standard error: " << w << "\n"
                                                        << r.err.substr(0, 2000);
        for (const std::string& w : c.outWords)
            EXPECT_NE(r.out.find(w), std::string::npos) << "not on standard output: " << w << "\n"
                                                        << r.out.substr(0, 2000);
        for (const std::string& w : c.notWords) {
            EXPECT_EQ(r.out.find(w), std::string::npos) << "on standard output: " << w;
            EXPECT_EQ(r.err.find(w), std::string::npos) << "on standard error: " << w;
        }
        if (c.filesAfter) {
            EXPECT_EQ(test::namesIn(dir.path), *c.filesAfter);
        }
        if (c.alsoCheck) c.alsoCheck(r, dir.path);
    }
}

// Each row a test of its own, named for its case in letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<HostileCase>& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(CommandLine, HostileIo, testing::ValuesIn(hostileCases()), caseName);

}  // namespace
}  // namespace veldorin
