// Platform-internal: the one mixer output that every DirectMusic performance plays through, the
// shared state that the segments, the performance and the test hooks see, and the hook points.
#pragma once

#include <string>
#include <vector>

#include "platform/dmusic/dmusic.h"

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
    std::string playingMusic;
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

// Hook points (see hook_point.h), with the game's forms in brackets.
// Each segment started [nothing].
void noteSegmentStart(const SegmentStart& start);
// True when the machine is to be taken as one without sound [false].
bool audioOutputMissing();
// The soundfont MIDI plays through instead of the system's own, empty for that one [empty].
std::string soundFontOverride();

}  // namespace dmusic_output
