#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/ecs/entity.h"
#include "engine/io/data_error.h"

// Binary serialisation by field lists: little-endian, unpadded, with a 32-bit count before each text and list.
// Raw bytes are held in std::string throughout the engine.
namespace rr {

static_assert(std::endian::native == std::endian::little);

// Numbers, enums, vectors and handles: every bit pattern is a value and there is no padding.
template <class T>
concept PlainBytes = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Entity> || requires {
    T::length();
};

class BinaryWriter {
public:
    template <class T>
    void Write(const T& value) {
        if constexpr (HasFields<T>) {
            value.VisitFields([&](const auto&... fields) { (Write(fields), ...); });
        } else if constexpr (PlainBytes<T>) {
            bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
            WriteAssetPath(value.Path());
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text = value;
            Write(static_cast<uint32_t>(text.size()));
            bytes_.append(text);
        } else if constexpr (OptionalField<T>) {
            Write(value.has_value());
            if (value) Write(*value);
        } else if constexpr (MapField<T>) {
            Write(static_cast<uint32_t>(value.size()));
            for (const auto& [key, item] : value) Write(key), Write(item);
        } else if constexpr (ListField<T> || ArrayField<T>) {
            Write(static_cast<uint32_t>(value.size()));
            for (const typename T::value_type& item : value) Write(item);
        } else {
            static_assert(std::is_empty_v<T>, "this type has no binary form: give it RR_FIELDS");
        }
    }

    const std::string& Bytes() const { return bytes_; }

    // The assets that the written values refer to. The bytes hold only their positions in this list.
    const std::vector<std::string>& AssetPaths() const { return assetPaths_; }

private:
    void WriteAssetPath(const std::string& path);

    std::string bytes_;
    std::vector<std::string> assetPaths_;
};

// Reads what BinaryWriter wrote. Truncated or corrupt bytes throw DataError and never cause a large allocation.
class BinaryReader {
public:
    // `assets` answers to BinaryWriter::AssetPaths. A reference beyond it is left empty.
    explicit BinaryReader(std::string_view bytes, std::span<const std::shared_ptr<Asset>> assets = {})
        : rest_(bytes), assets_(assets) {}

    template <class T>
    void Read(T& value) {
        if constexpr (HasFields<T>) {
            value.VisitFields([&](auto&... fields) { (Read(fields), ...); });
        } else if constexpr (std::is_same_v<T, bool>) {
            value = Read<uint8_t>() != 0;
        } else if constexpr (PlainBytes<T>) {
            std::memcpy(static_cast<void*>(&value), Take(sizeof value).data(), sizeof value);
        } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
            const auto position = Read<uint32_t>();
            value.Resolve({}, position < assets_.size() ? assets_[position] : nullptr);
        } else if constexpr (TextField<T>) {
            value = T(Take(ReadCount()));
        } else if constexpr (OptionalField<T>) {
            value.reset();
            if (Read<bool>()) value = Read<typename T::value_type>();
        } else if constexpr (MapField<T>) {
            value.clear();
            for (size_t n = ReadCount(); n > 0; --n) Read(value[Read<typename T::key_type>()]);
        } else if constexpr (ListField<T>) {
            value.clear();
            for (size_t n = ReadCount(); n > 0; --n) value.push_back(Read<typename T::value_type>());
        } else if constexpr (ArrayField<T>) {
            if (ReadCount() != value.size()) throw DataError("an array has the wrong length");
            for (auto& item : value) Read(item);
        } else {
            static_assert(std::is_empty_v<T>, "this type has no binary form: give it RR_FIELDS");
        }
    }

    template <class T>
    T Read() {
        T value{};
        Read(value);
        return value;
    }

    // A count of things that follow, each at least a byte long.
    size_t ReadCount();
    std::string_view Take(size_t size);
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
    std::span<const std::shared_ptr<Asset>> assets_;
};

}  // namespace rr
