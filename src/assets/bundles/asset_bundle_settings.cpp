/*
 * Turns location templates into concrete paths and back. GetBundlePath puts the current
 * directories and the bundle URL in place of the placeholders, and SetBundlePath does the reverse
 * before it stores a path. Both take their pairs from PathVariables, which builds them anew on
 * each call, so a changed directory shows at once.
 */
#include "assets/bundles/asset_bundle_settings.h"

#include <algorithm>

#include "assets/builtin_resources.h"
#include "engine/io/asset_types.h"
#include "engine/io/directories.h"

namespace rr {
namespace {

constexpr std::string_view kStreamingPath = "{StreamingPath}";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a value that contains its own placeholder
    // cannot loop forever. `from` must not be empty, which is why SetBundlePath skips empty
    // values.
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

RR_REGISTER_ASSET(AssetBundleSettings);

std::shared_ptr<AssetBundleSettings> AssetBundleSettings::Load() {
    return LoadBuiltin<AssetBundleSettings>(kResourceName);
}

std::string AssetBundleSettings::GetBundlePath(PathType pathType) const {
    std::string path = Template(pathType);
    for (const auto& [placeholder, value] : PathVariables()) {
        if (!value.empty()) ReplaceAll(path, placeholder, value);
    }
    return path;
}

void AssetBundleSettings::SetBundlePath(PathType pathType, std::string value) {
    if (value.empty()) return;
    // The order of the variables decides between nested directories. With streaming at "/app/s"
    // and the project at "/app", "/app/s/ab" becomes "{StreamingPath}/ab", because the streaming
    // directory is tried first.
    for (const PathVariable& variable : PathVariables()) {
        if (!variable.value.empty()) ReplaceAll(value, variable.value, variable.placeholder);
    }
    // A number that is no location throws std::out_of_range here, whereas Template answers it with
    // an empty text.
    bundlePathList.at(static_cast<size_t>(pathType)) = std::move(value);
}

bool AssetBundleSettings::IsStreamingAssetPath(PathType pathType) const {
    return Template(pathType).find(kStreamingPath) != std::string::npos;
}

void AssetBundleSettings::InitPathVariable(bool force) {
    if (force) streamingIsPersistent_ = false;
}

std::array<AssetBundleSettings::PathVariable, 4> AssetBundleSettings::PathVariables() const {
    const Directories& directories = Directories::Current();
    return {{{kStreamingPath, streamingIsPersistent_ ? directories.persistent : directories.streaming},
             {"{ProjectPath}", directories.application},
             {"{PersistentPath}", directories.persistent},
             {"{BundleURL}", bundleURL}}};
}

std::string AssetBundleSettings::Template(PathType pathType) const {
    const auto index = static_cast<size_t>(pathType);
    return index < kPathTypeCount ? bundlePathList[index] : std::string();
}

std::string ABUtilities::ToUNIXStyle(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::string ABUtilities::ProjectPath() { return Directories::Current().application; }

// Nothing joined to the folder leaves it as it is, without a separator at its end.
std::string ABUtilities::GetPathFromProject(std::string_view part) {
    const std::filesystem::path& project = Directories::Current().application;
    return ToUNIXStyle(part.empty() ? project : project / part);
}

}  // namespace rr
