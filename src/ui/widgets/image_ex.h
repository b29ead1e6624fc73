// An image that loads its sprite by path and can turn grey. Only the latest wish counts, whichever load answers last.
#pragma once

#include <string>

#include "engine/canvas/widgets/image.h"

namespace rr {

class ImageEx final : public Image {
public:
    const std::string& SpritePath() const { return spritePath_; }
    // It keeps its picture until the new one has arrived. An empty path clears it.
    void SetSpritePath(const std::string& path);

    bool IsGray() const { return isGray_; }
    void SetGray(bool gray);

private:
    std::string spritePath_;
    bool isGray_ = false;
};

}  // namespace rr
