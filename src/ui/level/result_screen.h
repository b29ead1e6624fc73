// Closes a won level with its rewards, its time and the damage of each skill. The rewards have been granted and saved
// before it opens, so every button only leads back to the lobby.
#pragma once

#include "level/level_messages.h"
#include "ui/widgets/pictures.h"

namespace rr {

class UIPlayResultView;

class UIPlayResultViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view TagUIPropItem = "PropItems";
    static constexpr std::string_view TagUIPlayResultDamageInfo = "DamageInfos";

    // Nothing sets these three, and the template hides their widgets.
    BindableProperty<float> expProgress;
    BindableProperty<std::string> txtExpProgress;
    BindableProperty<std::string> txtExpLevel;

    BindableProperty<std::string> persistInTime;
    std::vector<LevelReward> levelRewards;  // set before the screen is shown

    void OnEnterGUI() override;
    void OnExitGUI() override;

    static void GotoLobby();
};

class UIPlayResultDamageInfoViewModel final : public ViewModelBase {
public:
    BindableProperty<float> fDamage;  // the share of all damage, in [0, 1]
    BindableProperty<std::string> txtDamage;
    BindableSprite icon;
};

// A reward with a glow and a bonus mark. The result screen shows its rewards as item icons instead.
class UIPlayResultRewardItemViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> showGlow;
    BindableSprite icon;
    BindableProperty<bool> showBonus;
    BindableProperty<std::string> txtReward;
};

}  // namespace rr
