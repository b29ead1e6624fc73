// A character's attributes, in thousandths: a speed of 3.5 is 3500, and 20 % is 200.
#pragma once

#include <cstdint>
#include <span>

#include "characters/attributes/atb_type.h"
#include "characters/attributes/fixed_byte_list.h"
#include "engine/core/fixed_list.h"

namespace rr {

struct CharacterAtbNode {
    int64_t atbValue = 0;
    FixedByteList4Bytes parentsIndices;   // the nodes it feeds
    FixedByteList4Bytes childrenIndices;  // the nodes it is computed from
};

struct AtbValue {
    AtbType atbType = AtbType::Hp;
    int64_t value = 0;
};

// A node with children is the sum of its plain children, scaled by one plus the sum of its percentage children.
// Content supplies attribute ids unchecked: one outside the tree reads as 0 and cannot be written.
class CharacterAtbTree {
public:
    int64_t GetAtb(AtbType atbType) const { return Has(atbType) ? atbs_[static_cast<size_t>(atbType)].atbValue : 0; }

    // For the attributes that are lengths, speeds and times.
    float GetScaled(AtbType atbType) const { return static_cast<float>(GetAtb(atbType)) * 0.001f; }

    // Also recomputes what the node feeds. A node with children stays at the value they give.
    void SetAtb(AtbType atbType, int64_t value);

    // Stores the values, a later one over an earlier, and computes every node afresh.
    void Initialize(std::span<const AtbValue> atbValues);

    // These two give the tree its shape, the nodes in AtbType order. They throw std::logic_error for a 32nd node, a
    // fifth link on one side of a node, and a link that closes a circle.
    void AddNode(int64_t defaultValue, bool isPercentage);
    void Link(AtbType child, AtbType parent);

private:
    bool Has(AtbType atbType) const { return static_cast<size_t>(atbType) < atbs_.size(); }
    bool IsPercentage(int index) const { return isPctFlag_ >> index & 1; }
    bool Feeds(int from, int to) const;

    // `isDirty` has a bit for each node that the running operation has not yet recomputed.
    int64_t Recompute(int index, uint32_t& isDirty) const;
    void InitSubTree(int index, uint32_t& isDirty);
    void UpdateParents(int index, uint32_t& isDirty);

    FixedList512<CharacterAtbNode> atbs_;
    uint32_t isPctFlag_ = 0;  // bit i: node i is a percentage
};

// On the one entity whose tree every new character copies.
struct AtbTreeTemplate {};

// A unit's attributes as it was spawned, in thousandths.
struct CharacterBaseAtb {
    int64_t baseAttack = 0;
    int64_t baseCDTime = 0;
    int64_t baseAtkRange = 0;
};

// On a unit whose attack grows with the train's speed.
struct TrainSpeedAtkPct {};

}  // namespace rr
