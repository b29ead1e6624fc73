/*
 * Accepts loopback connections on a single background thread and answers each from a map of
 * complete, prepared responses. The test's thread fills the map and reads the list of requests
 * while the server's thread looks up and records, so both go through the mutex. A connection
 * carries one request and is then closed, or is kept open unanswered when its response is empty.
 */
#include "support/http_server.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/file.h"

namespace rr {
namespace {

// The space after the status stays although the reason phrase is empty. The length counts bytes,
// so a body of "Not found" gives 9.
std::string Response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " \r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Empty when the client hangs up or falls silent first.
std::string ReadRequestPath(int connection) {
    // Connections are served one after another, so a silent client would block all later ones;
    // each wait to receive or send gives up after 2 seconds.
    const timeval patience{.tv_sec = 2};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);

    std::string request;
    // Reading one byte at a time stops exactly at the blank line that ends the headers. A request
    // body is not read.
    for (char byte; !request.ends_with("\r\n\r\n"); request += byte) {
        if (recv(connection, &byte, 1, 0) != 1) return {};
    }
    std::string method;
    std::string path;
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query stays part of the path, and so of the key
    // that is looked up.
    std::istringstream(request) >> method >> path;
    return path;
}

}  // namespace

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    setenv("no_proxy", "127.0.0.1", true);  // a proxy could not reach this server

    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port in the address is zero, so bind takes a free one, and getsockname writes it back
    // for port_.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size)) {
        throw std::runtime_error("Cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);

    // Started last, when the listener and the port are ready. The loop ends when accept fails, as
    // it does after the destructor's shutdown.
    thread_ = std::thread([this] {
        for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0;) Answer(connection);
    });
}

HttpServer::~HttpServer() {
    shutdown(listener_, SHUT_RDWR);  // wakes accept
    // The thread must be gone before the listener is closed, as it may still be using it, and
    // before stalled_ is read, which it fills without the lock.
    thread_.join();
    close(listener_);
    for (const int connection : stalled_) close(connection);
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Serve(const std::string& path, const std::string& body, int status) {
    ServeRaw(path, Response(status, body));
}

void HttpServer::ServeFolder(const std::filesystem::path& folder, const std::string& path) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // What yields no bytes is skipped. With path "/x", the folder's file a/b.txt is served as
        // "/x/a/b.txt".
        const auto bytes = ReadFile(entry.path());
        if (bytes) Serve(path + "/" + entry.path().lexically_relative(folder).string(), *bytes);
    }
}

void HttpServer::ServeRaw(const std::string& path, const std::string& response) {
    const std::lock_guard lock(mutex_);
    // A later response for the same path replaces the earlier one, even while the server runs.
    responses_[path] = response;
}

std::vector<std::string> HttpServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void HttpServer::Answer(int connection) {
    const std::string path = ReadRequestPath(connection);
    const std::string response = path.empty() ? Response(400, "") : ResponseTo(path);
    // An empty response is the mark that Stall leaves. The connection stays open until the
    // destructor, so the client sees silence and no hang-up.
    if (response.empty()) {
        stalled_.push_back(connection);
        return;
    }
    // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE, which by
    // default ends the whole test process.
    send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    close(connection);
}

std::string HttpServer::ResponseTo(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // Recorded before the answer is sent, so a client that has its answer finds its path in
    // Requests. Unknown paths are recorded too.
    requests_.push_back(path);
    const auto found = responses_.find(path);
    return found == responses_.end() ? Response(404, "Not found") : found->second;
}

}  // namespace rr
