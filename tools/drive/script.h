// Plays lines such as "tap UILobbyView/btnBattle". README.md beside this file lists the commands.
#pragma once

#include <iosfwd>
#include <string_view>

#include "drive/driver.h"

namespace rr {

// `out` gets what `ui` and `state` print. Blank lines and lines that begin with # do nothing. Throws DriveError when
// the command cannot be done, or when an error that is not allowed has been logged by its end.
void RunScriptLine(Driver& driver, std::string_view line, std::ostream& out);

// Stops at the first line that fails; the DriveError names it.
void RunScript(Driver& driver, std::istream& script, std::ostream& out);

// Throws DriveError when errors that are not allowed have been logged.
void RequireNoErrors(Driver& driver);

}  // namespace rr
