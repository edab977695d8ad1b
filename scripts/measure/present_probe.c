/* Preloaded into the game by measure-game.sh: logs every frame the game puts on screen through
 * SDL (its time, how long the whole present took, and a checksum of its picture) without any
 * change to the game. One line a frame: "<realtime ns> <present ns> <checksum>". */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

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

static void endPresent(void) {
    int64_t end = nowNs();
    if (!out) {
        const char* path = getenv("ZUR_PRESENT_LOG");
        out = fopen(path ? path : "/dev/null", "w");
    }
    if (out) {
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
