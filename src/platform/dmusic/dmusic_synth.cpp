// One FluidSynth synthesiser behind the mixer's music hook: the soundfont is kept, each piece is
// a MIDI player on it, and the mixer's audio thread renders it on its own (no synthesiser threads).
#include "platform/dmusic/dmusic_synth.h"

#include <fluidsynth.h>

#include <cstdio>

#include "platform/dmusic/dmusic_output.h"

namespace dmusic_synth {
namespace {

// SDL_mixer's own MIDI playback drove FluidSynth at this gain; the music keeps its loudness.
constexpr double kGain = 1.0;

struct Synth {
    fluid_settings_t* settings = nullptr;
    int rate = 0;  // of the mixer output; 0 while there is none
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::string soundFont;
    bool soundFontTried = false;
    int soundFontId = FLUID_FAILED;
};

Synth& state() {
    static Synth synth;
    return synth;
}

// Runs on the mixer's audio thread with the audio device locked; the game thread changes the
// player only while the hook is off, so the two never meet.
void render(void* synth, std::uint8_t* stream, int length) {
    fluid_synth_write_s16(static_cast<fluid_synth_t*>(synth), length / 4, stream, 0, 2, stream, 1,
                          2);
}

// A soundfont that failed to load is not tried again for every piece.
bool loadSoundFont(const std::string& path) {
    Synth& s = state();
    if (s.soundFontTried && path == s.soundFont) {
        return s.soundFontId != FLUID_FAILED;
    }
    if (s.soundFontId != FLUID_FAILED) {
        fluid_synth_sfunload(s.synth, s.soundFontId, 1);
    }
    s.soundFont = path;
    s.soundFontTried = true;
    s.soundFontId = path.empty() ? FLUID_FAILED : fluid_synth_sfload(s.synth, path.c_str(), 1);
    dmusic_output::noteSoundFontLoad();
    if (s.soundFontId == FLUID_FAILED) {
        std::fprintf(stderr, "sound: no soundfont at \"%s\"; music plays silently\n", path.c_str());
    }
    return s.soundFontId != FLUID_FAILED;
}

// Made with the first piece, as the mixer's own MIDI playback did: FluidSynth's first synthesiser
// draws on the C library's random numbers, which the game's fixed sequence must not lose
// before the first scene.
bool makeSynth() {
    Synth& s = state();
    if (s.synth != nullptr || s.rate == 0)
        return s.synth != nullptr;
    // FluidSynth's messages would only repeat what the game says itself.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    s.settings = new_fluid_settings();
    if (s.settings != nullptr) {
        fluid_settings_setnum(s.settings, "synth.sample-rate", s.rate);
        fluid_settings_setnum(s.settings, "synth.gain", kGain);
        fluid_settings_setint(s.settings, "synth.cpu-cores", 1);
        // Locking the samples in memory costs a system call per sample to load and unload.
        fluid_settings_setint(s.settings, "synth.lock-memory", 0);
        // Reads only the samples of the instruments a piece selects: a short load, and no
        // thread pool converting every sample of the soundfont.
        fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
        s.synth = new_fluid_synth(s.settings);
    }
    if (s.synth == nullptr) {
        std::fprintf(stderr, "sound: no MIDI synthesiser; music plays silently\n");
        s.rate = 0;
    }
    return s.synth != nullptr;
}

}  // namespace

bool open(int rate) {
    close();
    if (rate <= 0)
        return false;
    state().rate = rate;
    return true;
}

void close() {
    Synth& s = state();
    stop();
    if (s.synth != nullptr)
        delete_fluid_synth(s.synth);
    if (s.settings != nullptr)
        delete_fluid_settings(s.settings);
    s = Synth{};
}

bool play(const std::uint8_t* data, std::size_t size, int plays, const std::string& soundFont) {
    stop();
    Synth& s = state();
    if (!makeSynth() || !loadSoundFont(soundFont))
        return false;
    fluid_synth_system_reset(s.synth);
    s.player = new_fluid_player(s.synth);
    if (s.player == nullptr || fluid_player_add_mem(s.player, data, size) != FLUID_OK) {
        stop();
        return false;
    }
    fluid_player_set_loop(s.player, plays);
    fluid_player_play(s.player);
    dmusic_output::renderMusicWith(render, s.synth);
    return true;
}

void stop() {
    Synth& s = state();
    if (s.player == nullptr)
        return;
    dmusic_output::renderMusicWith(nullptr, nullptr);
    fluid_player_stop(s.player);
    delete_fluid_player(s.player);
    s.player = nullptr;
    fluid_synth_all_sounds_off(s.synth, -1);
}

bool playing() {
    const Synth& s = state();
    return s.player != nullptr && fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING;
}

}  // namespace dmusic_synth
