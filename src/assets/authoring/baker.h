// An authored component is what a designer writes on a node of an entity template or a scene. When the content is built
// its Bake turns it into the components that the game runs on:
//
//     struct CharacterBodyAuthoring {
//         Entity body;  // written as the name or path of a node
//         RR_FIELDS(body)
//
//         void Bake(Baker& baker) const { baker.Add(CharacterBody{body}); }
//     };
//     RR_REGISTER_AUTHORING(CharacterBodyAuthoring);  // in a .cpp
//
// One without a Bake is data for the bakers of other nodes. A component that needs no conversion needs no authored twin
// either: RR_REGISTER_COMPONENTS lets templates carry it as it is.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/serialization.h"

#define RR_REGISTER_AUTHORING(...) RR_AT_STARTUP(::rr::RegisterAuthoring<__VA_ARGS__>())

// Registers a void(Baker&) that runs on the root of every template and scene once all its components are baked. The
// steps run in the order of their names.
#define RR_REGISTER_BAKING_STEP(name, step) RR_AT_STARTUP(::rr::TypeRegistry<::rr::BakingStep>::Add(name, step))

namespace rr {

class Baker;

struct AuthoringType {
    std::any (*read)(const Json& json, JsonReader& reader);
    void (*bake)(const std::any& component, Baker& baker);
};

using BakingStep = void (*)(Baker& root);

// One node of the authored tree. Every node has an entity with a transform.
struct AuthoredNode {
    struct Component {
        std::string name;
        const AuthoringType* type;
        std::any value;
    };

    std::string name;
    Entity entity;
    bool active = true;  // false also below an inactive node; its entity starts disabled
    Vec3 localPosition{0};
    Quat localRotation;
    Vec3 localScale{1};
    Mat4 localToWorld;
    Quat worldRotation;
    const AuthoredNode* parent = nullptr;
    std::vector<std::unique_ptr<AuthoredNode>> children;
    std::vector<Component> authored;

    Vec3 WorldPosition() const { return localToWorld[3]; }

    // The authored component of that type, or null.
    template <class T>
    const T* Get() const {
        for (const Component& component : authored) {
            if (const T* value = std::any_cast<T>(&component.value)) return value;
        }
        return nullptr;
    }

    // This node and then its descendants, depth first in authored order, active or not.
    std::vector<const AuthoredNode*> Hierarchy() const;
    // By a name, or a path such as "body/muzzle", searched below this node and then below each ancestor in turn. "." is
    // this node and ".." its parent. Null when there is none.
    const AuthoredNode* Find(std::string_view path) const;
    // "/body/muzzle"; empty for the root.
    std::string Path() const;
};

struct BakeError {
    std::string place;
    std::string message;
};

// What a Bake works with. By then every node has its entity, its plain components (renderers among them) and all its
// authored ones.
class Baker {
public:
    struct Context {
        World& world;
        const AuthoredNode& root;
        std::string_view projectPath;
        const AssetResolver& assets;
        std::vector<BakeError>& errors;
        int32_t playersBefore = 0;
    };

    Baker(const Context& context, const AuthoredNode& node, std::string place)
        : context_(context), node_(node), place_(std::move(place)) {}

    const AuthoredNode& Node() const { return node_; }
    Entity Self() const { return node_.entity; }
    // Null for the null entity and for one made by CreateEntity.
    const AuthoredNode* NodeOf(Entity entity) const;

    // The world that is being baked, for reading any entity's components.
    World& Entities() const { return context_.world; }
    // An extra entity without a transform. It is instantiated and destroyed with the others.
    Entity CreateEntity() const { return context_.world.Create(); }

    // Adding a component here also registers it, so that the game can read it back. It needs RR_FIELDS unless it is a
    // tag.
    template <class T>
    T& Add(Entity entity, T component = {}) const {
        (void)kRegistered<T>;
        return *context_.world.Add(entity, std::move(component));
    }

    template <class T>
    T& Add(T component = {}) const {
        return Add<T>(Self(), std::move(component));
    }

    template <class T>
    Buffer<T>& AddBuffer(Entity entity) const {
        return Add<Buffer<T>>(entity);
    }

    template <class T>
    Buffer<T>& AddBuffer() const {
        return AddBuffer<T>(Self());
    }

    // For a path that the baker works out itself; AssetRef fields are resolved already. Throws when it is no T.
    template <class T>
    AssetRef<T> LoadAsset(const std::string& path) const {
        return JsonReader{.assets = context_.assets}.Read<AssetRef<T>>(path);
    }

    // Of the template or scene, without extension.
    std::string_view ProjectPath() const { return context_.projectPath; }
    // One counter numbers the player templates of a whole content build, in the order of their project paths: this is
    // how many the templates before this one hold, so that a world bakes the same numbers on its own.
    int32_t PlayersBefore() const { return context_.playersBefore; }

    // Fails the content build, naming this node and component. The baking goes on.
    void Error(std::string message) const { context_.errors.push_back({place_, std::move(message)}); }

private:
    template <class T>
    static inline const bool kRegistered = (RegisterComponents<T>(), true);

    const Context& context_;
    const AuthoredNode& node_;
    std::string place_;
};

template <class T>
AuthoringType MakeAuthoringType() {
    return {[](const Json& json, [[maybe_unused]] JsonReader& reader) -> std::any {
                if constexpr (std::is_empty_v<T>) {
                    if (!json.AsObject().empty()) throw DataError("it has no fields");
                    return T{};
                } else {
                    return reader.Read<T>(json);
                }
            },
            []([[maybe_unused]] const std::any& component, [[maybe_unused]] Baker& baker) {
                if constexpr (requires { &T::Bake; }) std::any_cast<const T&>(component).Bake(baker);
            }};
}

template <class... Ts>
void RegisterAuthoring() {
    (TypeRegistry<AuthoringType>::Add(TypeName<Ts>(), MakeAuthoringType<Ts>()), ...);
}

}  // namespace rr
