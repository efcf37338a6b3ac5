/*
 * Tests a key-value store kept in an SQLite file, from plain reads and writes to damaged files, a
 * killed writer and two processes at once. The store is reached through static calls, so the
 * fixture opens it before each test and closes it afterwards, and Reopen shows that values come
 * from the file. Writes are visible to reads at once and become lasting with Save or Close. If the
 * file is damaged or foreign, Open moves it aside under a suffix and starts a new store, filled
 * with what can be recovered from the damaged file and its .bak copy.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/io/PlayerPrefs.h"

#include <sqlite3.h>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(file_)); }
    void TearDown() override { PlayerPrefs::Close(); }
    void Reopen() {
        PlayerPrefs::Close();
        // A failed assertion here leaves only Reopen; the calling test carries on.
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }

    testutil::TempDir dir_;
    // Initialized from dir_, so it must stay declared after it.
    fs::path file_ = dir_ / "prefs.sqlite3";
};

}  // namespace

TEST_F(PlayerPrefsTest, ReadsSeeUnsavedWritesAndSaveMakesThemLast) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("Setting", R"({"Coins":120,"name":"Ann\u00e9"})");
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    // An empty string is a stored value: the key exists, and after reopening GetString returns it
    // instead of the default.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetInt("TutorialDone", 2);  // committed by Close, as at normal exit
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Coins":120,"name":"Ann\u00e9"})");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "dflt"), "");
}

TEST_F(PlayerPrefsTest, WrongTypeAndMissingKeysReadAsTheDefault) {
    // The text 3 is not converted to a number: a getter whose type does not match the stored one
    // returns its default.
    PlayerPrefs::SetString("LevelAttempts", "3");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelAttempts", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("LevelAttempts", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "x"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The key is already in the file at this point, so it stays away after reopening only if Close
    // commits the deletion too.
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    // The wipe and the write after it are pending together, so Save has to apply them in order: b
    // goes and after stays.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 3);  // a write after the wipe survives it
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndANewStoreStarts) {
    PlayerPrefs::Close();
    // 4096 bytes of Z carry no SQLite header, so the file cannot be read as a database at all.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, UnopenableStoreIsNotMistakenForACorruptOne) {
    PlayerPrefs::Close();
    // With no parent folder Open reports failure and creates nothing, and Save then has no store
    // to write to.
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "no-such-folder" / "prefs.sqlite3"));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

// Many rows over many pages; damage in the middle of the file must not cost
// the rows on intact pages, and each damaged copy is kept under its own name.
TEST_F(PlayerPrefsTest, DamagedStoreKeepsItsReadableRowsAndEveryCopy) {
    // 400 rows of 300 characters come to 120000 bytes, more than the 81920 (20 pages of 4096)
    // asserted below, so damage in the middle hits some rows and spares others.
    const std::string filler(300, 'x');
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(1000 + i), filler);
    PlayerPrefs::SetString("Setting", R"({"settings":{"Coins":4321}})");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // With no -wal file left, the main file holds everything, so copying and damaging that one
    // file is enough.
    ASSERT_FALSE(fs::exists(file_.string() + "-wal"));
    const auto size = fs::file_size(file_);
    ASSERT_GT(size, 20u * 4096);

    struct Damage {
        const char* name;
        std::function<void()> apply;
    } damages[] = {
        {"truncated", [&] { fs::resize_file(file_, size / 2); }},
        {"overwritten",
         [&] {
             // Opening for both in and out keeps the existing content, so only 12288 bytes from
             // the middle onwards change and the file keeps its length.
             std::fstream f(file_, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f << std::string(3 * 4096, '\x5a');
         }},
    };
    // Both kinds of damage start from this same undamaged copy.
    const fs::path intact = dir_ / "intact.sqlite3";
    fs::copy_file(file_, intact);
    int copies = 0;
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        fs::copy_file(intact, file_, fs::copy_options::overwrite_existing);
        fs::remove(file_.string() + ".bak");  // what the readable rows alone give
        d.apply();
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        ++copies;
        int kept = 0;
        // Each comparison adds 0 or 1, so kept counts only rows whose text is complete; a missing
        // or garbled row adds nothing.
        for (int i = 0; i < 400; ++i) kept += PlayerPrefs::GetString("key" + std::to_string(1000 + i)) == filler;
        // The lower bound shows that rows were rescued from the damaged file, the upper one that
        // the damage really cost some.
        EXPECT_GT(kept, 150) << "rows on intact pages";
        EXPECT_LT(kept, 400);
        PlayerPrefs::SetInt("after", copies);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();  // the kept rows are in the new store itself
        EXPECT_EQ(PlayerPrefs::GetInt("after"), copies);
        int again = 0;
        for (int i = 0; i < 400; ++i) again += PlayerPrefs::GetString("key" + std::to_string(1000 + i)) == filler;
        EXPECT_EQ(again, kept);
        PlayerPrefs::Close();
    }
    // One copy is set aside per round, and the second takes a number instead of replacing the
    // first.
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt"));
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt.2"));
    ASSERT_TRUE(PlayerPrefs::Open(file_));
}

// What damage took from a store comes back from the backup of its last good state, not
// garbled: a row on the page a cut runs through reads back with part of its text gone.
TEST_F(PlayerPrefsTest, DamagedStoreGetsBackWhatItLostFromItsBackup) {
    const std::string filler(300, 'x');
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(1000 + i), filler);
    PlayerPrefs::SetString("Setting", R"({"settings":{"Coins":4321}})");
    // When Close returns, the rows are committed and a .bak file is there for the recovery below.
    PlayerPrefs::Close();
    ASSERT_TRUE(fs::exists(file_.string() + ".bak"));
    // Half the file plus 1000 bytes does not fall on a page boundary, so the cut leaves one page
    // incomplete.
    fs::resize_file(file_, fs::file_size(file_) / 2 + 1000);

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("level", 8);  // a key the backup lacks
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt"));
    Reopen();  // all of it is in the new store itself
    int kept = 0;
    for (int i = 0; i < 400; ++i) kept += PlayerPrefs::GetString("key" + std::to_string(1000 + i)) == filler;
    // The full 400 come back, where the test above, with the backup removed, kept fewer.
    EXPECT_EQ(kept, 400);
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"settings":{"Coins":4321}})");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);

    // A damaged backup is no worse than none.
    PlayerPrefs::Close();
    // Store and backup are now both garbage, so there is nothing to restore; Open must still
    // succeed, with an empty store.
    std::ofstream(file_.string() + ".bak", std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

// Another program's database, a folder in the store's place and a link to
// a file elsewhere all start a new store; nothing is written through the link.
TEST_F(PlayerPrefsTest, ForeignStoresAndLinksAreMovedAsideAndANewStoreStarts) {
    PlayerPrefs::Close();
    const fs::path outside = dir_ / "elsewhere.sqlite3";
    // plant puts something unusable at file_, and aside is the suffix under which it must turn up
    // after Open. The order of the cases matters: the folder expects .corrupt.2 because the case
    // before it has already taken .corrupt, while a link gets a suffix of its own.
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* aside;
    } cases[] = {
        {"other columns",
         [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
             // This is a valid database that opens without error, so only the layout of its table
             // shows that it is foreign.
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('a','b');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         ".corrupt"},
        {"folder", [&] { fs::create_directories(file_ / "inside"); }, ".corrupt.2"},
        {"link",
         [&] {
             // The link's target is itself a good store, so following the link would work and make
             // the key outside visible.
             ASSERT_TRUE(PlayerPrefs::Open(outside));
             PlayerPrefs::SetInt("outside", 7);
             PlayerPrefs::Close();
             fs::create_symlink(outside, file_);
         },
         ".link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears away the store from SetUp or from the round before, so that plant finds the path
        // free.
        fs::remove(file_, ec);
        c.plant();
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        // is_regular_file on a path follows links and would accept a link to a file, so the path
        // itself is examined first.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file_)));
        EXPECT_TRUE(fs::is_regular_file(file_));
        EXPECT_FALSE(PlayerPrefs::HasKey("outside"));
        PlayerPrefs::SetInt("mine", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("mine"), 1);
        PlayerPrefs::Close();
        EXPECT_TRUE(fs::exists(fs::symlink_status(file_.string() + c.aside))) << c.aside;
    }
    EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt.2"));
    ASSERT_TRUE(PlayerPrefs::Open(outside));
    EXPECT_FALSE(PlayerPrefs::HasKey("mine"));  // the link's target was never written
    EXPECT_EQ(PlayerPrefs::GetInt("outside"), 7);
}

// A writer killed at any point leaves the last saved state: the three keys
// written together in each round always agree.
TEST_F(PlayerPrefsTest, SurvivesAKilledWriter) {
    PlayerPrefs::SetInt("round", 0);
    PlayerPrefs::SetInt("copy", 0);
    PlayerPrefs::SetString("text", "0");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();  // a connection must not cross fork()

    // The child sends one byte after round 20. That tells the parent that saves are under way and
    // gives a lower bound for the round found later.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        if (!PlayerPrefs::Open(file_)) ::_exit(2);
        for (int i = 1;; ++i) {
            PlayerPrefs::SetInt("round", i);
            PlayerPrefs::SetString("text",
                                   std::string(static_cast<size_t>(i % 97) * 50, 'x') + std::to_string(i));
            // Written last, so copy would lag behind round if a save could take effect in part.
            PlayerPrefs::SetInt("copy", i);
            if (!PlayerPrefs::Save()) ::_exit(3);
            if (i == 20) {
                char c = 1;
                if (::write(ready[1], &c, 1) != 1) ::_exit(4);
            }
        }
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early, read returns 0 instead
    // of blocking for good.
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "writer never got going";
    ::close(ready[0]);
    ::usleep(30000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An ordinary exit would mean that the child had failed to open, save or signal (codes 2, 3
    // and 4) before the kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    // A store whose writer was killed must not be taken for a damaged one.
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt"));
    int round = PlayerPrefs::GetInt("round", -1);
    EXPECT_GE(round, 20);
    // The defaults -1 and -2 differ, so two missing keys would not pass as equal.
    EXPECT_EQ(PlayerPrefs::GetInt("copy", -2), round);
    // Rebuilds the text from round just as the writer did: round 100 gives 3 * 50 = 150 filler
    // characters followed by 100. A text from any other round fails.
    EXPECT_EQ(PlayerPrefs::GetString("text"),
              std::string(static_cast<size_t>(round % 97) * 50, 'x') + std::to_string(round));

    // The store is still writable afterwards.
    PlayerPrefs::SetInt("round", round + 1);
    ASSERT_TRUE(PlayerPrefs::Save());
}

// Two processes writing different keys: neither loses the other's saves.
TEST_F(PlayerPrefsTest, SecondProcessWritingAtTheSameTime) {
    // Closed before the fork, so that each process opens a connection of its own.
    PlayerPrefs::Close();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The exit codes tell a failed open (2) from a failed save (3). _exit runs no destructors or
    // exit handlers, so the child closes the store itself.
    if (child == 0) {
        if (!PlayerPrefs::Open(file_)) ::_exit(2);
        for (int i = 0; i < 50; ++i) {
            PlayerPrefs::SetInt("child" + std::to_string(i), i);
            if (!PlayerPrefs::Save()) ::_exit(3);
        }
        PlayerPrefs::Close();
        ::_exit(0);
    }
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    for (int i = 0; i < 50; ++i) {
        PlayerPrefs::SetInt("parent" + std::to_string(i), i);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Both writers are done by now, so reopening reads the final state of the file, with the keys
    // of both processes.
    Reopen();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("child" + std::to_string(i), -1), i);
        EXPECT_EQ(PlayerPrefs::GetInt("parent" + std::to_string(i), -1), i);
    }
}
