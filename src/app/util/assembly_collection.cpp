/*
 * Answers ancestry and name queries over the registered type descriptions. Bases are stored as
 * names, so each step up the ancestry is a fresh lookup through all modules, and a type may derive
 * from one that another module lists. Results point at the registered descriptions and are not
 * copies.
 */
#include "app/util/assembly_collection.h"

#include <algorithm>
#include <stdexcept>

namespace rr::AssemblyCollection {
namespace {

using Assemblies = TypeRegistry<Assembly>;

void RequireBase(const TypeDescription* baseType) {
    if (!baseType) throw std::invalid_argument("Base type must be defined");
}

// Walks up depth first. If Cannon lists Weapon and Weapon lists Item, asking Cannon for Item fails
// on the name Weapon, looks Weapon up and matches there. Were Weapon not registered, that branch
// would end as false.
bool DerivesFrom(const TypeDescription& type, const TypeDescription& base) {
    return std::ranges::any_of(type.bases, [&](const std::string& name) {
        if (name == base.fullName) return true;
        const TypeDescription* parent = GetTypeFromAllAssemblies(name);
        return parent && DerivesFrom(*parent, base);
    });
}

// Compares addresses, not names, so a description built elsewhere belongs to no module and gives
// null, which FindDerivedTypes turns into an exception.
const Assembly* AssemblyOf(const TypeDescription* type) {
    for (const auto& [name, assembly] : Assemblies::All()) {
        if (std::ranges::any_of(assembly.types, [&](const auto& listed) { return &listed == type; })) return &assembly;
    }
    return nullptr;
}

}  // namespace

void Add(std::string name, std::vector<TypeDescription> types) { Assemblies::Add(std::move(name), {std::move(types)}); }

const Assembly* Find(std::string_view name) { return Assemblies::Find(name); }

Types FindDerivedTypesFromAssembly(const Assembly* assembly, const TypeDescription* baseType, bool classOnly) {
    if (!assembly) throw std::invalid_argument("Assembly must be defined");
    RequireBase(baseType);

    Types found;
    for (const TypeDescription& type : assembly->types) {
        if ((type.isClass || !classOnly) && DerivesFrom(type, *baseType)) found.push_back(&type);
    }
    return found;
}

Types FindDerivedTypes(const TypeDescription* baseType, bool classOnly) {
    // Checked before the lookup, or a null base would be reported as a missing assembly.
    RequireBase(baseType);
    return FindDerivedTypesFromAssembly(AssemblyOf(baseType), baseType, classOnly);
}

void FindDerivedTypesFromAllAssemblies(const TypeDescription* baseType, Types* outTypes, bool classOnly) {
    if (!outTypes) throw std::invalid_argument("outTypes is Null");

    outTypes->clear();
    for (const auto& [name, assembly] : Assemblies::All()) {
        for (const TypeDescription* type : FindDerivedTypesFromAssembly(&assembly, baseType, classOnly)) {
            // Compared by name because each module holds its own description object; the first
            // module's one is kept.
            const bool held = std::ranges::count(*outTypes, type->fullName, &TypeDescription::fullName) > 0;
            if (!held) outTypes->push_back(type);
        }
    }
}

const TypeDescription* GetTypeFromAllAssemblies(std::string_view typeName) {
    for (const auto& [name, assembly] : Assemblies::All()) {
        const auto found = std::ranges::find(assembly.types, typeName, &TypeDescription::fullName);
        if (found != assembly.types.end()) return &*found;
    }
    return nullptr;
}

}  // namespace rr::AssemblyCollection
