// The SDL side of presenting a frame.
#include "platform/d3d/d3d_video_output.h"

#include <SDL.h>

#include <cstdio>

#include "platform/win32/window_backend.h"

namespace soft3d {

VideoOutput::~VideoOutput() {
    close();
}

bool VideoOutput::open(HWND window, int width, int height) {
    close();
    if (platformHeadless()) {
        width_ = width;
        height_ = height;
        return true;
    }
    SDL_Window* sdlWindow = sdlWindowOf(window);
    if (!sdlWindow)
        return false;
    renderer_ = SDL_GetRenderer(sdlWindow);
    ownsRenderer_ = renderer_ == nullptr;
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(sdlWindow, -1, 0);
    if (!renderer_) {
        std::fprintf(stderr, "video output: %s\n", SDL_GetError());
        return false;
    }
    return resize(width, height);
}

bool VideoOutput::resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (!renderer_)
        return true;
    if (frame_)
        SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
    if (!frame_) {
        std::fprintf(stderr, "video output: %s\n", SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
}

void VideoOutput::close() {
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (renderer_ && ownsRenderer_)
        SDL_DestroyRenderer(renderer_);
    frame_ = nullptr;
    renderer_ = nullptr;
}

void VideoOutput::present(const std::uint32_t* pixels, int width, int height) {
    if (!renderer_ || !frame_ || width != width_ || height != height_)
        return;
    SDL_UpdateTexture(frame_, nullptr, pixels, width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace soft3d
