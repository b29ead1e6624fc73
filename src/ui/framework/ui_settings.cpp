/*
 * Holds the one settings object, built at first use, and checks the functions the framework cannot
 * do without.
 */
#include "ui/framework/ui_settings.h"

#include <stdexcept>

namespace rr {

UISettings& UISettings::Instance() {
    static UISettings settings;
    return settings;
}

const UISettings& UISettings::Complete() {
    const UISettings& settings = Instance();
    // Calling an empty std::function would throw too, but without naming the missing one.
    if (!settings.loadObjectFunc) throw std::logic_error("UISetting has not LoadObjectFunc");
    if (!settings.instantiateFunc) throw std::logic_error("UISetting has not InstantiateFunc");
    if (!settings.destroySceneObjectFunc) throw std::logic_error("UISetting has not DestroySceneObjectFunc");
    return settings;
}

}  // namespace rr
