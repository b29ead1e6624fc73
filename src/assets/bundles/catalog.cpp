/*
 * Converts a catalog between its structs and its two file forms, and builds the tables that find
 * assets by path, bundle or short name. The binary writer and reader recurse through the same
 * field lists, so the order of the names in RR_FIELDS is the binary layout, and changing it makes
 * existing binary catalogs unreadable. The tables are filled once, in the constructor, and the
 * lookups hand out pointers into them that must not outlive the reader.
 */
#include "assets/bundles/catalog.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

constexpr char kBinaryMark = 'B';
constexpr char kJsonMark = 'J';

// A text's length comes in groups of seven bits, lowest first; the top bit says that another group follows.
constexpr int kGroupBits = 7;
constexpr uint8_t kMoreGroups = 0x80;
constexpr int kMaxGroups = 5;

// A length of 300 is written as the bytes AC 02: the low seven bits, 44, with the top bit set,
// then 300 >> 7 = 2. The cast to a byte cuts off the bits that later groups carry.
void WriteText(BinaryWriter& out, std::string_view text) {
    size_t length = text.size();
    for (; length >= kMoreGroups; length >>= kGroupBits) out.Write(static_cast<uint8_t>(length | kMoreGroups));
    out.Write(static_cast<uint8_t>(length));
    for (const char c : text) out.Write(c);
}

std::string ReadText(BinaryReader& in) {
    size_t length = 0;
    for (int group = 0; group < kMaxGroups; ++group) {
        const auto byte = in.Read<uint8_t>();
        // AC 02 gives 44 + (2 << 7) = 300. The byte is widened before the shift because the fifth
        // group moves up by 28 bits, which an int cannot hold.
        length |= static_cast<size_t>(byte & ~kMoreGroups) << group * kGroupBits;
        if (!(byte & kMoreGroups)) return std::string(in.Take(length));
    }
    // Reached when the fifth byte still announces another group.
    throw DataError("the length of a text is malformed");
}

// The catalog's texts differ from BinaryWriter's, so its records are walked here.
template <class T>
void WriteValue(BinaryWriter& out, const T& value) {
    if constexpr (HasFields<T>) {
        // The fold over the comma runs from left to right, so the fields go out in the order in
        // which they are listed.
        value.VisitFields([&](const auto&... fields) { (WriteValue(out, fields), ...); });
    } else if constexpr (ListField<T>) {
        out.Write(static_cast<int32_t>(value.size()));
        for (const auto& item : value) WriteValue(out, item);
    } else if constexpr (std::is_enum_v<T>) {
        // One byte, although the enum may have a wider underlying type, so the values of an enum
        // in the catalog must stay within 0 to 255.
        out.Write(static_cast<uint8_t>(value));
    } else {
        WriteText(out, value);
    }
}

template <class T>
void ReadValue(BinaryReader& in, T& value) {
    if constexpr (HasFields<T>) {
        value.VisitFields([&](auto&... fields) { (ReadValue(in, fields), ...); });
    } else if constexpr (ListField<T>) {
        // A count of zero or less leaves the list as it is. No room is reserved from the count;
        // the list grows as its items are read.
        for (auto count = in.Read<int32_t>(); count > 0; --count) ReadValue(in, value.emplace_back());
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(in.Read<uint8_t>());
    } else {
        value = ReadText(in);
    }
}

// Each list of the text form is preceded by its count: "bundleInfos" by "bundleCount".
template <class T>
Json ToJson(const T& value) {
    if constexpr (HasFields<T>) {
        Json object = Json::Object{};
        ForEachField(value, [&]<class Field>(std::string_view name, const Field& field) {
            if constexpr (ListField<Field>) {
                object[fmt::format("{}Count", name.substr(0, name.find("Infos")))] = static_cast<int>(field.size());
            }
            object[name] = ToJson(field);
        });
        return object;
    } else if constexpr (ListField<T>) {
        Json::Array items;
        for (const auto& item : value) items.push_back(ToJson(item));
        return items;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return value;
    }
}

// Takes a name or a whole decimal number below kPathTypeCount. "1x", "-1" and an empty number give
// nothing.
std::optional<PathType> ParsePathType(std::string_view text) {
    if (const auto named = EnumFromName<PathType>(text)) return named;
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number >= kPathTypeCount) return std::nullopt;
    return static_cast<PathType>(number);
}

std::map<std::string, PathType> BundleLocations(const CatalogObject& catalog) {
    std::map<std::string, PathType> locations;
    for (const AssetBundleInfo& bundle : catalog.bundleInfos) {
        const auto loadPath = ParsePathType(bundle.loadType);
        // A bundle whose load type cannot be parsed is left out, and the lookup tables then hold
        // no record of it. For a repeated name, emplace keeps the first.
        if (loadPath && !bundle.bundleName.empty()) locations.emplace(bundle.bundleName, *loadPath);
    }
    return locations;
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::string WriteBinaryCatalog(const CatalogObject& catalog) {
    BinaryWriter out;
    out.Write(kBinaryMark);
    WriteValue(out, catalog);
    return out.Bytes();
}

std::string WriteJsonCatalog(const CatalogObject& catalog) {
    return fmt::format("{}\n{}\n", kJsonMark, ToJson(catalog).Dump(1));
}

CatalogObject ReadCatalog(std::string_view bytes) {
    CatalogObject catalog;
    if (bytes.starts_with(kBinaryMark)) {
        BinaryReader in(bytes.substr(1));
        ReadValue(in, catalog);
    } else if (bytes.starts_with(kJsonMark)) {
        // The whole first line is skipped, not just the mark. Without a line break find_first_of
        // gives npos, and the smaller value then drops all the input instead of cutting beyond its
        // end.
        bytes.remove_prefix(std::min(bytes.find_first_of("\r\n"), bytes.size()));
        // The counts written beside the lists belong to no field of the structs, so unknown names
        // have to pass.
        JsonReader{.allowUnknownFields = true}.Read(Json::Parse(bytes), catalog);
    } else {
        throw DataError("it begins with neither \"B\" nor \"J\"");
    }
    return catalog;
}

// Changes ASCII letters only and does not depend on the locale: "Scenes.Bundle" becomes
// "scenes.bundle", and the bytes of other characters stay as they are.
std::string BundleFileName(std::string bundleName) {
    for (char& c : bundleName) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return bundleName;
}

AssetBundleDataReader::AssetBundleDataReader(const CatalogObject& catalog) : platform(catalog.buildTarget) {
    const auto bundles = BundleLocations(catalog);
    for (const AssetObjectInfo& object : catalog.objectInfos) {
        if (object.bundleName.empty()) continue;
        // The path is recorded before its bundle is looked up, so a location can name a bundle for
        // which GetAssetBundleInfo returns null. Callers have to check both answers.
        locations_.emplace(object.assetPath, Location{object.bundleName, object.shortName});

        const PathType* loadPath = FindIn(bundles, object.bundleName);
        if (!loadPath) continue;
        // try_emplace returns the record that is there already, so the objects of one bundle
        // gather in it even when they are scattered over the list.
        auto& bundle =
            infoMap.try_emplace(object.bundleName, AssetBundleData{object.bundleName, *loadPath}).first->second;

        // Such an object has a location and makes its bundle known, but cannot be found by short
        // name.
        if (object.shortName.empty()) continue;
        const AssetBundleShortData data{object.assetPath, object.shortName, object.fileHash, object.compositeType,
                                        object.dependencyInfos};
        // The first object keeps the short name. The path of the second still has a location, and
        // looking that up by bundle and short name leads to the data of the first.
        if (!bundle.shortDatas.emplace(object.shortName, data).second) LogError("检测到同名文件 {}!", object.shortName);
    }
}

const AssetBundleDataReader::Location* AssetBundleDataReader::GetBunldeNameByAssetPath(
    const std::string& assetPath) const {
    return FindIn(locations_, assetPath);
}

const AssetBundleData* AssetBundleDataReader::GetAssetBundleInfo(const std::string& bundleName) const {
    return FindIn(infoMap, bundleName);
}

const AssetBundleShortData* AssetBundleDataReader::GetAssetBundleShortInfo(const std::string& bundleName,
                                                                           const std::string& shortName) const {
    const AssetBundleData* bundle = GetAssetBundleInfo(bundleName);
    return bundle ? FindIn(bundle->shortDatas, shortName) : nullptr;
}

}  // namespace rr
