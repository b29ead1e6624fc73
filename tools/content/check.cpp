#include "content/check.h"

#include <algorithm>

namespace rr {

const BuiltAsset* BuiltContent::Find(std::string_view path) const {
    const auto found = std::ranges::lower_bound(assets_, path, {}, &BuiltAsset::path);
    return found != assets_.end() && found->path == path ? &*found : nullptr;
}

void BuiltContent::Error(std::string file, std::string place, std::string message) {
    // A mistake in a file that several extend is found in each of them, and told once.
    const auto same = [&](const ContentError& error) {
        return error.file == file && error.place == place && error.message == message;
    };
    if (std::ranges::none_of(errors_, same)) errors_.push_back({std::move(file), std::move(place), std::move(message)});
}

void RunChecks(BuiltContent& content) {
    for (const auto& [name, check] : TypeRegistry<ContentCheck>::All()) {
        try {
            check(content);
        } catch (const std::exception& error) {
            content.Error("", "the check of " + name, error.what());
        }
    }
}

}  // namespace rr
