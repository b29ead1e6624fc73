// What the scene knows of a class of parts: how to make one, read it from a template and copy it. A class may declare
//
//     using Needs = RectTransform;                             // added first where the object lacks one
//     static constexpr std::string_view kMainField = "text";   // "Text": "Hi" stands for "Text": {"text": "Hi"}
//     static constexpr bool kAuthoredInline = true;            // its fields are written on the object itself
//     void ReadJson(const Json&, JsonReader&);                 // a form of its own, in place of the field lists
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/core/type_registry.h"
#include "engine/io/json_fields.h"
#include "engine/scene/part.h"

// Lets templates name a part. Register an abstract base too if it has fields: its subclasses then inherit them.
#define RR_REGISTER_PART(Type) RR_AT_STARTUP(::rr::PartTypes::Add(::rr::TypeName<Type>(), &::rr::PartType::Of<Type>()))

namespace rr {

class PartType {
public:
    template <class T>
    static const PartType& Of() {
        static const PartType type(std::type_identity<T>{});
        return type;
    }

    const std::string& Name() const { return name_; }
    std::string_view MainField() const { return mainField_; }
    bool IsAuthoredInline() const { return authoredInline_; }
    const PartType* Needs() const { return needs_; }

    // True also for a subclass.
    bool Describes(const Part& part) const { return describes_(part); }
    // Null for a class that is abstract or needs arguments.
    std::unique_ptr<Part> Make() const { return make_ ? make_() : nullptr; }

    // Both throw DataError. Handles are resolved apart, once the whole tree exists.
    void Read(const Json& json, JsonReader& reader, Part& part) const;
    void ResolveHandles(Part& part) const;

    void CopyFields(const Part& from, Part& to) const;
    void PointHandlesAtClones(Part& part) const;

private:
    // The fields that one class of the hierarchy lists.
    struct FieldList {
        const std::string_view* names = nullptr;
        void (*read)(const Json&, JsonReader&, Part&) = nullptr;
        void (*resolve)(Part&) = nullptr;
        void (*copy)(const Part&, Part&) = nullptr;
        void (*followClones)(Part&) = nullptr;
    };

    template <class T>
    explicit PartType(std::type_identity<T>) : name_(TypeName<T>()) {
        describes_ = [](const Part& part) { return dynamic_cast<const T*>(&part) != nullptr; };
        if constexpr (std::is_default_constructible_v<T>) {
            make_ = []() -> std::unique_ptr<Part> { return std::make_unique<T>(); };
        }
        if constexpr (requires(T & part, const Json& json, JsonReader& reader) { part.ReadJson(json, reader); }) {
            readOwnForm_ = [](const Json& json, JsonReader& reader, Part& part) { As<T>(part).ReadJson(json, reader); };
        }
        if constexpr (requires { typename T::Needs; }) needs_ = &Of<typename T::Needs>();
        if constexpr (requires { T::kMainField; }) mainField_ = T::kMainField;
        if constexpr (requires { T::kAuthoredInline; }) authoredInline_ = T::kAuthoredInline;
        if constexpr (HasFields<T>) ownFields_ = {&T::kFieldNames, &ReadOf<T>, &ResolveOf<T>, &CopyOf<T>, &FollowOf<T>};
    }

    template <class T>
    static T& As(Part& part) {
        return static_cast<T&>(part);
    }

    template <class T>
    static void ReadOf(const Json& json, JsonReader& reader, Part& part) {
        ForEachField(As<T>(part), [&](std::string_view name, auto& field) {
            if (const Json* member = json.Find(name)) reader.Within(name, [&] { reader.Read(*member, field); });
        });
    }

    template <class T>
    static void ResolveOf(Part& part) {
        ForEachField(As<T>(part), [&](std::string_view name, auto& field) {
            ForEachNested<HandleBase>(field, [&]<class H>(H& handle) {
                using Target = typename H::Target;
                const PartType* wanted = nullptr;
                if constexpr (!std::is_same_v<Target, SceneObject>) wanted = &Of<std::remove_const_t<Target>>();
                Resolve(handle, part, name, wanted, std::is_same_v<H, Required<Target>>);
            });
        });
    }

    template <class T>
    static void CopyOf(const Part& from, Part& to) {
        static_cast<const T&>(from).VisitFields([&](const auto&... sources) {
            As<T>(to).VisitFields([&](auto&... targets) { ((targets = sources), ...); });
        });
    }

    template <class T>
    static void FollowOf(Part& part) {
        ForEachNested<HandleBase>(As<T>(part), [](HandleBase& handle) { handle.FollowClone(); });
    }

    // `wanted` is null for the object itself.
    static void Resolve(HandleBase& handle, Part& owner, std::string_view field, const PartType* wanted, bool required);
    // Those of this class and of every registered base of `part`, which is of this class.
    const std::vector<FieldList>& FieldLists(const Part& part) const;

    std::string name_;
    std::string_view mainField_;
    bool authoredInline_ = false;
    const PartType* needs_ = nullptr;
    bool (*describes_)(const Part&) = nullptr;
    std::unique_ptr<Part> (*make_)() = nullptr;
    void (*readOwnForm_)(const Json&, JsonReader&, Part&) = nullptr;
    FieldList ownFields_;
    mutable std::once_flag fieldListsFound_;
    mutable std::vector<FieldList> fieldLists_;
};

using PartTypes = TypeRegistry<const PartType*>;

}  // namespace rr
