// The life bars: one copy of a template for each character that the player system lists, on a canvas of the start
// scene.
#pragma once

#include <array>
#include <span>
#include <unordered_map>

#include "app/reactive/reactives.h"
#include "characters/character_rosters.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "presentation/tweens/widget_tweens.h"

namespace rr {

struct PlayerHurtRequest;

// The widgets of one character's bar.
struct HUDInfo {
    Handle<SceneObject> hudItem;
    Handle<Text> chaName;  // may be missing
    Handle<Slider> lifeBarSlider;
    Handle<Slider> homeBaseSlider;
    Handle<Slider> wallSlider;
    Handle<Slider> wallSliderLast;  // trails behind the wall bar after a hit
    Handle<Slider> eliteSlider;
    Handle<Image> eliteSliderFill;
    Handle<Image> eliteSliderFillBG;  // the next layer of life
    Handle<Text> eliteLifeMultiply;
    Handle<Text> wallLifeText;
    bool listed = false;  // met in this frame's rows
};

class UIHUD : public Part {
public:
    static constexpr float ChangedHPPctPerSecond = 0.2f;  // how fast the trailing bar drains

    Required<SceneObject> hudItemTemplate;  // inactive
    Required<Camera> gameCamera;
    std::array<Color, 2> eliteLifeColor{Color(1, 0, 0, 1), Color(1, 0.5f, 0, 1)};  // of alternate layers
    RR_FIELDS(hudItemTemplate, gameCamera, eliteLifeColor)

    static UIHUD* Instance() { return instance_.get(); }

    // Null for a running index without a bar.
    const HUDInfo* Find(int32_t index) const;

    // Pops the change up over the player's bar.
    void OnPlayerHurt(const PlayerHurtRequest& request);

private:
    void OnCreate() override;
    void OnUpdate() override;

    // Null until the interface has loaded.
    static Camera* FindUICamera();

    void SyncHUDInfos(std::span<const CharacterHUDInfo> rows);
    HUDInfo CreateBar(const CharacterHUDInfo& row);
    void UpdateBar(const HUDInfo& bar, const CharacterHUDInfo& row) const;
    void UpdateEliteLayers(const HUDInfo& bar, int64_t hp) const;
    void DestroyBar(int32_t index, const HUDInfo& bar);

    static inline Handle<UIHUD> instance_;

    Handle<Canvas> canvas_;
    std::unordered_map<int32_t, HUDInfo> hudInfos_;  // by running index
    Handle<Text> playerHPText_;
    Handle<TweenPosition> playerHPTween_;
    ScopedReactive hideTimer_;
};

}  // namespace rr
