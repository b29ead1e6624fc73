// Keyframed clips that move, scale, turn and fade widgets: a panel's entrance and exit, a figure's idle bob.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace rr {

// Cheap to copy, and false when none was authored. Each of "x", "y", "scale", "scaleX", "scaleY", "rotation" and
// "alpha" is a Curve, relative to how the widget stands at rest; a "/path" holds those of a widget below:
//
//     {"name": "PopIn", "alpha": [[0, 0], [0.15, 1]], "/window": {"scale": {"smooth": [[0, 0.8], [0.2, 1]]}}}
class WidgetClip {
public:
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& Name() const;
    float Length() const;  // seconds
    bool Loops() const;

    void ReadJson(const Json& json, JsonReader& reader);

private:
    friend class WidgetAnimation;
    struct Track;
    struct Data;

    std::shared_ptr<const Data> data_;
};

// Plays one clip at a time, in game time. A finished clip holds its last pose until it is stopped, another is played
// or the object is hidden.
class WidgetAnimation final : public Part {
public:
    static constexpr std::string_view kMainField = "clips";

    std::vector<WidgetClip> clips;
    WidgetClip autoPlay;  // starts whenever the object is shown
    RR_FIELDS(clips, autoPlay)

    // Replaces a clip of the same name.
    void AddClip(const WidgetClip& clip);

    // From the start, showing the first pose at once. False when it has no clip of that name.
    bool Play(std::string_view name);
    void Play(const WidgetClip& clip);
    // Puts the widgets back at rest; with a name, only if that is the clip in play.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return playing_ && (playing_.Loops() || time_ < playing_.Length()); }
    bool IsLooping() const { return playing_ && playing_.Loops(); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnUpdate() override;
    void ShowPose() const;

    WidgetClip playing_;
    std::vector<Handle<RectTransform>> targets_;  // one for each track of the clip in play
    float time_ = 0;
};

}  // namespace rr
