// The life bars' one call up into the interface.
#include "presentation/hud/ui_hud.h"
#include "ui/framework/ui_system.h"

namespace rr {

Camera* UIHUD::FindUICamera() { return UISystem::uiKit ? UISystem::uiKit->uiCamera.get() : nullptr; }

}  // namespace rr
