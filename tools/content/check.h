// A check looks at everything that was built and reports what the game would load in silence and then get wrong.
// Each registers itself beside its definition:
//
//     void CheckStages(BuiltContent& content) { ... content.Error(table->source, "row 3, column icon", "..."); }
//     RR_REGISTER_CHECK("stages", CheckStages);
//
// Checks run one after another on the main thread, in order of name, and only when every import has succeeded.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/built_asset.h"

namespace rr {

class BuiltContent {
public:
    // The assets must be sorted by path, and outlive this.
    explicit BuiltContent(std::span<const BuiltAsset> assets) : assets_(assets) {}

    std::span<const BuiltAsset> Assets() const { return assets_; }
    // Null when nothing was built under that project path.
    const BuiltAsset* Find(std::string_view path) const;

    // Fails the build. `file` is named from the content folder, as BuiltAsset::source is.
    void Error(std::string file, std::string place, std::string message);
    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    std::span<const BuiltAsset> assets_;
    std::vector<ContentError> errors_;
};

using ContentCheck = void (*)(BuiltContent&);

bool RegisterCheck(std::string_view name, ContentCheck check);
void RunChecks(BuiltContent& content);

#define RR_REGISTER_CHECK(name, check) \
    [[maybe_unused]] static const bool RR_CONTENT_UNIQUE(contentCheck, __COUNTER__) = ::rr::RegisterCheck(name, check)

}  // namespace rr
