// Plays the one-shot sounds that skills ask for, on pooled sources.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "app/messages/event_manager.h"
#include "app/nodes/manager_node.h"
#include "engine/audio/audio_source.h"
#include "presentation/sound/play_sound_request.h"

namespace rr {

// On each pooled object, which is active while it plays.
class OneShotAudioSource : public Part {
public:
    static constexpr float kForEver = -1;

    int32_t soundID = 0;  // SoundList row
    Handle<AudioSource> audioSource;
    Entity owner;        // whom it follows, if anyone
    float duration = 0;  // seconds, or kForEver
    float time = 0;
};

// Attached once the tables have loaded. A sound counts against its row's maxCount from when its clip has loaded until
// it ends, and nothing ends a looping one.
class SoundManager : public ManagerNode<SoundManager>, private IMessageListener {
public:
    SoundManager() : ManagerNode("SoundManager") {}

    // In the order they started.
    const std::vector<Handle<OneShotAudioSource>>& PlayingOneShots() const { return playingOneShots_; }

private:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override { UpdateOneShots(); }
    void OnDispatchMsg(const EventMessage& message) override { OnPlaySoundOneShot(message); }

    void OnPlaySoundOneShot(const EventMessage& message);
    void PlayOneShotWithRequest(const PlaySoundOneShotRequest& request, std::shared_ptr<AudioClip> clip);
    void UpdateOneShots();
    OneShotAudioSource& GetOneShot();
    void RecycleOneShot(OneShotAudioSource& source);

    MessageSubscription subscription_;
    Handle<SceneObject> root_;
    std::deque<Handle<OneShotAudioSource>> oneShotsPool_;
    std::vector<Handle<OneShotAudioSource>> playingOneShots_;
    std::unordered_map<int32_t, int32_t> playingSoundCount_;  // by SoundList row
};

}  // namespace rr
