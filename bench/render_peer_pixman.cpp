// The busy frame composited by pixman, draw for draw in the render pass's order, with nearest
// filtering: SRC for the opaque background (scaled by a transform) and opaque sprites, OVER for
// the tiles, alpha sprites and fills, ADD for additive sprites, a transform for every mirrored
// or turned sprite and a solid component-alpha mask for a sprite's colour. The work is the
// same as ours; the arithmetic differs where pixman's operators do (premultiplied alpha).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "busy_frame.h"

namespace {

using namespace busy_frame;

pixman_image_t* view(pixman_format_code_t format, std::vector<std::uint32_t>& pixels, int stride,
                     int x, int y, int width, int height) {
    pixman_image_t* image = pixman_image_create_bits(
        format, width, height, pixels.data() + static_cast<std::size_t>(y) * stride + x,
        stride * 4);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return image;
}

std::vector<std::uint32_t> premultiplied(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        p = (a << 24) | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 |
            scale(p & 0xFF);
    }
    return pixels;
}

// A solid colour as pixman takes it, premultiplied by `alpha`.
pixman_image_t* solid(std::uint32_t argb, std::uint32_t alpha, bool componentAlpha) {
    auto channel = [alpha](std::uint32_t c) {
        return static_cast<std::uint16_t>((c & 0xFF) * alpha / 255 * 257);
    };
    const pixman_color_t colour{channel(argb >> 16), channel(argb >> 8), channel(argb),
                                static_cast<std::uint16_t>(alpha * 257)};
    pixman_image_t* image = pixman_image_create_solid_fill(&colour);
    pixman_image_set_component_alpha(image, componentAlpha);
    return image;
}

class PixmanFrame {
  public:
    PixmanFrame()
        : screen_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight),
          background_(backgroundPixels()),
          tileSet_(tileSetPixels()),
          sheet_(sheetPixels()),
          sheetPremultiplied_(premultiplied(sheet_)) {
        target_ = view(PIXMAN_x8r8g8b8, screen_, kScreenWidth, 0, 0, kScreenWidth, kScreenHeight);
        backgroundImage_ = view(PIXMAN_a8r8g8b8, background_, kBackgroundSide, 0, 0,
                                kBackgroundSide, kBackgroundSide);
        pixman_transform_t stretch;
        pixman_transform_init_scale(
            &stretch, pixman_double_to_fixed(double(kBackgroundSide) / kScreenWidth),
            pixman_double_to_fixed(double(kBackgroundSide) / kScreenHeight));
        pixman_image_set_transform(backgroundImage_, &stretch);
        tileImage_ =
            view(PIXMAN_a8r8g8b8, tileSet_, kTileSetSide, 0, 0, kTileSetSide, kTileSetSide);
        // Each cell of the sheet on its own, so that a transformed sprite reads nothing of its
        // neighbours: premultiplied for the blends weighted by alpha, and with its alpha
        // ignored for Opaque and Add, which take the texel's colour as it stands.
        for (int id = 0; id < 16; ++id) {
            const int x = (id % 4) * kSpriteSide, y = (id / 4) * kSpriteSide;
            weighted_[id] = view(PIXMAN_a8r8g8b8, sheetPremultiplied_, kSheetSide, x, y,
                                 kSpriteSide, kSpriteSide);
            unweighted_[id] =
                view(PIXMAN_x8r8g8b8, sheet_, kSheetSide, x, y, kSpriteSide, kSpriteSide);
        }
        for (const Sprite& s : frame().sprites)
            sprites_.push_back(place(s));
        for (const Fill& r : frame().fills)
            fills_.push_back(solid(r.colour, r.colour >> 24, false));
    }
    ~PixmanFrame() {
        for (auto& [key, mask] : masks_)
            pixman_image_unref(mask);
        for (pixman_image_t* fill : fills_)
            pixman_image_unref(fill);
        for (int id = 0; id < 16; ++id) {
            pixman_image_unref(weighted_[id]);
            pixman_image_unref(unweighted_[id]);
        }
        pixman_image_unref(tileImage_);
        pixman_image_unref(backgroundImage_);
        pixman_image_unref(target_);
    }
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;

    void draw() {
        const Frame& f = frame();
        for (const Draw& d : drawOrder()) {
            switch (d.kind) {
                case Draw::Background:
                    pixman_image_composite32(PIXMAN_OP_SRC, backgroundImage_, nullptr, target_, 0,
                                             0, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
                    break;
                case Draw::Tile: {
                    const Tile& t = f.tiles[d.index];
                    pixman_image_composite32(PIXMAN_OP_OVER, tileImage_, nullptr, target_,
                                             (t.cell & 15) * kTileSide, (t.cell >> 4) * kTileSide,
                                             0, 0, t.x, t.y, kTileSide, kTileSide);
                    break;
                }
                case Draw::Sprite:
                    drawSprite(sprites_[d.index]);
                    break;
                case Draw::Fill: {
                    const Fill& r = f.fills[d.index];
                    pixman_image_composite32(PIXMAN_OP_OVER, fills_[d.index], nullptr, target_, 0,
                                             0, 0, 0, r.left, r.top, r.right - r.left,
                                             r.bottom - r.top);
                    break;
                }
            }
        }
    }

  private:
    // A sprite's composite worked out beforehand, as our render pass has its quads queued.
    struct PlacedSprite {
        pixman_op_t op;
        pixman_image_t* cell;
        pixman_image_t* mask;  // the colour, or none for white
        bool transformed;
        pixman_transform_t toCell;
        int left, top, width, height;  // on the screen
    };

    // The sprite's colour as a mask (texture times colour), or none for white; weighted by
    // the colour's alpha only in the modes that use it.
    pixman_image_t* colourMask(const Sprite& s) {
        const bool alphaWeighted = s.blend == kAlphaModulate || s.blend == kAddAlphaModulate;
        const std::uint32_t alpha = alphaWeighted ? s.colour >> 24 : 0xFF;
        if ((s.colour & 0xFFFFFF) == 0xFFFFFF && alpha == 0xFF)
            return nullptr;
        const std::uint64_t key = std::uint64_t(s.colour & 0xFFFFFF) << 8 | alpha;
        pixman_image_t*& mask = masks_[key];
        if (!mask)
            mask = solid(s.colour, alpha, true);
        return mask;
    }

    PlacedSprite place(const Sprite& s) {
        const bool unweighted = s.blend == kOpaque || s.blend == kAdd;
        PlacedSprite p{};
        p.cell = unweighted ? unweighted_[s.id] : weighted_[s.id];
        p.op = s.blend == kOpaque                                ? PIXMAN_OP_SRC
               : s.blend == kAdd || s.blend == kAddAlphaModulate ? PIXMAN_OP_ADD
                                                                 : PIXMAN_OP_OVER;
        p.mask = colourMask(s);
        const int half = kSpriteSide / 2;
        p.transformed = !s.facingRight || s.angle != 0;
        p.left = s.x - half;
        p.top = s.y - half;
        p.width = p.height = kSpriteSide;
        if (!p.transformed)
            return p;
        // From the screen to the cell: turned back about the centre, then mirrored.
        const double turn = s.angle * 6.283185307179586 / 1024;
        const double c = std::cos(turn), sn = std::sin(turn);
        const double m = s.facingRight ? 1.0 : -1.0;
        const double rows[2][3] = {{m * c, m * sn, half - m * (c * s.x + sn * s.y)},
                                   {-sn, c, half - (-sn * s.x + c * s.y)}};
        pixman_transform_init_identity(&p.toCell);
        for (int r = 0; r < 2; ++r) {
            for (int k = 0; k < 3; ++k)
                p.toCell.matrix[r][k] = pixman_double_to_fixed(rows[r][k]);
        }
        if (s.angle == 0)
            return p;
        // A turned sprite covers its quad's bounding box. pixman has no operator that writes a
        // transformed source within its extent only; outside the cell an opaque sprite's
        // source is transparent, so OVER writes the turned quad as SRC would.
        const double reach = half * (std::fabs(c) + std::fabs(sn));
        p.left = static_cast<int>(std::floor(s.x - reach));
        p.top = static_cast<int>(std::floor(s.y - reach));
        p.width = p.height = static_cast<int>(std::ceil(2 * reach)) + 1;
        if (p.op == PIXMAN_OP_SRC)
            p.op = PIXMAN_OP_OVER;
        return p;
    }

    void drawSprite(const PlacedSprite& p) {
        if (!p.transformed) {
            pixman_image_composite32(p.op, p.cell, p.mask, target_, 0, 0, 0, 0, p.left, p.top,
                                     p.width, p.height);
            return;
        }
        // The source in screen coordinates, which the transform takes into the cell.
        pixman_image_set_transform(p.cell, &p.toCell);
        pixman_image_composite32(p.op, p.cell, p.mask, target_, p.left, p.top, 0, 0, p.left, p.top,
                                 p.width, p.height);
        pixman_image_set_transform(p.cell, nullptr);
    }

    std::vector<std::uint32_t> screen_, background_, tileSet_, sheet_, sheetPremultiplied_;
    pixman_image_t* target_ = nullptr;
    pixman_image_t* backgroundImage_ = nullptr;
    pixman_image_t* tileImage_ = nullptr;
    pixman_image_t* weighted_[16] = {};
    pixman_image_t* unweighted_[16] = {};
    std::map<std::uint64_t, pixman_image_t*> masks_;
    std::vector<PlacedSprite> sprites_;
    std::vector<pixman_image_t*> fills_;
};

void busyFramePixman(benchmark::State& state) {
    PixmanFrame pixman;
    for (auto _ : state)
        pixman.draw();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(busyFramePixman)->Name("BusyFrame/Pixman")->Unit(benchmark::kMillisecond);
