/*
 * Fetches an address through libcurl's multi interface, driven only by the caller's polls. A
 * WebRequest owns a Transfer while the work is open; once Transfer::Poll yields an Outcome, its
 * error and body move into the request and the Transfer is destroyed, which is what marks the
 * request as done. Local paths take the same route as file URLs, after a check that they do not
 * name something other than a regular file.
 */
#include "engine/io/web_request.h"

#include <filesystem>
#include <optional>

#include <curl/curl.h>

#include "engine/core/clock.h"
#include "engine/io/crypto.h"

namespace rr {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kReceiveBufferBytes = 512 * 1024;
constexpr std::string_view kFileScheme = "file://";

// An empty error means success. Both can be filled: a response with a refused status keeps its
// body.
struct Outcome {
    std::string error;
    std::string body;
};

bool IsRemote(std::string_view address) { return !IsLocalAddress(address); }

std::filesystem::path LocalPath(std::string_view address) {
    if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
    std::error_code ignored;
    return std::filesystem::absolute(address, ignored);
}

// The library would read a folder as an empty file, and wait for ever on a pipe that nobody writes to.
std::optional<std::string> WhyNotALocalFile(std::string_view address) {
    if (IsRemote(address)) return std::nullopt;
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(LocalPath(address), ignored);
    if (status.type() == std::filesystem::file_type::directory) return "Is a folder";
    // A missing file passes this check, so that the transfer itself reports it.
    if (std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular)
        return "Is not a regular file";
    return std::nullopt;
}

// Addresses are pieced together from folder and file names as they stand, so a local one is a path, whatever characters
// it holds, and a remote one may hold blanks.
std::string ToUrl(std::string_view address) {
    const bool remote = IsRemote(address);
    const std::string text = remote ? std::string(address) : LocalPath(address).string();

    std::string url(remote ? "" : kFileScheme);
    for (const char& c : text) {
        const bool printable = c > ' ' && c <= '~';
        const bool reserved = c == '%' || c == '?' || c == '#';
        if (printable && (remote || !reserved)) {
            url += c;
        } else {
            url += '%' + ToHex({&c, 1});
        }
    }
    return url;
}

void StartCurlOnce() {
    // A local static is initialised once even when several threads arrive together, and its
    // destructor runs at program exit.
    static const struct Library {
        Library() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Library() { curl_global_cleanup(); }
    } library;
}

}  // namespace

// Must stay at one place in memory, because curl holds a pointer to it for Receive. WebRequest
// keeps it behind a unique_ptr, so moving the request does not move the transfer.
class WebRequest::Transfer {
public:
    Transfer(std::string_view address, double timeoutSeconds) : remote_(IsRemote(address)), timeout_(timeoutSeconds) {
        CURL* const easy = easy_.get();
        // curl copies the string, so the temporary may go at the end of the statement.
        curl_easy_setopt(easy, CURLOPT_URL, ToUrl(address).c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Leaves out file, so a server's redirect cannot turn a remote request into a read of a
        // local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi_.get(), easy);
    }

    // The easy handle has to leave the multi handle before the members free either of them.
    ~Transfer() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

    std::optional<Outcome> Poll() {
        const size_t sizeBefore = received_.size();
        int running = 0;
        const CURLMcode code = curl_multi_perform(multi_.get(), &running);
        if (code != CURLM_OK) return Outcome{curl_multi_strerror(code)};

        int queued = 0;
        if (const CURLMsg* done = curl_multi_info_read(multi_.get(), &queued)) return Finish(done->data.result);

        const double now = Clock::Current().SteadySeconds();
        // The clock starts at the first poll that leaves the transfer unfinished, not at
        // construction, and restarts whenever bytes arrive. With a timeout of 15 and the last
        // bytes seen at second 10, a poll at 24 goes on and one at 25 fails.
        if (!lastProgress_ || received_.size() != sizeBefore) lastProgress_ = now;
        if (now - *lastProgress_ >= timeout_) return Outcome{"Request timed out"};
        return std::nullopt;
    }

private:
    static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
        std::string& received = static_cast<Transfer*>(transfer)->received_;
        // Taking fewer bytes than offered makes curl abort with a write error, which Finish then
        // reports.
        if (received.size() + count > kMaxBodyBytes) return 0;
        received.append(bytes, count);
        return count;
    }

    Outcome Finish(CURLcode result) {
        if (result != CURLE_OK) return {curl_easy_strerror(result)};

        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        // A file has no HTTP status, so only remote answers are judged: 204 / 100 is 2 and passes,
        // 404 / 100 is 4 and fails.
        if (remote_ && status / 100 != 2) return {"HTTP " + std::to_string(status), std::move(received_)};
        return {.body = std::move(received_)};
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
    bool remote_;
    double timeout_;
    std::optional<double> lastProgress_;
    std::string received_;
};

bool IsLocalAddress(std::string_view address) {
    return address.find("://") == address.npos || address.starts_with(kFileScheme);
}

std::optional<std::filesystem::path> WebRequest::LocalFile(std::string_view address) {
    if (IsRemote(address)) return std::nullopt;
    return LocalPath(address);
}

WebRequest::WebRequest(std::string_view address, double timeoutSeconds) : address_(address) {
    // Comes before the Transfer, whose member initialisers already create curl handles.
    StartCurlOnce();
    transfer_ = std::make_unique<Transfer>(address, timeoutSeconds);
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

bool WebRequest::Poll() {
    if (IsDone()) return true;

    const std::optional<std::string> notAFile = WhyNotALocalFile(address_);
    if (auto outcome = notAFile ? Outcome{*notAFile} : transfer_->Poll()) {
        error_ = std::move(outcome->error);
        body_ = std::move(outcome->body);
        transfer_.reset();
    }
    return IsDone();
}

}  // namespace rr
