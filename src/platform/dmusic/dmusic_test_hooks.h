// Test doubles of the DirectMusic layer: a record of the segments started and on which path,
// an audio output that cannot open, and another soundfont. Tests set these; the game never does.
#pragma once

#include <string>
#include <vector>

#include "platform/common/win_types.h"

namespace dmusic_hooks {

struct SegmentStart {
    std::string fileName;  // the name the segment was loaded under, UTF-8
    bool secondary;        // an effect on top of the music
    int pathIndex;         // order of creation of the audio path; -1 for the default path
    LONG pathVolume;       // the path's volume in hundredths of a decibel
    bool startedNow;       // false for a primary segment queued behind the one that plays
};

// Every PlaySegmentEx since the last clear, in order.
const std::vector<SegmentStart>& segmentStarts();
void clearSegmentStarts();

// The file name of the primary segment playing now, empty when none.
std::string playingMusic();

// True when the last InitAudio found an audio output (a real or SDL's dummy device).
bool audioOutputOpen();

// From now on InitAudio finds no audio output at all, as on a machine without sound.
void setAudioOutputMissing(bool missing);

// The soundfont that MIDI music plays through; an empty path restores the system's own.
void setSoundFont(const std::string& path);

}  // namespace dmusic_hooks
