// A small hash map that lives wholly inside `Bytes` bytes, so that it can sit in a component and be copied as bytes.
// It holds the bucket heads, then the nodes packed in insertion order, then the two counts. A full map logs an error
// and stays as it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/plain_record.h"

namespace rr {

namespace FixedDenseMapHelper {

inline constexpr int DefaultSparseSize = 16;

void ReportFull(int capacity);
[[noreturn]] void ThrowAbsent(uint32_t key);

}  // namespace FixedDenseMapHelper

template <class TKey, class TValue, class TIndexType>
struct DenseNode {
    TIndexType next;
    TKey key;
    TValue value;
};

template <class TKey, class TValue, size_t Bytes>
class FixedDenseMap {
    using Index = std::conditional_t<(Bytes <= 512), uint8_t, uint16_t>;
    using Node = DenseNode<TKey, TValue, Index>;
    static_assert(PlainRecord<Node>);

public:
    // Has no buckets: it finds nothing and is always full.
    FixedDenseMap() = default;

    explicit FixedDenseMap(int bucketSize) : sparseCapacity_(static_cast<Index>(bucketSize)) {
        std::memset(bytes_, 0xFF, std::min(NodeAt(0), kDataBytes));
    }

    static constexpr int CapacityFor(int bucketSize) {
        const size_t headBytes = bucketSize * sizeof(Index);
        return bucketSize < 1 || headBytes > kDataBytes ? 0 : static_cast<int>((kDataBytes - headBytes) / sizeof(Node));
    }

    int SparseCapacity() const { return sparseCapacity_; }
    int Capacity() const { return CapacityFor(sparseCapacity_); }
    int Count() const { return packedCount_; }

    bool ContainsKey(TKey key) const { return Find(key) != kEmpty; }

    std::optional<TValue> TryGetValue(TKey key) const {
        const Index node = Find(key);
        if (node == kEmpty) return std::nullopt;
        return Load<TValue>(ValueAt(node));
    }

    // Throws std::invalid_argument when the key is absent.
    TValue operator[](TKey key) const {
        const Index node = Find(key);
        if (node == kEmpty) FixedDenseMapHelper::ThrowAbsent(Hash(key));
        return Load<TValue>(ValueAt(node));
    }

    // False when the key is present or the map is full. A full map says so even of a key that it holds.
    bool TryAdd(TKey key, const TValue& value) {
        if (!RequireRoom() || ContainsKey(key)) return false;
        Append(key, value);
        return true;
    }

    void SetValue(TKey key, const TValue& value) {
        if (const Index node = Find(key); node != kEmpty) {
            Store(ValueAt(node), value);
        } else if (RequireRoom()) {
            Append(key, value);
        }
    }

    // The other entries keep their order.
    bool Remove(TKey key) {
        const Index removed = Find(key);
        if (removed == kEmpty) return false;
        Store(LinkTo(key), Load<Index>(NextAt(removed)));
        std::memmove(bytes_ + NodeAt(removed), bytes_ + NodeAt(removed + 1),
                     NodeAt(packedCount_) - NodeAt(removed + 1));
        --packedCount_;
        for (int bucket = 0; bucket < sparseCapacity_; ++bucket) CloseGap(HeadAt(bucket), removed);
        for (int node = 0; node < packedCount_; ++node) CloseGap(NextAt(node), removed);
        return true;
    }

    // Takes the entries bucket by bucket. A map that is full to begin with changes nothing, even to overwrite.
    void MergeFrom(FixedDenseMap other, bool overwrite) {
        if (!RequireRoom() || other.Count() == 0) return;
        for (int bucket = 0; bucket < other.sparseCapacity_; ++bucket) {
            for (Index i = other.Load<Index>(HeadAt(bucket)); i != kEmpty; i = other.Load<Index>(other.NextAt(i))) {
                const Node node = other.Load<Node>(other.NodeAt(i));
                if (overwrite) {
                    SetValue(node.key, node.value);
                } else {
                    TryAdd(node.key, node.value);
                }
            }
        }
    }

private:
    static constexpr Index kEmpty = std::numeric_limits<Index>::max();  // an empty bucket, and the end of a chain
    static constexpr size_t kDataBytes = Bytes - 2 * sizeof(Index);

    static uint32_t Hash(TKey key) { return static_cast<uint32_t>(std::hash<TKey>{}(key)); }

    // Offsets into bytes_.
    static size_t HeadAt(size_t bucket) { return bucket * sizeof(Index); }
    size_t NodeAt(size_t node) const { return HeadAt(sparseCapacity_) + node * sizeof(Node); }
    size_t NextAt(size_t node) const { return NodeAt(node) + offsetof(Node, next); }
    size_t KeyAt(size_t node) const { return NodeAt(node) + offsetof(Node, key); }
    size_t ValueAt(size_t node) const { return NodeAt(node) + offsetof(Node, value); }

    // By copy, because the bucket count decides how the nodes are aligned.
    template <class T>
    T Load(size_t offset) const {
        T value;
        std::memcpy(static_cast<void*>(&value), bytes_ + offset, sizeof(T));
        return value;
    }

    template <class T>
    void Store(size_t offset, const T& value) {
        std::memcpy(bytes_ + offset, &value, sizeof(T));
    }

    uint32_t BucketOf(TKey key) const {
        // The usual count spares every look-up a division.
        constexpr uint32_t kUsual = FixedDenseMapHelper::DefaultSparseSize;
        return sparseCapacity_ == kUsual ? Hash(key) % kUsual : Hash(key) % sparseCapacity_;
    }

    // The offset of the head or `next` that names the key's node, or that ends its chain when the key is absent.
    size_t LinkTo(TKey key) const {
        size_t link = HeadAt(BucketOf(key));
        for (Index node; (node = Load<Index>(link)) != kEmpty && Load<TKey>(KeyAt(node)) != key;) link = NextAt(node);
        return link;
    }

    Index Find(TKey key) const { return packedCount_ == 0 ? kEmpty : Load<Index>(LinkTo(key)); }

    bool RequireRoom() const {
        if (Count() < Capacity()) return true;
        FixedDenseMapHelper::ReportFull(Capacity());
        return false;
    }

    void Append(TKey key, const TValue& value) {
        const Index node = packedCount_++;
        std::memset(bytes_ + NodeAt(node), 0, sizeof(Node));
        Store(NextAt(node), kEmpty);
        Store(KeyAt(node), key);
        Store(ValueAt(node), value);
        Store(LinkTo(key), node);
    }

    void CloseGap(size_t link, Index removed) {
        const Index node = Load<Index>(link);
        if (node != kEmpty && node > removed) Store(link, static_cast<Index>(node - 1));
    }

    alignas(4) std::byte bytes_[kDataBytes] = {};
    Index packedCount_ = 0;
    Index sparseCapacity_ = 0;
};

template <class TKey, class TValue>
using FixedDenseMap256Bytes = FixedDenseMap<TKey, TValue, 256>;
template <class TKey, class TValue>
using FixedDenseMap512Bytes = FixedDenseMap<TKey, TValue, 512>;
template <class TKey, class TValue>
using FixedDenseMap1024Bytes = FixedDenseMap<TKey, TValue, 1024>;
template <class TKey, class TValue>
using FixedDenseMap2048Bytes = FixedDenseMap<TKey, TValue, 2048>;

}  // namespace rr
