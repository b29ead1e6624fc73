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

    // The grey material that every grey image outside a mask shares: the one loaded last.
    static inline std::shared_ptr<Material> SharedGrayMaterial;

private:
    std::string spritePath_;
    bool isGray_ = false;
};

inline constexpr PropertyId kStencilCompProperty{"_StencilComp"};
inline constexpr PropertyId kStencilProperty{"_Stencil"};
inline constexpr PropertyId kStencilOpProperty{"_StencilOp"};

}  // namespace rr
