// Fixed-point positions and velocities (1/1024 pixel) and integer boxes in whole pixels: the
// number types every actor, the tile collision and the sprite placement share.
#pragma once

#include <cstdint>

// Sums wrap in 32 bits like the game's integers; play never comes near the wrap.
struct FixedVec {
    // 10 fractional bits: one pixel is 1024 units.
    static constexpr int kFractionBits = 10;
    static constexpr std::int32_t kOnePixel = 1 << kFractionBits;
    static constexpr std::int32_t kMaxSpeed = 32767;
    static constexpr std::int32_t kGravity = 640;

    std::int32_t x = 0;
    std::int32_t y = 0;

    FixedVec() = default;
    FixedVec(float fx, float fy);

    FixedVec& clear();
    void setFloats(float fx, float fy);
    void setXf(float f);
    void setYf(float f);
    void addXf(float f);

    FixedVec& setPixels(std::int32_t px, std::int32_t py);
    void setPixelsXY(std::int32_t px, std::int32_t py);
    void setPixelX(std::int32_t n);
    void setPixelY(std::int32_t n);
    void addPixelX(std::int32_t n);
    void addPixelY(std::int32_t n);
    void addPixels(std::int32_t nx, std::int32_t ny);
    std::int32_t pixelX() const { return x >> kFractionBits; }
    std::int32_t pixelY() const { return y >> kFractionBits; }

    void scaleX(float f);
    void scale(float f);

    FixedVec& add(const FixedVec& v);
    [[nodiscard]] FixedVec sum(const FixedVec& v) const;
    [[nodiscard]] FixedVec difference(const FixedVec& v) const;
    void assign(const FixedVec& v);
    void copyX(const FixedVec& v) { x = v.x; }
    void copyY(const FixedVec& v) { y = v.y; }
    void addX(const FixedVec& v);
    void addY(const FixedVec& v);
    FixedVec& negateX();
    FixedVec& negateY();

    void clampSpeed();
    void applyGravity();

    bool operator==(const FixedVec& o) const { return x == o.x && y == o.y; }
    bool operator!=(const FixedVec& o) const { return !(*this == o); }
};

// Float pixels to fixed point: times 1024, truncated toward zero.
std::int32_t fixedFromFloat(float f);
// An integer times a float factor, truncated toward zero.
std::int32_t scaleByFloat(std::int32_t value, float factor);
// The x position in float pixels.
float fixedToFloat(const FixedVec& v);
// The gravity step in float pixels per frame per frame, for behaviours that compute with floats.
float gravityPerFrame();

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr Rect& set(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }
    void assign(const Rect& box) { *this = box; }
    [[nodiscard]] constexpr Rect mirrored() const {
        Rect box;
        return box.set(-right, top, -left, bottom);
    }
    void offsetBy(const FixedVec& pos);
    [[nodiscard]] Rect offsetCopy(const FixedVec& pos) const;
    // A box of the given size centred on 0; each half truncates, so an odd size loses a pixel.
    [[nodiscard]] static constexpr Rect centred(std::int32_t w, std::int32_t h) {
        Rect box;
        return box.set(-(w / 2), -(h / 2), w / 2, h / 2);
    }
    [[nodiscard]] static constexpr Rect centredSquare(std::int32_t s) { return centred(s, s); }
    void scale(float f);
    void scaleXY(float fx, float fy);

    // Strict on every side: shared edges and points on an edge do not count.
    bool contains(const FixedVec& pos) const;
    bool touches(const Rect& other) const;
    bool isOutside(const Rect& bounds) const;

    constexpr bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};
