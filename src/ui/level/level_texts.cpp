/*
 * Fetches texts by row number and formats times for the screens of a level.
 */
#include "ui/level/level_texts.h"

#include "engine/math/integer.h"
#include "tables/localization_manager.h"

namespace rr {

std::optional<std::string> MultilineText(int id) {
    constexpr std::string_view kEscape = "\\n";
    std::optional<std::string> text = LocalizationManager::TryGetTextInUI(id);
    if (!text) return text;
    // Searches on from the line break just written, so neighbouring escapes are all replaced and
    // the loop ends.
    for (size_t at = text->find(kEscape); at != text->npos; at = text->find(kEscape, at)) {
        text->replace(at, kEscape.size(), "\n");
    }
    return text;
}

std::optional<std::string> FindText(LevelText text) {
    return LocalizationManager::TryGetTextInUI(static_cast<int>(text));
}

std::string ClockText(float seconds) {
    constexpr int kMinute = 60;
    // For example, 222.9 becomes 222, which is 3 minutes and 42 seconds: "03:42".
    const int whole = ToInt(seconds);
    return FormatPattern("{0:D2}:{1:D2}", whole / kMinute, whole % kMinute);
}

}  // namespace rr
