/*
 * Checks WebRequest on local files and against a small HTTP server, advancing it with Poll until
 * that returns true. Fetch runs this loop for tests that need only the outcome, while the others
 * poll by hand to see when a request ends.
 */
#include "engine/io/web_request.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

WebRequest Fetch(const std::string& address) {
    WebRequest request(address);
    while (!request.Poll()) std::this_thread::yield();
    return request;
}

TEST(WebRequest, ALocalFileArrivesWithTheFirstPollWhateverItsName) {
    const TempDir dir;
    const std::string bytes(3'000'000, 'x');
    // The name is full of characters with a meaning in addresses; decoding it would turn "%41"
    // into "A" and miss the file.
    const std::string path = dir.Write("炮 #1 100%41?/bundle", bytes);
    for (const std::string& address : {path, "file://" + path}) {
        WebRequest request(address);
        EXPECT_FALSE(request.IsDone());
        EXPECT_TRUE(request.Poll());
        EXPECT_TRUE(request.Body() == bytes) << request.Error();
    }
}

TEST(WebRequest, FollowsARedirectToTheBody) {
    HttpServer server;
    // The server knows the path in its encoded form, so the request must encode the space itself.
    server.ServeRaw("/old%20name",
                    "HTTP/1.1 302 \r\nLocation: /new\r\nConnection: close\r\nContent-Length: 2\r\n\r\nno");
    server.Serve("/new", "catalog");
    const WebRequest request = Fetch(server.Url("/old name"));
    EXPECT_TRUE(request.Succeeded());
    EXPECT_EQ(request.Body(), "catalog");
}

TEST(WebRequest, AFailureHasAnErrorAndNoBody) {
    const TempDir dir;
    HttpServer server;
    server.ServeRaw("/cut", "HTTP/1.1 200 \r\nContent-Length: 10\r\n\r\nhalf");
    // A redirect from the web must not open a local file, although this one exists.
    server.ServeRaw("/local", "HTTP/1.1 302 \r\nLocation: file://" + dir.Write("save", "mine").string() + "\r\n\r\n");
    // This server is gone by the end of the statement, so its address has no listener.
    const std::string nobodyListens = HttpServer().Url();

    for (const std::string& address :
         {server.Url("/missing"), server.Url("/cut"), server.Url("/local"), nobodyListens, (dir / "missing").string(),
          dir.Path().string(), std::string("gopher://x"), std::string()}) {
        const WebRequest request = Fetch(address);
        EXPECT_FALSE(request.Succeeded()) << address;
        EXPECT_EQ(request.Body(), "") << address;
    }
}

TEST(WebRequest, ASilentServerTimesOut) {
    ManualClock clock;
    HttpServer server;
    server.Stall("/slow");
    WebRequest request(server.Url("/slow"), 5);
    while (server.Requests().empty()) ASSERT_FALSE(request.Poll());

    // Time moves only by hand here: 4 seconds are within the limit of 5, and one more reaches it.
    clock.Advance(4);
    EXPECT_FALSE(request.Poll());
    clock.Advance(1);
    EXPECT_TRUE(request.Poll());
    EXPECT_EQ(request.Error(), "Request timed out");
}

}  // namespace
}  // namespace rr
