// The figures that stand on menus: rows of the GUICharacter table.
#pragma once

namespace rr {

class RectTransform;

namespace GUICharacterUtils {

// Puts the figure under `parent` once it has loaded. An id without a row shows nothing.
void LoadGUICharacter(int guiChaID, RectTransform& parent);

}  // namespace GUICharacterUtils

}  // namespace rr
