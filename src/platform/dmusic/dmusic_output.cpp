// The mixer output behind the DirectMusic performance: opening the audio device (or SDL's dummy
// one) with a short buffer, effects on channels, the music stream, the soundfont for MIDI, path
// volumes, and the game's forms of the hook points.
#include "platform/dmusic/dmusic_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dmusic/dmusic_synth.h"

namespace dmusic_output {
namespace {

// Opens the mixer, plays effects on its channels and music on its one stream, and passes test
// events through a hook table. openOutput must succeed before anything here plays; closeOutput
// undoes it. Music reaches the stream by two routes: startMusicFile hands the mixer a file to
// decode, while dmusic_synth renders MIDI through renderMusicWith. musicFile and the AudioState
// behind audio() are shared by all callers.
constexpr int mixerRate = 44100;
const char* const systemSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                        "/usr/share/sounds/sf2/default-GM.sf2"};

Mix_Music* musicFile = nullptr;

bool fileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool pathExists(const std::string& path) {
    // The error_code form does not throw: a path that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A sound card or a sound server that SDL could play through. Without either, SDL would try
// each of its drivers in turn and then wait for ALSA's device watcher to stop (up to 100 ms)
// before the dummy output could open.
bool audioDeviceMayExist() {
    if (std::getenv("SDL_AUDIODRIVER") != nullptr || std::getenv("PULSE_SERVER") != nullptr) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && (pathExists(std::string(runtime) + "/pulse/native") ||
                               pathExists(std::string(runtime) + "/pipewire-0"))) {
        return true;
    }
    if (pathExists("/var/run/pulse/native") || pathExists("/dev/dsp")) {
        return true;
    }
    std::error_code error;
    // A missing /dev/snd sets the error and gives an end iterator, so the loop does not run.
    // Control or timer nodes alone do not count, only names starting with "pcm".
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        if (entry.path().filename().string().rfind("pcm", 0) == 0) {
            return true;
        }
    }
    return false;
}

bool openMixer(int chunkFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(mixerRate, MIX_DEFAULT_FORMAT, 2, chunkFrames) != 0) {
        // SDL picks its audio driver when the subsystem starts, so it must be shut down again for
        // openOutput's second attempt to pick the dummy.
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
    bool open = audioDeviceMayExist() && openMixer(mixerChunkFrames);
    if (!open) {
        // Override priority is needed because a set SDL_AUDIODRIVER variable beats a hint of lower
        // priority.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = openMixer(silentChunkFrames);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!open) {
        std::fprintf(stderr, "sound: no audio output (%s); playing silently\n", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(mixerChannels);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with another rate or layout than was asked for. The synthesiser
    // writes four bytes a frame, so anything but 16-bit stereo is passed on as rate 0; effects
    // still play then.
    const bool stereo16 =
        Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2;
    if (!dmusic_synth::open(stereo16 ? rate : 0)) {
        std::fprintf(stderr,
                     "sound: the mixer's output suits no MIDI synthesiser; music plays silently\n");
    }
    return true;
}

void closeOutput() {
    // The synthesiser goes first: closing it unhooks its renderer from the audio thread while the
    // mixer is still open.
    dmusic_synth::close();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string soundFontPath() {
    const std::string chosen = soundFontOverride();
    if (!chosen.empty()) {
        return chosen;
    }
    for (const char* path : systemSoundFonts) {
        if (fileExists(path)) {
            return path;
        }
    }
    return std::string();
}

int mixerVolumeOf(LONG volume) {
    if (volume <= silentVolume) {
        return 0;
    }
    // Amplitude falls tenfold every 20 dB, or 2000 hundredths: -600 gives 0.501 * 128, rounded to
    // 64, and -2000 gives 13. Volumes above 0 count as 0, which is 128.
    double gain = std::pow(10.0, static_cast<double>(volume > 0 ? 0 : volume) / 2000.0);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

const char* mixerError() {
    return Mix_GetError();
}

Mix_Chunk* decodeEffect(const std::uint8_t* data, std::size_t size) {
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes the mixer close the source, whether or not the data decodes.
    return source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
}

void freeEffect(Mix_Chunk* effect) {
    Mix_FreeChunk(effect);
}

int startEffect(Mix_Chunk* effect, int loops, LONG volume) {
    int channel = Mix_PlayChannel(-1, effect, loops);
    if (channel < 0 || channel >= mixerChannels) {
        return -1;
    }
    // A channel keeps the volume of its previous effect, so each start sets it anew, once the
    // mixer has chosen the channel.
    Mix_Volume(channel, mixerVolumeOf(volume));
    return channel;
}

void haltChannel(int channel) {
    Mix_HaltChannel(channel);
}

bool startMusicFile(const std::uint8_t* data, std::size_t size, int plays) {
    // Frees the previous piece before its pointer is overwritten; if the new one fails to load, no
    // file music is left playing.
    stopMusicFile();
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    musicFile = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (musicFile == nullptr) {
        return false;
    }
    Mix_PlayMusic(musicFile, plays);
    return true;
}

void stopMusicFile() {
    if (musicFile != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(musicFile);
        musicFile = nullptr;
    }
}

bool musicFilePlaying() {
    // Covers only files the mixer plays itself; for hooked MIDI music, ask dmusic_synth::playing.
    return Mix_PlayingMusic() != 0;
}

void renderMusicWith(MusicRenderer renderer, void* user) {
    // The mixer swaps the hook with the audio locked, so after this returns the old renderer is no
    // longer running. dmusic_synth::stop relies on that to delete its player.
    Mix_HookMusic(renderer, renderer != nullptr ? user : nullptr);
}

AudioState& audio() {
    static AudioState state;
    return state;
}

}  // namespace dmusic_output

// Empty in the game: a real output, the system's soundfont, no record.
dmusic_output::MusicHooks dmusic_output::musicHooks;

void dmusic_output::noteSegmentStart(const SegmentStart& start) {
    // The table starts as constant nulls, before any constructor runs, so a static object
    // elsewhere can fill it before main.
    if (musicHooks.noteSegmentStart != nullptr) {
        musicHooks.noteSegmentStart(start);
    }
}

void dmusic_output::noteMusicPlaying(const std::string& fileName) {
    if (musicHooks.noteMusicPlaying != nullptr) {
        musicHooks.noteMusicPlaying(fileName);
    }
}

void dmusic_output::noteSoundFontLoad() {
    if (musicHooks.noteSoundFontLoad != nullptr) {
        musicHooks.noteSoundFontLoad();
    }
}

bool dmusic_output::audioOutputMissing() {
    return musicHooks.audioOutputMissing != nullptr && musicHooks.audioOutputMissing();
}

std::string dmusic_output::soundFontOverride() {
    return musicHooks.soundFontOverride != nullptr ? musicHooks.soundFontOverride() : std::string();
}
