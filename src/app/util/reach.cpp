/*
 * Keeps the named flags in one process-wide set of family and member pairs, with marking and
 * asking both under its mutex.
 */
#include "app/util/reach.h"

#include <mutex>
#include <set>
#include <string>

namespace rr {
namespace {

struct NamedFlags {
    std::mutex lock;
    std::set<std::pair<std::string, std::string>, std::less<>> ran;
};

NamedFlags& Named() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static NamedFlags flags;
    return flags;
}

}  // namespace

void MarkRan(std::string_view family, std::string_view member) {
    NamedFlags& flags = Named();
    const std::scoped_lock hold(flags.lock);
    flags.ran.emplace(family, member);
}

bool HasRun(std::string_view family, std::string_view member) {
    NamedFlags& flags = Named();
    const std::scoped_lock hold(flags.lock);
    return flags.ran.contains(std::pair<std::string, std::string>(family, member));
}

}  // namespace rr
