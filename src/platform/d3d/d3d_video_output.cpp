// The SDL side of the Direct3D calls: the desktop's display mode, presenting a frame, and the
// choice between a GPU renderer and the window surface.
#include "platform/d3d/d3d_video_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32/window_backend.h"

namespace soft3d {
namespace {

// The name passed to glGetString to ask for the renderer string; defining it here spares the file
// an OpenGL header.
constexpr unsigned kGlRenderer = 0x1F01;

// Without a GPU device node no OpenGL can be anything but software; asking would only load it.
bool gpuMayExist() {
    // An unset, empty or "0" variable does not force software; any other value rules the GPU out
    // before the device nodes are looked at.
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && forced[0] != '\0' && std::strcmp(forced, "0") != 0)
        return false;
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error))
        return true;
    // If /dev/dri cannot be opened, the error code overload gives an end iterator instead of
    // throwing, so the loop is skipped and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return false;
}

// Asked of the renderer just made, whose OpenGL context is current on this thread.
bool rendererRunsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return true;
    // The prefix also covers SDL's "opengles" and "opengles2" drivers. Other accelerated drivers
    // are taken at their word, as they have no OpenGL string to ask for.
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    // When the string cannot be had, the renderer counts as software, which sends the caller to
    // the window surface.
    return name == nullptr || isSoftwareOpenGl(reinterpret_cast<const char*>(name));
}

// The window surface's own pixel layout when it is ours (32-bit XRGB or ARGB); 0 otherwise.
Uint32 sameLayoutFormat(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? format : 0;
}

}  // namespace

OutputRect letterbox(int outWidth, int outHeight, int frameWidth, int frameHeight) {
    if (outWidth <= 0 || outHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return OutputRect{0, 0, 0, 0};
    // The narrower of the two scales, in integers: width / frameWidth vs height / frameHeight.
    int width = outWidth;
    // Full width is tried first, and height takes over if the result is too tall. An 800 x 600
    // frame in 1920 x 1080 would need 1440 rows, so height becomes 1080 and width 1080 * 800 / 600
    // = 1440, placed at x = 240, y = 0. The products are formed in long long because two ints can
    // overflow an int.
    int height = static_cast<int>(static_cast<long long>(outWidth) * frameHeight / frameWidth);
    if (height > outHeight) {
        height = outHeight;
        width = static_cast<int>(static_cast<long long>(outHeight) * frameWidth / frameHeight);
    }
    return OutputRect{(outWidth - width) / 2, (outHeight - height) / 2, width, height};
}

void desktopDisplayMode(UINT* width, UINT* height, UINT* refreshRate) {
    *width = 800;
    *height = 600;
    *refreshRate = 60;
    SDL_DisplayMode mode;
    // The defaults are already stored, so any failing test here leaves them in place. The headless
    // test comes first so that such a run does not start SDL video.
    if (!platformHeadless() && ensureSdlVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = static_cast<UINT>(mode.w);
        *height = static_cast<UINT>(mode.h);
        // SDL reports 0 for an unknown refresh rate; the default of 60 then stays.
        if (mode.refresh_rate > 0)
            *refreshRate = static_cast<UINT>(mode.refresh_rate);
    }
}

bool isSoftwareOpenGl(const char* glRenderer) {
    if (glRenderer == nullptr)
        return true;
    // The match is a lower-case substring search, because the driver's string usually carries more
    // text, as in "llvmpipe (LLVM ...)".
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "swr"}) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

VideoOutput::~VideoOutput() {
    close();
}

bool VideoOutput::open(HWND window, int width, int height) {
    close();
    // Without a window just the size is kept and path_ stays None, so present finds no renderer
    // and returns.
    if (platformHeadless()) {
        width_ = width;
        height_ = height;
        return true;
    }
    SDL_Window* sdlWindow = sdlWindowOf(window);
    return sdlWindow != nullptr && openSdlWindow(sdlWindow, width, height);
}

bool VideoOutput::openSdlWindow(SDL_Window* window, int width, int height) {
    close();
    window_ = window;
    width_ = width;
    height_ = height;
    // A renderer made for this window before (windows are only hidden, never destroyed) stays.
    if (SDL_GetRenderer(window) != nullptr || gpuMayExist()) {
        if (openRenderer())
            return resize(width, height);
    }
    // The window's own framebuffer (shared memory on X11), never a texture behind OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint must be set before this call, since SDL consults it when it creates the window's
    // framebuffer.
    if (SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "video output: %s\n", SDL_GetError());
        window_ = nullptr;
        return false;
    }
    path_ = PresentPath::WindowSurface;
    return true;
}

bool VideoOutput::openRenderer() {
    // A renderer already attached to the window is borrowed: ownsRenderer_ stays false, close
    // leaves it alive, and it is not tested for running on the CPU. One created here is owned, and
    // it is destroyed again if it turns out to be software, so that the window is free for the
    // surface path.
    renderer_ = SDL_GetRenderer(window_);
    ownsRenderer_ = renderer_ == nullptr;
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ != nullptr && ownsRenderer_ && rendererRunsOnTheCpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_ == nullptr)
        return false;
    path_ = PresentPath::Renderer;
    return true;
}

bool VideoOutput::resize(int width, int height) {
    width_ = width;
    height_ = height;
    // The window surface and headless cases have no texture to rebuild; the new size is all they
    // need.
    if (renderer_ == nullptr)
        return true;
    if (frame_)
        SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
    if (!frame_) {
        std::fprintf(stderr, "video output: %s\n", SDL_GetError());
        return false;
    }
    // With a logical size set, SDL scales and centres the frame itself, so present can copy to the
    // whole target without computing a rectangle.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
}

void VideoOutput::close() {
    // The texture goes before its renderer, because destroying a renderer also frees its textures
    // and would leave frame_ dangling. Clearing the pointers makes a second call harmless, which
    // open followed by openSdlWindow and the destructor rely on.
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (renderer_ && ownsRenderer_)
        SDL_DestroyRenderer(renderer_);
    frame_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    path_ = PresentPath::None;
}

void VideoOutput::present(const std::uint32_t* pixels, int width, int height) {
    // The texture and the row arithmetic are sized by width_ and height_, so a frame of another
    // size is dropped until resize has been called with the new one.
    if (width != width_ || height != height_)
        return;
    if (path_ == PresentPath::WindowSurface) {
        presentToSurface(pixels);
        return;
    }
    if (!renderer_ || !frame_)
        return;
    SDL_UpdateTexture(frame_, nullptr, pixels, width * 4);
    // The clear paints the bars around the frame black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void VideoOutput::presentToSurface(const std::uint32_t* pixels) {
    // Fetched again for each frame, because SDL invalidates the surface when the window changes
    // size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return;
    const Uint32 layout = sameLayoutFormat(surface);
    const bool oneToOne = layout != 0 && surface->w == width_ && surface->h == height_;
    if (oneToOne) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(pixels);
        auto* to = static_cast<std::uint8_t*>(surface->pixels);
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        // Rows are copied one at a time because the surface's pitch may be larger than width_ * 4.
        for (int y = 0; y < height_; ++y)
            std::memcpy(to + static_cast<std::size_t>(y) * surface->pitch, from + y * row, row);
    }
    // The lock covers just the direct copy; SDL's blits must not run on a locked surface.
    SDL_UnlockSurface(surface);
    if (!oneToOne) {
        // Wraps the caller's pixels without copying them, and the blit just reads them, hence the
        // const_cast. Freeing this surface later leaves the pixels alone.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(pixels), width_, height_, 32, width_ * 4,
            layout != 0 ? layout : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        if (source == nullptr)
            return;
        // Without this the alpha byte of an ARGB source would blend the frame with what the
        // surface held before.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        const OutputRect r = letterbox(surface->w, surface->h, width_, height_);
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        // Bars stand left and right when the frame is narrower than the surface, otherwise above
        // and below. For r = {240, 0, 1440, 1080} on 1920 x 1080 they are {0, 0, 240, 1080} and
        // {1680, 0, 240, 1080}. An exact fit gives two bars of zero height.
        const SDL_Rect bars[2] = {
            r.width < surface->w ? SDL_Rect{0, 0, r.x, surface->h}
                                 : SDL_Rect{0, 0, surface->w, r.y},
            r.width < surface->w
                ? SDL_Rect{r.x + r.width, 0, surface->w - r.x - r.width, surface->h}
                : SDL_Rect{0, r.y + r.height, surface->w, surface->h - r.y - r.height}};
        SDL_FillRects(surface, bars, 2, black);
        SDL_Rect target{r.x, r.y, r.width, r.height};
        SDL_BlitScaled(source, nullptr, surface, &target);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace soft3d
