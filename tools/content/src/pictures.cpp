// Scenery, tile sets and pictures. Everything is drawn from a few shapes so that each world has
// its own colours and skyline while the tiles keep one layout (see tiles.txt).
#include "pictures.h"

#include <cmath>

#include "art.h"
#include "font.h"

namespace content {

namespace {

// Paints the landscapes, tile sets and story pictures out of flat shapes, coloured from one
// palette row per world. drawScenery works from back to front: sky, sun or moon, far skyline, near
// skyline, ground strip. Whatever is painted later covers what came before, so the order of calls
// is the depth order. Stage backgrounds, the title and the event pictures all start from it, while
// makeTileset sends each tile number through drawTileFace. The rows below are positional and
// follow the field order of WorldPalette, so the two must change together.
const WorldPalette palettes[5] = {
    {0x5AA0F0, 0xC8E8FF, 0x7AB890, 0x4C9A50, 0x7A5030, 0x58B840, 0xB07040, 0xF0E060},
    {0xF08040, 0xFFD890, 0xC89060, 0xA06838, 0xB07840, 0xE0B060, 0x9A5A30, 0xFFF0A0},
    {0x2050A0, 0xA0E0FF, 0xB0D0F0, 0x7AA8D8, 0x5078A8, 0xE0F4FF, 0x6090C0, 0xFFFFFF},
    {0x303040, 0x706080, 0x585868, 0x44445A, 0x505060, 0xA0A0B0, 0x707088, 0xF0A020},
    {0x100830, 0x503080, 0x402060, 0x301848, 0x403060, 0xC080FF, 0x6040A0, 0xFF60C0},
};

// The weights 0.5, 0.3 and 0.2 add up to 1, so the result stays between 0 and `height`. The two
// waves repeat about every 571 and 217 pixels, which keeps the ridge from looking regular.
float hill(float x, float seed, float height) {
    return height *
           (0.5f + 0.3f * std::sin(x * 0.011f + seed) + 0.2f * std::sin(x * 0.029f + seed * 2.3f));
}

// Fills one pixel column at a time from the outline down to the bottom edge. A skyline therefore
// hides everything below its crest, and farther ones have to be drawn first.
void drawSkyline(Canvas& canvas, float base, float height, float seed, Colour colour, int world) {
    int w = canvas.width(), h = canvas.height();
    for (int x = 0; x < w; ++x) {
        float top;
        if (world == 3) {  // factory towers
            // Towers are 48 pixels wide and `seed` slides them sideways. The multiplication
            // scatters the heights without random state: block 1 gives 9 and a factor of 0.93,
            // block 2 gives 8 and 0.86, block 10 gives 0 and 0.3.
            int block = (x + static_cast<int>(seed * 37)) / 48;
            top = base - height * (0.3f + 0.7f * static_cast<float>((block * 7919) % 10) / 10.0f);
        } else if (world == 2) {  // ice spikes
            // A triangle wave with a period of 100 pixels: `t` is 0 at a tip, which gets the full
            // height, and 1 in a valley, which keeps a fifth of it.
            float t = std::fabs(std::fmod(x * 0.02f + seed, 2.0f) - 1.0f);
            top = base - height * (0.2f + 0.8f * (1.0f - t));
        } else {
            top = base - hill(static_cast<float>(x), seed, height);
        }
        canvas.fillRect(x, static_cast<int>(top), 1, h - static_cast<int>(top), colour);
    }
}

void drawTileFace(Canvas& tiles, int tile, const WorldPalette& p) {
    // Sixteen tiles to a row, so tile 10 starts at (320, 0) and tile 17 would start at (32, 32). A
    // number without a case leaves its cell as it was.
    int x = (tile % 16) * 32, y = (tile / 16) * 32;
    // The outer square is painted first and the face one pixel smaller on top, which leaves a
    // one-pixel border; the two strips then form the bevel.
    auto block = [&](Colour c) {
        tiles.fillRect(x, y, 32, 32, shade(c, 0.55f));
        tiles.fillRect(x + 1, y + 1, 30, 30, c);
        tiles.fillRect(x + 1, y + 1, 30, 3, shade(c, 1.3f));
        tiles.fillRect(x + 1, y + 28, 30, 3, shade(c, 0.8f));
    };
    switch (tile) {
        case 1:
            block(p.ground);
            tiles.fillRect(x + 6, y + 10, 4, 3, shade(p.ground, 0.75f));
            tiles.fillRect(x + 20, y + 19, 5, 3, shade(p.ground, 0.75f));
            break;
        case 2:
            block(p.ground);
            tiles.fillRect(x, y, 32, 9, p.groundTop);
            tiles.fillRect(x, y + 9, 32, 2, shade(p.groundTop, 0.6f));
            for (int i = 0; i < 32; i += 6)
                tiles.fillRect(x + i, y + 9, 3, 4, p.groundTop);
            tiles.fillRect(x, y, 32, 2, shade(p.groundTop, 1.3f));
            break;
        case 3:
            // Only the upper 16 rows are painted; the lower half of the cell keeps the canvas's
            // initial content.
            tiles.fillRect(x, y, 32, 10, shade(p.block, 0.5f));
            tiles.fillRect(x + 1, y + 1, 30, 7, p.block);
            tiles.fillRect(x + 1, y + 1, 30, 2, shade(p.block, 1.4f));
            tiles.fillRect(x + 4, y + 10, 3, 6, shade(p.block, 0.6f));
            tiles.fillRect(x + 25, y + 10, 3, 6, shade(p.block, 0.6f));
            break;
        case 4:
        case 5: {
            tiles.fillRect(x, y, 32, 32, 0x202028);
            tiles.fillRect(x + 1, y + 2, 30, 26, 0x505060);
            tiles.fillRect(x, y + 28, 32, 4, 0x303038);
            for (int k = 0; k < 2; ++k) {
                float cx = x + 8.0f + k * 16.0f, cy = y + 15.0f;
                // The sign of `d` turns the arrow round. In tile 4 the first arrow has its tip at
                // x + 3 and its base at x + 13, so it points left; tile 5 mirrors it.
                float d = tile == 4 ? -5.0f : 5.0f;
                tiles.fillPolygon({cx + d, cy, cx - d, cy - 7, cx - d, cy + 7}, p.accent);
            }
            tiles.fillRect(x + 1, y + 2, 30, 2, 0x8888A0);
            break;
        }
        case 6:
            tiles.fillRect(x, y + 20, 32, 12, shade(p.block, 0.5f));
            tiles.fillRect(x + 1, y + 21, 30, 10, p.block);
            for (int k = 0; k < 3; ++k)
                tiles.fillRect(x + 6, y + 8 + k * 4, 20, 2, 0xC0C0C8);
            tiles.fillRect(x + 2, y + 2, 28, 6, 0xE03030);
            tiles.fillRect(x + 2, y + 2, 28, 2, 0xFF9090);
            tiles.frameRect(x + 1, y + 1, 30, 8, 1, 0x601010);
            break;
        case 7:
            for (int k = 0; k < 4; ++k) {
                float bx = x + k * 8.0f;
                tiles.fillPolygon({bx, y + 32.0f, bx + 4, y + 10.0f, bx + 8, y + 32.0f}, 0xD0D0E0);
                // Repaints the right half of the spike just drawn, so it has to follow the full
                // triangle.
                tiles.fillPolygon({bx + 4, y + 32.0f, bx + 4, y + 10.0f, bx + 8, y + 32.0f},
                                  0x8080A0);
            }
            tiles.fillRect(x, y + 28, 32, 4, 0x802020);
            break;
        case 8:
            block(p.block);
            // The joints sit at 15 in the upper course and at 8 and 23 in the lower one, which
            // staggers the bricks.
            tiles.fillRect(x + 1, y + 15, 30, 2, shade(p.block, 0.6f));
            tiles.fillRect(x + 15, y + 1, 2, 14, shade(p.block, 0.6f));
            tiles.fillRect(x + 8, y + 17, 2, 14, shade(p.block, 0.6f));
            tiles.fillRect(x + 23, y + 17, 2, 14, shade(p.block, 0.6f));
            break;
        case 9:
            tiles.fillEllipse(x + 16.0f, y + 24.0f, 12, 8, shade(p.near, 0.8f));
            tiles.fillEllipse(x + 10.0f, y + 22.0f, 6, 6, p.near);
            tiles.fillEllipse(x + 22.0f, y + 21.0f, 6, 7, p.near);
            tiles.fillRect(x + 15, y + 8, 2, 12, shade(p.near, 0.6f));
            tiles.fillEllipse(x + 16.0f, y + 7.0f, 3, 3, p.accent);
            break;
        case 10:
            // Runs over the full cell height so that cells stacked above each other join into one
            // column.
            tiles.fillRect(x + 8, y, 16, 32, shade(p.far, 0.7f));
            tiles.fillRect(x + 10, y, 4, 32, shade(p.far, 0.9f));
            tiles.fillRect(x + 8, y, 1, 32, shade(p.far, 0.45f));
            tiles.fillRect(x + 23, y, 1, 32, shade(p.far, 0.45f));
            break;
        default:
            break;
    }
}

}  // namespace

const WorldPalette& worldPalette(int world) {
    // Wraps any number into 0 to 4, negative ones included: 7 gives 2, and -1 gives (-1 + 5) % 5 =
    // 4.
    return palettes[((world % 5) + 5) % 5];
}

// Pass a world from 0 to 4: the palette lookup wraps, but the night sky and the skyline shapes are
// chosen by comparing the number itself.
void drawScenery(Canvas& canvas, int world, int variant) {
    const WorldPalette& p = worldPalette(world);
    int w = canvas.width(), h = canvas.height();
    canvas.verticalGradient(0, 0, w, h, p.skyTop, p.skyBottom);
    // Variant 7 puts the sun at 0.5 of the width (7 % 5 = 2) and 0.21 of the height (7 % 3 = 1).
    float sx = w * (0.2f + 0.15f * (variant % 5)), sy = h * (0.18f + 0.03f * (variant % 3));
    if (world == 4) {
        // Star positions come from multiplication and remainder, so the same variant gives the
        // same sky on every run.
        for (int i = 0; i < 80; ++i)
            canvas.fillRect((i * 7919 + variant * 31) % w, (i * 104729) % (h / 2), 2, 2, 0xFFFFFF);
        canvas.fillEllipse(sx, sy, h * 0.07f, h * 0.07f, 0xF0F0FF);
        // A second disc in the sky colour, shifted up and to the right, cuts the moon down to a
        // crescent.
        canvas.fillEllipse(sx + h * 0.03f, sy - h * 0.02f, h * 0.06f, h * 0.06f, p.skyTop);
    } else {
        canvas.fillEllipse(sx, sy, h * 0.08f, h * 0.08f, mix(p.accent, 0xFFFFFF, 0.5f));
        canvas.fillEllipse(sx, sy, h * 0.06f, h * 0.06f, p.accent);
    }
    float seed = 1.7f * variant + world;
    drawSkyline(canvas, h * 0.72f, h * 0.35f, seed, p.far, world);
    // The offset of 3.1 gives the near ridge another outline than the far one, so they don't run
    // in parallel.
    drawSkyline(canvas, h * 0.86f, h * 0.22f, seed + 3.1f, p.near, world);
    canvas.fillRect(0, static_cast<int>(h * 0.9f), w, h, shade(p.near, 0.7f));
}

Canvas makeTileset(int world) {
    Canvas tiles(512, 512);
    const WorldPalette& p = worldPalette(world);
    for (int tile = 1; tile <= 10; ++tile)
        drawTileFace(tiles, tile, p);
    return tiles;
}

Canvas makeBackground(int world, int stage) {
    Canvas background(512, 512);
    drawScenery(background, world, stage);
    return background;
}

void drawTitlePicture(Canvas& canvas) {
    drawScenery(canvas, 0, 2);
    Canvas title(canvas.width(), 200);
    drawCentredLabel(title, "ZORUKA", 14, 0xFFE040);
    canvas.blit(title, 0, 40);
    Canvas subtitle(canvas.width(), 40);
    drawCentredLabel(subtitle, "TRIAL VERSION", 3, 0xFFFFFF);
    canvas.blit(subtitle, 0, 220);
    Canvas hero(96, 128);
    drawHero(hero, "victory", 0, 1);
    // Outlined before scaling, so the outline is doubled in size together with the figure.
    hero.outline();
    canvas.blitScaled(hero, 520, 290, 192, 256);
}

void drawGalleryBackground(Canvas& canvas) {
    int w = canvas.width(), h = canvas.height();
    canvas.verticalGradient(0, 0, w, h, 0x281838, 0x100818);
    // Odd rows start 24 pixels further right, which turns the squares into a checkerboard.
    for (int y = 0; y < h; y += 24)
        for (int x = (y / 24) % 2 * 24; x < w; x += 48)
            canvas.fillRect(x, y, 24, 24, 0x2C1C40);
}

void drawEventPicture(Canvas& canvas, int number) {
    static const char* captions[12] = {
        "THE JOURNEY BEGINS", "GREEN FIELDS CLEARED", "INTO THE DUNES",  "DESERT CLEARED",
        "FROZEN HALLS",       "ICE CAVES CLEARED",    "IRON WORKS",      "FACTORY CLEARED",
        "THE SKY FORTRESS",   "ZORUKA TRIUMPHS",      "A QUIET MORNING", "HOMEWARD",
    };
    // Two pictures per world for 0 to 9, an even one with the hero standing and an odd one in
    // victory; 10 and 11 go back to worlds 0 and 1. Picture 7 is world 3 with the victory pose.
    int world = number < 10 ? number / 2 : number - 10;
    drawScenery(canvas, world, number + 3);
    Canvas hero(96, 128);
    drawHero(hero, number % 2 ? "victory" : "stand", 0, 1);
    hero.outline();
    // Spreads the hero over 140 to 559: picture 7 gives 679 % 420 = 259, so x is 399.
    int x = 140 + (number * 97) % 420;
    canvas.blitScaled(hero, x, 250, 192, 256);
    canvas.fillRect(0, 520, canvas.width(), 80, 0x101020);
    canvas.fillRect(0, 520, canvas.width(), 3, worldPalette(world).accent);
    Canvas caption(canvas.width(), 80);
    drawCentredLabel(caption, captions[number % 12], 4, 0xFFFFFF);
    canvas.blit(caption, 0, 520);
}

}  // namespace content
