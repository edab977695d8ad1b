// Synthesised sound effects: each number gets a short tone sweep, noise burst or chord with an
// envelope, written as a 22050 Hz 16-bit mono WAV file.
#include <cmath>
#include <cstdint>
#include <map>

#include "audio.h"

namespace content {

namespace {

// Renders numbered effects from a table of voices into complete WAV files in memory.
// buildSoundEffect looks up the number, adds its voices into one float buffer at this rate, then
// writes the header and the clamped samples through put16 and put32. soundEffectNumbers lists the
// keys of the same table, so a new row is picked up by both. The noise generator starts from a
// value derived from the effect number, which makes the output repeatable.
constexpr int kRate = 22050;

enum class Wave { Square, Triangle, Noise, Sine };

// The table fills this by position, so the field order matters; a row may leave out `delay` and
// start at once.
struct Voice {
    Wave wave;
    float startHz, endHz;  // a linear sweep
    float seconds;
    float volume;
    float delay = 0;  // seconds before this voice starts
};

// Menus: 0 cursor, 1 choice, 2 back, 3 picture. Actors: 100, 101, 106 attack swings;
// 108, 109 hits; 110 hero hurt; 150 pickup bounce; 151 pickup taken; 200 explosion.
const std::map<int, std::vector<Voice>>& effectTable() {
    static const std::map<int, std::vector<Voice>> table = {
        {0, {{Wave::Square, 880, 880, 0.05f, 0.25f}}},
        {1, {{Wave::Square, 660, 660, 0.06f, 0.25f}, {Wave::Square, 990, 990, 0.1f, 0.25f, 0.06f}}},
        {2, {{Wave::Square, 660, 440, 0.12f, 0.25f}}},
        {3,
         {{Wave::Triangle, 523, 523, 0.3f, 0.35f},
          {Wave::Triangle, 659, 659, 0.3f, 0.3f, 0.08f},
          {Wave::Triangle, 784, 784, 0.4f, 0.3f, 0.16f}}},
        {100, {{Wave::Noise, 4000, 1500, 0.12f, 0.35f}}},
        {101, {{Wave::Noise, 3000, 800, 0.18f, 0.35f}, {Wave::Sine, 300, 150, 0.15f, 0.2f}}},
        {106, {{Wave::Square, 200, 900, 0.3f, 0.25f}, {Wave::Noise, 2500, 2500, 0.25f, 0.2f}}},
        {108, {{Wave::Square, 220, 90, 0.1f, 0.35f}, {Wave::Noise, 2000, 500, 0.08f, 0.3f}}},
        {109, {{Wave::Square, 160, 60, 0.18f, 0.4f}, {Wave::Noise, 1500, 300, 0.15f, 0.35f}}},
        {110, {{Wave::Square, 400, 120, 0.25f, 0.35f}}},
        {150,
         {{Wave::Triangle, 1200, 1200, 0.08f, 0.35f}, {Wave::Square, 2400, 1800, 0.06f, 0.15f}}},
        {151,
         {{Wave::Square, 1320, 1320, 0.05f, 0.2f}, {Wave::Square, 1760, 1760, 0.08f, 0.2f, 0.05f}}},
        {200, {{Wave::Noise, 1200, 100, 0.6f, 0.5f}, {Wave::Sine, 80, 40, 0.5f, 0.4f}}},
    };
    return table;
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

// Built once on the first call, in ascending order because the table is a std::map.
const std::vector<int>& soundEffectNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> list;
        for (const auto& entry : effectTable())
            list.push_back(entry.first);
        return list;
    }();
    return numbers;
}

// An unknown number gives an empty vector, not a silent file.
std::vector<std::uint8_t> buildSoundEffect(int number) {
    auto found = effectTable().find(number);
    if (found == effectTable().end())
        return {};
    // The effect lasts until its latest voice ends. For effect 3 that is the third voice: 0.16 +
    // 0.4 = 0.56 seconds.
    float length = 0;
    for (const Voice& v : found->second)
        length = std::max(length, v.delay + v.seconds);
    // The extra sample makes room for the fractions cut off when seconds are turned into sample
    // counts.
    std::vector<float> mixed(static_cast<std::size_t>(length * kRate) + 1, 0.0f);
    std::uint32_t noise = 0x12345u + static_cast<std::uint32_t>(number);
    for (const Voice& v : found->second) {
        float phase = 0, held = 0;
        int start = static_cast<int>(v.delay * kRate), count = static_cast<int>(v.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / count;
            float hz = v.startHz + (v.endHz - v.startHz) * t;
            float before = phase;
            // Phase is accumulated step by step, so a sweep changes pitch without jumps in the
            // wave. At 880 Hz each step is about 0.04, or some 25 samples a cycle.
            phase = std::fmod(phase + hz / kRate, 1.0f);
            float sample = 0;
            switch (v.wave) {
                case Wave::Square:
                    sample = phase < 0.5f ? 1.0f : -1.0f;
                    break;
                case Wave::Triangle:
                    // Gives 1 at phase 0, -1 at 0.5 and climbs back to 1 at the end of the cycle.
                    sample = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                    break;
                case Wave::Sine:
                    sample = std::sin(phase * 6.2831853f);
                    break;
                case Wave::Noise:
                    // Phase only drops when it wraps. Until the first wrap `held` is 0; at 4000 Hz
                    // that takes six samples.
                    if (phase < before) {  // a new random level each cycle: pitched noise
                        noise = noise * 1664525u + 1013904223u;
                        // The upper 24 bits divided by 2^23 cover 0 up to just under 2, so the
                        // level lies from -1 to just under 1.
                        held = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                    }
                    sample = held;
                    break;
            }
            // A 5 ms rise, about 110 samples, and a squared fall to nearly zero avoid clicks at
            // both ends. Halfway through, a voice is down to a quarter of its volume.
            float attack = std::min(1.0f, i / (0.005f * kRate));
            mixed[static_cast<std::size_t>(start + i)] +=
                sample * v.volume * attack * (1.0f - t) * (1.0f - t);
        }
    }
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    auto dataBytes = static_cast<std::uint32_t>(mixed.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (float s : mixed) {
        // Added voices can exceed 1, and converting a float outside the 16-bit range is undefined,
        // so the clamp has to come before the cast.
        float clamped = std::max(-1.0f, std::min(1.0f, s));
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped * 32000.0f)));
    }
    return out;
}

}  // namespace content
