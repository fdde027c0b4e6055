/*
 * Checks how the embedded server hands out a folder of web files under /play/: content types, the
 * redirect to the folder, what stays hidden, revalidation by ETag and the choice of a gzip copy.
 * The fixture writes a small page to a temporary folder and starts a server on it; the tests then
 * ask over loopback HTTP and compare status, headers and bytes. Several tests change files while
 * the server runs, so they also show that it notices changes without a restart.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EmbeddedServer.h"
#include "WebFiles.h"

namespace {

using namespace quindle::server;
namespace fs = std::filesystem;

// Replaces a file that already exists. The stream is a temporary, closed at the end of its
// statement, so the bytes are written before a caller goes on to set the file's time.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A built page in a folder of its own, with a file beside it that must stay out of reach.
class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("quindle-web-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could bear the same name.
        fs::remove_all(base);
        page = base / "page";
        writeFile(page / "index.html", "<!doctype html>page");
        writeFile(page / "game.js", "var game;");
        // The length is given because the bytes begin with a NUL: read as a C string they would be
        // empty.
        writeFile(page / "game.wasm", std::string("\0asm", 4));
        writeFile(page / "assets.data", "data");
        writeFile(page / ".hidden", "hidden");
        writeFile(base / "secret.txt", "secret");
        EmbeddedServer::Options options;
        options.webFolder = page.string();
        std::string error;
        server = EmbeddedServer::start(options, &error);
        // A fatal failure here skips the test's body, so no test uses a null server; TearDown
        // still runs and copes with it.
        ASSERT_TRUE(server) << error;
    }

    void TearDown() override {
        // The server goes first, so that it is not running while its folder is deleted.
        server.reset();
        fs::remove_all(base);
    }

    httplib::Client client() {
        httplib::Client c("127.0.0.1", server->port());
        c.set_connection_timeout(10);
        c.set_read_timeout(10);
        return c;
    }

    fs::path base, page;
    std::unique_ptr<EmbeddedServer> server;
};

TEST_F(WebPageTest, ServesEachFileWithItsContentType) {
    struct Case {
        const char* path;
        const char* type;
        const char* body;
    };
    const Case cases[] = {
        {"/play/", "text/html; charset=utf-8", "<!doctype html>page"},
        {"/play/index.html", "text/html; charset=utf-8", "<!doctype html>page"},
        {"/play/game.js", "text/javascript; charset=utf-8", "var game;"},
        {"/play/assets.data", "application/octet-stream", "data"},
    };
    auto c = client();
    for (const Case& test : cases) {
        auto response = c.Get(test.path);
        ASSERT_TRUE(response) << test.path;
        EXPECT_EQ(response->status, 200) << test.path;
        EXPECT_EQ(response->get_header_value("Content-Type"), test.type) << test.path;
        EXPECT_EQ(response->body, test.body) << test.path;
        EXPECT_EQ(response->get_header_value("Cache-Control"), "no-cache") << test.path;
    }
    // Asked for apart from the table, whose bodies are C strings and would end at the leading NUL.
    auto wasm = c.Get("/play/game.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->body, std::string("\0asm", 4));
}

TEST_F(WebPageTest, TheFolderWithoutItsSlashIsRedirectedSoThatRelativeNamesResolve) {
    auto c = client();
    // The client does not follow redirects by default, so the 301 itself can be seen. From /play a
    // relative game.js would mean /game.js; from /play/ it means /play/game.js.
    auto response = c.Get("/play");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 301);
    EXPECT_EQ(response->get_header_value("Location"), "/play/");
}

TEST_F(WebPageTest, NothingOutsideThePageOrHiddenIsServed) {
    // The link's own name is harmless and lies inside the page; only its target is outside.
    fs::create_symlink(base / "secret.txt", page / "link.txt");
    auto c = client();
    // %2e%2e is ".." percent-encoded. A refused path gets the same 404 as missing.js, so the
    // status does not tell that something is there.
    for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/.hidden", "/play/link.txt",
                             "/play/missing.js", "/play//etc/passwd", "/play/page/../../secret.txt"}) {
        auto response = c.Get(path);
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 404) << path;
        EXPECT_EQ(response->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(WebPageTest, AnUnchangedFileIsRevalidatedWithoutItsBytes) {
    auto c = client();
    auto first = c.Get("/play/game.js");
    ASSERT_TRUE(first);
    std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    auto again = c.Get("/play/game.js", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    writeFile(page / "game.js", "var game = 2;");
    // Moving the time on by two seconds makes the change visible even where file times are coarse.
    // The old ETag is then sent again and must no longer match.
    fs::last_write_time(page / "game.js", fs::last_write_time(page / "game.js") + std::chrono::seconds(2));
    auto changed = c.Get("/play/game.js", {{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "var game = 2;");
}

TEST_F(WebPageTest, TheGzipCopyGoesOnlyToBrowsersThatTakeItAndOnlyWhileFresh) {
    writeFile(page / "game.js.gz", "compressed");
    // Two seconds newer than game.js, so the copy counts as fresh.
    fs::last_write_time(page / "game.js.gz", fs::last_write_time(page / "game.js") + std::chrono::seconds(2));
    auto c = client();
    // The body must arrive as sent: "compressed" is no real gzip data and could not be unpacked.
    c.set_decompress(false);
    auto plain = c.Get("/play/game.js");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, "var game;");
    EXPECT_FALSE(plain->has_header("Content-Encoding"));

    auto gzip = c.Get("/play/game.js", {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(gzip);
    EXPECT_EQ(gzip->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gzip->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(gzip->body, "compressed");

    // If game.js was written at T, the copy stands at T+2 and game.js now at T+4, which makes the
    // copy stale though the browser accepts gzip.
    fs::last_write_time(page / "game.js", fs::last_write_time(page / "game.js.gz") + std::chrono::seconds(2));
    auto stale = c.Get("/play/game.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(stale);
    EXPECT_FALSE(stale->has_header("Content-Encoding")) << "a copy older than its file is not sent";
    EXPECT_EQ(stale->body, "var game;");
}

TEST_F(WebPageTest, TheGamesPagesAndPicturesStillAnswerBesideThePage) {
    auto c = client();
    auto info = c.Post("/Game/Quindle/Info.jsp", "", "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 200);
    // /player begins with /play too, so matching the prefix without its slash would wrongly take
    // it.
    auto other = c.Get("/player/index.html");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404) << "only /play/ itself is the page";
}

}  // namespace
