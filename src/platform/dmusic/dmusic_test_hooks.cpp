// The DirectMusic test doubles: the record of segments started and of the music playing, a
// machine without sound and another soundfont, in place of the game's forms of the hook points in
// dmusic_output.h.
#include "platform/dmusic/dmusic_test_hooks.h"

namespace {

std::vector<dmusic_hooks::SegmentStart> starts;
std::string music;
int soundFontReads = 0;
bool outputMissing = false;
std::string soundFont;

}  // namespace

void dmusic_output::noteSegmentStart(const SegmentStart& start) {
    starts.push_back(start);
}

void dmusic_output::noteMusicPlaying(const std::string& fileName) {
    music = fileName;
}

void dmusic_output::noteSoundFontLoad() {
    ++soundFontReads;
}

bool dmusic_output::audioOutputMissing() {
    return outputMissing;
}

std::string dmusic_output::soundFontOverride() {
    return soundFont;
}

namespace dmusic_hooks {

const std::vector<SegmentStart>& segmentStarts() {
    return starts;
}

void clearSegmentStarts() {
    starts.clear();
}

std::string playingMusic() {
    return music;
}

bool audioOutputOpen() {
    return dmusic_output::audio().outputOpen;
}

void setAudioOutputMissing(bool missing) {
    outputMissing = missing;
}

int soundFontLoads() {
    return soundFontReads;
}

int mixerBufferFrames() {
    return dmusic_output::mixerChunkFrames;
}

void setSoundFont(const std::string& path) {
    soundFont = path;
}

}  // namespace dmusic_hooks
