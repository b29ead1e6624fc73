// Finds types by name or by ancestry. A module of code lists the types that may be found this way:
//
//     RR_AT_STARTUP(AssemblyCollection::Add("weapons", {DescribeType<Weapon>(), DescribeType<Cannon, Weapon>()}));
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/core/type_registry.h"

namespace rr {

struct TypeDescription {
    std::string fullName;
    std::vector<std::string> bases;  // the direct ones
    bool isClass = false;            // a class that is more than an interface
};

template <class T, class... DirectBases>
TypeDescription DescribeType() {
    static_assert((std::is_base_of_v<DirectBases, T> && ...));
    return {TypeName<T>(), {TypeName<DirectBases>()...}, std::is_class_v<T> && !std::is_abstract_v<T>};
}

struct Assembly {
    std::vector<TypeDescription> types;
};

// Modules are searched in the order of their names, and a module's types in the order it lists them. A type is never
// counted as derived from itself. A null argument throws std::invalid_argument.
namespace AssemblyCollection {

using Types = std::vector<const TypeDescription*>;

void Add(std::string name, std::vector<TypeDescription> types);
const Assembly* Find(std::string_view name);

Types FindDerivedTypesFromAssembly(const Assembly* assembly, const TypeDescription* baseType, bool classOnly);
// In the base type's own module.
Types FindDerivedTypes(const TypeDescription* baseType, bool classOnly);
// Replaces what `outTypes` held. A type that several modules list is given once.
void FindDerivedTypesFromAllAssemblies(const TypeDescription* baseType, Types* outTypes, bool classOnly);

const TypeDescription* GetTypeFromAllAssemblies(std::string_view typeName);

}  // namespace AssemblyCollection
}  // namespace rr
