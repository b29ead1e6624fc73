// The states of the hotfix step: fetch the list of patches, fetch and apply them, finish.
//
// A patch file is a 64-byte Ed25519 signature followed by the patch. The signature covers the patch's name too, so one
// genuine patch cannot be served in place of another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/web_request.h"

namespace rr {

class HotfixManager;

// What a patch file's signature is made over.
std::string SignedPatchMessage(std::string_view name, std::string_view patch);

struct HotfixCatalogInfo {
    std::string catalogURL;
    std::string patchRoot;
    std::string publicKey;  // in hex
};

struct HotfixPatchInfo {
    std::string patchRoot;
    std::vector<std::string> hotfixArray;
    std::string publicKey;  // in hex
};

class HotfixState {
public:
    virtual ~HotfixState() = default;
    virtual void OnEnter(HotfixManager&) {}
    virtual void OnUpdate(HotfixManager& manager) = 0;
};

class HotfixStateUpdateCatalog final : public HotfixState {
public:
    explicit HotfixStateUpdateCatalog(HotfixCatalogInfo info) : info_(std::move(info)), request_(info_.catalogURL) {}
    void OnUpdate(HotfixManager& manager) override;

private:
    HotfixCatalogInfo info_;
    WebRequest request_;
};

// Cached patches are applied on entry, and every other one is asked for then; each is applied as it arrives.
class HotfixStatePatch final : public HotfixState {
public:
    static constexpr std::string_view kPatchCacheFolderName = "HotfixCache";

    explicit HotfixStatePatch(HotfixPatchInfo info) : info_(std::move(info)) {}
    void OnEnter(HotfixManager& manager) override;
    void OnUpdate(HotfixManager& manager) override;

private:
    struct RemoteRequest {
        WebRequest request;
        std::string patchName;
    };

    void Receive(const RemoteRequest& download) const;
    // False when verification refused it. A patch that only the interpreter rejects is still worth caching.
    bool Patch(std::string_view file, const std::string& name) const;

    HotfixPatchInfo info_;
    std::vector<RemoteRequest> requests_;
};

class HotfixStateFinish final : public HotfixState {
public:
    explicit HotfixStateFinish(std::string error = {}) : error_(std::move(error)) {}
    void OnEnter(HotfixManager& manager) override;
    void OnUpdate(HotfixManager& manager) override;

private:
    std::string error_;
};

}  // namespace rr
