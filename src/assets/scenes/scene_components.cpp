/*
 * Derives a scene's identity from its path: the first 16 of SHA-1's 20 bytes.
 */
#include "assets/scenes/scene_components.h"

#include <cstring>

#include "engine/io/crypto.h"

namespace rr {

Hash128 SceneIdentity(std::string_view path) {
    Hash128 identity;
    std::memcpy(identity.data(), FromHex(Sha1Hex(path))->data(), sizeof identity);
    return identity;
}

}  // namespace rr
