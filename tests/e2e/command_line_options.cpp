// The program's command line: values the option parser would take but that
// cannot work end with a message and exit code 2 before the game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string err;
};

// Runs the real program in a shell and looks at its exit code and error output. Each test gets a
// fresh folder named after the process id, so test processes running side by side do not share
// files.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quenbrook-options-" + std::to_string(::getpid()));
        // A run that was killed leaves its folder behind and process ids come round again, so
        // leftovers go before anything is written.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "root");
        // One valid settings file, then one for each way to fail: not JSON, an unknown key, a
        // value out of range.
        std::ofstream(dir_ / "good.json") << R"({"fill_rate": 0.5, "offline": true})";
        std::ofstream(dir_ / "text.json") << "fill_rate=0.5";
        std::ofstream(dir_ / "badkey.json") << R"({"colour": "red"})";
        std::ofstream(dir_ / "badvalue.json") << R"({"latency": -3})";
        // A directory with a file's name: the path exists, yet it cannot be read as a settings
        // file.
        fs::create_directories(dir_ / "folder.json");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The arguments are pasted into a shell command unquoted, so one string can hold several
    // options, split at the spaces. A single frame lets an accepted run end by itself.
    Outcome Quenbrook(const std::string& args) const {
        const fs::path exe = fs::path(QUENBROOK_BINARY_DIR) / "app" / "quenbrook";
        const fs::path err = dir_ / "stderr";
        const std::string command = exe.string() + " --headless --frames 1 --data-dir " + (dir_ / "root").string() +
                                    " " + args + " >/dev/null 2>" + err.string();
        Outcome run;
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A death by signal becomes 128 plus
        // its number, so signal 11 reads as 139 and cannot pass for code 2.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(err);
        std::stringstream s;
        s << in.rdbuf();
        run.err = s.str();
        return run;
    }
    std::string In(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(CommandLine, BadValuesExitWithCodeTwoAndSayWhy) {
    // The message is a part of the expected error text; rows with just an option's name check only
    // that the error mentions it.
    const struct {
        std::string args;
        std::string message;
    } rows[] = {
        {"--ads-config " + In("folder.json"), "cannot read the settings file"},
        {"--ads-config " + In("missing.json"), "cannot read the settings file"},
        {"--ads-config " + In("text.json"), "is not a JSON object"},
        {"--ads-config " + In("badkey.json"), "unknown ads setting \"colour\""},
        {"--ads-config " + In("badvalue.json"), "bad value \"-3\" for ads setting \"latency\""},
        {"--ads colour=red", "unknown ads setting \"colour\""},
        {"--ads fill_rate=7", "bad value \"7\" for ads setting \"fill_rate\""},
        {"--ads latency", "has no value"},
        {"--remote-config " + In("missing.json"), "--remote-config: no such file"},
        {"--remote-config " + In("folder.json"), "--remote-config: no such file"},
        {"--remote-config ftp://127.0.0.1/remote_config.json", "unsupported address"},
        {"--remote-config file://" + In("missing.json"), "no such file"},
        {"--seconds nan", "--seconds: nan is not a finite number"},
        {"--seconds inf", "--seconds"},
        {"--seed -1", "--seed: \"-1\" is not a whole number"},
        {"--seed 18446744073709551616", "--seed"},
        {"--seed 12x", "--seed"},
    };
    for (const auto& row : rows) {
        // Names the arguments in a failure, since the EXPECT checks let the loop go on to the next
        // row.
        SCOPED_TRACE(row.args);
        Outcome run = Quenbrook(row.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
}

TEST_F(CommandLine, GoodValuesStart) {
    const std::string shipped = (fs::path(QUENBROOK_SOURCE_DIR) / "data" / "remote_config.json").string();
    for (const std::string& args : std::vector<std::string>{"--ads-config " + In("good.json") + " --ads latency=0", "--seed 0",
                                   "--seed 18446744073709551615 --seconds 0.05", "--remote-config " + shipped,
                                   "--remote-config file://" + shipped}) {
        SCOPED_TRACE(args);
        Outcome run = Quenbrook(args);
        EXPECT_EQ(run.code, 0) << run.err;
    }
}

}  // namespace
