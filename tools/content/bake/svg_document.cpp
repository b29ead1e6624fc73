/*
 * Parses a drawing into a flat list of opening tags, closing tags and text, and writes that list
 * out again with some attributes changed. The constructor runs GLib's parser, whose callbacks
 * append the nodes; the first opening tag also fills the layout. Piece and Posed work on copies,
 * so a parsed drawing never changes. They alter attributes and remove no nodes, which keeps
 * opening and closing tags balanced.
 */
#include "content/bake/svg_document.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include <fmt/core.h>
#include <glib.h>

#include "engine/io/data_error.h"

namespace rr {
namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

constexpr float kPerCent = 0.01f;
// What these hold is not drawn where it stands, but used elsewhere.
constexpr std::string_view kDefiningElements[] = {"defs", "clipPath", "mask", "linearGradient", "radialGradient"};

std::string Escaped(std::string_view text) {
    const std::unique_ptr<char, decltype(&g_free)> escaped(g_markup_escape_text(text.data(), std::ssize(text)), g_free);
    return escaped.get();
}

// Nothing when the attribute is absent; throws when it is anything but N numbers.
template <int N>
std::optional<glm::vec<N, float>> Numbers(const Attributes& attributes, std::string_view name) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) return std::nullopt;

    // A copy is changed, so that the error can quote the attribute as written. "0,0 64 32" and "0
    // 0 64 32" read alike.
    std::string text = found->second;
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    glm::vec<N, float> numbers{};
    for (int i = 0; i < N; ++i) stream >> numbers[i];
    // Too few numbers leave the stream failed, and "50%" leaves a "%" behind, so both throw.
    if (std::string rest; stream.fail() || (stream >> rest && rest != "px")) {
        throw DataError(fmt::format("{} needs {} plain number(s), not \"{}\"", name, N, found->second));
    }
    return numbers;
}

float Number(const Attributes& attributes, std::string_view name, float absent) {
    const auto number = Numbers<1>(attributes, name);
    return number ? number->x : absent;
}

// Margins run left, top, right, bottom. In a 64 by 32 extent, 20 8 20 8 takes 40 across and 16
// down and fits. Margins that just meet are accepted too.
void CheckSlice(Vec4 slice, Vec2 extent) {
    const bool negative = glm::any(glm::lessThan(slice, Vec4{0}));
    if (negative || slice.x + slice.z > extent.x || slice.y + slice.w > extent.y) {
        throw DataError("the margins of data-slice do not fit in the viewBox");
    }
}

SvgLayout ReadLayout(const Attributes& root) {
    const std::optional<Vec4> viewBox = Numbers<4>(root, "viewBox");
    if (!viewBox) throw DataError("the svg element needs a viewBox");

    SvgLayout layout;
    layout.origin = {viewBox->x, viewBox->y};
    layout.extent = {viewBox->z, viewBox->w};
    layout.size = {Number(root, "width", layout.extent.x), Number(root, "height", layout.extent.y)};
    if (std::min({layout.extent.x, layout.extent.y, layout.size.x, layout.size.y}) <= 0) {
        throw DataError("the drawing has no area");
    }
    layout.pivot = Numbers<2>(root, "data-pivot").value_or(layout.origin + layout.extent / 2.0f);
    layout.slice = Numbers<4>(root, "data-slice");
    if (layout.slice) CheckSlice(*layout.slice, layout.extent);
    return layout;
}

// With a margin of 0.25, a viewBox of 0 0 100 40 becomes -25 -10 150 60. The given width and
// height are overwritten, so they must be read from the layout.
void Widen(Attributes& root, const SvgLayout& layout, float margin) {
    const Vec2 origin = layout.origin - layout.extent * margin;
    const Vec2 extent = layout.extent * (1 + 2 * margin);
    root["viewBox"] = fmt::format("{} {} {} {}", origin.x, origin.y, extent.x, extent.y);
    root["preserveAspectRatio"] = "none";  // whole pixels may differ from the true shape by a hair
    root["width"] = root["height"] = "100%";
}

}  // namespace

// GLib calls these from C, so a fault is handed back as its error and never thrown through it.
struct SvgDocument::Parser {
    static void Open(GMarkupParseContext* context, const char* name, const char** keys, const char** values, void* data,
                     GError** error) {
        auto& document = *static_cast<SvgDocument*>(data);
        Node node{Node::Kind::Open, name, {}, {}};
        for (int i = 0; keys[i]; ++i) node.attributes[keys[i]] = values[i];
        try {
            // Parsed while the position in the text is known, so that a bad pivot is reported with
            // its line.
            node.pivot = Numbers<2>(node.attributes, "data-pivot");
            // An empty list marks the root, so this must come before the push.
            if (document.nodes_.empty()) document.layout_ = ReadLayout(node.attributes);
            document.nodes_.push_back(std::move(node));
        } catch (const std::exception& fault) {
            int line = 0;
            g_markup_parse_context_get_position(context, &line, nullptr);
            g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "line %d: %s", line, fault.what());
        }
    }

    static void Close(GMarkupParseContext*, const char* name, void* data, GError**) {
        static_cast<SvgDocument*>(data)->nodes_.push_back({Node::Kind::Close, name, {}, {}});
    }

    // GLib has decoded the entities by now, so an ampersand arrives bare and must be escaped again
    // before Posed can write the text out as it is.
    static void Text(GMarkupParseContext*, const char* text, gsize length, void* data, GError**) {
        static_cast<SvgDocument*>(data)->nodes_.push_back({Node::Kind::Text, Escaped({text, length}), {}, {}});
    }
};

SvgDocument::SvgDocument(std::string_view text) {
    static constexpr GMarkupParser kCallbacks{Parser::Open, Parser::Close, Parser::Text, nullptr, nullptr};
    const std::unique_ptr<GMarkupParseContext, decltype(&g_markup_parse_context_free)> context(
        g_markup_parse_context_new(&kCallbacks, G_MARKUP_TREAT_CDATA_AS_TEXT, this, nullptr),
        g_markup_parse_context_free);

    GError* error = nullptr;
    // Ending the parse catches elements left open at the end of the text. It is skipped after a
    // failure, because `error` is then already set and must not be set twice.
    if (g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), &error)) {
        g_markup_parse_context_end_parse(context.get(), &error);
    }
    if (const std::unique_ptr<GError, decltype(&g_error_free)> fault{error, g_error_free}) {
        throw DataError(fault->message);
    }
    if (nodes_.empty()) throw DataError("there is no svg element");
}

bool SvgDocument::HasGroup(std::string_view id) const {
    return std::ranges::any_of(nodes_, [&](const Node& node) {
        const auto found = node.attributes.find("id");
        return found != node.attributes.end() && found->second == id;
    });
}

// `open` mirrors the nesting, one place per open element above a base entry for the root's parent.
// `id` must itself be among `pieces`, or nothing counts as inside. With pieces body and arm, and
// arm nested in body, asking for body keeps body's own shapes and hides arm's.
SvgDocument SvgDocument::Piece(const std::string& id, const std::vector<std::string>& pieces) const {
    enum class Place { Outside, Inside, Definitions };
    SvgDocument piece = *this;
    std::vector<Place> open{Place::Outside};
    for (Node& node : piece.nodes_) {
        if (node.kind == Node::Kind::Close) open.pop_back();
        if (node.kind != Node::Kind::Open) continue;

        Place& place = open.emplace_back(open.back());
        // Gradients and clip paths are left alone, ids included, since shapes that still show may
        // refer to them.
        if (place == Place::Definitions) continue;
        const auto name = node.attributes.find("id");
        if (name != node.attributes.end() && std::ranges::count(pieces, name->second) > 0) {
            place = name->second == id ? Place::Inside : Place::Outside;
        }
        // Comes after the test of the id, so that a clipPath whose id is in `pieces` still counts
        // as a definition.
        if (std::ranges::count(kDefiningElements, node.text) > 0) place = Place::Definitions;
        // Groups stay, because the piece may be inside them.
        if (place == Place::Outside && node.text != "g" && node.text != "svg") node.attributes["display"] = "none";
    }
    return piece;
}

// SVG applies transforms from right to left: the group's own first, then the pivot goes to the
// origin, the group is scaled and turned there, and moved to its place. The pivot is therefore in
// the coordinates around the group, not those inside it.
void SvgDocument::ApplyPose(Node& group, const GroupPose& pose) const {
    Attributes& attributes = group.attributes;
    const Vec2 pivot = group.pivot.value_or(layout_.pivot);
    // Both axes use the height: with an extent 200 high, x = 10 moves the group by 20 units.
    const Vec2 place = pivot + Vec2{pose.x, pose.y} * layout_.extent.y * kPerCent;
    const Vec2 scale = Vec2{pose.scaleX, pose.scaleY} * pose.scale;

    // Rounded, so that the way out and the way back of a motion give the same text and share their frames.
    attributes["transform"] =
        fmt::format("translate({:.2f} {:.2f}) rotate({:.2f}) scale({:.3f} {:.3f}) translate({} {}) {}", place.x,
                    place.y, pose.turn, scale.x, scale.y, -pivot.x, -pivot.y, attributes["transform"]);
    // Multiplies with the group's own: 0.5 faded by 0.5 gives 0.250.
    attributes["opacity"] = fmt::format("{:.3f}", Number(attributes, "opacity", 1) * pose.opacity);
    if (!pose.fill.empty()) attributes["fill"] = pose.fill;

    // A transform that flattens is invalid, and would be ignored.
    constexpr float kFlat = 0.001f;
    // The absolute value lets a negative scale through, which mirrors. When neither test holds, a
    // display the group already has is kept.
    if (pose.hide || std::abs(scale.x) < kFlat || std::abs(scale.y) < kFlat) attributes["display"] = "none";
}

std::string SvgDocument::Posed(const Pose& pose, float margin) const {
    std::string text;
    for (const Node& node : nodes_) {
        if (node.kind != Node::Kind::Open) {
            text += node.kind == Node::Kind::Close ? "</" + node.text + ">" : node.text;
            continue;
        }
        Node element = node;
        // Done at a margin of 0 as well, because it also sets the size to 100%.
        if (&node == &nodes_.front()) Widen(element.attributes, layout_, margin);
        if (const auto id = node.attributes.find("id"); id != node.attributes.end() && pose.contains(id->second)) {
            ApplyPose(element, pose.at(id->second));
        }
        text += "<" + element.text;
        // Attributes are kept decoded and escaped here, whereas text was escaped on the way in.
        for (const auto& [name, value] : element.attributes) text += " " + name + "=\"" + Escaped(value) + "\"";
        text += ">";
    }
    return text;
}

}  // namespace rr
