// The views that can be opened by type, each with its template.
#pragma once

#include <string>

#include "engine/scene/part_type.h"

// `file` is named from content/screens/, without its extension: RR_REGISTER_VIEW(UITitleView, "UITitle/UITitle").
#define RR_REGISTER_VIEW(Type, file) \
    RR_REGISTER_PART(Type);          \
    RR_AT_STARTUP(::rr::RegisteredViews::Add(::rr::TypeName<Type>(), {"Assets/Bundles/Prefabs/GUI/" file ".prefab"}))

namespace rr {

struct RegisteredView {
    std::string templatePath;
};

using RegisteredViews = TypeRegistry<RegisteredView>;

}  // namespace rr
