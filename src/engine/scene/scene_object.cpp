/*
 * Builds, copies, searches, moves and deletes the object tree. New trees are put together dormant,
 * outside any scene, and Wake then joins them to the scene, places them among their siblings and
 * switches them on. Changes of activity go through RefreshActivity, which settles the flags of the
 * whole subtree before it lets parts run hooks. Destroy only marks and queues an object; the scene
 * calls Delete later, which tells the parts and frees the tree.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

Vec3 DivideOrZero(Vec3 value, Vec3 by) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
    return value;
}

// Cuts the first name off the path: "Fill/PlayerHP" returns "Fill" and leaves "PlayerHP". The last
// name leaves an empty path, which ends the recursion in Find.
std::string_view PopSegment(std::string_view& path) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path.remove_prefix(slash == path.npos ? path.size() : slash + 1);
    return segment;
}

}  // namespace

std::unique_ptr<SceneObject> SceneObject::MakeDormant(std::string name) {
    return std::make_unique<SceneObject>(Key{}, std::move(name));
}

SceneObject& SceneObject::AddDormantChild(std::string name) {
    SceneObject& child = *children_.emplace_back(MakeDormant(std::move(name)));
    child.parent_ = this;
    return child;
}

SceneObject& SceneObject::Wake(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent_ = parent;
    // The scene must be known before Siblings is asked, since a root finds its list there.
    // Activity comes last, because it may run hooks, and these should find the object in its
    // place.
    object->JoinScene(Scene::Current());
    List& siblings = object->Siblings();
    SceneObject& placed = *siblings.emplace_back(std::move(object));
    placed.RefreshActivity();
    return placed;
}

void SceneObject::JoinScene(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) child->JoinScene(scene);
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Wake(MakeDormant(std::move(name)), parent);
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    std::unique_ptr<SceneObject> copy = MakeDormant(name_);
    // Copying leaves in each original a pointer to its copy, which the second pass needs to
    // redirect handles. All copies must exist by then, as a handle may point to a part that comes
    // later in the tree. The pointers are cleared before Wake, so no hook meets them.
    copy->CopyTree(*this);
    copy->PointHandlesAtClones();
    ForgetClones();
    return Wake(std::move(copy), parent);
}

void SceneObject::CopyTree(const SceneObject& source) {
    source.twin_ = this;
    offset_ = source.offset_;
    rotation_ = source.rotation_;
    scale_ = source.scale_;
    active_ = source.active_;
    for (const auto& original : source.parts_) {
        std::unique_ptr<Part> copy = original->Type().Make();
        // A part that cannot be made without arguments is left out of the copy.
        if (!copy) continue;
        original->twin_ = copy.get();
        original->Type().CopyFields(*original, *copy);
        copy->enabled_ = original->enabled_;
        // The source holds a needed part ahead of the one that needs it, so keeping the order lets
        // Attach find the copied one instead of adding a blank one.
        Attach(std::move(copy), original->Type());
    }
    for (const auto& child : source.children_) {
        if (!child->destroyed_) AddDormantChild(child->name_).CopyTree(*child);
    }
}

void SceneObject::PointHandlesAtClones() {
    for (const auto& part : parts_) part->Type().PointHandlesAtClones(*part);
    for (const auto& child : children_) child->PointHandlesAtClones();
}

void SceneObject::ForgetClones() const {
    twin_ = nullptr;
    for (const auto& part : parts_) part->twin_ = nullptr;
    for (const auto& child : children_) child->ForgetClones();
}

void SceneObject::Destroy() {
    // A dormant object has no queue to join, and a second call changes nothing, so an object is
    // queued once at most.
    if (destroyed_ || !scene_) return;
    destroyed_ = true;
    scene_->doomed_.emplace_back(this);
}

// Destroy marks only the top of a tree, so a descendant learns of it by asking upwards.
bool SceneObject::IsDestroyed() const { return destroyed_ || (parent_ && parent_->IsDestroyed()); }

void SceneObject::Delete() {
    // A hook may reactivate the object or add to its tree, so go on until nothing is left to tell.
    for (bool told = true; told;) {
        told = false;
        // Switching off comes first, so that parts get the chance to stop before they hear
        // OnDestroy.
        SetActive(false);
        std::vector<Part*> parts;
        CollectParts(parts);
        for (Part* part : parts) {
            // The flag is cleared before the hook runs, so each part is told once and a round that
            // finds none left ends the loop.
            if (!std::exchange(part->awaitsDestroy_, false)) continue;
            told = true;
            Guarded(part->Type().Name(), [part] { part->OnDestroy(); });
        }
    }
    // The returned owner is dropped at once, which frees the object with its parts and children.
    Detach();
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

void SceneObject::SetActive(bool active) {
    active_ = active;
    RefreshActivity();
}

// Every flag is right before the first hook runs, and each part looks again when its turn comes: hooks may do anything.
void SceneObject::RefreshActivity() {
    std::vector<Part*> affected;
    InheritActivity(affected);
    // Two passes, so that every affected part has been through CreateIfDue before any of them
    // starts or stops.
    for (Part* part : affected) part->CreateIfDue();
    for (Part* part : affected) part->StartOrStop();
}

void SceneObject::InheritActivity(std::vector<Part*>& affected) {
    // A root counts as active only once it has a scene, which keeps a dormant tree inactive
    // throughout.
    const bool active = active_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
    // If this flag stays the same, nothing below can change either. A child that is itself
    // switched off thus shields its subtree when the parent is switched on.
    if (std::exchange(activeInHierarchy_, active) == active) return;
    for (const auto& part : parts_) affected.push_back(part.get());
    for (const auto& child : children_) child->InheritActivity(affected);
}

void SceneObject::CollectParts(std::vector<Part*>& parts) const {
    for (const auto& part : parts_) parts.push_back(part.get());
    for (const auto& child : children_) child->CollectParts(parts);
}

SceneObject::List& SceneObject::Siblings() const { return parent_ ? parent_->children_ : scene_->roots_; }

int SceneObject::SiblingIndex() const {
    const List& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &List::value_type::get) - siblings.begin());
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    List& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    return self;
}

void SceneObject::SetSiblingIndex(int index) {
    // The index counts without the object itself: in A, B, C, moving A to 1 first leaves B, C and
    // then gives B, A, C. An index of 99 would be clamped to 2, the end.
    std::unique_ptr<SceneObject> self = Detach();
    List& siblings = Siblings();
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void SceneObject::SetParent(SceneObject* parent, KeepPlacement keep) {
    // A loop of parents would make every walk up the tree endless.
    if (parent && parent->IsWithin(*this)) return LogError("\"{}\" cannot be placed inside itself", Path());

    // Read while the old parent still applies. Detach also relies on the old parent_ to find the
    // list to leave, and Siblings on the new one to find the list to join.
    const Vec3 position = WorldPosition();
    const Quat rotation = WorldRotation();
    const Vec3 scale = WorldScale();
    std::unique_ptr<SceneObject> self = Detach();
    parent_ = parent;
    Siblings().push_back(std::move(self));
    if (keep == KeepPlacement::World) {
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. Where the parent's
        // scale is 0, no value could restore it, so 0 is stored.
        scale_ = parent ? DivideOrZero(scale, parent->WorldScale()) : scale;
    }
    RefreshActivity();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::string_view name = PopSegment(path);
    if (name == ".") return Find(path);
    if (name == "..") return parent_ ? parent_->Find(path) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != name || child->destroyed_) continue;
        // Siblings may share a name, so a miss under the first one goes on to the next.
        if (SceneObject* found = child->Find(path)) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindBelow(std::string_view path) const {
    std::vector<const SceneObject*> queue{this};
    // The queue grows as it is walked, level by level, which is why the shallowest match is met
    // first; the index stays valid when the vector reallocates.
    for (size_t i = 0; i < queue.size(); ++i) {
        if (SceneObject* found = queue[i]->Find(path)) return found;
        for (const auto& child : queue[i]->children_) {
            if (!child->destroyed_) queue.push_back(child.get());
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindNearest(std::string_view path) const {
    // A path such as "../Label" is tied to this object and is not searched for elsewhere.
    if (path.starts_with('.')) return Find(path);
    SceneObject* found = FindBelow(path);
    return found || !parent_ ? found : parent_->FindNearest(path);
}

Part* SceneObject::Get(const PartType& type) const {
    const auto found = std::ranges::find_if(parts_, [&](const auto& part) { return type.Describes(*part); });
    return found == parts_.end() ? nullptr : found->get();
}

Part& SceneObject::GetOrAdd(const PartType& type) {
    // A part of a subclass counts as present too, so no second one is added beside it.
    if (Part* present = Get(type)) return *present;
    std::unique_ptr<Part> part = type.Make();
    if (!part) throw DataError(type.Name() + " cannot be added by itself");
    return Attach(std::move(part), type);
}

Part& SceneObject::Attach(std::unique_ptr<Part> part, const PartType& type) {
    // What the part needs goes in first, along with that part's own needs in turn.
    if (type.Needs()) GetOrAdd(*type.Needs());
    Part& attached = *parts_.emplace_back(std::move(part));
    attached.object_ = this;
    attached.type_ = &type;
    // The first part that offers anchoring keeps the role; from then on offset_ counts from its
    // origin. Owner and type are set before StartOrStop, which may lead to hooks that use them.
    if (!anchoring_) anchoring_ = dynamic_cast<Anchoring*>(&attached);
    attached.StartOrStop();
    return attached;
}

Vec3 SceneObject::WorldPosition() const { return LocalToWorld(Vec3(0)); }

void SceneObject::SetWorldPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position);
}

Quat SceneObject::WorldRotation() const { return parent_ ? parent_->WorldRotation() * rotation_ : rotation_; }

void SceneObject::SetWorldRotation(Quat rotation) {
    // Solves parent * local = rotation for the local part, hence the inverse on the left.
    rotation_ = parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation;
}

Vec3 SceneObject::WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }

Mat4 SceneObject::LocalMatrix() const {
    Mat4 matrix = glm::mat4_cast(rotation_);
    // Scaling the columns of the rotation makes the scale act first on a point, as in
    // LocalToWorld.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale_[axis];
    matrix[3] = Vec4(LocalPosition(), 1);
    return matrix;
}

Mat4 SceneObject::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vec3 SceneObject::LocalToWorld(Vec3 point) const {
    // Scale, then rotate, then shift: with scale 2, no rotation and position 5, a point at 1 lands
    // at 7.
    const Vec3 inParent = LocalPosition() + rotation_ * (point * scale_);
    return parent_ ? parent_->LocalToWorld(inParent) : inParent;
}

Vec3 SceneObject::WorldToLocal(Vec3 point) const {
    // Undoes LocalToWorld from the outermost parent inwards: 7 less position 5, divided by scale
    // 2, is 1 again.
    const Vec3 inParent = parent_ ? parent_->WorldToLocal(point) : point;
    return DivideOrZero(glm::inverse(rotation_) * (inParent - LocalPosition()), scale_);
}

}  // namespace rr
