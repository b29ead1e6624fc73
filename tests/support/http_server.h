#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rr {

// An HTTP server on a free loopback port, answering from a thread of its own. Paths start with "/"; unknown ones get
// 404.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();

    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path = "") const;

    void Serve(const std::string& path, const std::string& body, int status = 200);
    // Serves the files that the folder holds now, below `path`.
    void ServeFolder(const std::filesystem::path& folder, const std::string& path = "");
    // Sends these bytes, headers included, and hangs up.
    void ServeRaw(const std::string& path, const std::string& response);
    // Takes the request and never answers.
    void Stall(const std::string& path) { ServeRaw(path, ""); }

    // The paths asked for so far, in order.
    std::vector<std::string> Requests() const;

private:
    void Answer(int connection);
    std::string ResponseTo(const std::string& path);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> responses_;
    std::vector<std::string> requests_;
    std::vector<int> stalled_;
    std::thread thread_;
};

}  // namespace rr
