/*
 * Implements state effects that change numbers on a character or on the train: hit points, other
 * attributes, counter shields and train speed. Awake reads the settings from the table columns,
 * Enter makes a one-time change, Update repeats a change at the pace of a timer or watches a
 * condition, and Exit applies the opposite. For that purpose the repeating attribute and speed
 * effects keep a running total. Counter shields sit in a buffer on the owner, which the hit point
 * effect also consults before it deals damage.
 */
#include "triggers/effects/attribute_effects.h"

#include "app/messages/event_dispatcher.h"
#include "characters/actions/character_action.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "characters/character_life.h"
#include "engine/core/log.h"
#include "level/train/train.h"
#include "presentation/hud/floating_words_data.h"
#include "skills/skill_hurt.h"

namespace rr {
namespace {

constexpr float kPercent = 0.01f;

// Converting an infinite float to an integer is undefined in C++, so infinity of either sign gets
// a fixed result.
int32_t RoundHp(float amount) { return std::isinf(amount) ? std::numeric_limits<int32_t>::min() : RoundToInt(amount); }

// Only a positive change looks like healing; 0 gets a damage look.
const SkillFloatingWordsSubSetting& LookOf(int32_t hpChange, CharacterCamp camp) {
    const SkillFloatingWordsSetting& looks = SharedFloatingWordsData::Instance().skillFloatingWordsSetting;
    if (hpChange > 0) return looks.defaultHeal;
    return camp == CharacterCamp::Friend ? looks.defaultDamage2 : looks.defaultDamage;
}

// Signed overflow is undefined in C++, so the product is formed unsigned, where it wraps.
int64_t WrapMul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// An operand of 0 changes nothing, whatever the operation. This keeps Div from dividing by zero,
// and Mult by 0 leaves the value alone instead of clearing it. Enter and Exit pass the same
// operand, so both are skipped together.
void ApplyToAtb(World& world, Entity owner, AtbType type, BinaryOp op, int64_t operand) {
    auto* tree = world.Find<CharacterAtbTree>(owner);
    if (!tree || operand == 0) return;
    const int64_t value = tree->GetAtb(type);
    switch (op) {
        case BinaryOp::Add: return tree->SetAtb(type, value + operand);
        case BinaryOp::Sub: return tree->SetAtb(type, value - operand);
        case BinaryOp::Mult: return tree->SetAtb(type, WrapMul64(value, operand));
        // The lowest int64 divided by -1 would overflow, so -1 takes the wrapping product, which
        // equals the quotient for all other values.
        case BinaryOp::Div: return tree->SetAtb(type, operand == -1 ? WrapMul64(value, -1) : value / operand);
    }
}

BinaryOp InverseOf(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: return BinaryOp::Sub;
        case BinaryOp::Sub: return BinaryOp::Add;
        case BinaryOp::Mult: return BinaryOp::Div;
        case BinaryOp::Div: return BinaryOp::Mult;
    }
    // Reached only by a value outside the four, for which ApplyToAtb does nothing either.
    return op;
}

auto FindCharges(Buffer<CounterShield>& shields, int32_t stateID) {
    return shields.FindIf([stateID](const CounterShield& entry) { return entry.stateID == stateID; });
}

}  // namespace

// The amount is settled once, so later changes of MaxHp or of the resistance do not alter the
// ticks. With Pct, -5 and a MaxHp of 2000, modifyHP is -100; a resistance of 25 then leaves a
// share of 0.75 and makes it -75. Hp in column 3 means that no resistance applies.
void StateEffectModifyHp::Awake(const CreateInfo& info) {
    const auto* tree = info.world.Find<CharacterAtbTree>(info.owner);
    if (!tree) return;

    const auto type = info.columns.Option<ModifyHPType>(4);
    if (type == ModifyHPType::Value) modifyHP = info.Int(1);
    if (type == ModifyHPType::Pct) {
        modifyHP = RoundHp(info.Float(1) * kPercent * static_cast<float>(tree->GetAtb(AtbType::MaxHp)));
    }
    if (const auto resistance = info.columns.Option<AtbType>(3); resistance != AtbType::Hp) {
        const float share = 1 - kPercent * static_cast<float>(tree->GetAtb(resistance));
        modifyHP = RoundHp(share * static_cast<float>(modifyHP));
    }
    timer.interval = info.Float(2);
    src = info.group.srcEntity;
    srcGroupID = info.world.ValueOr<CharacterInfo>(src).groupID;
}

void StateEffectModifyHp::Update(Entity owner, Parameters& parameters) {
    timer.Advance(parameters.deltaTime, [&] { return ChgHp(owner, parameters); });
}

// Gives false only when the owner lacks one of the three components. Damage stopped by a shield
// and a heal at full health give true, but show no number and no flash.
bool StateEffectModifyHp::ChgHp(Entity owner, Parameters& parameters) const {
    World& world = parameters.world;
    const auto* info = world.Find<CharacterInfo>(owner);
    auto* tree = world.Find<CharacterAtbTree>(owner);
    const auto* fight = world.Find<CharacterFightData>(owner);
    if (!info || !tree || !fight) return false;

    auto* shields = world.FindBuffer<CounterShield>(owner);
    if (modifyHP < 0 && shields && CounterShield::BreakOneShield(shields->Items())) return true;
    const int64_t before = tree->GetAtb(AtbType::Hp);
    const int64_t maxHp = tree->GetAtb(AtbType::MaxHp);
    if (modifyHP > 0 && before >= maxHp) return true;

    const int64_t after = std::min(before + modifyHP, maxHp);
    tree->SetAtb(AtbType::Hp, std::max<int64_t>(after, 0));
    // Only the tick that takes the owner from at least 1 to 0 names the murderer; later ticks at 0
    // do not replace it.
    if (before >= 1 && after <= 0) parameters.ecb.Set(owner, Murderer{src});

    const SkillFloatingWordsSubSetting& look = LookOf(modifyHP, fight->camp);
    // The number is the full amount and not the actual loss: with 30 left and a change of -50, 0
    // is stored and -50 is shown.
    const SkillHurtRequest number{.chaIndex = info->index,
                                  .srcGroupID = srcGroupID,
                                  .hurt = modifyHP,
                                  .textColor = look.textColor,
                                  .scale = look.scale,
                                  .duration = look.duration};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestHurtUI, number, parameters.ecb);
    EventDispatcher::DispatchEvent(EventIDs::EventRequestChaAction, ActionRequest{owner, kHitFlash}, parameters.ecb);
    return true;
}

void StateEffectModifyAtb::Awake(const CreateInfo& info) {
    atbType = info.columns.Option<AtbType>(1);
    binaryOp = info.columns.Option<BinaryOp>(2);
    operand = info.Int(3);
    // This only logs a pointer to the continuous damage state; Enter and Exit still apply the
    // change to Hp.
    if (atbType == AtbType::Hp) LogError("修改血量请使用【持续掉血】状态");
}

void StateEffectModifyAtb::Enter(const CreateInfo& info, Parameters& parameters) const {
    ApplyToAtb(parameters.world, info.owner, atbType, binaryOp, operand);
}

// Works on the value as it is now, not on the one that Enter saw: after an Add of 30 it subtracts
// 30, whatever happened in between.
void StateEffectModifyAtb::Exit(Entity owner, Parameters& parameters) const {
    ApplyToAtb(parameters.world, owner, atbType, InverseOf(binaryOp), operand);
}

void StateEffectModifyAtbContinuous::Awake(const CreateInfo& info) {
    atbType = info.columns.Option<AtbType>(1);
    change = {.step = info.Int(2), .limit = info.Int(4)};
    timer.interval = info.Float(3);
}

void StateEffectModifyAtbContinuous::Update(Entity owner, Parameters& parameters) {
    timer.Advance(parameters.deltaTime, [&] {
        ChgAtb(owner, parameters);
        return true;
    });
}

void StateEffectModifyAtbContinuous::ChgAtb(Entity owner, Parameters& parameters) {
    ApplyToAtb(parameters.world, owner, atbType, BinaryOp::Add, change.Advance());
}

// Takes the total off in one step, however many ticks built it up.
void StateEffectModifyAtbContinuous::Exit(Entity owner, Parameters& parameters) const {
    ApplyToAtb(parameters.world, owner, atbType, BinaryOp::Sub, change.total);
}

// The two ids differ after an upgrade. If 10 was asked for and row 11 was built, the charges are
// filed under 11, but the delete request must name 10, the id that the group carries.
void StateEffectCounterShield::Awake(const CreateInfo& info) {
    stateID = info.stateID;
    groupID = info.group.id;
    shieldCount = info.Int(1);
    src = info.group.srcEntity;
}

void StateEffectCounterShield::Enter(const CreateInfo& info, Parameters& parameters) const {
    auto* shields = parameters.world.FindBuffer<CounterShield>(info.owner);
    if (!shields) return;
    // States built from the same row share one entry: 2 charges and 3 more make 5.
    if (CounterShield* charges = FindCharges(*shields, stateID)) {
        charges->shield = WrapAdd(charges->shield, shieldCount);
    } else {
        shields->push_back({stateID, shieldCount});
    }
}

void StateEffectCounterShield::Update(Entity owner, Parameters& parameters) const {
    auto* shields = parameters.world.FindBuffer<CounterShield>(owner);
    if (!shields) return;
    const CounterShield* charges = FindCharges(*shields, stateID);
    // A missing entry counts as used up, like 0. The state is deleted by message because this runs
    // while the owner's effects are being iterated.
    if (charges && charges->shield > 0) return;
    EventDispatcher::DispatchEvent(EventIDs::EventRequestDelChaState, RequestDelChaState{groupID, owner, src},
                                   parameters.ecb);
}

void StateEffectCounterShield::Exit(Entity owner, Parameters& parameters) const {
    if (auto* shields = parameters.world.FindBuffer<CounterShield>(owner)) {
        shields->RemoveIf([&](const CounterShield& entry) { return entry.stateID == stateID; });
    }
}

void StateEffectTrainSpeedPct::Awake(const CreateInfo& info) {
    modifySpeedPct = info.Int(1);
    timer.interval = info.Float(2);
}

void StateEffectTrainSpeedPct::Update(Entity, Parameters& parameters) {
    timer.Advance(parameters.deltaTime, [&] {
        ChangeSpeed(parameters);
        return true;
    });
}

// Other effects may change the same speed, so this one sums up its own part, the only one that
// Exit may take back.
void StateEffectTrainSpeedPct::ChangeSpeed(Parameters& parameters) {
    int32_t& speedPct = parameters.world.Get<TrainSpeedPct>(parameters.trainEntity).speedPct;
    speedPct = WrapAdd(speedPct, modifySpeedPct);
    totalModifiedPct = WrapAdd(totalModifiedPct, modifySpeedPct);
}

// Three ticks of -5 give a total of -15, and subtracting that raises the speed by 15.
void StateEffectTrainSpeedPct::Exit(Entity, Parameters& parameters) const {
    int32_t& speedPct = parameters.world.Get<TrainSpeedPct>(parameters.trainEntity).speedPct;
    speedPct = WrapSub(speedPct, totalModifiedPct);
}

}  // namespace rr
