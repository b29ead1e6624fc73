#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// Whether the address is a plain path or a file URL, which a request reads at once.
bool IsLocalAddress(std::string_view address);

// A GET that the caller polls. It never blocks on the network and calls nothing back; destroying it cancels it.
//
// The address is an http, https or file URL, or a plain path. Nothing is fetched before the first Poll, which answers a
// local file in full: a caller that polls from the next frame on always gets the file in that frame.
class WebRequest {
public:
    static constexpr double kDefaultTimeout = 15;
    static constexpr size_t kMaxBodyBytes = size_t{1} << 30;

    // The file that a plain path or a file URL names; nothing for a remote address.
    static std::optional<std::filesystem::path> LocalFile(std::string_view address);

    // Fails when nothing has arrived for `timeoutSeconds` on Clock::Current(), so a slow download still finishes.
    explicit WebRequest(std::string_view address, double timeoutSeconds = kDefaultTimeout);
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    // Does the work that is ready, and returns IsDone().
    bool Poll();

    bool IsDone() const { return transfer_ == nullptr; }
    bool Succeeded() const { return IsDone() && error_.empty(); }

    const std::string& Address() const { return address_; }
    // Why it failed: no connection, a time-out, a missing file, a status other than 2xx or a body cut short.
    const std::string& Error() const { return error_; }
    // Empty unless it succeeded.
    const std::string& Body() const { return error_.empty() ? body_ : kNoBody; }
    std::string TakeBody() { return error_.empty() ? std::move(body_) : kNoBody; }
    // A whole response's body, whatever its status.
    const std::string& BodyOfAnyStatus() const { return body_; }

private:
    class Transfer;
    static inline const std::string kNoBody;

    std::string address_;
    std::unique_ptr<Transfer> transfer_;
    std::string error_;
    std::string body_;
};

}  // namespace rr
