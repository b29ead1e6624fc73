/*
 * Hands each player hurt message to the UIHUD, and drops it while none exists.
 */
#include "presentation/hud/hud_manager.h"

#include "presentation/hud/ui_hud.h"
#include "skills/skill_hurt.h"

namespace rr {

void HUDManager::OnDispatchMsg(const EventMessage& message) {
    if (UIHUD* hud = UIHUD::Instance()) hud->OnPlayerHurt(message.GetEventBody<PlayerHurtRequest>());
}

}  // namespace rr
