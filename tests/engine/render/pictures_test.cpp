/*
 * Checks the decoding of PNG and packed pictures and the glyph cache of fonts, all without a
 * window or renderer. Intact data must come back with the expected pixels. Damage that Decode can
 * see throws a DataError, while damage found only on unpacking the pixels is logged and leaves a
 * picture of the right size. The font tests share the default font's interface but also try a file
 * that is missing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/data_error.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace rr {
namespace {

TEST(Png, SurvivesTheRoundTripAndDamageIsRefused) {
    Bitmap bitmap(3, 2, {1, 2, 3, 255});
    bitmap.At(2, 0) = {200, 100, 50, 25};
    const std::string png = EncodePng(bitmap);
    EXPECT_TRUE(Texture::Decode(png, nullptr)->Pixels().pixels == bitmap.pixels);

    std::string enormous = png;
    // In a PNG the width starts at byte 16 and the height at byte 20, highest byte first, so both
    // become more than 8 million.
    enormous[17] = enormous[21] = 0x7f;
    for (const std::string& bad : {std::string(), png.substr(0, png.size() / 2), enormous}) {
        EXPECT_THROW(Texture::Decode(bad, nullptr), DataError);
    }
}

// The header is read as the bundle loads, and the pixels, ready to draw, only when the picture is first drawn.
TEST(PackedPicture, SurvivesTheRoundTripMultipliedByAlphaAndDamageIsRefusedOrDrawnBlank) {
    Bitmap bitmap(300, 200, {1, 2, 3, 255});
    bitmap.At(2, 0) = {200, 100, 50, 25};
    bitmap.At(3, 0) = {200, 100, 50, 0};
    const std::string packed = EncodePackedPicture(bitmap);
    const auto texture = Texture::Decode(packed, nullptr);
    EXPECT_EQ(texture->Size(), Vec2(300, 200));
    EXPECT_TRUE(texture->IsPremultiplied());
    Bitmap premultiplied = bitmap;
    // Each colour is multiplied by alpha and rounded: 200 * 25 / 255 is 19.6, hence 20. At alpha 0
    // nothing of the colour is left.
    premultiplied.At(2, 0) = {20, 10, 5, 25};
    premultiplied.At(3, 0) = {};
    EXPECT_TRUE(texture->Pixels().pixels == premultiplied.pixels);

    // Write takes plain colours too and multiplies them to match the texture.
    texture->Write(0, 1, Bitmap(2, 1, {200, 100, 50, 25}));
    EXPECT_EQ(texture->Pixels().At(1, 1), (Pixel{20, 10, 5, 25}));

    std::string enormous = packed;
    enormous[7] = 0x7f;  // a width of two billion
    std::string wider = packed;
    // 300 is 0x12C, so a low byte of 0x2D makes the width 301.
    wider[4] = 0x2d;  // a width that the pixels do not fill
    for (const std::string& bad : {packed.substr(0, 10), packed.substr(0, packed.size() / 2), enormous, wider}) {
        EXPECT_THROW(Texture::Decode(bad, nullptr), DataError);
    }

    std::string flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    const LogCapture log;
    // Decode succeeds here; the damage comes to light at the first call of Pixels, which must be
    // logged exactly once.
    const auto damaged = Texture::Decode(flipped, nullptr);
    EXPECT_EQ(damaged->Pixels().pixels.size(), bitmap.pixels.size());
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("damaged")));
}

TEST(Font, MeasuresAndCachesWithoutAContext) {
    const auto font = Font::Default();
    EXPECT_FLOAT_EQ(font->Advance(U'车'), 1);
    EXPECT_LT(font->Advance(U'i'), font->Advance(U'W'));
    // A space has nothing to draw, so callers must expect a glyph without a texture.
    EXPECT_EQ(font->GetGlyph(U' ', 40).texture, nullptr);

    const Glyph glyph = font->GetGlyph(U'车', 40);
    EXPECT_EQ(font->GetGlyph(U'车', 40).uv, glyph.uv);
    // The outline adds 3 pixels on either side, hence 6; the tolerance of 1 leaves room for
    // rounding.
    EXPECT_NEAR(font->GetGlyph(U'车', 40, 3).area.Width(), glyph.area.Width() + 6, 1);
}

TEST(Font, StartsAfreshOnlyWhenItsPagesAreCrowded) {
    const auto font = Font::Default();
    font->GetGlyph(U'车', 40);
    font->DropGlyphsIfCrowded();
    EXPECT_EQ(font->Generation(), 0);

    // Each size is cached separately, so forty glyphs of about 500 pixels crowd the pages.
    for (int size = 470; size < 510; ++size) font->GetGlyph(U'车', size);
    font->DropGlyphsIfCrowded();
    EXPECT_EQ(font->Generation(), 1);
    EXPECT_NE(font->GetGlyph(U'车', 40).texture, nullptr);
}

TEST(Font, AMissingFileIsReportedAndDrawsNothing) {
    LogCapture log;
    Font font("missing.ttc", "Nothing");
    EXPECT_EQ(font.GetGlyph(U'A', 40).texture, nullptr);
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("missing.ttc")));
}

}  // namespace
}  // namespace rr
