// The rows of the Language table that the screens of a level ask for by number. Labels that never change are named in
// their templates.
#pragma once

#include <optional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/format.h"

namespace rr {

enum class LevelText {
    FirstTip = 40001,
    SecondTip = 40002,
    OfferMerges = 40005,
    OfferAtMaxLevel = 40006,
    OfferIsNew = 40007,
    MythProgress = 40008,  // {0} per cent
};
RR_ENUM(LevelText, FirstTip, SecondTip, OfferMerges, OfferAtMaxLevel, OfferIsNew, MythProgress)

// Any row in the current language, with a line break for each \n.
std::optional<std::string> MultilineText(int id);

// As the row stands: a \n in it stays.
std::optional<std::string> FindText(LevelText text);

// Empty when the row is missing.
template <class... Arguments>
std::string FormatText(LevelText text, const Arguments&... arguments) {
    return FormatPattern(FindText(text).value_or(""), arguments...);
}

// "03:42". The fraction is dropped.
std::string ClockText(float seconds);

}  // namespace rr
