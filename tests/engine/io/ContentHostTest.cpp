/*
 * Tests a static file server at three levels: over HTTP with a real client, through the Resolve
 * function that maps a request path to a file, and as a separately launched program. The fixture
 * builds a folder tree with a secret outside the served root and links that lead both outside and
 * back inside, then starts the server on a free port. The request log is checked through
 * Requests() and on the program's standard output.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "tools/content-host/StaticServer.h"

namespace fs = std::filesystem;
using contenthost::StaticServer;

namespace {

// Creates the parent folders first, because an ofstream does not make them and would fail without
// any sign.
void Put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ContentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put(dir_ / "site" / "quenbrook" / "config.json", R"({"decks":[]})");
        Put(dir_ / "site" / "quenbrook" / "Assets" / "Art" / "Android" / "Winter Fest" / "art", "zipbytes");
        Put(dir_ / "secret.txt", "outside the root");
        // leak.txt lies inside the root but resolves outside it, so checking only the requested
        // path would expose the secret; alias.json is the counterpart whose target stays inside.
        fs::create_symlink(dir_ / "secret.txt", dir_ / "site" / "leak.txt");
        fs::create_symlink(dir_ / "site" / "quenbrook" / "config.json", dir_ / "site" / "alias.json");
        ASSERT_TRUE(server_.Start(0));
        ASSERT_GT(server_.Port(), 0);
    }

    // Must stay declared before server_, whose initializer uses it; it is then also destroyed
    // after the server.
    testutil::TempDir dir_;
    StaticServer server_{dir_ / "site"};
};

}  // namespace

TEST_F(ContentHostTest, ServesFilesAndLogsEveryRequest) {
    httplib::Client client("127.0.0.1", server_.Port());
    auto ok = client.Get("/quenbrook/config.json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"decks":[]})");
    EXPECT_EQ(ok->get_header_value("Content-Type"), "application/json");

    auto spaced = client.Get("/quenbrook/Assets/Art/Android/Winter%20Fest/art");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->status, 200);
    EXPECT_EQ(spaced->body, "zipbytes");

    auto alias = client.Get("/alias.json");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->status, 200) << "a link that stays inside the root is served";

    auto missing = client.Get("/quenbrook/dc_config.json");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    auto log = server_.Requests();
    ASSERT_EQ(log.size(), 4u);
    // The last number is the size of the body, 12 bytes for this config. Requests are logged in
    // the order they were made, failures included.
    EXPECT_EQ(log[0], "GET /quenbrook/config.json 200 12");
    EXPECT_EQ(log[3].rfind("GET /quenbrook/dc_config.json 404", 0), 0u);
}

TEST_F(ContentHostTest, RefusesListingsTraversalLinksOutAndOtherMethods) {
    httplib::Client client("127.0.0.1", server_.Port());
    for (const char* path :
         {"/", "/quenbrook", "/quenbrook/", "/../secret.txt", "/quenbrook/%2e%2e/%2e%2e/secret.txt",
          "/quenbrook/..%2f..%2fsecret.txt", "/leak.txt", "/quenbrook/config.json%00.png",
          "/quenbrook\\..\\..\\secret.txt"}) {
        SCOPED_TRACE(path);
        auto r = client.Get(path);
        // Getting no response at all also passes; what counts is that an answer never has status
        // 200 or the secret's text.
        if (r) {
            EXPECT_NE(r->status, 200);
            EXPECT_EQ(r->body.find("outside the root"), std::string::npos);
        }
    }
    // Only the method is wrong here, since the same path answers GET with 200.
    auto post = client.Post("/quenbrook/config.json", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    auto del = client.Delete("/quenbrook/config.json");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 405);
    EXPECT_TRUE(fs::exists(dir_ / "site" / "quenbrook" / "config.json"));
}

TEST(StaticServerResolve, OnlyRegularFilesInsideTheRoot) {
    testutil::TempDir dir;
    Put(dir / "root" / "a" / "b.json", "{}");
    Put(dir / "outside.txt", "x");
    fs::create_symlink(dir / "outside.txt", dir / "root" / "out");
    const auto root = fs::canonical(dir / "root");
    EXPECT_EQ(StaticServer::Resolve(root, "/a/b.json"), root / "a" / "b.json");
    // Repeated slashes collapse, yet the list below refuses a dot segment even where it would stay
    // inside the root, as in /a/./b.json.
    EXPECT_EQ(StaticServer::Resolve(root, "//a//b.json"), root / "a" / "b.json");
    for (const char* bad : {"", "/", "/a", "/a/", "/../outside.txt", "/a/../../outside.txt", "/a/./b.json",
                            "/a\\b.json", "/out", "/a/b.json\n", "/missing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StaticServer::Resolve(root, bad));
    }
    // The explicit length 10 keeps the null byte after the nine characters of the path. Without it
    // the view would name the valid file.
    EXPECT_FALSE(StaticServer::Resolve(root, std::string_view("/a/b.json\0", 10)));
}

// The program itself, as scripts use it: port 0, the port file, the log on stdout.
TEST(ContentHostProgram, PicksAFreePortAndReportsIt) {
    const fs::path exe = fs::path(QUENBROOK_BINARY_DIR) / "tools" / "content-host" / "content-host";
    if (!fs::exists(exe)) GTEST_SKIP() << "content-host not built";
    testutil::TempDir dir;
    Put(dir / "root" / "hello.txt", "hi");
    const auto portFile = dir / "port";
    const auto out = dir / "stdout";

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child sends its standard output to a file and then becomes the program. _exit(127)
        // is reached only if execl fails, and it skips the exit handlers copied from the test
        // process.
        FILE* f = std::freopen(out.c_str(), "w", stdout);
        (void)f;
        ::execl(exe.c_str(), exe.c_str(), "--root", (dir / "root").c_str(), "--port", "0", "--port-file",
                portFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int port = 0;
    // Polls for about five seconds (500 rounds of 10 ms). A port file that is missing or still
    // empty leaves port at 0, and the loop goes on.
    for (int i = 0; i < 500 && port == 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port)) port = 0;
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto r = client.Get("/hello.txt");
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked only after the child has been stopped and reaped, so a failed request does not leave
    // it running.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "hi");
    // SIGTERM must lead to an ordinary exit with code 0; death by the signal itself would make
    // WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(out);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "listening on http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(second, "GET /hello.txt 200 2");
}
