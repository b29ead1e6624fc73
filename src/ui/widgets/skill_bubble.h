// The tooltip of a skill icon.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UISkillBubbleViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "SkillBubble";

    BindableProperty<std::string> skillName;
    BindableProperty<std::string> skillDesc;

    // Takes the icon's bubble away, and with `show` gives it a new one if the skill has a row.
    static void ShowOver(ViewModelBase& icon, int skillID, bool show);
};

}  // namespace rr
