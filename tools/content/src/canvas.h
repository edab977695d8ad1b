// An RGBA picture with the few drawing primitives the demo art needs, written out as PNG with
// magenta (0xFF00FF) wherever nothing was drawn, the colour the game's loader makes transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// 0xRRGGBB; kClear marks a pixel nothing was drawn on.
using Colour = std::uint32_t;
constexpr Colour kClear = 0xFF000000u;
constexpr Colour kMagenta = 0xFF00FFu;
constexpr Colour kOutline = 0x101018u;

Colour shade(Colour colour, float factor);  // factor < 1 darkens, > 1 lightens
Colour mix(Colour a, Colour b, float t);

class Canvas {
  public:
    Canvas(int width, int height, Colour fill = kClear);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const;
    void set(int x, int y, Colour colour);

    void fillRect(int x, int y, int w, int h, Colour colour);
    // The same from float coordinates, each truncated toward zero.
    void fillBox(float x, float y, float w, float h, Colour colour);
    void frameRect(int x, int y, int w, int h, int thickness, Colour colour);
    void fillEllipse(float cx, float cy, float rx, float ry, Colour colour);
    void ring(float cx, float cy, float outer, float inner, Colour colour);
    // A filled convex or concave polygon (even-odd rule).
    void fillPolygon(const std::vector<float>& xy, Colour colour);
    void thickLine(float x0, float y0, float x1, float y1, float thickness, Colour colour);
    // A band between radii inner and outer from angle a0 to a1 (radians, clockwise on screen).
    void arc(float cx, float cy, float outer, float inner, float a0, float a1, Colour colour);
    void verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
    // Draws every non-clear pixel of `source` at (x, y).
    void blit(const Canvas& source, int x, int y);
    // Nearest-neighbour copy of `source` scaled into the rectangle.
    void blitScaled(const Canvas& source, int x, int y, int w, int h);
    // Flips the picture left to right, for actors drawn facing the other way.
    void mirror();
    // Rings every drawn shape with a one-pixel dark line on the clear pixels beside it.
    void outline(Colour colour = kOutline);

    bool writePng(const std::string& path) const;
    std::vector<std::uint8_t> encodePng() const;

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace content
