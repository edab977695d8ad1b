// The Direct3D family's SDL side: the desktop's display mode, and putting a finished frame on the
// screen the cheapest way the machine offers: an accelerated SDL renderer where there is a GPU
// (the GPU scales and letterboxes), else the window's own surface (a copy, or a software scale
// with black bars in full screen), so that no software OpenGL runs. Headless runs open nothing and
// only keep the frame. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace soft3d {

enum class PresentPath { None, Renderer, WindowSurface };

// Where a frame of frameWidth x frameHeight lands in an output of outWidth x outHeight: as
// large as fits with its proportions kept, centred (the bars around it are black).
struct OutputRect {
    int x, y, width, height;
};
OutputRect letterbox(int outWidth, int outHeight, int frameWidth, int frameHeight);

// The desktop's display mode (800 x 600 without a display).
void desktopDisplayMode(UINT* width, UINT* height, UINT* refreshRate);

// True for an OpenGL that the CPU runs (Mesa's llvmpipe, softpipe, swrast and the like), named
// by its GL_RENDERER string.
bool isSoftwareOpenGl(const char* glRenderer);

class VideoOutput {
  public:
    VideoOutput() = default;
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // false when the window has no SDL window or SDL can present to it in no way.
    bool open(HWND window, int width, int height);
    // The same on an SDL window of the caller's.
    bool openSdlWindow(SDL_Window* window, int width, int height);
    bool resize(int width, int height);
    void close();
    void present(const std::uint32_t* pixels, int width, int height);
    PresentPath path() const { return path_; }

  private:
    bool openRenderer();
    void presentToSurface(const std::uint32_t* pixels);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool ownsRenderer_ = false;
    PresentPath path_ = PresentPath::None;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace soft3d
