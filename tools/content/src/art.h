// Drawing recipes of the sprite list: each recipe draws one frame of a sprite into its canvas.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace content {

// One sprite's recipe as the sprite list names it: the recipe word, its arguments, and which
// frame of a run of ids is drawn (frame 0 of 1 for a single id).
struct Recipe {
    std::string name;
    std::vector<std::string> args;
    int frame = 0;
    int frameCount = 1;
};

// Draws the recipe; false (with a reason) when the recipe or its arguments are unknown.
bool drawRecipe(Canvas& canvas, const Recipe& recipe, std::string& error);

// The parts of the recipe set, one file each.
bool drawUiRecipe(Canvas& canvas, const Recipe& recipe, std::string& error, bool& known);
void drawHero(Canvas& canvas, const std::string& pose, int frame, int frameCount);
bool drawEffectRecipe(Canvas& canvas, const Recipe& recipe, std::string& error, bool& known);
bool drawCreature(Canvas& canvas, const std::string& shape, Colour body, Colour accent, int frame,
                  int frameCount);

// Pictures shared by the sprite art and the loose picture files.
void drawEventPicture(Canvas& canvas, int number);
void drawTitlePicture(Canvas& canvas);
void drawGalleryBackground(Canvas& canvas);

Colour parseColour(const std::string& text, Colour fallback);
float phaseOf(const Recipe& recipe);  // frame / frameCount, 0 to below 1

}  // namespace content
