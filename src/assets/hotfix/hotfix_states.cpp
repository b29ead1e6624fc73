/*
 * Fetches the patch catalog, applies the listed patches from the cache or the network, and
 * finishes. States poll their requests in OnUpdate and move on by handing the manager the next
 * state. Cached and downloaded files both go through Patch, which checks the signature before the
 * interpreter gets the patch. A failed patch is logged and the others go on, while a failed
 * catalog download ends the step.
 */
#include "assets/hotfix/hotfix_states.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "assets/bundles/asset_bundle_settings.h"
#include "assets/hotfix/hotfix_manager.h"
#include "engine/core/log.h"
#include "engine/io/crypto.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"

namespace rr {
namespace {

std::filesystem::path CacheFolder() {
    return Directories::Current().persistent / HotfixStatePatch::kPatchCacheFolderName;
}

// One name per line, with empty lines dropped: "a\n\nb\n" gives a and b.
std::vector<std::string> PatchNames(const std::string& catalog) {
    std::vector<std::string> names;
    std::istringstream lines(catalog);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

// The names come from the network, and become paths. The system would end a path at a zero byte.
bool StaysInsideItsFolder(const std::string& name) {
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes. The drive prefix
    // is tested by hand because only some platforms' paths give "C:" a meaning.
    const std::filesystem::path path = ABUtilities::ToUNIXStyle(name);
    const bool hasDrive = name.size() > 1 && name[1] == ':';
    return !path.is_absolute() && !hasDrive && name.find('\0') == name.npos &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

// The line feed marks where the name ends. Without it, name "ab" with patch "c" and name "a" with
// patch "bc" would give the same message, and one signature would fit both.
std::string SignedPatchMessage(std::string_view name, std::string_view patch) {
    return fmt::format("{}\n{}", name, patch);  // no name holds a line feed
}

void HotfixStateUpdateCatalog::OnUpdate(HotfixManager& manager) {
    if (!request_.Poll()) return;
    const auto fail = [&](const std::string& reason) {
        manager.SetHotfixState(std::make_shared<HotfixStateFinish>(
            "[HotfixStateUpdateCatalog.OnUpdate] Fail to download hotfix catalog: " + reason));
    };
    if (!request_.Succeeded()) return fail(request_.Error());

    manager.SetHotfixState(std::make_shared<HotfixStatePatch>(
        HotfixPatchInfo{info_.patchRoot, PatchNames(request_.Body()), info_.publicKey}));
}

void HotfixStatePatch::OnEnter(HotfixManager&) {
    for (const std::string& name : info_.hotfixArray) {
        if (!StaysInsideItsFolder(name)) {
            LogError("[HotfixStatePatch.OnEnter] Unsafe patch name: [{}]", name);
        } else if (const auto cached = ReadFile(CacheFolder() / name)) {
            Patch(*cached, name);
        } else {
            requests_.push_back({WebRequest(info_.patchRoot + "/" + name), name});
        }
    }
}

void HotfixStatePatch::OnUpdate(HotfixManager& manager) {
    std::error_code reportedOnWriting;
    // A failure here does not throw. It shows when Receive tries to write into the folder and logs
    // the error.
    std::filesystem::create_directories(CacheFolder(), reportedOnWriting);

    for (RemoteRequest& download : requests_) {
        if (download.request.Poll()) Receive(download);
    }
    std::erase_if(requests_, [](const RemoteRequest& download) { return download.request.IsDone(); });
    // Failed requests are done as well, so they do not hold up the step. When every patch came
    // from the cache the list is empty from the start, and the first update ends the state.
    if (requests_.empty()) manager.SetHotfixState(std::make_shared<HotfixStateFinish>());
}

void HotfixStatePatch::Receive(const RemoteRequest& download) const {
    const auto& [request, name] = download;
    if (!request.Succeeded()) return LogError("[HotfixStatePatch.OnUpdate] Fail to download: [{}]", name);
    if (!Patch(request.Body(), name)) return;
    if (const auto error = ReplaceFile(CacheFolder() / name, request.Body())) {
        LogError("[HotfixStatePatch.OnUpdate] Fail to cache: [{}] {}", name, error.message());
    }
}

bool HotfixStatePatch::Patch(std::string_view file, const std::string& name) const {
    // The length is clamped: a 100-byte file splits into 64 and 36 bytes, and a 10-byte one into a
    // short signature and an empty patch, so neither substr throws.
    const std::string_view signature = file.substr(0, kEd25519SignatureSize);
    const std::string_view patch = file.substr(signature.size());
    if (!VerifyEd25519(FromHex(info_.publicKey).value_or(""), SignedPatchMessage(name, patch), signature)) {
        LogError("[HotfixStatePatch.Patch] Fail to verify: [{}]", name);
        return false;
    }
    // A missing interpreter and a rejected patch end in the same handler. The result stays true,
    // because it speaks only for the signature.
    try {
        const PatchLoader::Load* load = PatchLoader::Current();
        if (!load) throw std::runtime_error("the interpreter is gone");
        (*load)(patch);
        LogInfo("[HotfixStatePatch.Patch] Patch success: [{}]", name);
    } catch (const std::exception& error) {
        LogError("[HotfixStatePatch.Patch] Path error:\n{}", error.what());
    }
    return true;
}

void HotfixStateFinish::OnEnter(HotfixManager& manager) {
    if (!error_.empty()) LogError("{}", error_);
    manager.SetFinish();
}

// The step was already finished on entry; this only drops the state, so that later updates do
// nothing.
void HotfixStateFinish::OnUpdate(HotfixManager& manager) { manager.SetHotfixState(nullptr); }

}  // namespace rr
