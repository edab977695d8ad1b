// The mixer output behind the DirectMusic performance: opening the audio device (or SDL's dummy
// one), the soundfont for MIDI, path volumes, and the game's forms of the hook points.
#include "platform/dmusic/dmusic_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "platform/common/hook_point.h"

namespace dmusic_output {
namespace {

constexpr int mixerRate = 44100;
constexpr int mixerChunkFrames = 2048;
const char* const systemSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                        "/usr/share/sounds/sf2/default-GM.sf2"};

bool fileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

void chooseSoundFont() {
    const std::string chosen = soundFontOverride();
    if (!chosen.empty()) {
        Mix_SetSoundFonts(chosen.c_str());
        return;
    }
    for (const char* path : systemSoundFonts) {
        if (fileExists(path)) {
            Mix_SetSoundFonts(path);
            return;
        }
    }
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(mixerRate, MIX_DEFAULT_FORMAT, 2, mixerChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

// The real device first; without one, SDL's dummy output, so that files load and play alike.
bool openOutput() {
    if (audioOutputMissing()) {
        return false;
    }
    bool open = openMixer();
    if (!open) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = openMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!open) {
        std::fprintf(stderr, "sound: no audio output (%s); playing silently\n", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(mixerChannels);
    Mix_Init(MIX_INIT_MID);
    chooseSoundFont();
    return true;
}

void closeOutput() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int mixerVolumeOf(LONG volume) {
    if (volume <= silentVolume) {
        return 0;
    }
    double gain = std::pow(10.0, static_cast<double>(volume > 0 ? 0 : volume) / 2000.0);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

AudioState& audio() {
    static AudioState state;
    return state;
}

}  // namespace dmusic_output

// The game's forms of the hook points: a real output, the system's soundfont, no record.
PLATFORM_HOOK_POINT void dmusic_output::noteSegmentStart(const SegmentStart&) {}

PLATFORM_HOOK_POINT bool dmusic_output::audioOutputMissing() {
    return false;
}

PLATFORM_HOOK_POINT std::string dmusic_output::soundFontOverride() {
    return std::string();
}
