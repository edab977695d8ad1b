// The DirectMusic test doubles: the record of segments started and of the music playing, a
// machine without sound and another soundfont, set in the hook table of dmusic_output.h.
#include "platform/dmusic/dmusic_test_hooks.h"

namespace {

std::vector<dmusic_hooks::SegmentStart> starts;
std::string music;
int soundFontReads = 0;
bool outputMissing = false;
std::string soundFont;

void recordSegmentStart(const dmusic_hooks::SegmentStart& start) {
    starts.push_back(start);
}

void recordMusicPlaying(const std::string& fileName) {
    music = fileName;
}

void countSoundFontLoad() {
    ++soundFontReads;
}

bool scriptedOutputMissing() {
    return outputMissing;
}

std::string scriptedSoundFont() {
    return soundFont;
}

// The music calls run the doubles from the start of the tests on.
struct Installer {
    Installer() {
        dmusic_output::MusicHooks& hooks = dmusic_output::musicHooks;
        hooks.noteSegmentStart = recordSegmentStart;
        hooks.noteMusicPlaying = recordMusicPlaying;
        hooks.noteSoundFontLoad = countSoundFontLoad;
        hooks.audioOutputMissing = scriptedOutputMissing;
        hooks.soundFontOverride = scriptedSoundFont;
    }
} installer;

}  // namespace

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
