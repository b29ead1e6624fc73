#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/entities/serialize_tool.h"
#include "assets/text_asset.h"

namespace rr {

// One request for a template or a scene, with the two assets that it is stored as.
struct ResData {
    Entity entity;  // the requester
    std::string path;
    std::shared_ptr<TextAsset> bytesAsset;
    std::shared_ptr<ReferencedObjects> refs;  // null also when the world refers to nothing
    bool loadedEntity = false;
    bool loadedRefs = false;

    // Throws DataError when they did not load.
    std::string_view Bytes() const;
};

// The requests that wait for their assets. Answers that come after the queue has gone are harmless.
class WorldLoadQueue {
public:
    void Start(Entity requester, std::string path);
    // Those that have both answers, which may be at once, in the order they were started.
    std::vector<ResData> TakeLoaded();
    bool IsLoadingFor(Entity requester) const;

private:
    std::vector<std::shared_ptr<ResData>> loadingResData_;
};

}  // namespace rr
