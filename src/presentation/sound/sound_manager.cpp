/*
 * Turns sound requests into playing sources. A message is checked against the sound list and its
 * row's limit, the clip is loaded asynchronously, and a pooled source is then placed and started.
 * Each update adds to the sources' times, moves those that follow an entity, and returns the
 * finished ones to the pool. The count per sound must go up and down with the list of playing
 * sources, because the limit is read from it.
 */
#include "presentation/sound/sound_manager.h"

#include "assets/asset_adapter.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/transform.h"
#include "engine/scene/scene_object.h"
#include "tables/rows/sound_rows.h"

namespace rr {

RR_REGISTER_PART(OneShotAudioSource);

namespace {

// False, and the source stays where it is, when the entity has no place.
bool MoveOnto(const OneShotAudioSource& source, Entity entity) {
    const auto* pose = World::Default() ? World::Default()->Find<LocalToWorld>(entity) : nullptr;
    if (pose) source.Object().SetWorldPosition(pose->Position());
    return pose != nullptr;
}

void Place(OneShotAudioSource& source, const PlaySoundOneShotRequest& request) {
    // A pooled source still carries the owner of its last sound, and would go on following it.
    source.owner = kNullEntity;
    switch (request.playOneShotMode) {
        case PlayOneShotMode::Global: return source.Object().SetWorldPosition(Vec3(0));
        case PlayOneShotMode::Position: return source.Object().SetWorldPosition(request.position);
        case PlayOneShotMode::Entity:
            // The owner is kept only if the entity has a place at the start; otherwise the sound
            // never follows it.
            if (MoveOnto(source, request.source)) source.owner = request.source;
    }
}

}  // namespace

void SoundManager::OnEnter() {
    subscription_ = MessageSubscription(*this, {EventIDs::EventPlaySoundOneShot});
    root_ = &SceneObject::Create("SoundManagerRoot");
    root_->KeepAcrossSceneLoads();
    // Puts a first source in the pool ahead of any request. The root must exist by now, as it
    // becomes the parent.
    RecycleOneShot(GetOneShot());
}

void SoundManager::OnExit() {
    subscription_.Reset();
    if (root_) root_->Destroy();
    root_ = {};
    oneShotsPool_.clear();
    playingOneShots_.clear();
    playingSoundCount_.clear();
}

void SoundManager::OnPlaySoundOneShot(const EventMessage& message) {
    const auto request = message.GetEventBody<PlaySoundOneShotRequest>();
    const ExcelSoundList* row = ExcelSoundList::Find(request.soundID);
    if (!row) return LogError("[SoundManager.OnPlaySoundOneShot] The sound list has no row {}", request.soundID);
    // A maxCount below 1 means no limit. With 2, a third request is dropped while two are playing.
    if (row->maxCount >= 1 && playingSoundCount_[row->id] >= row->maxCount) return;

    AssetAdapter::LoadAsync<AudioClip>("Assets/Bundles/Sounds/" + row->path,
                                       [this, root = root_, request](std::shared_ptr<AudioClip> clip) {
                                           const bool stillAttached = root && !root->IsDestroyed();
                                           if (clip && stillAttached) PlayOneShotWithRequest(request, std::move(clip));
                                       });
}

void SoundManager::PlayOneShotWithRequest(const PlaySoundOneShotRequest& request, std::shared_ptr<AudioClip> clip) {
    OneShotAudioSource& source = GetOneShot();
    source.soundID = request.soundID;
    source.time = 0;
    // The length is read here because the clip is moved away below.
    source.duration = request.loop ? OneShotAudioSource::kForEver : clip->Length();
    Place(source, request);

    source.audioSource->clip = std::move(clip);
    source.audioSource->loop = request.loop;
    source.audioSource->Play();
    playingOneShots_.push_back(&source);
    ++playingSoundCount_[source.soundID];
}

void SoundManager::UpdateOneShots() {
    std::erase_if(playingOneShots_, [&](const Handle<OneShotAudioSource>& source) {
        source->time += Time::Delta();
        // A negative duration is kForEver. A clip of 0.5 seconds at 0.2 seconds a frame ends on
        // the third update, at 0.6.
        if (source->duration < 0 || source->time < source->duration) {
            // The result is ignored: if the owner has lost its place, the sound plays on where it
            // last was.
            MoveOnto(*source, source->owner);
            return false;
        }
        --playingSoundCount_[source->soundID];
        RecycleOneShot(*source);
        return true;
    });
}

// The pool has no upper bound: when it is empty, a new source is made and later joins it.
OneShotAudioSource& SoundManager::GetOneShot() {
    if (oneShotsPool_.empty()) {
        SceneObject& object = SceneObject::Create("OneShotAudioSource", root_.get());
        auto& source = object.Add<OneShotAudioSource>();
        source.audioSource = &object.Add<AudioSource>();
        return source;
    }
    OneShotAudioSource& source = *oneShotsPool_.front();
    oneShotsPool_.pop_front();
    source.SetActive(true);
    return source;
}

// The caller takes the source off playingOneShots_, or it could be handed out again while still
// being timed.
void SoundManager::RecycleOneShot(OneShotAudioSource& source) {
    source.SetActive(false);
    oneShotsPool_.push_back(&source);
}

}  // namespace rr
