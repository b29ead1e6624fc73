/*
 * Keeps computed attributes in step with the ones that feed them. The nodes are added first and
 * linked afterwards; Initialize then computes the whole tree from the leaves up, while SetAtb
 * visits only what lies above the changed node. Both hand a mask of dirty bits through their
 * recursion, so that a node reached along several paths is computed once per operation.
 */
#include "characters/attributes/character_atb_tree.h"

#include "engine/math/integer.h"

namespace rr {

namespace {

constexpr uint32_t kAllDirty = 0xFFFFFFFF;

// Adds as unsigned, where overflow wraps; in signed arithmetic it would be undefined.
int64_t WrappingSum(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + b); }

}  // namespace

void CharacterAtbTree::SetAtb(AtbType atbType, int64_t value) {
    if (!Has(atbType)) return;
    const int index = static_cast<int>(atbType);
    atbs_[index].atbValue = value;
    uint32_t isDirty = kAllDirty;
    UpdateParents(index, isDirty);
}

void CharacterAtbTree::Initialize(std::span<const AtbValue> atbValues) {
    for (const auto& [atbType, value] : atbValues) {
        if (Has(atbType)) atbs_[static_cast<size_t>(atbType)].atbValue = value;
    }
    uint32_t isDirty = kAllDirty;
    for (int index = 0; index < atbs_.size(); ++index) InitSubTree(index, isDirty);
}

void CharacterAtbTree::AddNode(int64_t defaultValue, bool isPercentage) {
    if (!atbs_.push_back({defaultValue})) throw std::length_error("The attribute tree has too many nodes");
    // The new node is already counted, hence the minus one. The limit on nodes keeps the shift
    // within the 32 bits of the mask.
    if (isPercentage) isPctFlag_ |= 1u << (atbs_.size() - 1);
}

void CharacterAtbTree::Link(AtbType child, AtbType parent) {
    if (!Has(child) || !Has(parent)) throw std::out_of_range("No such node in the attribute tree");
    const auto childIndex = static_cast<uint8_t>(child);
    const auto parentIndex = static_cast<uint8_t>(parent);
    // Asks whether the parent already leads up to the child, or is the child. Such a link would
    // close a circle, and the recursive walks would not end.
    if (Feeds(parentIndex, childIndex)) throw std::invalid_argument("An attribute cannot feed itself");
    // Recorded at both ends: Recompute reads the children, and UpdateParents climbs by the
    // parents.
    atbs_[parentIndex].childrenIndices.Add(childIndex);
    atbs_[childIndex].parentsIndices.Add(parentIndex);
}

bool CharacterAtbTree::Feeds(int from, int to) const {
    const FixedByteList4Bytes parents = atbs_[from].parentsIndices;
    for (int i = 0; i < parents.Length(); ++i) {
        if (Feeds(parents[i], to)) return true;
    }
    return from == to;
}

int64_t CharacterAtbTree::Recompute(int index, uint32_t& isDirty) const {
    const bool wasDirty = isDirty >> index & 1;
    isDirty &= ~(1u << index);
    const FixedByteList4Bytes children = atbs_[index].childrenIndices;
    // A leaf keeps its stored value, and so does a node that this operation has already computed.
    if (!wasDirty || children.Length() == 0) return atbs_[index].atbValue;

    int64_t plain = 0;
    float pct = 0;
    for (int i = 0; i < children.Length(); ++i) {
        const int64_t value = atbs_[children[i]].atbValue;
        if (IsPercentage(children[i])) {
            pct += static_cast<float>(value) * 0.001f;
        } else {
            plain = WrappingSum(plain, value);
        }
    }
    // Plain children of 1000 and 500 with a percentage child of 200 give 1.2 * 1500 = 1800. With
    // percentage children alone the sum is 0, and so is the result.
    return ToInt<int64_t>((1 + pct) * static_cast<float>(plain));
}

void CharacterAtbTree::InitSubTree(int index, uint32_t& isDirty) {
    const FixedByteList4Bytes children = atbs_[index].childrenIndices;
    // Children come first, so that Recompute reads their finished values.
    for (int i = 0; i < children.Length(); ++i) InitSubTree(children[i], isDirty);
    atbs_[index].atbValue = Recompute(index, isDirty);
}

// A node's new value is stored only after its parents have read the old one, so a change climbs one level at a time.
void CharacterAtbTree::UpdateParents(int index, uint32_t& isDirty) {
    const int64_t value = Recompute(index, isDirty);
    const FixedByteList4Bytes parents = atbs_[index].parentsIndices;
    for (int i = 0; i < parents.Length(); ++i) UpdateParents(parents[i], isDirty);
    atbs_[index].atbValue = value;
}

}  // namespace rr
