// Attack arcs, explosions, sparks, pickups and shots: bright shapes that animate by frame.
#include <cmath>
#include <cstdlib>

#include "art.h"

namespace content {

namespace {

// Paints one animation frame of an effect onto a canvas. drawEffectRecipe takes the phase t from
// the recipe, matches the recipe's name, and either paints the shape itself or hands colour, phase
// and frame number to a helper; the blast shot in turn borrows drawBurst. Shapes are built in
// layers, the body first and the bright core after it, so the order of the fills decides what
// stays visible. Sizes come from the canvas plus a few fixed pixel margins, and nothing is kept
// between calls, so frames can be drawn in any order.
constexpr float kPi = 3.14159265f;

void drawSlash(Canvas& c, const std::string& kind, Colour colour, float t, int frame) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    Colour core = mix(colour, 0xFFFFFF, 0.6f);
    if (kind == "arc") {  // a crescent sweeping downward through the frames
        // Both ends advance, the far one faster, so the crescent lengthens while it sweeps: at t =
        // 0 it runs from -108 to -18 degrees, at t = 0.5 from -63 to 63.
        float a0 = -kPi * 0.6f + t * kPi * 0.5f, a1 = a0 + kPi * (0.5f + 0.4f * t);
        c.arc(cx, cy, r, r * 0.55f, a0, a1, colour);
        c.arc(cx, cy, r * 0.92f, r * 0.72f, a0 + 0.1f, a1 - 0.1f, core);
    } else if (kind == "wide") {  // a flat horizontal cut
        // The cut swells and shrinks evenly: half the canvas width at t = 0, the full width at t =
        // 0.5, half again at t = 1.
        float len = w * (0.5f + 0.5f * (1.0f - std::fabs(t * 2 - 1)));
        c.fillEllipse(cx, cy, len / 2, h * 0.3f, colour);
        c.fillEllipse(cx, cy, len / 2 - 4, h * 0.12f, core);
    } else if (kind == "round") {  // a full whirl
        // The inner radius goes from 0.6 r to 0.8 r, so the band thins while the half-circle
        // highlight makes one full turn.
        c.ring(cx, cy, r, r * (0.6f + 0.2f * t), colour);
        c.arc(cx, cy, r * 0.9f, r * 0.75f, t * 2 * kPi, t * 2 * kPi + kPi, core);
    } else if (kind == "wave") {  // a travelling blade of light
        c.fillEllipse(cx, cy, w / 2 - 2, h / 2 - 2, colour);
        c.fillEllipse(cx + w * 0.1f, cy, w * 0.35f, h * 0.25f, core);
        c.fillEllipse(cx + w * 0.25f, cy, w * 0.2f, h * 0.12f, 0xFFFFFF);
    } else if (kind == "pillar") {  // a rising column
        // The top edge climbs from 0.7 h at t = 0 to 0.1 h at t = 0.375, where min() holds it. The
        // foot stays at h, so the centre and half height below both follow from top.
        float top = h * (0.9f - 0.8f * std::min(1.0f, t * 2 + 0.25f));
        c.fillEllipse(cx, (top + h) / 2, w * 0.3f, (h - top) / 2, colour);
        c.fillEllipse(cx, (top + h) / 2, w * 0.15f, (h - top) / 2 - 6, core);
    } else {  // thrust: a spear of light pointing forward
        // This kind grows with the frame number, not the phase: frame 0 reaches 0.4 w, and frame 4
        // comes to w, which the min() below cuts to w - 2.
        float len = w * (0.4f + 0.15f * frame);
        c.fillPolygon({4, cy - h * 0.25f, std::min(w - 2, len), cy, 4, cy + h * 0.25f}, colour);
        c.fillPolygon({8, cy - h * 0.1f, std::min(w - 6, len - 8), cy, 8, cy + h * 0.1f}, core);
    }
}

void drawBurst(Canvas& c, Colour colour, float t) {
    float cx = c.width() / 2.0f, cy = c.height() / 2.0f, r = std::min(cx, cy) - 2;
    float grow = 0.35f + 0.65f * t;
    c.fillEllipse(cx, cy, r * grow, r * grow, shade(colour, 0.7f));
    c.fillEllipse(cx, cy, r * grow * 0.75f, r * grow * 0.75f, colour);
    if (t < 0.75f)
        c.fillEllipse(cx, cy, r * grow * 0.45f, r * grow * 0.45f, 0xFFF8C0);
    // Painted last so that it covers the pale core, which is still drawn until t = 0.75. The
    // radius grows from 0 at t = 0.5 to 0.8 r at t = 1, leaving a rim of 0.2 r.
    if (t > 0.5f)
        c.fillEllipse(cx, cy, r * (t - 0.5f) * 1.6f, r * (t - 0.5f) * 1.6f, kClear);
}

void drawSpark(Canvas& c, Colour colour, float t, int rays) {
    float cx = c.width() / 2.0f, cy = c.height() / 2.0f, r = std::min(cx, cy) - 2;
    // Both ends of a ray move outward, the inner one faster: it covers 0 to 0.4 r at t = 0 and 0.8
    // r to r at t = 1, so rays shorten as they fly. Their thickness drops from 5.5 to 1.5 pixels
    // over the same time.
    float len = r * (0.4f + 0.6f * t), inner = r * 0.8f * t;
    for (int i = 0; i < rays; ++i) {
        // With rays at 0 or below the loop body does not run, so there is no division by zero and
        // just the centre flash can appear.
        float a = 2 * kPi * i / rays;
        c.thickLine(cx + inner * std::cos(a), cy + inner * std::sin(a), cx + len * std::cos(a),
                    cy + len * std::sin(a), 4 * (1.0f - t) + 1.5f, colour);
    }
    if (t < 0.5f)
        c.fillEllipse(cx, cy, r * 0.3f, r * 0.3f, 0xFFFFFF);
}

// An unknown shape is no error: the last branch paints a plain disc, which differs from "orb" by
// lacking the highlight.
void drawShot(Canvas& c, const std::string& shape, Colour colour, float t, int frame) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    Colour core = mix(colour, 0xFFFFFF, 0.6f);
    if (shape == "orb") {
        c.fillEllipse(cx, cy, r, r, colour);
        c.fillEllipse(cx - r * 0.25f, cy - r * 0.25f, r * 0.45f, r * 0.45f, core);
    } else if (shape == "bomb") {
        c.fillEllipse(cx, cy + 1, r * 0.85f, r * 0.85f, 0x303040);
        c.fillEllipse(cx - r * 0.3f, cy - r * 0.2f, r * 0.25f, r * 0.25f, 0x8080A0);
        c.thickLine(cx, cy - r * 0.7f, cx + r * 0.4f, cy - r, 3, 0xA08060);
        // The tip of the fuse flickers by frame parity, yellow on odd frames and the shot's own
        // colour on even ones.
        c.fillEllipse(cx + r * 0.45f, cy - r, 3, 3, (frame % 2) ? 0xFFE040 : colour);
    } else if (shape == "bullet") {
        c.fillEllipse(cx, cy, w / 2 - 2, h * 0.3f, colour);
        c.fillEllipse(cx + w * 0.15f, cy, w * 0.25f, h * 0.15f, core);
    } else if (shape == "flame") {
        float flick = 0.8f + 0.2f * std::sin(t * 2 * kPi);
        c.fillEllipse(cx, cy + r * 0.2f, r * 0.8f, r * flick, colour);
        c.fillPolygon({cx - r * 0.6f, cy, cx, cy - r, cx + r * 0.6f, cy}, colour);
        c.fillEllipse(cx, cy + r * 0.3f, r * 0.4f, r * 0.5f, core);
    } else if (shape == "blast") {
        drawBurst(c, colour, t);
    } else if (shape == "star") {
        std::vector<float> points;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting straight up at -90 degrees. Even corners lie
            // at r and odd ones at 0.45 r, which gives five points.
            float a = kPi * i / 5 - kPi / 2, rr = (i % 2) ? r * 0.45f : r;
            points.push_back(cx + rr * std::cos(a));
            points.push_back(cy + rr * std::sin(a));
        }
        c.fillPolygon(points, colour);
        c.fillEllipse(cx, cy, r * 0.3f, r * 0.3f, core);
    } else if (shape == "disc") {
        c.fillEllipse(cx, cy, r, r, shade(colour, 0.6f));
        for (int i = 0; i < 8; ++i) {
            // Eight blades start 45 degrees apart and are 0.35 radians (about 20 degrees) wide, so
            // the darker disc shows through between them.
            float a = kPi * i / 4;
            c.fillPolygon({cx, cy, cx + r * std::cos(a), cy + r * std::sin(a),
                           cx + r * std::cos(a + 0.35f), cy + r * std::sin(a + 0.35f)},
                          colour);
        }
        c.fillEllipse(cx, cy, r * 0.3f, r * 0.3f, 0x202020);
    } else if (shape == "beam") {
        c.fillBox(0, cy - h * 0.35f, w, h * 0.7f, colour);
        c.fillBox(0, cy - h * 0.15f, w, h * 0.3f, core);
    } else if (shape == "column") {
        // The pulse runs between 0.4 and 1, making the body 0.32 w to 0.8 w wide. The core keeps
        // 0.3 w and so never sticks out of it.
        float pulse = 0.7f + 0.3f * std::sin(t * 2 * kPi);
        c.fillBox(cx - w * 0.4f * pulse, 0, w * 0.8f * pulse, h, colour);
        c.fillBox(cx - w * 0.15f, 0, w * 0.3f, h, core);
    } else if (shape == "needle") {
        c.fillPolygon({cx - w * 0.4f, h - 2, cx, 2, cx + w * 0.4f, h - 2}, colour);
        c.fillPolygon({cx - w * 0.15f, h - 8, cx, 12, cx + w * 0.15f, h - 8}, core);
    } else if (shape == "mine") {
        c.fillEllipse(cx, cy, r * 0.7f, r * 0.7f, shade(colour, 0.7f));
        for (int i = 0; i < 6; ++i) {
            float a = kPi * i / 3;
            c.thickLine(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), 3, colour);
        }
        // The warning light depends on the frame number: red from frame 3 on, whatever the length
        // of the animation.
        c.fillEllipse(cx, cy, r * 0.3f, r * 0.3f, frame >= 3 ? 0xFF2020 : core);
    } else if (shape == "rock") {
        c.fillPolygon(
            {cx - r, cy + r * 0.3f, cx - r * 0.5f, cy - r * 0.8f, cx + r * 0.6f, cy - r * 0.7f,
             cx + r, cy + r * 0.2f, cx + r * 0.3f, cy + r * 0.9f, cx - r * 0.6f, cy + r * 0.8f},
            colour);
        c.fillEllipse(cx - r * 0.2f, cy - r * 0.3f, r * 0.3f, r * 0.2f, core);
    } else if (shape == "arm_base" || shape == "arm_head") {
        c.fillEllipse(cx, cy, r, r, shade(colour, 0.6f));
        c.fillEllipse(cx, cy, r * 0.7f, r * 0.7f, colour);
        if (shape == "arm_head")
            c.fillPolygon({cx, cy - r * 0.6f, cx + r, cy, cx, cy + r * 0.6f}, 0xE0E0F0);
    } else if (shape == "arm_link") {
        c.fillBox(0, cy - h * 0.3f, w, h * 0.6f, colour);
        // Bands start 4 pixels in and repeat every 12, so links whose width is a multiple of 12
        // carry on the pattern when laid end to end.
        for (int x = 4; x < w; x += 12)
            c.fillBox(x, cy - h * 0.3f, 3, h * 0.6f, shade(colour, 0.6f));
    } else {
        c.fillEllipse(cx, cy, r, r, colour);
    }
}

}  // namespace

// Returns false, with known cleared and the canvas untouched, when the recipe's name is not one of
// the effects here. A recognised name gives true, and error is left as it was.
bool drawEffectRecipe(Canvas& canvas, const Recipe& recipe, std::string& error, bool& known) {
    known = true;
    const auto& a = recipe.args;
    float t = phaseOf(recipe);
    // The bounds test keeps a missing argument from being read past the end of the list; the
    // effect's default colour goes along as the fallback.
    auto colourArg = [&](std::size_t i, Colour fallback) {
        return parseColour(i < a.size() ? a[i] : "", fallback);
    };
    if (recipe.name == "slash") {
        // Leaving the kind out gives "arc", whereas a kind that drawSlash does not know ends in
        // its thrust branch.
        drawSlash(canvas, a.empty() ? "arc" : a[0], colourArg(1, 0x80C0FF), t, recipe.frame);
    } else if (recipe.name == "burst") {
        drawBurst(canvas, colourArg(0, 0xFF8020), t);
    } else if (recipe.name == "spark") {
        // Eight rays unless a second argument is given; text that is not a number becomes 0
        // through atoi, which leaves the rays out.
        drawSpark(canvas, colourArg(0, 0xFFFF80), t, a.size() > 1 ? std::atoi(a[1].c_str()) : 8);
    } else if (recipe.name == "dust") {
        float cx = canvas.width() / 2.0f, cy = canvas.height() * 0.6f;
        // Three puffs at offsets -1, 0 and 1. The outer two drift from 0.25 to 0.5 of the width
        // away from the middle while the group rises 6 pixels, widens and pales.
        for (int i = 0; i < 3; ++i)
            canvas.fillEllipse(cx + (i - 1) * canvas.width() * 0.25f * (1 + t), cy - t * 6,
                               canvas.height() * (0.25f + 0.1f * t),
                               canvas.height() * (0.2f + 0.1f * t), mix(0xC8B8A0, 0xF0E8E0, t));
    } else if (recipe.name == "ring") {
        Colour colour = colourArg(0, 0x80FFFF);
        float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
        canvas.fillEllipse(cx, cy, cx - 1, cy - 1, colour);
        // The margins differ by direction, 5 pixels of band at the sides and 2 at top and bottom,
        // so the ring looks tilted. It has to come after the solid ellipse it hollows out.
        canvas.fillEllipse(cx, cy, cx - 6, cy - 3, kClear);
    } else if (recipe.name == "glow") {
        Colour colour = colourArg(0, 0x60FF80);
        float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
        for (int i = 0; i < 6; ++i) {
            // Inside this loop a is an angle and hides the argument list of the same name. The
            // motes make one turn while their distance grows from 0.3 to 0.9 of the half width.
            float a = 6.2832f * (i / 6.0f + t), r = cx * (0.3f + 0.6f * t);
            canvas.fillEllipse(cx + r * std::cos(a), cy + r * std::sin(a) - t * 8, 3, 3, colour);
        }
        canvas.fillEllipse(cx, cy, cx * 0.3f * (1 - t) + 1, cy * 0.3f * (1 - t) + 1, 0xFFFFFF);
    } else if (recipe.name == "gem") {
        Colour colour = colourArg(0, 0xFFD020);
        float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f, r = cx - 3;
        // Imitates a spin by narrowing the width: full at t = 0, 0.2 at t = 0.5 when seen edge on,
        // full again at t = 1. The added 0.2 keeps the gem from collapsing to a line.
        float squeeze = std::fabs(std::cos(t * 3.14159f)) * 0.8f + 0.2f;
        canvas.fillPolygon({cx, cy - r, cx + r * squeeze, cy, cx, cy + r, cx - r * squeeze, cy},
                           colour);
        canvas.fillPolygon({cx, cy - r + 4, cx + r * squeeze * 0.4f, cy, cx, cy},
                           mix(colour, 0xFFFFFF, 0.6f));
        canvas.outline();
    } else if (recipe.name == "heart") {
        Colour colour = colourArg(0, 0xFF4060);
        float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
        // One beat per cycle, with the size swinging between 0.8 and 1 times the half width less 3
        // pixels.
        float r = (cx - 3) * (0.9f + 0.1f * std::sin(t * 6.2832f));
        canvas.fillEllipse(cx - r * 0.45f, cy - r * 0.25f, r * 0.5f, r * 0.5f, colour);
        canvas.fillEllipse(cx + r * 0.45f, cy - r * 0.25f, r * 0.5f, r * 0.5f, colour);
        canvas.fillPolygon(
            {cx - r * 0.93f, cy - r * 0.1f, cx + r * 0.93f, cy - r * 0.1f, cx, cy + r * 0.85f},
            colour);
        canvas.fillEllipse(cx - r * 0.5f, cy - r * 0.4f, r * 0.18f, r * 0.14f, 0xFFD0D8);
        canvas.outline();
    } else if (recipe.name == "shot") {
        drawShot(canvas, a.empty() ? "orb" : a[0], colourArg(1, 0xFF6040), t, recipe.frame);
        // Applied once here, after drawShot has finished its layers, so the individual shapes need
        // no outline call of their own.
        canvas.outline();
    } else {
        known = false;
        return false;
    }
    (void)error;
    return true;
}

}  // namespace content
