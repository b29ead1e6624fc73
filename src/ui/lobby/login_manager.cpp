#include "ui/lobby/login_manager.h"

#include "ui/framework/ui_system.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/title.h"

namespace rr {

void LoginManager::OnEnter() {
    // With its template at hand, the lobby replaces the title without a blank frame.
    UISystem::uiKit->ShowUI<UITitleView>(nullptr, [](UIBasePanel*) {
        UISystem::LoadObjectFunc(UISystem::uiKit->GetTemplatePath(TypeName<UILobbyView>()), [](const auto&) {});
    });
}

void LoginManager::OnExit() { UISystem::uiKit->CloseUI<UITitleView>(); }

}  // namespace rr
