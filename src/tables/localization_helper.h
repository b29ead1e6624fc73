#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/canvas/widgets/graphic.h"
#include "tables/localization_manager.h"

namespace rr {

// Shows an authored text or picture for the current language in a label or an image, and follows the language as it
// changes. A widget that has no entry for the language keeps what it shows.
class LocalizationHelper : public Part {
public:
    struct LocalizationData {
        DeviceLanguage language = DeviceLanguage::None;
        std::string strData;  // a text, in which \t and \n are escapes, or a sprite's project path
        RR_FIELDS(language, strData)
    };

    Handle<Graphic> uiObject;                         // when not set, the one on the same object
    std::vector<LocalizationData> localizationDatas;  // the first entry of a language counts
    RR_FIELDS(uiObject, localizationDatas)

    void RefreshLocalization();

    // Both change the entries, and neither the display. SetData takes one text for each entry, or nothing.
    void SetLanguageExcelID(int id);
    bool SetData(std::span<const std::string> texts);

    int LanguageExcelID() const { return languageExcelID_; }

private:
    void OnCreate() override;
    LocalizationData* DataFor(DeviceLanguage language);

    int languageExcelID_ = -1;
    Subscription languageChanged_;
};

}  // namespace rr
