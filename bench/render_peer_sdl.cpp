// The busy frame drawn by SDL's software renderer, draw for draw in the render pass's order: the
// background stretched, each tile and sprite by SDL_RenderCopyEx with its mirroring, turn,
// colour and blend, each fill blended.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "busy_frame.h"

namespace {

using namespace busy_frame;

// Draws the busy frame with SDL's software renderer into a surface in memory. Surface, renderer
// and the three textures are made once before the timed loop; each iteration clears the target and
// walks the shared draw order, looking up each item by its index. All sprites share one sheet
// texture, whose blend mode, colour and alpha are set again before every copy.
SDL_Texture* makeTexture(SDL_Renderer* renderer, int side, const std::vector<std::uint32_t>& px) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    SDL_UpdateTexture(texture, nullptr, px.data(), side * 4);
    return texture;
}

// SDL's nearest blend modes for the game's: the software renderer has no custom modes, so Add
// (one, one) takes SDL's additive mode, which weights the colour by its alpha.
SDL_BlendMode sdlBlend(int blend) {
    switch (blend) {
        case kOpaque:
            return SDL_BLENDMODE_NONE;
        case kAdd:
        case kAddAlphaModulate:
            return SDL_BLENDMODE_ADD;
        // Alpha and AlphaModulate both end here; they differ only in the alpha that drawSprite()
        // sets on the texture.
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

void drawSprite(SDL_Renderer* renderer, SDL_Texture* sheet, const Sprite& s) {
    const SDL_Rect from{(s.id % 4) * kSpriteSide, (s.id / 4) * kSpriteSide, kSpriteSide,
                        kSpriteSide};
    // The position is the centre: a sprite at 10, 20 starts at -22, -12 and is clipped by the
    // renderer.
    const SDL_Rect to{s.x - kSpriteSide / 2, s.y - kSpriteSide / 2, kSpriteSide, kSpriteSide};
    const bool alphaWeighted = s.blend == kAlphaModulate || s.blend == kAddAlphaModulate;
    // These three settings persist on the shared texture, so leaving one out would let the
    // previous sprite's value through.
    SDL_SetTextureBlendMode(sheet, sdlBlend(s.blend));
    SDL_SetTextureColorMod(sheet, (s.colour >> 16) & 0xFF, (s.colour >> 8) & 0xFF, s.colour & 0xFF);
    // Colour 0x80FF8040 gives 128 in the two modulating modes and 255 in the others.
    SDL_SetTextureAlphaMod(sheet, alphaWeighted ? s.colour >> 24 : 0xFF);
    // An angle of 256 becomes 90 degrees, clockwise in SDL too. The null pivot means the middle of
    // the target rectangle, which is the sprite's position.
    SDL_RenderCopyEx(renderer, sheet, &from, &to, s.angle * 360.0 / 1024, nullptr,
                     s.facingRight ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
}

void busyFrameSdl(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Texture* sheet = makeTexture(renderer, kSheetSide, sheetPixels());
    SDL_Texture* background = makeTexture(renderer, kBackgroundSide, backgroundPixels());
    SDL_Texture* tiles = makeTexture(renderer, kTileSetSide, tileSetPixels());
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    // The tile texels are opaque, but the frame draws tiles with the Alpha states, so they are
    // blended here as well.
    SDL_SetTextureBlendMode(tiles, SDL_BLENDMODE_BLEND);
    const Frame& f = frame();
    for (auto _ : state) {
        // Set in each iteration, because the fills of the last one leave their own colour behind
        // and the clear uses the current colour.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Draw& draw : drawOrder()) {
            switch (draw.kind) {
                case Draw::Background:
                    // Null rectangles stretch the whole 1024 by 1024 texture over the whole
                    // target.
                    SDL_RenderCopy(renderer, background, nullptr, nullptr);
                    break;
                case Draw::Tile: {
                    const Tile& t = f.tiles[draw.index];
                    // Cell 37 is column 5, row 2, so it is read from 160, 64.
                    const SDL_Rect from{(t.cell & 15) * kTileSide, (t.cell >> 4) * kTileSide,
                                        kTileSide, kTileSide};
                    const SDL_Rect to{t.x, t.y, kTileSide, kTileSide};
                    SDL_RenderCopy(renderer, tiles, &from, &to);
                    break;
                }
                case Draw::Sprite:
                    drawSprite(renderer, sheet, f.sprites[draw.index]);
                    break;
                case Draw::Fill: {
                    const Fill& r = f.fills[draw.index];
                    const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer, (r.colour >> 16) & 0xFF,
                                           (r.colour >> 8) & 0xFF, r.colour & 0xFF, r.colour >> 24);
                    SDL_RenderFillRect(renderer, &area);
                    break;
                }
            }
        }
        // SDL may hold draws back in a batch; the flush makes their rasterising fall inside the
        // timed iteration.
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations());
    // Textures go before the renderer that owns them, and the surface last, since the renderer
    // draws into it.
    SDL_DestroyTexture(tiles);
    SDL_DestroyTexture(background);
    SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(busyFrameSdl)->Name("BusyFrame/Sdl")->Unit(benchmark::kMillisecond);
