// How the automatic players look at a screen and press what is on it.
#pragma once

#include <string>

#include "drive/driver.h"
#include "drive/widgets.h"
#include "engine/canvas/inspection.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_system.h"

namespace rr {

// Null unless that screen is open.
template <class ViewModel>
ViewModel* OpenScreen(const std::string& view) {
    const UIBasePanel* panel = UISystem::uiKit->FindPanel(view);
    return panel ? dynamic_cast<ViewModel*>(panel->BoundViewModel().get()) : nullptr;
}

// False when the widget cannot be reached just now.
inline bool TryTap(Driver& driver, const std::string& widget) {
    const SceneObject* object = FindVisibleWidget(widget);
    if (!object || !TapPoint(*object)) return false;
    driver.Tap(widget);
    return true;
}

}  // namespace rr
