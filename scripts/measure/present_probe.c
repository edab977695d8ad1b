/* Preloaded into the game by measure-game.sh: logs every frame the game puts on screen through
 * SDL (its time, how long the whole present took, and a checksum of its picture) without any
 * change to the game. One line a frame: "<realtime ns> <present ns> <checksum>". At exit one
 * line "audio <buffer frames> <rate> <callbacks> <late callbacks>" on the audio device: a late
 * callback took longer than its buffer lasts, which a real device hears as an underrun. A line
 * "music <cpu ns> <wall ns>" for each piece of music loaded (SDL_mixer's loader, or a FluidSynth
 * player of the game's own), "soundfont <cpu ns> <wall ns>" for each soundfont read and
 * "fsync <wall ns>" for each file the game forces to disk (the save file at exit). */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static FILE* out;
static int64_t presentStart;
static uint32_t checksum;

static int64_t nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

/* Every 61st pixel of the frame is enough to tell two pictures apart. */
static uint32_t sample(const void* pixels, int pitch, int width, int height) {
    uint32_t h = 2166136261u;
    for (int y = 0; y < height; y += 7) {
        const uint32_t* row = (const uint32_t*)((const uint8_t*)pixels + (size_t)y * pitch);
        for (int x = y % 61; x < width; x += 61)
            h = (h ^ (row[x] & 0xFFFFFF)) * 16777619u;
    }
    return h;
}

static void beginPresent(void) {
    if (presentStart == 0)
        presentStart = nowNs();
}

static FILE* logFile(void) {
    if (!out) {
        const char* path = getenv("ZUR_PRESENT_LOG");
        out = fopen(path ? path : "/dev/null", "w");
    }
    return out;
}

static void endPresent(void) {
    int64_t end = nowNs();
    if (logFile()) {
        fprintf(out, "%lld %lld %08x\n", (long long)end, (long long)(end - presentStart), checksum);
        fflush(out);
    }
    presentStart = 0;
}

#define REAL(name)                 \
    static __typeof__(name)* real; \
    if (!real)                     \
    real = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    REAL(SDL_UpdateTexture);
    beginPresent();
    int w = 0, h = 0;
    SDL_QueryTexture(texture, NULL, NULL, &w, &h);
    checksum = sample(pixels, pitch, w, h);
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    real(renderer);
    endPresent();
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    REAL(SDL_GetWindowSurface);
    beginPresent();
    return real(window);
}

static void sampleWindow(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s && s->format->BytesPerPixel == 4)
        checksum = sample(s->pixels, s->pitch, s->w, s->h);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    REAL(SDL_UpdateWindowSurface);
    sampleWindow(window);
    int r = real(window);
    endPresent();
    return r;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    REAL(SDL_UpdateWindowSurfaceRects);
    sampleWindow(window);
    int r = real(window, rects, count);
    endPresent();
    return r;
}

static SDL_AudioCallback realCallback;
static int64_t bufferNs;
static long callbacks, lateCallbacks;
static int bufferFrames, bufferRate;

static void timedCallback(void* user, Uint8* stream, int length) {
    int64_t start = nowNs();
    realCallback(user, stream, length);
    ++callbacks;
    if (nowNs() - start > bufferNs)
        ++lateCallbacks;
}

static void reportAudio(void) {
    if (logFile()) {
        fprintf(out, "audio %d %d %ld %ld\n", bufferFrames, bufferRate, callbacks, lateCallbacks);
        fflush(out);
    }
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed) {
    REAL(SDL_OpenAudioDevice);
    SDL_AudioSpec wanted = *desired;
    if (!capture && wanted.callback) {
        realCallback = wanted.callback;
        wanted.callback = timedCallback;
    }
    SDL_AudioSpec got;
    SDL_AudioDeviceID id = real(device, capture, &wanted, &got, allowed);
    if (id != 0 && !capture) {
        bufferFrames = got.samples;
        bufferRate = got.freq;
        bufferNs = (int64_t)got.samples * 1000000000 / (got.freq ? got.freq : 1);
        static int registered;
        if (!registered++)
            atexit(reportAudio);
    }
    got.callback = desired->callback;
    if (obtained)
        *obtained = got;
    return id;
}

static int64_t cpuNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static void logCost(const char* what, int64_t cpuStart, int64_t wallStart) {
    if (logFile()) {
        fprintf(out, "%s %lld %lld\n", what, (long long)(cpuNs() - cpuStart),
                (long long)(nowNs() - wallStart));
        fflush(out);
    }
}

Mix_Music* Mix_LoadMUS_RW(SDL_RWops* source, int freeSource) {
    REAL(Mix_LoadMUS_RW);
    int64_t cpu = cpuNs(), wall = nowNs();
    Mix_Music* music = real(source, freeSource);
    logCost("music", cpu, wall);
    return music;
}

static int64_t playerCpu, playerWall;

fluid_player_t* new_fluid_player(fluid_synth_t* synth) {
    REAL(new_fluid_player);
    playerCpu = cpuNs();
    playerWall = nowNs();
    return real(synth);
}

int fluid_player_play(fluid_player_t* player) {
    REAL(fluid_player_play);
    int result = real(player);
    logCost("music", playerCpu, playerWall);
    return result;
}

int fluid_synth_sfload(fluid_synth_t* synth, const char* path, int reset) {
    REAL(fluid_synth_sfload);
    int64_t cpu = cpuNs(), wall = nowNs();
    int id = real(synth, path, reset);
    logCost("soundfont", cpu, wall);
    return id;
}

int fsync(int fd) {
    REAL(fsync);
    int64_t wall = nowNs();
    int result = real(fd);
    if (logFile()) {
        fprintf(out, "fsync %lld\n", (long long)(nowNs() - wall));
        fflush(out);
    }
    return result;
}
