/*
 * Computes text hashes over UTF-16 units and lowers ASCII capitals without consulting the locale.
 */
#include "app/util/string_utility.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/math/integer.h"

namespace rr::StringUtility {
namespace {

constexpr int32_t kHashMultiplier = 31;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
char Lowered(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int32_t HashCode(std::string_view text) {
    int32_t hash = 0;
    // Wraps on overflow, which plain signed arithmetic would leave undefined; "ab" gives 97 * 31 +
    // 98 = 3105.
    for (const char16_t unit : ToUtf16(text)) hash = WrapAdd(WrapMul(hash, kHashMultiplier), unit);
    return hash;
}

int32_t GetSampleHashCodeIgnoreCase(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), Lowered);
    return HashCode(folded);
}

std::string ToPascal(std::string_view text) {
    std::string result(text);
    if (!result.empty()) result[0] = Lowered(result[0]);
    // A capital is lowered only while another follows: in "URLValue" R and L qualify, but V is
    // followed by 'a' and ends the loop.
    for (size_t i = 1; i + 1 < text.size() && IsCapital(text[i]) && IsCapital(text[i + 1]); ++i) {
        result[i] = Lowered(text[i]);
    }
    return result;
}

}  // namespace rr::StringUtility
