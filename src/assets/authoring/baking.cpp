/*
 * Turns an authored JSON tree into entities in several passes. CreateNodes builds the nodes with
 * their entities and transforms, ReadComponents then fills in plain components and holds the
 * authored ones back, and BakeEntities runs the bakers, the registered steps and, for a template,
 * the linking of entities. The order matters because the later passes rely on what the earlier
 * ones left in the tree and the world. Errors in reading the JSON are thrown, while those of
 * bakers and steps are collected.
 */
#include "assets/authoring/baking.h"

#include "assets/entities/serialize_tool.h"
#include "engine/ecs/transform.h"
#include "engine/math/matrix.h"
#include "engine/render/renderers.h"

namespace rr {
namespace {

using AuthoringTypes = TypeRegistry<AuthoringType>;

// Doubles as the check of component names. ReadComponents uses the result of its ComponentTypes
// lookup directly, so names must have passed here first.
std::string_view MainFieldOfComponent(std::string_view name) {
    if (!AuthoringTypes::Find(name) && !ComponentTypes::Find(name)) throw DataError("there is no such component");
    return name == TypeName<SpriteRenderer>() ? "sprite" : "";
}

std::string RefuseInlineField(std::string_view) {
    throw DataError("a node has only name, active, position, rotation, scale, Components and /children");
}

// Art lies flat, so two numbers are x and z.
Vec3 ReadOnGround(const Json& json, float y) {
    // [3, 5] becomes (3, 0, 5) as a position and (3, 1, 5) as a scale; anything but a two-element
    // array is read as a full Vec3.
    if (!json.IsArray() || json.AsArray().size() != 2) return JsonReader().Read<Vec3>(json);
    const auto ground = JsonReader().Read<Vec2>(json);
    return {ground.x, y, ground.y};
}

void ReadProperty(std::string_view key, const Json& value, AuthoredNode& node) {
    if (key == "name") node.name = value.AsString();
    // A child starts with its parent's state, so "active": true cannot switch it on below an
    // inactive ancestor.
    if (key == "active") node.active = node.active && value.AsBool();
    if (key == "position") node.localPosition = ReadOnGround(value, 0);
    if (key == "scale") node.localScale = ReadOnGround(value, 1);
    if (key == "rotation") {
        node.localRotation = value.IsNumber() ? Euler({0, value.AsNumber(), 0}) : JsonReader().Read<Quat>(value);
    }
}

// Calls fn(key, value) for the members of one kind, naming the member in any error.
template <class Fn>
void ForEachMember(const Json& json, TemplateKey kind, Fn&& fn) {
    for (const auto& member : json.AsObject()) {
        if (KindOfKey(member.first) == kind) JsonReader::Within(member.first, [&] { fn(member.first, member.second); });
    }
}

void Place(AuthoredNode& node, World& world) {
    const Mat4 local = Trs(node.localPosition, node.localRotation, node.localScale);
    node.localToWorld = node.parent ? node.parent->localToWorld * local : local;
    // Carried along separately, because the matrix has scale mixed into it.
    node.worldRotation = node.parent ? node.parent->worldRotation * node.localRotation : node.localRotation;

    const TransformAuthoring record{node.localPosition, node.localRotation, node.localScale, node.localToWorld,
                                    node.parent ? node.parent->entity : kNullEntity};
    world.Add(node.entity, record);
    // The loader makes a local transform only of a uniform scale. Without one, a squashed shadow would not follow.
    if (!record.HasUniformScale()) {
        world.Add(node.entity, LocalTransform{.position = node.localPosition, .rotation = node.localRotation});
        world.Add(node.entity, NonUniformScale{node.localScale});
    }
}

void CreateNodes(const Json& json, AuthoredNode& node, World& world) {
    // Properties come first, since the entity's name, enabled state and transform are taken from
    // them.
    ForEachMember(json, TemplateKey::Property, [&](auto& key, auto& value) { ReadProperty(key, value, node); });
    node.entity = world.Create();
    world.SetName(node.entity, node.name);
    world.SetEnabled(node.entity, node.active);
    Place(node, world);

    ForEachMember(json, TemplateKey::Child, [&](const std::string& key, const Json& value) {
        // Allocated on its own, so that its address stays valid for the parent pointers of its
        // children while this list grows.
        AuthoredNode& child = *node.children.emplace_back(std::make_unique<AuthoredNode>());
        child.name = key.substr(1);
        child.parent = &node;
        child.active = node.active;
        CreateNodes(value, child, world);
    });
}

// Runs once every node exists, because a field may name any of them.
void ReadComponents(const Json& json, AuthoredNode& node, const AssetResolver& assets, World& world) {
    const auto findEntity = [&node](const std::string& path) {
        const AuthoredNode* found = node.Find(path);
        if (!found) throw DataError(fmt::format("there is no node \"{}\"", path));
        return found->entity;
    };
    JsonReader reader{.assets = assets, .entities = findEntity};
    ForEachMember(json, TemplateKey::Part, [&](const std::string& name, const Json& value) {
        if (const AuthoringType* authoring = AuthoringTypes::Find(name)) {
            node.authored.push_back({name, authoring, authoring->read(value, reader)});
        } else {
            ComponentTypes::Find(name)->readJson(value, reader, world, node.entity);
        }
    });

    // Pairs children by position, not by name, which a property may have changed. It works because
    // both passes visit the same JSON members in the same order.
    auto child = node.children.begin();
    ForEachMember(json, TemplateKey::Child,
                  [&](auto&, auto& value) { ReadComponents(value, **child++, assets, world); });
}

template <class Fn>
void RunBaker(const Baker::Context& context, const AuthoredNode& node, const std::string& name, Fn&& bake) {
    // The place reads like "/body/muzzle.CharacterBodyAuthoring"; on the root and in baking steps
    // it is the bare name.
    Baker baker(context, node, node.parent ? node.Path() + '.' + name : name);
    try {
        bake(baker);
    } catch (const std::exception& error) {
        // Turns an exception into a collected error, so that the remaining bakers still run and
        // report.
        baker.Error(error.what());
    }
}

}  // namespace

TemplateSource ExpandEntityTemplate(const Json& file, const TemplateFinder& find) {
    return ExpandTemplate(file, find, {MainFieldOfComponent, RefuseInlineField});
}

std::vector<BakeError> BakeEntities(const Json& root, const BakeOptions& options, World& world) {
    AuthoredNode tree{.name = std::string(FileNameOf(options.projectPath))};
    CreateNodes(root, tree, world);
    ReadComponents(root, tree, options.assets, world);

    std::vector<BakeError> errors;
    const Baker::Context context{world, tree, options.projectPath, options.assets, errors, options.playersBefore};
    for (const AuthoredNode* node : tree.Hierarchy()) {
        for (const AuthoredNode::Component& each : node->authored) {
            RunBaker(context, *node, each.name, [&](Baker& baker) { each.type->bake(each.value, baker); });
        }
    }
    for (const auto& [name, step] : TypeRegistry<BakingStep>::All()) RunBaker(context, tree, name, step);

    if (options.kind == WorldKind::Template) {
        // Comes last so that entities made by bakers and steps are linked too; the root is in its
        // own group.
        Buffer<LinkedEntity>& group = *world.AddBuffer<LinkedEntity>(tree.entity);
        for (const Entity entity : world.AllEntities()) group.push_back({entity});
    }
    return errors;
}

}  // namespace rr
