/*
 * Makes the set of life bars match the rows of the world's CharacterHUDInfos singleton on each
 * update. A row without a bar gets a clone of the template, a row with one refreshes it, and a bar
 * that no row names is destroyed. The player's bar also supplies the widgets for the hurt number:
 * CreateBar stores them, OnPlayerHurt uses them and DestroyBar empties them.
 */
#include "presentation/hud/ui_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "engine/scene/scene_object.h"
#include "skills/skill_hurt.h"
#include "tables/localization_manager.h"
#include "tables/rows/character_rows.h"

namespace rr {

RR_REGISTER_PART(UIHUD);

namespace {

constexpr int64_t kEliteLayerHp = 1001;

// When the spawn row or its text is not found, the label keeps the template's text.
void ShowName(Text& label, int32_t spawnID) {
    const ExcelLevelSpawn* spawn = ExcelLevelSpawn::Find(spawnID);
    if (!spawn) return;
    if (const auto name = LocalizationManager::TryGetTextInUI(spawn->nameID)) label.text = *name;
}

void SwitchParts(const HUDInfo& bar, CharacterType type) {
    using enum CharacterType;
    // Any other type returns before a part is touched, so the parts stay as they were.
    if (type != Player && type != Minion && type != Elite && type != HomeBase) return;
    bar.wallSlider->SetActive(type == Player);
    bar.lifeBarSlider->SetActive(type == Minion);
    bar.eliteSlider->SetActive(type == Elite);
    bar.homeBaseSlider->SetActive(type == HomeBase);
    if (bar.chaName) bar.chaName->SetActive(type == Minion);
}

// Up at once, down slowly.
void UpdateWallLifeBar(const HUDInfo& bar) {
    float& trailing = bar.wallSliderLast->value;
    trailing = std::max(bar.wallSlider->value, trailing - UIHUD::ChangedHPPctPerSecond * Time::Delta());
}

}  // namespace

void UIHUD::OnCreate() {
    canvas_ = Object().Get<Canvas>();
    instance_ = this;
}

void UIHUD::OnUpdate() {
    Camera* uiCamera = FindUICamera();
    // Until the interface has a camera, bars are neither made, moved nor removed.
    if (!uiCamera) return;
    if (!canvas_->camera) canvas_->camera = uiCamera;

    const auto* rows = World::Default() ? World::Default()->Singleton<CharacterHUDInfos>() : nullptr;
    if (!rows) {
        SyncHUDInfos({});  // the level was left
    } else if (!rows->characterHUDInfos.empty()) {
        SyncHUDInfos(rows->characterHUDInfos);
    }
}

// The pointer survives the coming and going of other bars, since an unordered_map does not move
// its elements, but not the removal of its own.
const HUDInfo* UIHUD::Find(int32_t index) const {
    const auto found = hudInfos_.find(index);
    return found == hudInfos_.end() ? nullptr : &found->second;
}

void UIHUD::SyncHUDInfos(std::span<const CharacterHUDInfo> rows) {
    for (auto& [index, bar] : hudInfos_) bar.listed = false;
    for (const CharacterHUDInfo& row : rows) {
        // The check comes first because CreateBar clones an object, which must not happen for an
        // index that already has a bar.
        if (!hudInfos_.contains(row.index)) hudInfos_.emplace(row.index, CreateBar(row));
        HUDInfo& bar = hudInfos_[row.index];
        // The exchange returns the old flag, so if two rows share an index, the first one updates
        // the bar and the second is ignored.
        if (!std::exchange(bar.listed, true)) UpdateBar(bar, row);
    }
    std::erase_if(hudInfos_, [&](const auto& entry) {
        if (!entry.second.listed) DestroyBar(entry.first, entry.second);
        return !entry.second.listed;
    });
}

HUDInfo UIHUD::CreateBar(const CharacterHUDInfo& row) {
    SceneObject& item = hudItemTemplate->Clone(hudItemTemplate->Parent());
    item.SetActive(true);
    item.SetLocalScale(Vec3(1));

    HUDInfo bar{.hudItem = &item,
                .chaName = item.Find<Text>("ChaName"),
                .lifeBarSlider = item.Find<Slider>("LifeBar"),
                .homeBaseSlider = item.Find<Slider>("HomeBaseLifeBar"),
                .wallSlider = item.Find<Slider>("WallLifeBar"),
                .wallSliderLast = item.Find<Slider>("WallLifeBar/WallLifeBarLast"),
                .eliteSlider = item.Find<Slider>("EliteLifeBar"),
                .eliteSliderFillBG = item.Find<Image>("EliteLifeBar/FillBackground"),
                .eliteLifeMultiply = item.Find<Text>("EliteLifeBar/Multiple"),
                .wallLifeText = item.Find<Text>("WallLifeBar/LifeItem/LifeText")};
    bar.eliteSliderFill = bar.eliteSlider->fillRect->Object().Get<Image>();
    // Only this bar feeds the hurt number, and both handles come from the same node.
    if (row.index == kPlayerIndex) {
        playerHPText_ = item.Find<Text>("WallLifeBar/Fill/PlayerHP");
        playerHPTween_ = item.Find<TweenPosition>("WallLifeBar/Fill/PlayerHP");
    }
    if (bar.chaName) ShowName(*bar.chaName, row.spawnID);
    return bar;
}

void UIHUD::UpdateBar(const HUDInfo& bar, const CharacterHUDInfo& row) const {
    bar.hudItem->SetActive(!row.hide);
    // A hidden bar keeps its old position and values, and its trailing slider stands still.
    if (row.hide) return;
    bar.hudItem->SetWorldPosition(canvas_->WindowToWorld(Vec2(gameCamera->WorldToScreenPoint(row.hudPos))));

    SwitchParts(bar, row.characterType);
    if (row.characterType == CharacterType::Elite) UpdateEliteLayers(bar, row.hp);
    // Runs before the new value is written, so the trail compares itself with the previous
    // update's. After a drop from 1 to 0.5 it needs 2.5 seconds to catch up.
    if (row.characterType == CharacterType::Player) UpdateWallLifeBar(bar);
    bar.lifeBarSlider->value = bar.homeBaseSlider->value = bar.wallSlider->value = row.hpPct;
    bar.wallLifeText->text = FormatNumber(row.hp, "N0");
}

// With 2500 hp, two layers lie below: the fill takes colour 0, the background colour 1, the slider
// shows 498 / 1000 and the text reads "X3".
void UIHUD::UpdateEliteLayers(const HUDInfo& bar, int64_t hp) const {
    const int64_t layersBelow = std::max<int64_t>(hp / kEliteLayerHp, 0);
    bar.eliteSliderFillBG->SetActive(layersBelow > 0);
    bar.eliteSliderFill->color = eliteLifeColor[layersBelow % 2];
    bar.eliteSliderFillBG->color = eliteLifeColor[std::max<int64_t>(layersBelow - 1, 0) % 2];
    bar.eliteSlider->value = std::fmod(static_cast<float>(hp), float{kEliteLayerHp}) / (kEliteLayerHp - 1);
    bar.eliteLifeMultiply->text = "X" + std::to_string(layersBelow + 1);
}

void UIHUD::DestroyBar(int32_t index, const HUDInfo& bar) {
    bar.hudItem->Destroy();
    if (index != kPlayerIndex) return;
    // The timer's callback dereferences playerHPTween_, so the timer goes before that handle is
    // emptied.
    hideTimer_ = nullptr;
    playerHPText_ = {};
    playerHPTween_ = {};
}

void UIHUD::OnPlayerHurt(const PlayerHurtRequest& request) {
    if (playerHPText_) {
        playerHPText_->text = std::to_string(request.hurt);
        playerHPText_->color = request.textColor;
        playerHPText_->SetActive(true);
    }
    if (playerHPTween_) {
        playerHPTween_->PlayForward();
        // There is one slot for the timer, so a second hit puts its own in place of the first's.
        hideTimer_ = TimerReactive::Timer(playerHPTween_->duration, 1)->ToDo([this](auto&) {
            playerHPTween_->SetActive(false);
        });
    }
}

}  // namespace rr
