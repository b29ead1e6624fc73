// The nodes that compute with a run's variables. An unknown operator gives zero or false.
#include "blackboard/comparison.h"
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"

namespace rr {
namespace {

template <class T>
T Calculate(BinaryOp op, T a, T b) {
    constexpr bool kIsInt = std::is_same_v<T, int32_t>;
    using Wide = std::conditional_t<kIsInt, int64_t, T>;  // so that ints wrap instead of overflowing
    switch (op) {
        // An int result is worked out in 64 bits and cut back to 32: 2147483647 + 1 gives
        // -2147483648. Vectors are computed component by component.
        case BinaryOp::Add: return static_cast<T>(Wide{a} + b);
        case BinaryOp::Sub: return static_cast<T>(Wide{a} - b);
        case BinaryOp::Mult: return static_cast<T>(Wide{a} * b);
        // Ints need the guard because dividing them by zero is undefined; floats and vectors
        // follow the floating-point rules and may give infinity or a value that is not a number.
        // The wide type also covers -2147483648 / -1, which wraps back to -2147483648.
        case BinaryOp::Div: return kIsInt && b == T(0) ? T(0) : static_cast<T>(Wide{a} / b);
    }
    return T(0);
}

// The literals follow each other from slot `kFirst`: one operand, the other, and the operator.
template <class T, int kComponents, int kFirst = 2>
struct EventBinaryOp : BaseSkillEvent {
    BlackboardKey result = Output(1);
    SharedVariableData<T> operand1 = Value<T>(2, kFirst);
    SharedVariableData<T> operand2 = Value<T>(3, kFirst + kComponents);
    // The operator follows both operands. For Vec3 they take slots 2 to 4 and 5 to 7, so it is in
    // 8; Vec4 starts at slot 1, and its operator is in 9.
    BinaryOp binaryOp = Choice(kFirst + 2 * kComponents, BinaryOp::Div);

    void operator()(SkillRun& run) const {
        // Both operands are read before the result is written, so the result may go to the same
        // variable as an operand.
        run.blackboard.Set(result, Calculate(binaryOp, run.Read(operand1), run.Read(operand2)));
    }
};

struct EventBoolOp : BaseSkillEvent {
    enum class BoolOp : int32_t { And, Or };

    BlackboardKey result = Output(1);
    SharedBoolData operand1 = Bool(2);
    SharedBoolData operand2 = Bool(3);
    BoolOp boolOp = Choice(4, BoolOp::Or);

    void operator()(SkillRun& run) const {
        const bool a = run.Read(operand1);
        const bool b = run.Read(operand2);
        // Both operands have been read by now, so neither read is skipped when the first settles
        // the answer.
        run.blackboard.Set(result, (boolOp == BoolOp::And && a && b) || (boolOp == BoolOp::Or && (a || b)));
    }
};

template <class T>
struct EventCompareOp : BaseSkillEvent {
    BlackboardKey result = Output(1);
    SharedVariableData<T> operand1 = Value<T>(2, 2);
    SharedVariableData<T> operand2 = Value<T>(3, 3);
    CompareOp compareOp = Choice(4, CompareOp::GreaterThanOrEqual);

    void operator()(SkillRun& run) const {
        run.blackboard.Set(result, Compare(run.Read(operand1), compareOp, run.Read(operand2)));
    }
};

// Unlike Clamp, it turns a value that is not a number into a bound.
template <class T>
T Confine(T value, T low, T high) {
    if constexpr (std::is_arithmetic_v<T>) {
        // Written this way round, a comparison with a value that is not a number fails and picks
        // `high`. If the bounds are crossed, `low` wins: with a low of 5 and a high of 3, each
        // value gives 5.
        const T capped = value <= high ? value : high;
        return capped >= low ? capped : low;
    } else {
        for (int i = 0; i < T::length(); ++i) value[i] = Confine(value[i], low[i], high[i]);
        return value;
    }
}

struct EventClampOp : BaseSkillEvent {
    enum class ClampDataType : int32_t { Int, Float, Float2, Float3 };

    template <class T>
    struct Bounds {
        SharedVariableData<T> min;
        SharedVariableData<T> max;
    };
    template <class T>
    Bounds<T> BoundsOf() const {
        // The slots are spaced for the widest type: a Vec3 fills 2 to 4 and 5 to 7, while an int
        // uses just 2 and 5.
        return {Value<T>(2, 2), Value<T>(5, 5)};
    }

    BlackboardKey variable = Output(1);
    ClampDataType dataType = Choice(1, ClampDataType::Float3);
    // The four pairs are decoded when the node is built, whichever type is chosen; a run uses the
    // pair that matches dataType.
    Bounds<int32_t> intBounds = BoundsOf<int32_t>();
    Bounds<float> floatBounds = BoundsOf<float>();
    Bounds<Vec2> float2Bounds = BoundsOf<Vec2>();
    Bounds<Vec3> float3Bounds = BoundsOf<Vec3>();

    template <class T>
    void Apply(SkillRun& run, const Bounds<T>& bounds) const {
        // Reads and writes the same variable. One that is not set counts as zero before it is
        // confined, so bounds of 2 and 5 make it 2.
        run.blackboard.Set(variable,
                           Confine(run.blackboard.Get(variable, T(0)), run.Read(bounds.min), run.Read(bounds.max)));
    }

    void operator()(SkillRun& run) const {
        if (dataType == ClampDataType::Int) Apply(run, intBounds);
        if (dataType == ClampDataType::Float) Apply(run, floatBounds);
        if (dataType == ClampDataType::Float2) Apply(run, float2Bounds);
        if (dataType == ClampDataType::Float3) Apply(run, float3Bounds);
    }
};

struct EventCastIntToFloat : BaseSkillEvent {
    SharedIntData input = Int(1);
    BlackboardKey output = Output(2);

    // A float holds ints exactly up to 16777216; 16777217 comes out as 16777216.
    void operator()(SkillRun& run) const { run.blackboard.Set(output, static_cast<float>(run.Read(input))); }
};

struct EventCastFloatToInt : BaseSkillEvent {
    enum class CastType : int32_t { Floor, Ceiling, Round };

    SharedFloatData input = Float(1);
    BlackboardKey output = Output(2);
    CastType castType = Choice(2, CastType::Round);

    // For -1.2, Floor gives -2, while Ceiling and Round give -1.
    int32_t Cast(float value) const {
        if (castType == CastType::Floor) return FloorToInt(value);
        if (castType == CastType::Ceiling) return CeilToInt(value);
        return castType == CastType::Round ? RoundToInt(value) : 0;
    }

    void operator()(SkillRun& run) const { run.blackboard.Set(output, Cast(run.Read(input))); }
};

struct EventIntRandom : BaseSkillEvent {
    SharedIntData min = Int(1);
    SharedIntData max = Int(2);
    BlackboardKey output = Output(3);

    void operator()(SkillRun& run) const {
        // The limits are read at each execution, and the draw moves the run's own generator on, so
        // adding such a node changes the draws that later nodes get.
        run.blackboard.Set(output, run.random.NextInt(run.Read(min), run.Read(max)));
    }
};

struct EventFloatRandom : BaseSkillEvent {
    SharedFloatData min = Float(1);
    SharedFloatData max = Float(2);
    BlackboardKey output = Output(3);

    void operator()(SkillRun& run) const {
        run.blackboard.Set(output, run.random.NextFloat(run.Read(min), run.Read(max)));
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventBinaryOp<int32_t, 1>>(SkillEventType::BinaryOpInt),
    Node<EventBinaryOp<float, 1>>(SkillEventType::BinaryOpFloat),
    Node<EventBinaryOp<Vec2, 2>>(SkillEventType::BinaryOpVector2),
    Node<EventBinaryOp<Vec3, 3>>(SkillEventType::BinaryOpVector3),
    Node<EventBinaryOp<Vec4, 4, 1>>(SkillEventType::BinaryOpVector4),
    Node<EventBoolOp>(SkillEventType::BoolOp),
    Node<EventCompareOp<int32_t>>(SkillEventType::CompareOpInt),
    Node<EventCompareOp<float>>(SkillEventType::CompareOpFloat),
    Node<EventClampOp>(SkillEventType::ClampOp),
    Node<EventCastIntToFloat>(SkillEventType::CastIntToFloat),
    Node<EventCastFloatToInt>(SkillEventType::CastFloatToInt),
    Node<EventIntRandom>(SkillEventType::IntRandom),
    Node<EventFloatRandom>(SkillEventType::FloatRandom));
// clang-format on

}  // namespace
}  // namespace rr
