// Chooses the drawing of a sprite-list recipe.
#include "art.h"

#include <cstdlib>

namespace content {

// Accepts exactly six characters that strtoul reads to the end as hexadecimal, so "40A040" gives
// 0x40A040; an empty or malformed argument gives the fallback.
Colour parseColour(const std::string& text, Colour fallback) {
    if (text.size() != 6)
        return fallback;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 16);
    return end && *end == '\0' ? static_cast<Colour>(value) : fallback;
}

float phaseOf(const Recipe& recipe) {
    return recipe.frameCount > 0 ? static_cast<float>(recipe.frame) / recipe.frameCount : 0.0f;
}

bool drawRecipe(Canvas& canvas, const Recipe& recipe, std::string& error) {
    // Separates a drawer that does not have this recipe name, where known stays false and the next
    // one is tried, from a drawer that has it but failed, whose own error must reach the caller.
    bool known = false;
    if (recipe.name == "hero") {
        drawHero(canvas, recipe.args.empty() ? "stand" : recipe.args[0], recipe.frame,
                 recipe.frameCount);
        canvas.outline();
        return true;
    }
    // drawCreature outlines its own picture, so this branch must not do it as the hero branch
    // does, or a second ring would appear around the first.
    if (recipe.name == "creature") {
        const auto& a = recipe.args;
        if (a.empty() ||
            !drawCreature(canvas, a[0], parseColour(a.size() > 1 ? a[1] : "", 0x40A040),
                          parseColour(a.size() > 2 ? a[2] : "", 0xF0E040), recipe.frame,
                          recipe.frameCount)) {
            error = "unknown creature shape";
            return false;
        }
        // A fourth argument "left" gives the frames of an actor the game draws unmirrored when
        // it faces left.
        if (a.size() > 3 && a[3] == "left")
            canvas.mirror();
        return true;
    }
    bool drawn = drawUiRecipe(canvas, recipe, error, known);
    if (known)
        return drawn;
    drawn = drawEffectRecipe(canvas, recipe, error, known);
    if (known)
        return drawn;
    error = "unknown recipe " + recipe.name;
    return false;
}

}  // namespace content
