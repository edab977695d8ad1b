// Puts a finished frame on the screen: an SDL renderer on the device window with a streaming
// texture, scaled to the window and letterboxed (SDL's logical size). Headless runs open no
// renderer and only keep the frame. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace soft3d {

class VideoOutput {
  public:
    VideoOutput() = default;
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // false when the window has no SDL window or SDL cannot render to it.
    bool open(HWND window, int width, int height);
    bool resize(int width, int height);
    void close();
    void present(const std::uint32_t* pixels, int width, int height);

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool ownsRenderer_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace soft3d
