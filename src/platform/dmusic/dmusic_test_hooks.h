// Test doubles of the DirectMusic layer: a record of the segments started and on which path,
// an audio output that cannot open, and another soundfont. Only the tests link them.
#pragma once

#include <string>
#include <vector>

#include "platform/dmusic/dmusic_output.h"

namespace dmusic_hooks {

using SegmentStart = dmusic_output::SegmentStart;

// Every PlaySegmentEx since the last clear, in order.
const std::vector<SegmentStart>& segmentStarts();
void clearSegmentStarts();

// The file name of the primary segment playing now, empty when none.
std::string playingMusic();

// True when the last InitAudio found an audio output (a real or SDL's dummy device).
bool audioOutputOpen();

// From now on InitAudio finds no audio output at all, as on a machine without sound.
void setAudioOutputMissing(bool missing);

// How often a soundfont was read since the program started (once a run, when music first plays).
int soundFontLoads();

// The length in frames of the buffer that the mixer hands the audio device.
int mixerBufferFrames();

// The soundfont that MIDI music plays through; an empty path restores the system's own.
void setSoundFont(const std::string& path);

}  // namespace dmusic_hooks
