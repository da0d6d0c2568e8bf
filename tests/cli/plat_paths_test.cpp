#include "cli/plat_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/disk_files.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDirectory;

// What the walk gives, in order: each plat's key, and each problem as "!" and its words.
std::vector<std::string> walked(const std::vector<std::string>& names, bool recursive) {
    std::vector<std::string> out;
    forEachPlatPath(
        names, recursive, [&](const PlatPath& p) { out.push_back(p.key); },
        [&](const InputProblem& p) { out.push_back("! " + p.what); });
    return out;
}

// A folder as people keep them: plats named in either case beside other files, folders of their
// own (one of them named like a plat), a link to a folder and a broken link.
struct Folder : ::testing::Test {
    ScratchDirectory dir;
    std::string top;
    void SetUp() override {
        top = (dir.path / "plats").string();
        for (const char* name :
             {"plats/B.PLT", "plats/a.plt", "plats/B/A.PLT", "plats/B/C/D.Plt", "plats/NOTES.TXT",
              "plats/B.ARC", "plats/OLD.PLT/X.PLT", "plats/b.PLT", "plats/.HIDDEN.PLT"}) {
            fs::create_directories((dir.path / name).parent_path());
            test::writeBytes(dir.path / name, "N0000E100\r\n");
        }
        fs::create_directory_symlink("B", dir.path / "plats" / "LINKED");
        fs::create_directory_symlink("B", dir.path / "plats" / "LINKED.PLT");
        fs::create_symlink("nowhere", dir.path / "plats" / "GONE.PLT");
    }
};

TEST_F(Folder, ItsOwnPlatsInTheOrderOfTheirNames) {
    // A link to nothing is a plat to be refused when read; a directory named like a plat is none.
    EXPECT_EQ(walked({top}, false),
              (std::vector<std::string>{".HIDDEN.PLT", "B.PLT", "GONE.PLT", "a.plt", "b.PLT"}));
}

TEST_F(Folder, BelowItTooEachFoldersPlatsWhereTheFolderComes) {
    // The order of the paths, element by element: B/... before B.PLT, as "B" sorts before "B.PLT".
    EXPECT_EQ(walked({top}, true),
              (std::vector<std::string>{".HIDDEN.PLT", "B/A.PLT", "B/C/D.Plt", "B.PLT", "GONE.PLT",
                                        "OLD.PLT/X.PLT", "a.plt", "b.PLT"}));
    const PlatPaths paths = platPathsOf({top}, true);
    ASSERT_EQ(paths.plats.size(), 8u);
    EXPECT_EQ(paths.plats[2].path, fs::path(top) / "B" / "C" / "D.Plt");
    EXPECT_TRUE(paths.problems.empty());
}

TEST_F(Folder, NamesGivenKeepTheirOrderAndAFileIsTakenAsItIs) {
    const std::string notes = top + "/NOTES.TXT";
    const std::string missing = top + "/MISSING.PLT";
    EXPECT_EQ(walked({notes, top + "/B", missing}, false),
              (std::vector<std::string>{notes, "A.PLT", missing}));
}

TEST_F(Folder, AFolderWithoutPlatsIsAProblemThatSaysWhereToLook) {
    fs::create_directories(dir.path / "empty" / "below");
    test::writeBytes(dir.path / "empty" / "below" / "E.PLT", "");
    const std::string empty = (dir.path / "empty").string();
    EXPECT_EQ(walked({empty}, false),
              (std::vector<std::string>{
                  "! no plat file (.PLT) in it; -r looks in the directories below it too"}));
    EXPECT_EQ(walked({empty}, true), (std::vector<std::string>{"below/E.PLT"}));
    fs::remove_all(dir.path / "empty" / "below");
    EXPECT_EQ(walked({empty}, true),
              (std::vector<std::string>{"! no plat file (.PLT) in it or below it"}));
}

TEST_F(Folder, AFolderThatCannotBeReadIsAProblemInItsPlace) {
    if (!test::canCreateIn(dir.path)) GTEST_SKIP();
    fs::permissions(dir.path / "plats" / "B", fs::perms::none);
    if (test::canCreateIn(dir.path / "plats" / "B")) {
        fs::permissions(dir.path / "plats" / "B", fs::perms::owner_all);
        GTEST_SKIP() << "a privileged user reads every directory";
    }
    const auto found = walked({top}, true);
    fs::permissions(dir.path / "plats" / "B", fs::perms::owner_all);
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[1], "! cannot be read: Permission denied");
    EXPECT_EQ(found[2], "B.PLT");
}

}  // namespace
}  // namespace veldorin
