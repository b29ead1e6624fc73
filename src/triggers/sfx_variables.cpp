/*
 * Packs an effect's id, its requester and the writer's serial into one 64-bit snapshot key.
 */
#include "triggers/sfx_variables.h"

namespace rr {

int64_t SnapshotKey(int32_t sfxID, SFXSnapshotOrigin origin) {
    // The writer's bit shares the upper half with the serial: sfxID 5, requester 2, serial 3 and
    // State give 0x20000003'00020005.
    const uint64_t high = static_cast<uint32_t>(origin.serial) | static_cast<uint32_t>(origin.writer);
    return int64_t{sfxID} | static_cast<uint32_t>(origin.requester) << 16 | static_cast<int64_t>(high << 32);
}

}  // namespace rr
