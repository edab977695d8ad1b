// Full pictures of the demo content: stage backgrounds, the tile sets of the five worlds and the
// scenery the event and title pictures are made of.
#pragma once

#include "canvas.h"

namespace content {

struct WorldPalette {
    Colour skyTop, skyBottom, far, near, ground, groundTop, block, accent;
};

const WorldPalette& worldPalette(int world);  // world 0 to 4
// A landscape over the whole canvas; `variant` shifts the hills and the time of day a little.
void drawScenery(Canvas& canvas, int world, int variant);
// The 512 by 512 grid of 16 by 16 tiles of 32 pixels that a stage of the world carries.
Canvas makeTileset(int world);
// A stage background (512 by 512, stretched over the screen by the game).
Canvas makeBackground(int world, int stage);

}  // namespace content
