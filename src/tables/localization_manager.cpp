#include "tables/localization_manager.h"

#include "tables/rows/language_rows.h"

namespace rr {
namespace {

DeviceLanguage languageType = DeviceLanguage::None;

const std::string* FindText(int id, DeviceLanguage language) {
    const ExcelLanguage* row = ExcelLanguage::Find(id);
    if (row && language == DeviceLanguage::English) return &row->english;
    if (row && language == DeviceLanguage::ChineseSimplified) return &row->chinese;
    return nullptr;
}

}  // namespace

DeviceLanguage LocalizationManager::CurrentLanguageType() { return languageType; }

std::optional<std::string> LocalizationManager::TryGetTextInUI(int id, DeviceLanguage language) {
    const std::string* text = FindText(id, language);
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<FixedText128> LocalizationManager::TryGetTextInECS(int id) {
    const std::string* text = FindText(id, languageType);
    return text ? std::optional(FixedText128(*text)) : std::nullopt;
}

void LocalizationManager::SetLanguate(DeviceLanguage language) {
    languageType = language;
    languageChanged.Emit();
}

void LocalizationManager::OnEnter() { languageType = DeviceLanguage::ChineseSimplified; }

void LocalizationManager::OnExit() { languageType = DeviceLanguage::None; }

}  // namespace rr
