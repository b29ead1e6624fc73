/*
 * Reads a claim as subject, relation and operand, and tests it against the game. The relation is
 * looked up on construction, so an unknown comparison fails before anything is observed. Observe
 * then reduces a state field or a widget to text, or to nothing when the widget cannot be seen,
 * and the relation's function judges that.
 */
#include "drive/expectation.h"

#include <cctype>

#include "drive/state.h"
#include "drive/widgets.h"
#include "engine/core/number_reader.h"

namespace rr {

using Observed = std::optional<std::string>;  // nothing for a widget that is not to be seen

// Without `takesOperand` the rest of the words is left unread and `holds` gets an empty operand.
struct Expectation::Relation {
    std::string_view name;
    bool takesOperand;
    bool (*holds)(const Observed& found, const std::string& operand);
};

namespace {

// As numbers when both are.
bool Equal(const std::string& found, const std::string& operand) {
    // Whole numbers are compared as such first, because a float cannot tell 16777216 from
    // 16777217.
    const auto longs = std::pair(ReadLong(found), ReadLong(operand));
    if (longs.first && longs.second) return longs.first == longs.second;
    // The first ReadFloat is needed because two empty optionals are equal: without it \"won\"
    // would equal \"lost\". With it, 0.50 still equals 0.5.
    return found == operand || (ReadFloat(found) && ReadFloat(found) == ReadFloat(operand));
}

// False when either side is not a number, so `<` and `>=` can both fail on the same text.
template <class Order>
bool Ordered(const Observed& found, const std::string& operand) {
    const std::optional<float> left = found ? ReadFloat(*found) : std::nullopt;
    const std::optional<float> right = ReadFloat(operand);
    return left && right && Order()(*left, *right);
}

// A widget that is not to be seen fails every relation but `hidden`, even `!=`.
constexpr Expectation::Relation kRelations[] = {
    {"==", true, [](auto& found, auto& operand) { return found && Equal(*found, operand); }},
    {"!=", true, [](auto& found, auto& operand) { return found && !Equal(*found, operand); }},
    {"<", true, Ordered<std::less<>>},
    {"<=", true, Ordered<std::less_equal<>>},
    {">", true, Ordered<std::greater<>>},
    {">=", true, Ordered<std::greater_equal<>>},
    {"contains", true, [](auto& found, auto& operand) { return found && found->find(operand) != operand.npos; }},
    {"visible", false, [](auto& found, auto&) { return found.has_value(); }},
    {"hidden", false, [](auto& found, auto&) { return !found.has_value(); }},
};

const Expectation::Relation& FindRelation(std::string_view name) {
    const auto relation = std::ranges::find(kRelations, name, &Expectation::Relation::name);
    if (relation == std::end(kRelations)) throw DriveError(fmt::format("there is no comparison called {}", name));
    return *relation;
}

}  // namespace

// The initialisers consume words in the order the header declares the fields. Reordering the
// fields would read the claim wrongly.
Expectation::Expectation(Words& words)
    : subject_(words.Next()),
      relation_(&FindRelation(words.Next())),
      operand_(relation_->takesOperand ? words.Rest() : "") {}

Observed Expectation::Observe(Driver& driver) const {
    if (const std::optional<Json> field = StateField(driver, subject_)) {
        // A string is taken bare, since Dump would put quotes around it and no plain operand would
        // match.
        return field->IsString() ? field->AsString() : field->Dump();
    }
    // Only a subject with a capital first letter can be a widget. A misspelt field such as `glod`
    // is thus an error and does not pass as hidden.
    const bool namesAPanel = std::isupper(static_cast<unsigned char>(subject_.front()));
    if (!namesAPanel) throw DriveError(fmt::format("the state has no field called {}", subject_));

    const SceneObject* widget = FindVisibleWidget(subject_);
    return widget ? Observed(TextOf(*widget)) : std::nullopt;
}

bool Expectation::Holds(Driver& driver) const { return relation_->holds(Observe(driver), operand_); }

void Expectation::Require(Driver& driver) const {
    if (Holds(driver)) return;
    const Observed found = Observe(driver);
    throw DriveError(found ? fmt::format("{} shows \"{}\"", subject_, *found) : subject_ + " is not to be seen");
}

}  // namespace rr
