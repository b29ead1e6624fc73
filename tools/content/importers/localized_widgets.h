// The content build does for each localized widget of an object template what the editor does when it is authored:
// the widget drives the display element of its own object unless it names another, has one entry for each language,
// and takes the texts of its row of the Language table into those entries.
#pragma once

#include "content/importer.h"
#include "engine/io/json.h"

namespace rr {

// Rewrites every LocalizationHelper in the template's JSON, definitions included.
void LocalizeWidgets(Json& objectTemplate, Import& import);

}  // namespace rr
