#pragma once

#include <string>
#include <string_view>

namespace rr {
namespace detail {
std::string TypeNameFromSignature(std::string_view signature);
}

// A type's name as the source spells it, without the namespace: "Buffer<Child>". Files name types by it.
template <class T>
const std::string& TypeName() {
    static const std::string name = detail::TypeNameFromSignature(__PRETTY_FUNCTION__);
    return name;
}

}  // namespace rr
