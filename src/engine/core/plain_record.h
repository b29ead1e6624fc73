#pragma once

#include <type_traits>

namespace rr {

// A value that owns nothing and may be copied as bytes. Use this in place of std::is_trivially_copyable, which turns
// down every record that holds a vector: GLM spells out its copy constructors when it zeroes new vectors.
template <class T>
concept PlainRecord =
    std::is_trivially_destructible_v<T> && std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T>;

}  // namespace rr
