/*
 * Checks digests, checksum and hex decoding against known values, and that a signature is refused
 * once its key, its message or its length is changed.
 */
#include "engine/io/crypto.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(Crypto, DigestsAndHex) {
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex({}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    // The second argument is the checksum so far, so a text summed in two parts must give the
    // value of the whole.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
    EXPECT_EQ(FromHex("4aFF"), "J\xFF");
    for (const char* hex : {"4", "4g", "-1"}) EXPECT_FALSE(FromHex(hex)) << hex;
}

TEST(Crypto, ASignatureHoldsOnlyForItsKeyAndMessage) {
    const Ed25519Signer signer;
    const std::string signature = signer.Sign("patch");
    EXPECT_TRUE(VerifyEd25519(signer.PublicKey(), "patch", signature));
    EXPECT_FALSE(VerifyEd25519(signer.PublicKey(), "patcH", signature));
    EXPECT_FALSE(VerifyEd25519(Ed25519Signer().PublicKey(), "patch", signature));
    EXPECT_FALSE(VerifyEd25519("", "patch", signature));
    EXPECT_FALSE(VerifyEd25519(signer.PublicKey(), "patch", signature.substr(1)));
}

}  // namespace
}  // namespace rr
