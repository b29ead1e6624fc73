// The current language, and the texts of the Language table in it. The game starts in Simplified Chinese.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/nodes/manager_node.h"
#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/scene/handle.h"

namespace rr {

enum class DeviceLanguage { None = 0, English = 10, ChineseSimplified = 40 };
RR_ENUM(DeviceLanguage, None, English, ChineseSimplified)

class LocalizationHelper;

class LocalizationManager : public ManagerNode<LocalizationManager> {
public:
    LocalizationManager() : ManagerNode("LocalizationManager") {}
    ~LocalizationManager() override;

    // Unlike other managers, only while it is attached.
    static LocalizationManager* Instance() { return entered_; }

    // None, in which no text resolves, until the manager is first attached; from then on it stays. Jobs may ask.
    static DeviceLanguage CurrentLanguageType();

    // The text as the table has it, escapes included. Nothing for an id without a row.
    static std::optional<std::string> TryGetTextInUI(int id) { return TryGetTextInUI(id, CurrentLanguageType()); }
    static std::optional<std::string> TryGetTextInUI(int id, DeviceLanguage language);

    // For systems and jobs: the same text, cut to 125 bytes. Nothing while the simulation may not read the tables.
    static std::optional<FixedText128> TryGetTextInECS(int id);

    // Refreshes every registered widget, in the order they registered.
    void SetLanguate(DeviceLanguage language);

    // A widget registers when it is created and leaves when it is destroyed, while a manager is attached. A widget
    // that goes while none is stays listed, and is passed over.
    void AddLocalizationHelper(LocalizationHelper& helper);
    void RemoveLocalizationHelper(const LocalizationHelper& helper);

    std::vector<Handle<LocalizationHelper>> allLocalizationHelper;

private:
    void OnEnter() override;
    void OnExit() override;

    static inline LocalizationManager* entered_ = nullptr;
};

}  // namespace rr
