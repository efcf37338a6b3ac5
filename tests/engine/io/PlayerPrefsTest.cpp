#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/io/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(file_)); }
    void TearDown() override { PlayerPrefs::Close(); }
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }

    testutil::TempDir dir_;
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
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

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
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "no-such-folder" / "prefs.sqlite3"));
    EXPECT_FALSE(PlayerPrefs::Save());
    fs::create_directory(dir_ / "a-folder");
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "a-folder"));
    EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));
    EXPECT_FALSE(fs::exists(dir_ / "a-folder.corrupt"));
}

// A writer killed at any point leaves the last saved state: the three keys
// written together in each round always agree.
TEST_F(PlayerPrefsTest, SurvivesAKilledWriter) {
    PlayerPrefs::SetInt("round", 0);
    PlayerPrefs::SetInt("copy", 0);
    PlayerPrefs::SetString("text", "0");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();  // a connection must not cross fork()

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
            PlayerPrefs::SetInt("copy", i);
            if (!PlayerPrefs::Save()) ::_exit(3);
            if (i == 20) {
                char c = 1;
                if (::write(ready[1], &c, 1) != 1) ::_exit(4);
            }
        }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "writer never got going";
    ::close(ready[0]);
    ::usleep(30000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt"));
    int round = PlayerPrefs::GetInt("round", -1);
    EXPECT_GE(round, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("copy", -2), round);
    EXPECT_EQ(PlayerPrefs::GetString("text"),
              std::string(static_cast<size_t>(round % 97) * 50, 'x') + std::to_string(round));

    // The store is still writable afterwards.
    PlayerPrefs::SetInt("round", round + 1);
    ASSERT_TRUE(PlayerPrefs::Save());
}

// Two processes writing different keys: neither loses the other's saves.
TEST_F(PlayerPrefsTest, SecondProcessWritingAtTheSameTime) {
    PlayerPrefs::Close();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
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
    Reopen();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("child" + std::to_string(i), -1), i);
        EXPECT_EQ(PlayerPrefs::GetInt("parent" + std::to_string(i), -1), i);
    }
}
