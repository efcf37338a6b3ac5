/*
 * Checks the file helpers on a real temporary folder, and the name rules that keep names from
 * outside within their folder. The tests fix the contracts that callers build on: a failed write
 * leaves the old content in place, and deleting a folder stays below a given root without walking
 * through links. Many results are confirmed by a second route, such as counting directory entries
 * or looking at a link's target, because a return value alone would not show stray files or damage
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "TempDir.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;
using engine::ChildPath;
using engine::IsSafeName;
namespace files = engine::files;

namespace {

void Put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Counts direct entries without descending, so a leftover temporary file shows up as one too many.
size_t CountEntries(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(AppFolders, NamesFromOutsideNeverLeaveTheirFolder) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots are refused only when they are the whole name, so ..hidden passes. Both kinds of slash,
    // control characters and the empty name are refused.
    const Case cases[] = {
        {"g_config.txt", true},
        {"Winter Fest(2026).png", true},
        {"..hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {"..\\x", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"del\x7f", false},
    };
    const fs::path folder = "/data/files";
    for (const auto& c : cases) {
        SCOPED_TRACE("name: \"" + c.name + "\"");
        EXPECT_EQ(IsSafeName(c.name), c.safe);
        // ChildPath has to agree with IsSafeName: it yields a path for just the safe names,
        // directly below the folder.
        auto child = ChildPath(folder, c.name);
        ASSERT_EQ(child.has_value(), c.safe);
        if (child) {
            EXPECT_EQ(child->parent_path(), folder);
        }
    }
}

TEST(AppFolders, DataFolderAndStoreSitSideBySideUnderTheRoot) {
    testutil::TempDir dir;
    ASSERT_TRUE(engine::AppFolders::Init(dir / "root"));
    EXPECT_EQ(engine::AppFolders::DataPath(), dir / "root" / "files");
    // Init has to create the data folder, not only work out its path.
    EXPECT_TRUE(fs::is_directory(engine::AppFolders::DataPath()));
    EXPECT_EQ(engine::AppFolders::PrefsPath().parent_path(), engine::AppFolders::Root());
}

TEST(Files, WriteReadAndDelete) {
    testutil::TempDir dir;
    auto p = dir / "deck.txt";
    EXPECT_FALSE(files::ReadAll(p));
    // The explicit length 4 carries the embedded null byte along; a plain literal would be cut
    // after the a.
    ASSERT_TRUE(files::WriteAll(p, std::string("a\0b\n", 4)));
    EXPECT_EQ(files::ReadAll(p), std::string("a\0b\n", 4));
    ASSERT_TRUE(files::WriteAll(p, ""));
    // An existing empty file reads as an empty string, which differs from the empty result for a
    // missing one.
    EXPECT_EQ(files::ReadAll(p), "");
    EXPECT_FALSE(files::ReadAll(dir.path())) << "a folder has no content";
    EXPECT_TRUE(files::DeleteFile(p));
    EXPECT_FALSE(files::Exists(p));
    EXPECT_FALSE(files::DeleteFile(p));
    // WriteAll does not create missing parent folders.
    EXPECT_FALSE(files::WriteAll(dir / "missing" / "x.txt", "x"));
    EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(Files, FailedRenameKeepsTheOldContentAndLeavesNoTemporaryFile) {
    testutil::TempDir dir;
    auto p = dir / "g_config.txt";
    ASSERT_TRUE(files::WriteAll(p, "old\n"));
    // Takes the place of rename and fails the way rename does, with -1 and errno set. New content
    // goes into place by that step, so the old file must still be whole when it fails.
    files::SetRenameForTests([](const char*, const char*) {
        errno = EIO;
        return -1;
    });
    bool wrote = files::WriteAll(p, "new\n");
    // Put back before the expectations, because the replacement would otherwise stay in force for
    // later writes.
    files::SetRenameForTests(nullptr);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(files::ReadAll(p), "old\n");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

// Opening link.txt for writing in the ordinary way would follow the link and overwrite
// outside.txt.
TEST(Files, WriteReplacesALinkInsteadOfWritingThroughIt) {
    testutil::TempDir dir;
    Put(dir / "outside.txt", "keep");
    fs::create_symlink(dir / "outside.txt", dir / "link.txt");
    ASSERT_TRUE(files::WriteAll(dir / "link.txt", "new"));
    EXPECT_EQ(files::ReadAll(dir / "outside.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "link.txt"));
}

TEST(Files, DeleteFolderStaysInsideItsRoot) {
    testutil::TempDir dir;
    const auto root = dir / "files";
    fs::create_directories(root / "Winter" / "sub");
    Put(root / "Winter" / "sub" / "art", "x");
    fs::create_directories(dir / "other");
    Put(dir / "other" / "keep", "x");

    EXPECT_FALSE(files::DeleteFolder(dir / "other", root));
    // The text of this path starts with the root but climbs out of it, so a prefix check that
    // ignores the .. would accept it.
    EXPECT_FALSE(files::DeleteFolder(root / ".." / "other", root));
    EXPECT_FALSE(files::DeleteFolder(root, root)) << "the root itself";
    EXPECT_FALSE(files::DeleteFolder(root / "Winter" / "..", root)) << "names the root";
    // files-sibling begins with the same characters as files, so the comparison has to go by whole
    // path components.
    EXPECT_FALSE(files::DeleteFolder(dir / "files-sibling", root)) << "shares a prefix only";
    EXPECT_TRUE(fs::exists(dir / "other" / "keep"));

    Put(root / "plain.txt", "x");
    EXPECT_FALSE(files::DeleteFolder(root / "plain.txt", root)) << "not a folder";
    EXPECT_TRUE(fs::exists(root / "plain.txt"));

    EXPECT_TRUE(files::DeleteFolder(root / "Winter", root));
    EXPECT_FALSE(fs::exists(root / "Winter"));
    // A missing folder below the root counts as success, so a deletion can be repeated; the
    // missing files-sibling outside it was refused.
    EXPECT_TRUE(files::DeleteFolder(root / "Winter", root)) << "already gone";
}

TEST(Files, DeleteFolderNeverFollowsLinks) {
    testutil::TempDir dir;
    const auto root = dir / "files";
    fs::create_directories(root / "event");
    fs::create_directories(dir / "outside");
    Put(dir / "outside" / "precious", "x");
    fs::create_directory_symlink(dir / "outside", root / "event" / "inner-link");
    fs::create_directory_symlink(dir / "outside", root / "linked-event");

    // A link as the folder itself: the link goes, its target stays.
    EXPECT_TRUE(files::DeleteFolder(root / "linked-event", root));
    // Plain exists would follow the link and report on its target, so symlink_status is needed to
    // see that the link itself is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "linked-event")));
    // A link inside the folder: removed with the folder, not walked into.
    EXPECT_TRUE(files::DeleteFolder(root / "event", root));
    EXPECT_FALSE(fs::exists(root / "event"));
    EXPECT_TRUE(fs::exists(dir / "outside" / "precious"));

    // A path through a link that leads outside the root is refused.
    fs::create_directory_symlink(dir / "outside", root / "way-out");
    fs::create_directories(dir / "outside" / "victim");
    EXPECT_FALSE(files::DeleteFolder(root / "way-out" / "victim", root));
    EXPECT_TRUE(fs::exists(dir / "outside" / "victim"));
}

TEST(Files, MakeFolder) {
    testutil::TempDir dir;
    EXPECT_TRUE(files::MakeFolder(dir / "a" / "b"));
    EXPECT_TRUE(files::MakeFolder(dir / "a" / "b")) << "already there";
    Put(dir / "f", "x");
    // A regular file in the way is a failure, unlike a folder that is already there.
    EXPECT_FALSE(files::MakeFolder(dir / "f"));
}
