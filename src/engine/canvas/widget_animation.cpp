/*
 * Reads clips into shared constant data and plays them by writing to the pose of each target's
 * RectTransform, which leaves layout and authored positions alone. Play resolves one target for
 * each track, OnUpdate advances the time, and ShowPose samples the tracks. Stop clears the poses,
 * and Play calls it first so that nothing of the previous clip lingers.
 */
#include "engine/canvas/widget_animation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/curve.h"
#include "engine/math/scalar.h"

namespace rr {

// The curves of one widget. The path comes from the JSON key and stays out of RR_FIELDS, whose
// members Length takes to be curves.
struct WidgetClip::Track {
    std::string path;
    Curve x, y, scale, scaleX, scaleY, rotation, alpha;
    RR_FIELDS(x, y, scale, scaleX, scaleY, rotation, alpha)

    float Length() const {
        float length = 0;
        ForEachField(*this, [&](std::string_view, const Curve& curve) { length = std::max(length, curve.Duration()); });
        return length;
    }

    WidgetPose PoseAt(float time) const {
        // A factor without a curve counts as 1, which leaves the widget as it is. With only scale
        // at 0.8 and scaleX at 0.5, the result is (0.4, 0.8).
        const auto factor = [time](const Curve& curve) { return curve.IsEmpty() ? 1 : curve.Evaluate(time); };
        return {.shift = {x.Evaluate(time), y.Evaluate(time)},
                .scale = Vec2(factor(scaleX), factor(scaleY)) * factor(scale),
                .degrees = rotation.Evaluate(time),
                .opacity = Clamp01(factor(alpha))};
    }
};

struct WidgetClip::Data {
    std::string name;
    bool loop = false;
    float length = 0;
    std::vector<Track> tracks;

    void Add(std::string path, Track track) {
        track.path = std::move(path);
        // Measured before the track is moved away. The longest track sets the length of the clip.
        length = std::max(length, track.Length());
        tracks.push_back(std::move(track));
    }
};

RR_REGISTER_PART(WidgetAnimation);

const std::string& WidgetClip::Name() const {
    // Static, because the returned reference must outlive the call.
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

float WidgetClip::Length() const { return data_ ? data_->length : 0; }

bool WidgetClip::Loops() const { return data_ && data_->loop; }

void WidgetClip::ReadJson(const Json& json, JsonReader& reader) {
    data_.reset();
    if (json.IsNull()) return;

    Data data;
    Json::Object ownCurves;
    for (const auto& member : json.AsObject()) {
        const std::string& key = member.first;
        reader.Within(key, [&] {
            if (key == "name") return reader.Read(member.second, data.name);
            if (key == "loop") return reader.Read(member.second, data.loop);
            if (key.starts_with('/')) return data.Add(key.substr(1), reader.Read<Track>(member.second));
            // Keys that are neither settings nor paths are gathered into one track, so "x" and
            // "alpha" side by side move together.
            ownCurves.push_back(member);
        });
    }
    if (!ownCurves.empty()) data.Add("", reader.Read<Track>(ownCurves));
    data_ = std::make_shared<const Data>(std::move(data));
}

void WidgetAnimation::AddClip(const WidgetClip& clip) {
    // Clips without a name count as having the same one, so adding one replaces another. A clip in
    // play carries on, since playing_ shares its data.
    std::erase_if(clips, [&](const WidgetClip& other) { return other.Name() == clip.Name(); });
    clips.push_back(clip);
}

bool WidgetAnimation::Play(std::string_view name) {
    const auto clip = std::ranges::find(clips, name, &WidgetClip::Name);
    if (clip != clips.end()) Play(*clip);
    return clip != clips.end();
}

void WidgetAnimation::Play(const WidgetClip& clip) {
    Stop();
    if (!clip) return;
    playing_ = clip;
    for (const WidgetClip::Track& track : clip.data_->tracks) {
        SceneObject* target = Object().FindBelow(track.path);
        if (!target) LogError("Clip \"{}\" moves \"{}\", which \"{}\" lacks", clip.Name(), track.path, Object().Path());
        // A missing target still takes a slot, because ShowPose pairs targets_ and tracks by
        // index.
        targets_.emplace_back(target ? &target->GetOrAdd<RectTransform>() : nullptr);
    }
    ShowPose();
}

void WidgetAnimation::Stop() {
    for (const Handle<RectTransform>& target : std::exchange(targets_, {})) {
        if (target) target->pose = {};
    }
    playing_ = {};
    time_ = 0;
}

void WidgetAnimation::Stop(std::string_view name) {
    if (playing_.Name() == name) Stop();
}

void WidgetAnimation::OnEnable() {
    if (autoPlay) Play(autoPlay);
}

void WidgetAnimation::OnUpdate() {
    // The update that passes the end still shows a pose: at 0.19 of 0.2 seconds, a step of 0.03
    // shows 0.22, and later updates stop here with that pose kept.
    if (!IsPlaying()) return;
    time_ += Time::Delta();
    if (playing_.Loops()) time_ = Repeat(time_, playing_.Length());
    ShowPose();
}

void WidgetAnimation::ShowPose() const {
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i]) targets_[i]->pose = playing_.data_->tracks[i].PoseAt(time_);
    }
}

}  // namespace rr
