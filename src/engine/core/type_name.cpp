/*
 * Cuts the name of T out of a compiler's function signature, then drops namespaces and spaces.
 */
#include "engine/core/type_name.h"

namespace rr::detail {

// GCC writes "... [with T = rr::Name; ...]" and Clang "... [T = rr::Name]".
std::string TypeNameFromSignature(std::string_view signature) {
    constexpr std::string_view kMarker = "T = ";
    signature.remove_prefix(signature.find(kMarker) + kMarker.size());
    // Ends at the first ';' or ']', so "T = rr::Buffer<rr::Child>]" becomes "Buffer<Child>".
    std::string name(signature.substr(0, signature.find_first_of(";]")));
    for (const std::string_view noise : {"rr::", "{anonymous}::", "(anonymous namespace)::", " "}) {
        for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    }
    return name;
}

}  // namespace rr::detail
