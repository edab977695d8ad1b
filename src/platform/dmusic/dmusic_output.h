// Platform-internal: the one mixer output that every DirectMusic performance plays through (the
// family's only SDL and SDL_mixer calls), the shared state that the segments, the performance and
// the test hooks see, and the hook points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dmusic/dmusic.h"

struct Mix_Chunk;

namespace dmusic_output {

constexpr int mixerChannels = 32;
// 11.6 ms at 44.1 kHz: an effect is heard within that of being started.
constexpr int mixerChunkFrames = 512;
// SDL's dummy output (no sound card) is heard by no one, and SDL waits two of its buffers when
// it closes: a shorter one keeps the exit quick. The dummy sleeps whole milliseconds a buffer, so
// 224 frames (5.08 ms, slept as 5) mix about the real rate's frames a second; shorter buffers
// cost more wake-ups than the 10 ms they would save at the exit.
constexpr int silentChunkFrames = 224;
constexpr LONG silentVolume = -9600;

// A PlaySegmentEx as the tests see it.
struct SegmentStart {
    std::string fileName;  // the name the segment was loaded under, UTF-8
    bool secondary;        // an effect on top of the music
    int pathIndex;         // order of creation of the audio path; -1 for the default path
    LONG pathVolume;       // the path's volume in hundredths of a decibel
    bool startedNow;       // false for a primary segment queued behind the one that plays
};

struct AudioState {
    int comUsers = 0;
    bool outputOpen = false;
    // The segment each mixer channel plays, so that one segment's channels can be stopped.
    IDirectMusicSegment8* channelOwners[mixerChannels] = {};
};

AudioState& audio();

// Opens the mixer on the audio device, or on SDL's dummy device when there is none; false
// (silence) when even that fails or a test has taken the output away.
bool openOutput();
void closeOutput();

// The soundfont MIDI music plays through: a test's choice, else the system's General MIDI
// soundfont; empty when there is none.
std::string soundFontPath();

// The mixer volume (0..128) of a path volume in hundredths of a decibel.
int mixerVolumeOf(LONG volume);

// Why the mixer failed last.
const char* mixerError();

// A WAV file decoded for the mixer; nullptr when it does not decode.
Mix_Chunk* decodeEffect(const std::uint8_t* data, std::size_t size);
void freeEffect(Mix_Chunk* effect);
// Plays an effect `loops` more times (-1: for ever) on a free channel at a path volume: the
// channel, or -1 when every channel is busy.
int startEffect(Mix_Chunk* effect, int loops, LONG volume);
void haltChannel(int channel);

// The mixer's one music stream playing a file the mixer decodes itself, `plays` times (-1: for
// ever); false when the file does not decode. The data must outlive the piece.
bool startMusicFile(const std::uint8_t* data, std::size_t size, int plays);
void stopMusicFile();
bool musicFilePlaying();

// Music rendered by the caller into the mixer's music stream, on the mixer's audio thread:
// `bytes` of 16-bit stereo at the output's rate. nullptr stops it.
using MusicRenderer = void (*)(void* user, std::uint8_t* stream, int bytes);
void renderMusicWith(MusicRenderer renderer, void* user);

// Hook points (see hook_point.h), with the game's forms in brackets; they run the hooks of the
// table below when set.
// Each segment started [nothing].
void noteSegmentStart(const SegmentStart& start);
// The file name of the primary segment that plays from now on, empty for none [nothing].
void noteMusicPlaying(const std::string& fileName);
// True when the machine is to be taken as one without sound [false].
bool audioOutputMissing();
// Each reading of a soundfont [nothing].
void noteSoundFontLoad();
// The soundfont MIDI plays through instead of the system's own, empty for that one [empty].
std::string soundFontOverride();

struct MusicHooks {
    void (*noteSegmentStart)(const SegmentStart& start) = nullptr;
    void (*noteMusicPlaying)(const std::string& fileName) = nullptr;
    bool (*audioOutputMissing)() = nullptr;
    void (*noteSoundFontLoad)() = nullptr;
    std::string (*soundFontOverride)() = nullptr;
};
extern MusicHooks musicHooks;

}  // namespace dmusic_output
