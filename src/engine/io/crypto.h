// Digests and signatures. Bytes are held in std::string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);
// Nothing unless the text is whole pairs of hex digits, of either case.
std::optional<std::string> FromHex(std::string_view hex);

// As 40 hex digits. It tells files apart; it does not protect them.
std::string Sha1Hex(std::string_view bytes);
// The zip format's checksum: quick enough to go over every file at start, and it finds any damage short of a forgery.
// Pass the last result to continue over more bytes.
uint32_t Crc32(std::string_view bytes, uint32_t soFar = 0);

inline constexpr size_t kEd25519KeySize = 32;
inline constexpr size_t kEd25519SignatureSize = 64;

// False also for a key or a signature of the wrong size.
bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature);

// A fresh random key pair that never leaves memory.
class Ed25519Signer {
public:
    Ed25519Signer();

    std::string PublicKey() const;
    std::string Sign(std::string_view message) const;

private:
    std::string privateKey_;
};

}  // namespace rr
