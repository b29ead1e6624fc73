/*
 * Lets handles outlive their scene object by sharing a small link, made on first use, whose
 * pointer the object's destructor clears.
 */
#include "engine/scene/handle.h"

#include <stdexcept>

namespace rr {

SceneItem::~SceneItem() {
    if (link_) link_->item = nullptr;
}

const std::shared_ptr<SceneItem::Link>& SceneItem::SharedLink() const {
    if (!link_) link_ = std::make_shared<Link>(Link{const_cast<SceneItem*>(this)});
    return link_;
}

void HandleBase::ReadJson(const Json& json, JsonReader&) {
    // The link carries the path but no item, so the handle tests as null until it is resolved.
    link_ = json.IsNull() ? nullptr : std::make_shared<SceneItem::Link>(SceneItem::Link{nullptr, json.AsString()});
}

SceneItem& HandleBase::LiveItem() const {
    if (!Item()) throw std::logic_error("a handle was used whose scene object is missing or destroyed");
    return *Item();
}

void HandleBase::FollowClone() {
    if (Item() && Item()->twin_) PointAt(Item()->twin_);
}

}  // namespace rr
