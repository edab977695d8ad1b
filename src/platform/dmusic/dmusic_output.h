// Platform-internal: the one mixer output that every DirectMusic performance plays through, and
// the shared state that the segments, the performance and the test hooks see.
#pragma once

#include <string>
#include <vector>

#include "platform/dmusic/dmusic.h"
#include "platform/dmusic/dmusic_test_hooks.h"

namespace dmusic_output {

constexpr int mixerChannels = 32;
constexpr LONG silentVolume = -9600;

struct AudioState {
    int comUsers = 0;
    bool outputMissing = false;
    bool soundFontChosen = false;
    std::string soundFont;
    bool outputOpen = false;
    // The segment each mixer channel plays, so that one segment's channels can be stopped.
    IDirectMusicSegment8* channelOwners[mixerChannels] = {};
    std::vector<dmusic_hooks::SegmentStart> starts;
    std::string playingMusic;
};

AudioState& audio();

// Opens the mixer on the audio device, or on SDL's dummy device when there is none; false
// (silence) when even that fails or the test hooks say there is no output.
bool openOutput();
void closeOutput();

// The mixer volume (0..128) of a path volume in hundredths of a decibel.
int mixerVolumeOf(LONG volume);

}  // namespace dmusic_output
