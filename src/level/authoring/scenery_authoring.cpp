// What a battlefield is dressed with. None of it touches the battle. A node's height is its pictures' draw order.
#include <algorithm>

#include "assets/scenes/scene_components.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "level/authoring/still_picture.h"
#include "level/authoring/train_authoring.h"

namespace rr {
namespace {

constexpr float kTrailStep = 0.4f;  // units between the points of a trail's curve
constexpr int kTriesPerPicture = 30;
constexpr float kHeightPerDepth = -0.01f;  // what stands lower on the screen covers what stands behind it

struct Disc {
    Vec2 centre;
    float radius;

    bool Touches(const Disc& other) const { return glm::distance(centre, other.centre) < radius + other.radius; }
};

}  // namespace

// An earth path: a smooth ribbon through points on the ground. Its material's picture repeats along it.
struct TrailAuthoring {
    AssetRef<Material> material;
    std::vector<Vec2> points;  // from the node
    float width = 2;
    float repeat = 8;  // units of trail to one picture
    RR_FIELDS(material, points, width, repeat)

    std::vector<Vec2> Course(const AuthoredNode& node) const {
        std::vector<Vec2> course;
        const auto slopeAt = [&](size_t i) {
            return NormalizeSafe(points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]);
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const float span = glm::distance(points[i], points[i + 1]);
            const int steps = CeilToInt(span / kTrailStep);
            for (int step = 0; step < steps; ++step) {
                const float t = static_cast<float>(step) / static_cast<float>(steps);
                course.push_back(Hermite(points[i], slopeAt(i), points[i + 1], slopeAt(i + 1), span, t));
            }
        }
        if (!points.empty()) course.push_back(points.back());
        for (Vec2& point : course) point += ToGround(node.WorldPosition());
        return course;
    }

    // The pieces overlap by a step, which hides their joins.
    void Bake(Baker& baker) const {
        const std::vector<Vec2> course = Course(baker.Node());
        const int steps = static_cast<int>(course.size()) - 1;
        const int pieces = Clamp(RoundToInt(static_cast<float>(steps) * kTrailStep / repeat), 1, std::max(steps, 1));
        const float height = baker.Node().WorldPosition().y;
        for (int piece = 0; piece < pieces; ++piece) {
            const Entity entity = baker.CreateEntity();
            baker.Add(entity, LocalToWorld{Trs(kUp * height, kNoRotation, 1)});
            LineRenderer& line = baker.Add<LineRenderer>(entity);
            line.material = material;
            line.startWidth = line.endWidth = width;
            for (int i = piece * steps / pieces; i <= std::min((piece + 1) * steps / pieces + 1, steps); ++i) {
                line.positions.push_back(FromGround(course[i], height));
            }
        }
    }
};

// Pictures placed by hand, strewn at random, or both. Strewn ones keep off the track, the trails and each other, and
// lie the same way in every build.
struct ScatterAuthoring {
    std::vector<AssetRef<Sprite>> sprites;  // taken in turn
    std::vector<Vec2> at;                   // places, from the node
    int32_t count = 0;                      // how many more to strew, as far as they fit
    Vec2 area{0};                           // the full size of the rectangle for those, round the node
    Vec2 clearing{0};                       // the semi-axes of an ellipse in its middle that stays empty
    float spacing = 1;                      // 1 lets two pictures just touch; less lets them overlap
    Vec2 scale{1};                          // the smallest and the largest
    Color color{1};
    uint32_t seed = 0;
    RR_FIELDS(sprites, at, count, area, clearing, spacing, scale, color, seed)

    void Bake(Baker& baker) const {
        if (sprites.empty() || !std::ranges::all_of(sprites, [](const auto& sprite) { return bool(sprite); })) {
            return baker.Error("sprites must name at least one picture, and only pictures");
        }
        Planting planting{*this, baker, Ways(baker.Node())};
        for (const Vec2& place : at) planting.Plant(planting.Next(place));

        const size_t wanted = at.size() + static_cast<size_t>(std::max(count, 0));
        for (int tries = count * kTriesPerPicture; tries > 0 && planting.taken.size() < wanted; --tries) {
            planting.TryAnywhere();
        }
    }

private:
    // The ground that the scene's track and trails cover.
    static std::vector<Disc> Ways(const AuthoredNode& anyNode) {
        const AuthoredNode* root = &anyNode;
        while (root->parent) root = root->parent;

        std::vector<Disc> ways;
        for (const AuthoredNode* node : root->Hierarchy()) {
            if (const auto* trail = node->Get<TrailAuthoring>()) {
                for (const Vec2& point : trail->Course(*node)) ways.push_back({point, trail->width * 0.4f});
            }
            if (const auto* track = node->Get<TrainTrackAuthoring>()) {
                for (const HexCell cell : track->Loop()) {
                    ways.push_back({ToGround(cell.Centre(track->hexLength)), track->hexLength});
                }
            }
        }
        return ways;
    }

    static Disc Footprint(const StillPicture& picture) {
        const Rect bounds = picture.sprite->Bounds();
        return {ToGround(picture.position) + bounds.Center() * picture.scale,
                (bounds.Width() + bounds.Height()) / 4 * picture.scale};
    }

    struct Planting {
        const ScatterAuthoring& plan;
        Baker& baker;
        std::vector<Disc> ways;
        std::vector<Disc> taken = {};
        Random random = Random(SceneIdentity(baker.Node().Path())[0] * 2 + 1 + plan.seed * 7918);

        StillPicture Next(Vec2 offset) {
            return {.sprite = plan.sprites[taken.size() % plan.sprites.size()],
                    .position = baker.Node().WorldPosition() + FromGround(offset, offset.y * kHeightPerDepth),
                    .scale = random.NextFloat(plan.scale.x, plan.scale.y),
                    .color = plan.color};
        }

        void Plant(const StillPicture& picture) {
            picture.AddTo(baker);
            const Disc footprint = Footprint(picture);
            taken.push_back({footprint.centre, footprint.radius * plan.spacing});
        }

        void TryAnywhere() {
            const float across = random.NextFloat(-0.5f, 0.5f);
            const Vec2 offset = plan.area * Vec2(across, random.NextFloat(-0.5f, 0.5f));
            const StillPicture picture = Next(offset);
            const Disc footprint = Footprint(picture);
            const Disc room{footprint.centre, footprint.radius * plan.spacing};

            const Vec2 fromMiddle = footprint.centre - ToGround(baker.Node().WorldPosition());
            const bool inClearing = plan.clearing.x > 0 && LengthSq(fromMiddle / plan.clearing) < 1;
            if (inClearing || std::ranges::any_of(ways, [&](const Disc& way) { return way.Touches(footprint); }) ||
                std::ranges::any_of(taken, [&](const Disc& other) { return other.Touches(room); })) {
                return;
            }
            Plant(picture);
        }
    };
};

RR_REGISTER_AUTHORING(TrailAuthoring, ScatterAuthoring);

}  // namespace rr
