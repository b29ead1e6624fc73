/*
 * Looks up a figure's table row, loads its prefab, and places a copy under the given parent with
 * the row's scale and offset.
 */
#include "ui/widgets/gui_character_utils.h"

#include "assets/asset_adapter.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/object_template.h"
#include "tables/rows/character_rows.h"

namespace rr {

void GUICharacterUtils::LoadGUICharacter(int guiChaID, RectTransform& parent) {
    const ExcelGUICharacter* row = ExcelGUICharacter::Find(guiChaID);
    if (!row) return;
    // Runs when the load answers, and does nothing if there is no prefab.
    const auto place = [row, &parent](const std::shared_ptr<ObjectTemplate>& original) {
        if (!original) return;
        SceneObject& figure = original->Instantiate(&parent.Object());
        figure.SetLocalScale(Vec3(row->scale));
        if (RectTransform* rect = RectOf(figure)) rect->SetAnchoredPosition({row->offsetX, row->offsetY});
    };
    const std::string path = fmt::format("Assets/Bundles/Prefabs/GUICharacters/{}.prefab", row->path);
    // The callback holds `parent` by reference, so it is tied to the parent's life: a menu that
    // closes during the load gets no figure.
    AssetAdapter::LoadAsync<ObjectTemplate>(path, parent.Weak(place));
}

}  // namespace rr
