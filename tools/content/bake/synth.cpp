/*
 * Turns a JSON recipe into the bytes of a WAV file. Each voice is checked, played note by note
 * through oscillator, filters and envelope, and added to one shared buffer; the echo then runs
 * over the whole mix. Samples may pass 1 on the way, because the level is settled at the end, when
 * the peak is scaled to the recipe's volume.
 */
#include "content/bake/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "content/importer.h"
#include "engine/audio/audio_clip.h"
#include "engine/io/binary.h"

namespace rr {
namespace {

constexpr float kRate = AudioClip::kSampleRate;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kLongestSeconds = 30;
constexpr int kMostRepeats = 256;
constexpr float kLoudestEcho = 0.8f;
// Echoes below this level get no room of their own. It is also the least peak a note is levelled
// by, which keeps a silent note from dividing by zero.
constexpr float kInaudible = 0.005f;

void Require(bool holds, const char* otherwise) {
    if (!holds) throw DataError(otherwise);
}

size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }

// Counts semitones from A4 at 440 Hz: "C#5" is 5 * 12 + 1 - 57 = 4 above it, about 554 Hz. The
// octave is one digit. An empty name matches nothing in the scale, so the test ends before it
// looks at the last character.
float NoteHertz(const std::string& name) {
    constexpr std::string_view kScale[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    constexpr int kConcertA = 4 * 12 + 9;
    const auto* note = std::ranges::find(kScale, name.substr(0, name.size() - 1));
    Require(note != std::end(kScale) && std::isdigit(name.back()), "expected a note such as \"C#5\"");
    const auto semitones = (name.back() - '0') * 12 + (note - kScale) - kConcertA;
    return 440 * std::exp2(static_cast<float>(semitones) / 12);
}

float ReadHertz(const Json& json) {
    const float hertz = json.IsString() ? NoteHertz(json.AsString()) : static_cast<float>(json.AsNumber());
    // Half the sample rate is the limit of what samples can carry, and a positive pitch keeps the
    // ratio in Frequency::At valid.
    Require(hertz >= 1 && hertz < kRate / 2, "a frequency must be between 1 and 22050");
    return hertz;
}

// `phase` is the part of a cycle that has passed: the triangle is -1 at 0, 0 at 0.25 and 1 at 0.5.
// Noise ignores it and draws a new number for each sample.
float Oscillate(Waveform wave, float phase, std::minstd_rand& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(phase * kTurn);
        case Waveform::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
        case Waveform::Square: return phase < 0.5f ? 1 : -1;
        case Waveform::Saw: return 2 * phase - 1;
        case Waveform::Noise: return static_cast<float>(noise()) / static_cast<float>(noise.max()) * 2 - 1;
    }
    return 0;
}

// Two one-pole stages: 12 dB an octave, and stable at any cut-off.
class LowPass {
public:
    float Filter(float sample, float cutOff) {
        const float share = 1 - std::exp(-kTurn * cutOff / kRate);
        first_ += share * (sample - first_);
        second_ += share * (first_ - second_);
        return second_;
    }

private:
    float first_ = 0;
    float second_ = 0;
};

// With attack 0.1, seconds 0.5 and decay 2, the value at 0.3 is (1 - 0.2 / 0.4) squared, or 0.25.
// An attack of 0 skips the first line and its division.
float Envelope(const SynthVoice& voice, float time) {
    if (time < voice.attack) return time / voice.attack;
    return std::pow(std::max(1 - (time - voice.attack) / (voice.seconds - voice.attack), 0.0f), voice.decay);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

std::vector<float> PlayNote(const SynthVoice& voice, const Frequency& pitch, std::minstd_rand& noise) {
    std::vector<float> note(Samples(voice.seconds));
    LowPass low, rumble;
    float phase = 0;
    for (size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float t = time / voice.seconds;
        float sample = Oscillate(voice.wave, phase, noise);
        if (voice.lowPass) sample = low.Filter(sample, voice.lowPass->At(t));
        if (voice.highPass) sample -= rumble.Filter(sample, voice.highPass->At(t));
        note[i] = sample * Envelope(voice, time);

        const float wobble = 1 + voice.vibrato.y * std::sin(kTurn * voice.vibrato.x * time);
        // The phase is added up rather than worked out from the time, so that a gliding pitch
        // bends the wave without a jump.
        phase = glm::fract(phase + pitch.At(t) * wobble / kRate);
    }
    return note;
}

void AddVoice(const SynthVoice& voice, std::vector<float>& mix) {
    const std::vector<Frequency> notes = voice.notes.empty() ? std::vector{voice.pitch} : voice.notes;
    Require(voice.attack >= 0 && voice.seconds > voice.attack, "a note must last longer than its attack");
    Require(voice.start >= 0 && voice.step >= 0 && voice.decay > 0, "start, step and decay cannot be negative");
    Require(voice.repeat >= 1 && voice.repeat <= kMostRepeats, "repeat must be between 1 and 256");
    const size_t count = notes.size() * voice.repeat;
    const auto startOf = [&](size_t n) { return voice.start + voice.step * static_cast<float>(n); };
    // There is at least one note and one repeat by now, so count - 1 cannot wrap.
    Require(startOf(count - 1) + voice.seconds <= kLongestSeconds, "a sound lasts 30 seconds at most");

    // Starts from the same seed for each voice, so a recipe repeats exactly, but runs on through
    // the voice's notes, so that repeated bursts of noise differ.
    std::minstd_rand noise;
    for (size_t n = 0; n < count; ++n) {
        const std::vector<float> note = PlayNote(voice, notes[n % notes.size()], noise);
        // Levelled, so that `gain` means the same however much the filters took away.
        const float gain = voice.gain / std::max(Peak(note), kInaudible);
        const size_t first = Samples(startOf(n));
        mix.resize(std::max(mix.size(), first + note.size()));
        for (size_t i = 0; i < note.size(); ++i) mix[first + i] += note[i] * gain;
    }
}

void AddEcho(float seconds, float share, std::vector<float>& mix) {
    Require(seconds >= 0 && seconds <= 1 && share >= 0 && share <= kLoudestEcho,
            "an echo is [up to 1 second, up to 0.8 of the sound]");
    const size_t delay = Samples(seconds);
    if (delay == 0) return;
    // Adds one delay for each echo still audible: a share of 0.5 gives seven, down to 0.0078. A
    // share of at most 0.8 makes this end.
    for (float level = share; level > kInaudible; level *= share) mix.resize(mix.size() + delay);
    // Runs forward in place, so that mix[i - delay] already holds its own echoes and one pass
    // makes them all.
    for (size_t i = delay; i < mix.size(); ++i) mix[i] += mix[i - delay] * share;
}

// The order and widths are those of a WAV format chunk, so neither may change.
struct WavFormat {
    uint16_t pcm = 1;
    uint16_t channels = 1;
    uint32_t rate = AudioClip::kSampleRate;
    uint32_t bytesPerSecond = AudioClip::kSampleRate * sizeof(int16_t);
    uint16_t bytesPerSample = sizeof(int16_t);
    uint16_t bits = 16;
    RR_FIELDS(pcm, channels, rate, bytesPerSecond, bytesPerSample, bits)
};

std::string Chunk(std::string_view name, const std::string& body) {
    BinaryWriter sized;
    sized.Write(body);
    return std::string(name) + sized.Bytes();
}

std::string EncodeWav(const std::vector<float>& mix, float gain) {
    BinaryWriter format, data;
    format.Write(WavFormat{});
    // `gain` brings the peak to at most 1, so the product stays within 16 bits.
    for (const float sample : mix) data.Write(static_cast<int16_t>(std::lround(sample * gain * INT16_MAX)));
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format.Bytes()) + Chunk("data", data.Bytes()));
}

void ImportSound(Import& import) {
    const auto recipe = JsonReader{}.Read<SoundRecipe>(Json::Parse(import.Text()));
    import.Emit(import.ProjectPath(".wav"), "AudioClip", SynthesizeWav(recipe));
}

}  // namespace

// Glides by ratio, so that equal times cover equal musical intervals: from 220 to 880, the middle
// is 440.
float Frequency::At(float t) const { return from * std::pow(to / from, t); }

void Frequency::ReadJson(const Json& json, JsonReader&) {
    const Json::Array ends = json.IsArray() ? json.AsArray() : Json::Array{json, json};
    Require(ends.size() == 2, "a sweep is [from, to]");
    from = ReadHertz(ends[0]);
    to = ReadHertz(ends[1]);
}

std::string SynthesizeWav(const SoundRecipe& recipe) {
    Require(recipe.volume > 0 && recipe.volume <= 1, "volume must be above 0 and at most 1");
    std::vector<float> mix;
    JsonReader::Within("voices", [&] {
        for (size_t i = 0; i < recipe.voices.size(); ++i)
            JsonReader::Within(i, [&] { AddVoice(recipe.voices[i], mix); });
    });
    AddEcho(recipe.echo.x, recipe.echo.y, mix);

    const float peak = Peak(mix);
    // Catches a recipe with no voices, and guards the division below.
    Require(peak > 0 && std::isfinite(peak), "the sound is silent");
    return EncodeWav(mix, recipe.volume / peak);
}

// A version other than 0 has the builder cache the result. Raise it when the same recipe would
// give other bytes, or cached sounds stay in use.
RR_REGISTER_IMPORTER({.name = "sound", .folder = "sounds/", .suffix = ".sound.json", .run = ImportSound, .version = 1});

}  // namespace rr
