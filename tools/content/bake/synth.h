// A small synthesiser: a sound is a few voices, each an oscillator or noise under an envelope and two filters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_fields.h"

namespace rr {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
RR_ENUM(Waveform, Sine, Triangle, Square, Saw, Noise)

// In hertz, gliding over the length of a note. In JSON a number, a note such as "C#5", or a list of two of those.
struct Frequency {
    float from = 440;
    float to = 440;

    float At(float t) const;  // `t` is in [0, 1]
    void ReadJson(const Json& json, JsonReader& reader);
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    Frequency pitch;
    std::vector<Frequency> notes;  // played one after another in place of `pitch`
    int repeat = 1;                // how often the pitch, or the run of notes, is played
    float start = 0;               // seconds
    float step = 0.1f;             // seconds from one note's start to the next
    float seconds = 0.2f;          // of each note
    float attack = 0.003f;         // seconds to full loudness
    float decay = 2;               // the power of the fall to silence: 1 is even, more is sharper
    float gain = 1;
    Vec2 vibrato{0};  // hertz, and depth as a fraction of the pitch
    std::optional<Frequency> lowPass;
    std::optional<Frequency> highPass;
    RR_FIELDS(wave, pitch, notes, repeat, start, step, seconds, attack, decay, gain, vibrato, lowPass, highPass)
};

struct SoundRecipe {
    float volume = 0.5f;  // the loudest sample, in (0, 1]
    Vec2 echo{0};         // seconds of delay, and how much of the sound returns each time
    std::vector<SynthVoice> voices;
    RR_FIELDS(volume, echo, voices)
};

// A mono 16-bit WAV file, the same for the same recipe. Throws DataError for values out of range.
std::string SynthesizeWav(const SoundRecipe& recipe);

}  // namespace rr
