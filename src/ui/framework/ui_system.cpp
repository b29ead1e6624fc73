#include "ui/framework/ui_system.h"

#include "app/reactive/async_reactive.h"

namespace rr {

void UISystem::Initialize() { asyncReactive = AsyncReactive::Create(); }

void UISystem::Uninitialize() { AsyncReactive::Destroy(std::exchange(asyncReactive, nullptr)); }

}  // namespace rr
