// Drawing primitives on an RGBA buffer and PNG output through libpng.
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace content {

namespace {

// With shifts 16, 8 and 0 this reads red, green and blue. The top byte is ignored, so kClear reads
// as black here.
int channel(Colour c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

// Out-of-range channels saturate instead of spilling into the neighbouring byte: shading a channel
// of 200 by 1.5 gives 300, which is stored as 255. The top byte stays zero, so a packed colour is
// never kClear.
Colour pack(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    Colour result = (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
    // Drawn magenta would vanish in the game; nudge it off the key.
    return result == kMagenta ? 0xFE00FEu : result;
}

// libpng calls this for each chunk of output; the io pointer is the vector handed to
// png_set_write_fn, so the bytes collect in memory in file order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but libpng given a null flush callback falls back on its own,
// which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

}  // namespace

Colour shade(Colour colour, float factor) {
    return pack(static_cast<int>(channel(colour, 16) * factor),
                static_cast<int>(channel(colour, 8) * factor),
                static_cast<int>(channel(colour, 0) * factor));
}

// Each channel moves linearly from a at t = 0 to b at t = 1 and drops the fraction, so 0 to 255 at
// 0.5 gives 127. A t outside that range extrapolates until pack clamps it.
Colour mix(Colour a, Colour b, float t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(x + (y - x) * t); };
    return pack(lerp(channel(a, 16), channel(b, 16)), lerp(channel(a, 8), channel(b, 8)),
                lerp(channel(a, 0), channel(b, 0)));
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// Outside the canvas everything reads as clear, so callers may probe past the edges.
Colour Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kClear;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Clips silently, which lets the shapes run over the edges. Raw colours that never went through
// pack get the magenta nudge here, while kClear is stored as it is and erases the pixel.
void Canvas::set(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    if (colour == kMagenta)
        colour = 0xFE00FEu;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void Canvas::fillRect(int x, int y, int w, int h, Colour colour) {
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
            set(i, j, colour);
}

void Canvas::fillBox(float x, float y, float w, float h, Colour colour) {
    fillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
             colour);
}

// The border lies inside the rectangle, so the outer size stays w by h whatever the thickness.
void Canvas::frameRect(int x, int y, int w, int h, int thickness, Colour colour) {
    fillRect(x, y, w, thickness, colour);
    fillRect(x, y + h - thickness, w, thickness, colour);
    fillRect(x, y, thickness, h, colour);
    fillRect(x + w - thickness, y, thickness, h, colour);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Colour colour) {
    if (rx <= 0 || ry <= 0)
        return;
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The test uses pixel centres, hence the 0.5. With centre 2 and radius 1 both ways,
            // pixels 1 and 2 lie at -0.5 and 0.5 and are filled, while pixel 3 lies at 1.5 and is
            // not.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                set(x, y, colour);
        }
}

// The end angle is slightly more than a full turn, so rounding in arc cannot leave a gap where the
// circle closes.
void Canvas::ring(float cx, float cy, float outer, float inner, Colour colour) {
    arc(cx, cy, outer, inner, 0.0f, 6.2832f, colour);
}

void Canvas::fillPolygon(const std::vector<float>& xy, Colour colour) {
    std::size_t n = xy.size() / 2;
    if (n < 3)
        return;
    float minY = xy[1], maxY = xy[1];
    for (std::size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> crossings;
        for (std::size_t i = 0; i < n; ++i) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // Each edge owns its upper end but not its lower one, so a corner exactly on the scan
            // line is not counted twice and the crossings stay paired. Horizontal edges never
            // pass, which keeps the division below from being by zero.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                crossings.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(crossings.begin(), crossings.end());
        // Each pair of sorted crossings bounds one inside span, and pixels whose centres lie in it
        // are filled: crossings at 2.0 and 5.0 give pixels 2 to 4.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5f));
                 x <= static_cast<int>(std::floor(crossings[k + 1] - 0.5f)); ++x)
                set(x, y, colour);
    }
}

void Canvas::thickLine(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
    float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    float r = thickness / 2.0f;
    // A zero-length line has no direction to divide by, so only the round ends are drawn and it
    // becomes a dot. Otherwise (nx, ny) is the perpendicular of half the thickness: from (0, 0) to
    // (10, 0) at thickness 4 it is (0, 2).
    if (length > 0.0f) {
        float nx = -dy / length * r, ny = dx / length * r;
        fillPolygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny},
                    colour);
    }
    fillEllipse(x0, y0, r, r, colour);
    fillEllipse(x1, y1, r, r, colour);
}

void Canvas::arc(float cx, float cy, float outer, float inner, float a0, float a1, Colour colour) {
    const float twoPi = 6.2831853f;
    // The cast truncates toward zero, so the range is widened by a pixel on each side; the
    // distance test discards the excess.
    for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y)
        for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > outer || d < inner)
                continue;
            float a = std::atan2(dy, dx);
            // atan2 returns -pi to pi, so the angle is turned into the single turn starting at a0
            // before it is compared with a1. For a band from 3 to 4, an angle of -3 becomes about
            // 3.28 and is drawn.
            while (a < a0)
                a += twoPi;
            while (a >= a0 + twoPi)
                a -= twoPi;
            if (a <= a1)
                set(x, y, colour);
        }
}

void Canvas::verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
    // Dividing by h - 1 makes the last row exactly the bottom colour: five rows use 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes the top colour, avoiding a division by zero.
    for (int j = 0; j < h; ++j)
        fillRect(x, y + j, w, 1, mix(top, bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0.0f));
}

void Canvas::blit(const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i) {
            Colour c = source.at(i, j);
            if (c != kClear)
                set(x + i, y + j, c);
        }
}

void Canvas::blitScaled(const Canvas& source, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Multiplying before dividing keeps the integer ratio exact and below the source size:
            // from 4 to 8 pixels wide, column 3 reads source column 1.
            Colour c = source.at(i * source.width() / w, j * source.height() / h);
            if (c != kClear)
                set(x + i, y + j, c);
        }
}

void Canvas::mirror() {
    for (int y = 0; y < height_; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::reverse(row, row + width_);
    }
}

void Canvas::outline(Colour colour) {
    // Neighbours are judged on a copy, because outline pixels written during the scan would
    // otherwise count as drawn and spread right and down. Diagonal contact does not count, and a
    // shape touching the canvas edge gets no line there.
    std::vector<Colour> before = pixels_;
    auto drawn = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        return before[static_cast<std::size_t>(y) * width_ + x] != kClear;
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!drawn(x, y) &&
                (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

namespace {

// The picture's colours in order of first appearance (clear pixels as magenta) with the index
// of each; no colours when there are more than a palette holds.
struct Palette {
    std::vector<png_color> colours;
    std::map<Colour, png_byte> indexOf;
};

Palette paletteOf(const std::vector<Colour>& pixels) {
    Palette palette;
    for (Colour c : pixels) {
        const Colour stored = c == kClear ? kMagenta : c;
        if (palette.indexOf.count(stored))
            continue;
        // Reached only for a colour not yet listed, so a picture with exactly 256 colours still
        // gets a palette and the 257th abandons it. The limit also keeps each index within a byte.
        // Clear pixels take one entry if there are any.
        if (palette.colours.size() == PNG_MAX_PALETTE_LENGTH)
            return {};
        palette.indexOf[stored] = static_cast<png_byte>(palette.colours.size());
        palette.colours.push_back({static_cast<png_byte>(stored >> 16),
                                   static_cast<png_byte>(stored >> 8),
                                   static_cast<png_byte>(stored)});
    }
    return palette;
}

}  // namespace

// Returns the whole PNG in memory, or an empty vector when libpng fails, which writePng takes as
// failure.
std::vector<std::uint8_t> Canvas::encodePng() const {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return out;
    png_infop info = png_create_info_struct(png);
    // libpng reports later errors by jumping back to this setjmp, which then returns nonzero.
    // Partial output is cleared so that it cannot pass for a finished picture.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        out.clear();
        return out;
    }
    // Flat art fits a palette: a third of the bytes to inflate and one table lookup per pixel
    // when the game decodes it. Pictures with more colours stay RGB.
    Palette palette = paletteOf(pixels_);
    const bool paletted = !palette.colours.empty();
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted)
        png_set_PLTE(png, info, palette.colours.data(), static_cast<int>(palette.colours.size()));
    // Flat art compresses as well without row filters, and unfiltered rows decode about three
    // times faster: the stage start decodes several 1024-pixel sheets.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width_) * (paletted ? 1 : 3));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Colour c = at(x, y);
            if (c == kClear)
                c = kMagenta;
            if (paletted) {
                // Clear was already turned into magenta above, the same substitution paletteOf
                // made, so the lookup finds an existing entry.
                row[x] = palette.indexOf[c];
                continue;
            }
            row[3 * x] = static_cast<png_byte>(c >> 16);
            row[3 * x + 1] = static_cast<png_byte>(c >> 8);
            row[3 * x + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The file is opened only after encoding succeeds, so an encoding failure leaves an existing file
// untouched.
bool Canvas::writePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes = encodePng();
    if (bytes.empty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may only fail to reach the disk at that point.
    return std::fclose(file) == 0 && ok;
}

}  // namespace content
