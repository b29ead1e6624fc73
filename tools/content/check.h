// A check looks at everything that was built and reports what the game would load in silence and then get wrong.
// Each registers itself beside its definition:
//
//     void CheckStages(BuiltContent& content) { ... content.Error(table->source, "row 3, column icon", "..."); }
//     RR_REGISTER_CHECK("stages", CheckStages);
//
// Checks run one after another on the main thread, in order of name, and only when every import has succeeded.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/built_asset.h"
#include "engine/core/asset.h"
#include "engine/core/type_registry.h"

namespace rr {

class BuiltContent {
public:
    // The assets must be sorted by path, and outlive this.
    explicit BuiltContent(std::span<const BuiltAsset> assets, AssetResolver decode = {})
        : assets_(assets), decode_(std::move(decode)) {}

    std::span<const BuiltAsset> Assets() const { return assets_; }
    // Null when nothing was built under that project path.
    const BuiltAsset* Find(std::string_view path) const;

    // The decoded asset; null when there is none, or it is no T. Baked art comes without its pixels.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) const {
        return decode_ && Find(path) ? std::dynamic_pointer_cast<T>(decode_(path)) : nullptr;
    }

    // Fails the build. `file` is named from the content folder, as BuiltAsset::source is. An error told already is
    // not told again.
    void Error(std::string file, std::string place, std::string message);
    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    std::span<const BuiltAsset> assets_;
    AssetResolver decode_;
    std::vector<ContentError> errors_;
};

using ContentCheck = void (*)(BuiltContent&);

void RunChecks(BuiltContent& content);

#define RR_REGISTER_CHECK(name, check) RR_AT_STARTUP(::rr::TypeRegistry<::rr::ContentCheck>::Add(name, check))

}  // namespace rr
