/*
 * Wraps OpenSSL and zlib behind functions that take and return raw bytes as strings. OpenSSL
 * objects live in owning pointers for the length of one call, and binary outputs are written into
 * strings sized beforehand. Failures split two ways: hashing, key generation and signing throw
 * through Require, while verification answers false and hex parsing answers nothing.
 */
#include "engine/io/crypto.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <zlib.h>

namespace rr {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

Context NewContext() { return {EVP_MD_CTX_new(), EVP_MD_CTX_free}; }

Key LoadPrivateKey(std::string_view bytes) {
    return {EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, In(bytes), bytes.size()), EVP_PKEY_free};
}

// OpenSSL reports success here as 1 and failure as 0 or a negative number, so only an exact 1
// passes.
void Require(int result) {
    if (result != 1) throw std::runtime_error("The cryptography library failed");
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    // Unsigned bytes keep both indexes within 0 to 15: 0xA7 is 167, giving 10 and 7, written a7.
    for (const unsigned char byte : bytes) hex += {kDigits[byte / 16], kDigits[byte % 16]};
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;

    std::string bytes;
    for (; !hex.empty(); hex.remove_prefix(2)) {
        unsigned char byte = 0;
        const char* const pairEnd = hex.data() + 2;
        // Parsing must stop exactly at the pair's end; 1g stops one character early and is
        // refused. Two digits reach at most 255, so the byte cannot overflow.
        if (std::from_chars(hex.data(), pairEnd, byte, 16).ptr != pairEnd) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string Sha1Hex(std::string_view bytes) {
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    Require(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_sha1(), nullptr));
    return ToHex(digest);
}

uint32_t Crc32(std::string_view bytes, uint32_t soFar) {
    uLong crc = soFar;
    // zlib takes at most a 32-bit length at a time.
    for (constexpr size_t kPiece = 1 << 30; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), kPiece))) {
        crc = crc32(crc, In(bytes), static_cast<uInt>(std::min(bytes.size(), kPiece)));
    }
    return static_cast<uint32_t>(crc);
}

bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature) {
    if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize) return false;

    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, In(publicKey), publicKey.size()),
                  EVP_PKEY_free);
    const Context context = NewContext();
    // The digest arguments are null because Ed25519 does its own hashing and takes the whole
    // message in one call.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), In(signature), signature.size(), In(message), message.size()) == 1;
}

Ed25519Signer::Ed25519Signer() : privateKey_(kEd25519KeySize, '\0') {
    Require(RAND_priv_bytes(Out(privateKey_), kEd25519KeySize));
}

std::string Ed25519Signer::PublicKey() const {
    std::string publicKey(kEd25519KeySize, '\0');
    size_t size = publicKey.size();
    // The public half is derived again on each call; the temporary key lives until this statement
    // ends.
    Require(EVP_PKEY_get_raw_public_key(LoadPrivateKey(privateKey_).get(), Out(publicKey), &size));
    return publicKey;
}

std::string Ed25519Signer::Sign(std::string_view message) const {
    const Key key = LoadPrivateKey(privateKey_);
    const Context context = NewContext();
    std::string signature(kEd25519SignatureSize, '\0');
    // Goes in as the buffer's capacity and comes back as the length written.
    size_t size = signature.size();
    Require(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()));
    Require(EVP_DigestSign(context.get(), Out(signature), &size, In(message), message.size()));
    return signature;
}

}  // namespace rr
