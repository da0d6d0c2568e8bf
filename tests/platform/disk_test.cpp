/*
 * Exercises the lookup of DOS-style names on the host's file system, and the reading, replacing,
 * staging, deleting and listing of files, against a real directory. Most tests fill the fixture's
 * directory through the helpers, call one function, then compare the bytes or names left there.
 * Name lookup and directory changes work from the current directory held by the platform object,
 * not by the process. How a failure comes back differs by function, as an empty optional, false,
 * an empty list or a RuntimeError with a code, and the tests pin down which.
 */
#include "platform/disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::namesIn;
using test::readBytes;
using test::writeBytes;

// Each test gets the headless face's own private directory as its current directory.
class Disk : public ::testing::Test {
  protected:
    HeadlessPlatform io;
    // Must stay below io, since members are initialised in the order they are declared. It is a
    // copy, so it still names the private directory after a test has moved the current one.
    const fs::path dir = io.directory();

    // Reads the current directory afresh at each call, so a move in the middle of a test changes
    // what later names resolve to.
    std::optional<fs::path> resolve(std::string_view name) {
        return resolveName(io.currentDirectory(), name);
    }
};

// Only a single letter at the very start with the colon right behind it counts: "1:LOT" begins
// with a digit, and in "LOT1:" and "CC:" the colon comes too late.
TEST(DiskNames, DriveLetterAndColon) {
    struct Case {
        const char* name;
        bool drive;
    } cases[] = {{"C:LOT1", true}, {"a:\\PLATS", true}, {"C:", true}, {"LOT1", false},
                 {"1:LOT", false}, {"LOT1:", false},    {"C", false}, {"", false},
                 {"\\C:", false},  {"CC:", false}};
    for (const auto& c : cases)
        EXPECT_EQ(namesDrive(c.name), c.drive) << c.name;
}

TEST_F(Disk, RelativeNamesResolveAgainstTheProgramsDirectoryInAnyCase) {
    fs::create_directory(dir / "Plats");
    writeBytes(dir / "Plats" / "lot1.plt", "");
    // Each part is matched in turn and takes the host's spelling: PLATS finds Plats, then LOT1.PLT
    // finds lot1.plt inside it.
    EXPECT_EQ(resolve("PLATS\\LOT1.PLT"), dir / "Plats" / "lot1.plt");
    EXPECT_EQ(resolve("LOT1.PLT"), dir / "LOT1.PLT");  // not here: as typed
    // The part that exists takes the host's spelling and the new one stays as typed, so a file can
    // be created under this path.
    EXPECT_EQ(resolve("PLATS\\NEW.PLT"), dir / "Plats" / "NEW.PLT");
    // A directory that is not there is no error at this stage; both parts stay as typed.
    EXPECT_EQ(resolve("NODIR\\X.PLT"), dir / "NODIR" / "X.PLT");
    EXPECT_EQ(resolve("PLATS\\\\LOT1.PLT"), dir / "Plats" / "lot1.plt");
    EXPECT_EQ(resolve(""), dir);
    // A drive letter gives no path at all, unlike a name that merely is not found.
    EXPECT_EQ(resolve("C:LOT1.PLT"), std::nullopt);

    io.setCurrentDirectory(dir / "Plats");
    EXPECT_EQ(resolve("LOT1.PLT"), dir / "Plats" / "lot1.plt");
}

TEST_F(Disk, ABackslashInFrontStartsAtTheRoot) {
    fs::create_directory(dir / "home");
    writeBytes(dir / "home" / "Lot1.Plt", "");
    io.setCurrentDirectory("/");
    EXPECT_EQ(resolve("\\"), fs::path("/"));
    // The private directory spelt in upper case from the root finds the host's own spelling.
    EXPECT_EQ(resolve(test::programNameOf(dir) + "\\HOME\\LOT1.PLT"), dir / "home" / "Lot1.Plt");
}

TEST_F(Disk, AnExactMatchComesFirstElseTheFirstInNameOrder) {
    writeBytes(dir / "lot1.plt", "");
    writeBytes(dir / "Lot1.plt", "");
    EXPECT_EQ(findEntry(dir, "LOT1.PLT"), "Lot1.plt");  // "L" sorts before "l"
    writeBytes(dir / "LOT1.PLT", "");
    EXPECT_EQ(findEntry(dir, "LOT1.PLT"), "LOT1.PLT");
    // "lot1.plt" sorts last of the three names now present, so only the rule of the exact match
    // can choose it.
    EXPECT_EQ(findEntry(dir, "lot1.plt"), "lot1.plt");
    EXPECT_EQ(findEntry(dir, "LOT2.PLT"), std::nullopt);
    EXPECT_EQ(findEntry(dir / "missing", "LOT1.PLT"), std::nullopt);
}

// A line end closes a line and does not open another, so a file ending in one yields no extra
// empty line, while a last line without one is still delivered.
TEST_F(Disk, ReadsLinesEndingInCrLfLfOrCrAlone) {
    // In "A\n\r\nB\n" the LF ends A, the CR LF pair counts once and ends an empty line, and the
    // last LF ends B. In "A\r\rB" the two CRs do not pair, so an empty line lies between them.
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"N4530E123.45\r\nS1200W50\r\n", {"N4530E123.45", "S1200W50"}},
        {"N4530E123.45\nS1200W50\n", {"N4530E123.45", "S1200W50"}},
        {"A\r\nB", {"A", "B"}},
        {"A\n\r\nB\n", {"A", "", "B"}},
        {"", {}},
        {"\r\n", {""}},
        // An old Macintosh file, and the three kinds mixed.
        {"N4530E123.45\rS1200W50\r", {"N4530E123.45", "S1200W50"}},
        {"A\rB\nC\r\nD", {"A", "B", "C", "D"}},
        {"A\r\rB", {"A", "", "B"}},
        // A DOS file's Control-Z ends it, whatever follows.
        {"N4530E123.45\r\nS1200W50\r\n\x1a", {"N4530E123.45", "S1200W50"}},
        {"A\r\n\x1a\r\nB\r\n", {"A"}},
        {"A\x1a", {"A"}},
        {"\x1a", {}},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "F.TXT", c.bytes);
        std::vector<std::string> lines;
        // The result says that the file could be opened, not that it held lines: it is true as
        // well for a file with nothing before its Control-Z.
        EXPECT_TRUE(readTextFile(dir / "F.TXT", [&](const std::string& l) { lines.push_back(l); }));
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST_F(Disk, FilesThatCannotBeOpenedForReadingAreReportedNotThrown) {
    fs::create_directory(dir / "D.PLT");
    int lines = 0;
    auto count = [&](const std::string&) { ++lines; };
    EXPECT_FALSE(readTextFile(dir / "MISSING.PLT", count));
    // On a POSIX host a directory can be opened for reading and only the read fails, so a
    // successful open is not enough to report true.
    EXPECT_FALSE(readTextFile(dir / "D.PLT", count));
    EXPECT_EQ(lines, 0);
}

TEST_F(Disk, ReplacingWritesExactBytesAndLeavesNoTemporaryFile) {
    replaceFile(dir / "LOT1.PLT", "N4530E123.45\r\n");
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), "N4530E123.45\r\n");
    // The second text is shorter, 10 bytes after 14, so writing over the old bytes without cutting
    // the file would leave a tail that shows.
    replaceFile(dir / "LOT1.PLT", "S1200W50\r\n");
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), "S1200W50\r\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT1.PLT"});
}

// The temporary beside the file has a short name of its own, so the longest name a file may
// have is saved as any other, made and replaced; a new file is as readable as any the user makes.
TEST_F(Disk, TheLongestNameIsSavedAndANewFileHasTheUsualPermissions) {
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux; a temporary called after the
    // file with anything added would be refused.
    const std::string longest = std::string(251, 'L') + ".PLT";
    struct Umask {
        // umask() sets the new mask and returns the old one. The mask belongs to the whole
        // process, so the destructor has to put it back for later tests.
        mode_t old = ::umask(022);
        ~Umask() { ::umask(old); }
    };
    {
        Umask usual;
        replaceFile(dir / longest, "N4530E123.45\r\n");
        replaceFile(dir / longest, "S1200W50\r\n");
    }
    EXPECT_EQ(readBytes(dir / longest), "S1200W50\r\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{longest});
    // 0666 less the mask 022 is 0644. A temporary created for its owner alone, 0600, and renamed
    // as it is would fail here.
    EXPECT_EQ(fs::status(dir / longest).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(Disk, AReplacedFileKeepsItsPermissionsAndALinkIsFollowed) {
    writeBytes(dir / "real.plt", "old\r\n");
    // Narrower than what a new file gets under the usual mask, so the check at the end shows that
    // the mode was carried over.
    fs::permissions(dir / "real.plt", fs::perms::owner_read | fs::perms::owner_write);
    // The link's text is relative, so it is followed from the directory of the link and not from
    // the current one.
    fs::create_symlink("real.plt", dir / "LINK.PLT");
    replaceFile(dir / "LINK.PLT", "new\r\n");
    // Renaming the temporary onto the link's own name would put a plain file in its place; the
    // link has to be followed first.
    EXPECT_TRUE(fs::is_symlink(dir / "LINK.PLT"));
    EXPECT_EQ(readBytes(dir / "real.plt"), "new\r\n");
    EXPECT_EQ(fs::status(dir / "real.plt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Disk, AFileThatCannotBeWrittenIsRuntimeError101WithWhyAndTheOldOneStays) {
    fs::create_directory(dir / "LOT1.PLT");
    writeBytes(dir / "LOT1.PLT" / "inside", "x");
    writeBytes(dir / "LOT2.PLT", "old\r\n");

    // Turns the outcome into text, so that a replacement which unexpectedly succeeds shows up as
    // "written" against the expected reason.
    auto reason = [&](const fs::path& target) -> std::string {
        try {
            replaceFile(target, "new\r\n");
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code, kDiskWriteError);
            // The detail is the path the caller gave, not the name of the temporary.
            EXPECT_EQ(e.detail, target.string());
            return e.reason;
        }
        return "written";
    };
    EXPECT_EQ(reason(dir / "NODIR" / "LOT1.PLT"), "no such directory");
    EXPECT_EQ(reason(dir / "LOT1.PLT"), "a directory has that name");
    EXPECT_TRUE(fs::is_directory(dir / "LOT1.PLT"));
    {
        // A disk that fills up part way through the file.
        test::FileSizeLimit limit(2);
        // The five bytes of the new text pass the limit of 2, so the write stops before the old
        // file is touched.
        EXPECT_EQ(reason(dir / "LOT2.PLT"), "file too large");
    }
    EXPECT_EQ(readBytes(dir / "LOT2.PLT"), "old\r\n");
    // The whole listing is compared: no temporary is left, and NODIR was not created on the way.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"LOT1.PLT", "LOT2.PLT"}));
}

TEST(WriteFailureReason, TheHostsErrorInAFewWords) {
    EXPECT_EQ(writeFailureReason(ENOENT), "no such directory");
    // ENOTDIR comes when a part of the path is a file, ENOENT when it does not exist; the user
    // reads the same words for both.
    EXPECT_EQ(writeFailureReason(ENOTDIR), "no such directory");
    EXPECT_EQ(writeFailureReason(EACCES), "permission denied");
    EXPECT_EQ(writeFailureReason(EROFS), "read-only disk");
    EXPECT_EQ(writeFailureReason(ENOSPC), "disk full");
    EXPECT_EQ(writeFailureReason(EDQUOT), "disk full");
    EXPECT_EQ(writeFailureReason(EIO), "disk error");
    // An error without words of its own keeps its number, taken from the constant because the
    // value depends on the platform.
    EXPECT_EQ(writeFailureReason(EBUSY), "cannot be written (error " + std::to_string(EBUSY) + ")");
}

// stageFile puts the new bytes beside the target, and then either discardFile removes them or
// commitFile moves them into place; both leave only the target's name.
TEST_F(Disk, AStagedFileReplacesNothingUntilCommitted) {
    writeBytes(dir / "LOT1.PLT", "old\r\n");
    StagedFile staged = stageFile(dir / "LOT1.PLT", "new\r\n");
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), "old\r\n");
    discardFile(staged);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT1.PLT"});
    staged = stageFile(dir / "LOT1.PLT", "new\r\n");
    commitFile(staged);
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), "new\r\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT1.PLT"});
}

TEST_F(Disk, DeletesFilesButNotDirectories) {
    writeBytes(dir / "LOT1.PLT", "");
    fs::create_directory(dir / "SUB");
    EXPECT_TRUE(deleteFile(dir / "LOT1.PLT"));
    EXPECT_FALSE(fs::exists(dir / "LOT1.PLT"));
    EXPECT_FALSE(deleteFile(dir / "LOT1.PLT"));
    // SUB is empty, and std::filesystem::remove would delete an empty directory, so the kind of
    // entry has to be looked at first.
    EXPECT_FALSE(deleteFile(dir / "SUB"));
    EXPECT_TRUE(fs::is_directory(dir / "SUB"));
}

TEST_F(Disk, ListsEveryEntryInNameOrder) {
    for (const char* name : {"b.plt", "PLTDATA", ".hidden", "A.PLT", "Z"})
        writeBytes(dir / name, "");
    fs::create_directory(dir / "X.PLT");
    // The order is by byte value: the dot comes first, then the capitals, then "b.plt".
    EXPECT_EQ(listDirectory(dir),
              (std::vector<std::string>{".hidden", "A.PLT", "PLTDATA", "X.PLT", "Z", "b.plt"}));
    EXPECT_TRUE(listDirectory(dir / "missing").empty());
}

TEST_F(Disk, ChangingDirectoryMovesOnlyTheProgramsDirectory) {
    fs::create_directories(dir / "Plats" / "Lot");
    writeBytes(dir / "FILE", "");
    const auto processDirectory = fs::current_path();

    EXPECT_TRUE(changeDirectory(io, "PLATS\\LOT"));
    EXPECT_EQ(io.currentDirectory(), dir / "Plats" / "Lot");
    EXPECT_EQ(fs::current_path(), processDirectory);

    // A name that does not exist, a drive with and without a path, and a name that exists but is a
    // file.
    const std::string notDirectories[] = {"NOPE", "C:\\", "C:", test::programNameOf(dir / "FILE")};
    for (const auto& name : notDirectories) {
        EXPECT_FALSE(changeDirectory(io, name)) << name;
        EXPECT_EQ(io.currentDirectory(), dir / "Plats" / "Lot");
    }
    EXPECT_TRUE(changeDirectory(io, test::programNameOf(dir)));
    EXPECT_EQ(io.currentDirectory(), dir);
    EXPECT_TRUE(changeDirectory(io, "\\"));
    EXPECT_EQ(io.currentDirectory(), fs::path("/"));
}

TEST_F(Disk, RestoringADirectoryThatIsGoneIsRuntimeError3) {
    restoreDirectory(io, dir);
    EXPECT_EQ(io.currentDirectory(), dir);
    try {
        restoreDirectory(io, dir / "gone");
        FAIL() << "restored a missing directory";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, kPathNotFound);
    }
    // Unlike changeDirectory, restoreDirectory throws when it cannot go there, but it too leaves
    // the current directory as it was.
    EXPECT_EQ(io.currentDirectory(), dir);
}

}  // namespace
}  // namespace veldorin
