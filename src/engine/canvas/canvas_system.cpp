/*
 * Turns touches into pointer and drag events, and lays out, draws and hit-tests the outermost
 * canvases. A press is stored when a finger comes down and lasts until it is lifted; in between, a
 * drag may take it over from the widget that was pressed. Drawing and hit testing go through the
 * canvases in the same order, so what is painted last is hit first.
 */
#include "engine/canvas/canvas_system.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

constexpr float kDragThreshold = 0.012f;  // of the window's height
constexpr std::string_view kWhere = "pointer event";

CanvasSystem* currentSystem = nullptr;

template <class Handler>
SceneObject* NearestWith(SceneObject* object) {
    for (; object; object = object->Parent()) {
        bool found = false;
        ForEachEnabled<Handler>(*object, [&](Handler&) { found = true; });
        if (found) return object;
    }
    return nullptr;
}

// The handle is tested at each event, because the object may go while the finger is still down.
void Tell(const Handle<SceneObject>& object, void (PointerHandler::*hook)(const PointerEvent&),
          const PointerEvent& event) {
    if (!object) return;
    ForEachEnabled<PointerHandler>(*object,
                                   [&](PointerHandler& handler) { Guarded(kWhere, [&] { (handler.*hook)(event); }); });
}

// A dragger that has been switched off hears nothing more, not even the end of the drag. The cast
// cannot fail, since OfferDrag takes draggers from DragHandlers only.
void Tell(const Handle<Part>& dragger, void (DragHandler::*hook)(const PointerEvent&), const PointerEvent& event) {
    if (dragger && dragger->IsRunning()) Guarded(kWhere, [&] { (dynamic_cast<DragHandler&>(*dragger).*hook)(event); });
}

}  // namespace

// Systems nest: each one puts back the one it replaced, so they must be destroyed in the reverse
// order of their creation.
CanvasSystem::CanvasSystem() : replaced_(std::exchange(currentSystem, this)) {}

CanvasSystem::~CanvasSystem() { currentSystem = replaced_; }

CanvasSystem* CanvasSystem::Current() { return currentSystem; }

std::vector<Canvas*> CanvasSystem::Canvases() const {
    std::vector<Canvas*> canvases;
    Scene::Current().ForEachRunning<Canvas>([&](Canvas& canvas) {
        if (canvas.IsOutermost()) canvases.push_back(&canvas);
    });
    // Stable, so that canvases of equal order keep the scene's order and do not swap places
    // between frames.
    std::ranges::stable_sort(canvases, {}, &Canvas::sortingOrder);
    return canvases;
}

void CanvasSystem::Layout() {
    for (Canvas* canvas : Canvases()) {
        canvas->FitToWindow();
        RebuildLayout(canvas->Object());
    }
}

void CanvasSystem::Draw(DrawList& list) {
    if (!font_) font_ = Font::Default();
    font_->DropGlyphsIfCrowded();

    const auto paint = [&list](SceneObject& object, const Placement& placement) {
        if (placement.tint.w <= 0 || (placement.clip && placement.clip->IsEmpty())) return;
        if (placement.clip) list.PushClip(*placement.clip);
        ForEachEnabled<Widget>(object, [&](Widget& widget) { widget.Paint(placement, list); });
        if (placement.clip) list.PopClip();
    };
    for (const Canvas* canvas : Canvases()) VisitPlaced(*canvas, Placement::Purpose::Drawing, paint);
}

void CanvasSystem::Presented(std::int64_t moment) {
    if (assembling_) return;
    const auto tell = [moment](SceneObject& object, const Placement& placement) {
        // A wholly transparent object has not been shown to the player, so its gates are not told.
        if (placement.tint.w <= 0) return;
        ForEachEnabled<PressGate>(object, [&](PressGate& gate) { gate.OnPresented(moment); });
    };
    for (const Canvas* canvas : Canvases()) VisitPlaced(*canvas, Placement::Purpose::Drawing, tell);
}

// Objects are visited back to front and each match overwrites the one before, which leaves the
// frontmost.
SceneObject* CanvasSystem::HitTest(Vec2 point) const {
    SceneObject* front = nullptr;
    const auto test = [&](SceneObject& object, const Placement& placement) {
        if (!placement.takesHits || !placement.Contains(point) || object.IsDestroyed()) return;
        ForEachEnabled<Widget>(object, [&](const Widget& widget) {
            if (widget.TakesHits()) front = &object;
        });
    };
    for (const Canvas* canvas : Canvases()) VisitPlaced(*canvas, Placement::Purpose::Hitting, test);
    return front;
}

SceneObject* CanvasSystem::PressTargetAt(Vec2 point) const { return NearestWith<PointerHandler>(HitTest(point)); }

void CanvasSystem::HandleInput(const Input& input) {
    for (const Touch& touch : input.Touches()) {
        // The wheel is handled by TurnWheel below; taking its touches as well would scroll twice.
        if (touch.fromWheel) continue;
        if (touch.phase == TouchPhase::Began) {
            BeginPress(touch);
            continue;
        }
        const auto press = std::ranges::find(presses_, touch.fingerId, [](const Press& p) { return p.event.fingerId; });
        // A finger without a press came down on nothing, or was refused, and is ignored until it
        // comes down again.
        if (press == presses_.end()) continue;

        // The final position is applied before the press ends, so that EndPress knows whether the
        // finger was lifted inside the widget. The press is erased last, so HoldsFinger is still
        // true while the handlers of the release run.
        MovePress(*press, touch.position);
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
        EndPress(*press, touch.phase == TouchPhase::Canceled);
        presses_.erase(press);
    }
    if (input.WheelNotches() != 0) TurnWheel(input.MousePosition(), input.WheelNotches());
}

bool CanvasSystem::HoldsFinger(int fingerId) const {
    return std::ranges::any_of(presses_, [&](const Press& press) { return press.event.fingerId == fingerId; });
}

void CanvasSystem::BeginPress(const Touch& touch) {
    const PointerEvent event{touch.fingerId, touch.position, touch.position};
    // Found first: a listener may hide the very thing the player aimed at.
    SceneObject* hit = HitTest(touch.position);
    Guarded(kWhere, [&] { onPressBegan.Emit(event); });
    if (!hit || !hit->IsActiveInHierarchy()) return;
    bool seen = true;
    // The gates of the hit object and of all its ancestors must agree; a single refusal drops the
    // press. By then onPressBegan has already been emitted.
    for (SceneObject* object = hit; object && seen; object = object->Parent()) {
        ForEachEnabled<PressGate>(
            *object, [&](const PressGate& gate) { seen = seen && gate.TakesPressMadeAt(touch.pressMoment); });
    }
    if (!seen) return;

    // `pressed` may be null here. The press is kept all the same, because a drag handler further
    // up may still want it.
    Press press{.event = event, .hit = hit, .pressed = NearestWith<PointerHandler>(hit)};
    // A second finger on a widget that is held would click it twice.
    if (press.pressed && std::ranges::count(presses_, press.pressed, &Press::pressed) > 0) return;
    presses_.push_back(press);
    Tell(press.pressed, &PointerHandler::OnPointerDown, event);
}

void CanvasSystem::MovePress(Press& press, Vec2 position) {
    press.event.position = position;
    // Measured in a straight line from where the finger came down: in a window 1000 pixels high,
    // more than 12 pixels make a drag. It is offered once per press, even if nobody takes it.
    if (!press.dragOffered &&
        glm::distance(position, press.event.pressPosition) > kDragThreshold * Canvas::WindowSize().y) {
        OfferDrag(press);
    }
    Tell(press.dragger, &DragHandler::OnDrag, press.event);
    if (!press.pressed) return;

    // Goes by hit testing and not by the widget's rectangle, so a finger over something that
    // covers the widget counts as outside.
    const bool inside = PressTargetAt(position) == press.pressed.get();
    if (std::exchange(press.inside, inside) == inside) return;
    Tell(press.pressed, inside ? &PointerHandler::OnPointerEnter : &PointerHandler::OnPointerExit, press.event);
}

// Asks from the hit object upwards until a handler accepts, so an inner one goes before the list
// around it. A part that another finger is dragging is passed over.
void CanvasSystem::OfferDrag(Press& press) {
    press.dragOffered = true;
    for (SceneObject* object = press.hit.get(); object && !press.dragger; object = object->Parent()) {
        ForEachEnabled<DragHandler>(*object, [&](DragHandler& handler) {
            const Handle<Part> part = dynamic_cast<Part&>(handler);
            if (press.dragger || !part->IsRunning() || std::ranges::count(presses_, part, &Press::dragger) > 0) return;
            Guarded(kWhere, [&] { press.dragger = handler.OnBeginDrag(press.event) ? part : nullptr; });
        });
    }
    // The pressed widget is released and forgotten, so lifting the finger after a drag does not
    // click it.
    if (press.dragger) Tell(std::exchange(press.pressed, {}), &PointerHandler::OnPointerUp, press.event);
}

void CanvasSystem::EndPress(Press& press, bool canceled) {
    Tell(press.dragger, &DragHandler::OnEndDrag, press.event);
    Tell(press.pressed, &PointerHandler::OnPointerUp, press.event);
    // Up comes before click. After a drag `pressed` is null, so neither is sent.
    if (press.inside && !canceled) Tell(press.pressed, &PointerHandler::OnPointerClick, press.event);
}

void CanvasSystem::TurnWheel(Vec2 position, float notches) const {
    // Only the nearest object with a drag handler gets the notches; they are not passed on to an
    // outer one.
    const SceneObject* object = NearestWith<DragHandler>(HitTest(position));
    if (!object) return;
    ForEachEnabled<DragHandler>(*object,
                                [&](DragHandler& handler) { Guarded(kWhere, [&] { handler.OnWheel(notches); }); });
}

}  // namespace rr
