// One of the cards that a purchase shows, and how its unit is drawn.
#pragma once

#include <span>

#include "ui/widgets/pictures.h"

namespace rr {

struct TrainRider;

// A quality by the stage's odds at that time, then one of the player's own units of it by weight. Null, with an error
// logged, when there is none to draw.
const ExcelLevelSpawnLv* RandSpawnLv(int levelStageID, float levelTime);

class UIPlayChaOptionViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> chaName;
    BindableProperty<std::string> chaDesc;
    BindableSprite icon;
    BindableSprite chaBg;
    BindableSprite nameBg;
    BindableSprite cardBg;
    BindableProperty<std::string> levelupTips;  // what picking it does for the train
    int spawnID = 0;                            // 0 once picked
    bool isMatch = false;                       // it makes three of a kind

    void Show(const ExcelLevelSpawnLv& unit, std::span<const TrainRider> train);
    // A card is picked when the finger comes down.
    void OnPointerDown();

private:
    std::string GetLevelUpTips(const ExcelLevelSpawnLv& unit, std::span<const TrainRider> train);
};

}  // namespace rr
