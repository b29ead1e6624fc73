/*
 * Shows the title view when the login phase is entered and closes it on leaving.
 */
#include "ui/lobby/login_manager.h"

#include "ui/framework/ui_system.h"
#include "ui/lobby/title.h"

namespace rr {

void LoginManager::OnEnter() { UISystem::uiKit->ShowUI<UITitleView>(); }

void LoginManager::OnExit() { UISystem::uiKit->CloseUI<UITitleView>(); }

}  // namespace rr
