// The tweens as a designer writes them on a node.
#include "assets/authoring/baker.h"
#include "engine/math/scalar.h"
#include "presentation/tweens/tween_base_color.h"
#include "presentation/tweens/tween_system.h"

namespace rr {

struct BaseTweenAuthoring : TweenTiming {
    bool main = true;  // brings the clock, without which none of the node's tweens runs

    // Each tween on a node is baked separately, but they share one TweenPlayTime, so at least one
    // of them has to be main.
    template <class Tween>
    void AddTween(Baker& baker, const Tween& tween) const {
        baker.Add(tween);
        if (main) baker.Add<TweenPlayTime>();
    }
};

struct PositionTweenAuthoring : BaseTweenAuthoring {
    Vec3 startPos{0};
    Vec3 endPos{0};
    // The timing fields are inherited, but have to be listed here along with the tween's own.
    RR_FIELDS(duration, delayTime, wrapType, startPos, endPos, main)

    void Bake(Baker& baker) const { AddTween(baker, PositionTweenComponent{*this, startPos, endPos}); }
};

struct RotationTweenAuthoringAuthoring : BaseTweenAuthoring {
    Vec3 startEuler{0};  // degrees
    Vec3 endEuler{0};
    RR_FIELDS(duration, delayTime, wrapType, startEuler, endEuler, main)

    void Bake(Baker& baker) const {
        // Designers write degrees and the component holds radians: 90 becomes about 1.57.
        AddTween(baker, RotationTweenComponent{*this, startEuler * kDegToRad, endEuler * kDegToRad});
    }
};

struct AlphaTweenAuthoringAuthoring : BaseTweenAuthoring {
    float startAlpha = 0;
    float endAlpha = 0;
    RR_FIELDS(duration, delayTime, wrapType, startAlpha, endAlpha, main)

    void Bake(Baker& baker) const {
        AddTween(baker, AlphaTweenComponent{*this, startAlpha, endAlpha});
        // This component is bound to _BaseColor on every material, and its value reaches a
        // renderer only on entities that have ObjectRenderGraphics.
        baker.Add<TweenBaseColor>();
    }
};

// Not a tween: it has no timing and adds no clock, so it cannot stand in for a main tween.
struct BillboardAuthoring {
    void Bake(Baker& baker) const { baker.Add<BillboardComponent>(); }
};

RR_REGISTER_AUTHORING(PositionTweenAuthoring, RotationTweenAuthoringAuthoring, AlphaTweenAuthoringAuthoring,
                      BillboardAuthoring);

}  // namespace rr
