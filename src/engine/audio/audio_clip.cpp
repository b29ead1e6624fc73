/*
 * Turns the bytes of a WAV file into 16-bit stereo samples at the mixer's one rate, so that
 * playing a clip needs no more conversion. Decode walks the chunk headers first, then lets SDL
 * parse the file, and converts the result inside the buffer that becomes the clip's own.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include "engine/io/asset_types.h"
#include "engine/io/binary.h"

namespace rr {
namespace {

constexpr int kLowestRate = 4000;  // a lower one would blow a small file up in resampling
constexpr int kHighestRate = 384'000;

// The decoder allocates whatever a chunk claims before it finds the file too short.
void RefuseOverlongChunks(std::string_view wav) {
    constexpr size_t kNameBytes = 4;
    constexpr size_t kHeaderBytes = 12;
    BinaryReader reader(wav);
    if (!reader.Take(kHeaderBytes).starts_with("RIFF")) throw DataError("not a WAV file");
    while (!reader.AtEnd()) {
        reader.Take(kNameBytes);
        const size_t size = reader.Take(reader.ReadCount()).size();
        if (size % 2 != 0 && !reader.AtEnd()) reader.Take(1);  // padding
    }
}

[[noreturn]] void RefuseWav() { throw DataError(std::string("not a usable WAV file: ") + SDL_GetError()); }

}  // namespace

RR_REGISTER_ASSET(AudioClip);

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view wav, const AssetResolver&) {
    RefuseOverlongChunks(wav);
    SDL_AudioSpec format{};
    Uint8* decoded = nullptr;
    Uint32 size = 0;
    SDL_RWops* file = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!file || !SDL_LoadWAV_RW(file, /*freesrc=*/1, &format, &decoded, &size)) RefuseWav();
    // Owns SDL's buffer from here on, so each later throw frees it too.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(decoded, SDL_FreeWAV);
    if (format.freq < kLowestRate || format.freq > kHighestRate) throw DataError("the sample rate is out of range");

    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, kChannels,
                          kSampleRate) < 0) {
        RefuseWav();
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate stage,
    // which is len_mult times the input. The extra sample makes up for the division rounding down:
    // 5 bytes at a len_mult of 1 give 2 + 1 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(size) * conversion.len_mult / sizeof(std::int16_t) + 1);
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    conversion.len = static_cast<int>(size);
    std::copy_n(decoded, size, conversion.buf);
    if (SDL_ConvertAudio(&conversion) < 0) RefuseWav();

    // len_cvt is the converted length in bytes; what lies behind it is working space.
    samples.resize(conversion.len_cvt / sizeof(std::int16_t));
    samples.shrink_to_fit();
    return std::make_shared<AudioClip>(std::move(samples));
}

}  // namespace rr
