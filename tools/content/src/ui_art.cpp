// Menu and status art: labels, item plates, dialog frames, gauge pieces, the hero icon and the
// full pictures (title, gallery background, event pictures and their thumbnails).
#include <cmath>
#include <cstdlib>

#include "art.h"
#include "font.h"

namespace content {

namespace {

// Arguments after the first `skip` joined with spaces, then split at '|' into frame texts.
std::string frameText(const Recipe& recipe, std::size_t skip) {
    // Joining first lets a frame text contain spaces: the arguments New, game|Load become "New
    // game|Load", which splits into "New game" and "Load".
    std::string joined;
    for (std::size_t i = skip; i < recipe.args.size(); ++i) {
        if (!joined.empty())
            joined += ' ';
        joined += recipe.args[i];
    }
    // Starting with one empty part gives back() a target for the first character and keeps the
    // divisor of the modulo below above zero, even when there is no text.
    std::vector<std::string> parts{""};
    for (char c : joined) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += (c == '_' ? ' ' : c);
    }
    // Frames beyond the last text wrap round: with "ON|OFF", frame 2 gives "ON" again and frame 3
    // gives "OFF". A single text therefore serves every frame.
    return parts[static_cast<std::size_t>(recipe.frame) % parts.size()];
}

void drawPlate(Canvas& canvas, Colour border, const std::string& text, int scale) {
    int w = canvas.width(), h = canvas.height();
    canvas.fillRect(2, 2, w - 4, h - 4, 0x182038);
    // The gradient covers only the upper half of the inner area, over the flat fill: at a height
    // of 40 it takes 16 rows from row 4, and the rows below keep the darker colour.
    canvas.verticalGradient(4, 4, w - 8, (h - 8) / 2, 0x34406A, 0x222C4C);
    canvas.frameRect(1, 1, w - 2, h - 2, 2, border);
    canvas.fillRect(0, 0, 1, 1, kClear);
    // The text gets a canvas of the plate's full size, so it is centred on the whole plate, and it
    // is laid on last to stay above the border and the gradient.
    Canvas label(w, h);
    drawCentredLabel(label, text, scale, 0xFFFFFF);
    canvas.blit(label, 0, 0);
}

void drawPanel(Canvas& canvas, Colour border) {
    int w = canvas.width(), h = canvas.height();
    canvas.verticalGradient(0, 0, w, h, 0x1A2448, 0x0C1024);
    canvas.frameRect(0, 0, w, h, 3, border);
    canvas.frameRect(5, 5, w - 10, h - 10, 1, shade(border, 0.6f));
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner number picks right over left and bit 1 bottom over top. With 8 pixel
        // squares, w - 12 leaves the same 4 pixel margin on the right as x = 4 does on the left.
        int x = (corner & 1) ? w - 12 : 4, y = (corner & 2) ? h - 12 : 4;
        canvas.fillRect(x, y, 8, 8, shade(border, 1.3f));
    }
}

void drawBar(Canvas& canvas, Colour colour) {
    int w = canvas.width(), h = canvas.height();
    // The dark fill stays visible as one line at the top and one at the bottom, because the next
    // fill starts at row 1 and is two rows shorter.
    canvas.fillRect(0, 0, w, h, shade(colour, 0.5f));
    canvas.fillRect(0, 1, w, h - 2, colour);
    // The highlight takes a third of the inner rows: a bar 14 high has 12 inner rows and 4 bright
    // ones. Below a height of 5 the division gives 0, so the minimum of 1 keeps a highlight.
    canvas.fillRect(0, 1, w, std::max(1, (h - 2) / 3), shade(colour, 1.5f));
}

void drawHeroIcon(Canvas& canvas) {
    int w = canvas.width(), h = canvas.height();
    canvas.fillRect(0, 0, w, h, 0x203060);
    canvas.frameRect(0, 0, w, h, 2, 0xF0D060);
    // Positions and the large shapes follow the canvas size, while the 3 and 4 pixel details keep
    // their size at any scale. Later shapes cover earlier ones, so the order matters.
    float cx = w / 2.0f, cy = h / 2.0f + 2;
    canvas.fillEllipse(cx, cy, w * 0.3f, h * 0.32f, 0xF0C8A0);
    canvas.fillEllipse(cx, cy - h * 0.2f, w * 0.34f, h * 0.16f, 0x40302A);
    canvas.fillRect(static_cast<int>(cx - w * 0.3f), static_cast<int>(cy - h * 0.06f),
                    static_cast<int>(w * 0.6f), 3, 0x2F6FD8);
    canvas.fillRect(static_cast<int>(cx + 1), static_cast<int>(cy), 3, 4, 0x202020);
    canvas.fillRect(static_cast<int>(cx - 6), static_cast<int>(cy), 3, 4, 0x202020);
    canvas.fillRect(static_cast<int>(cx - w * 0.3f), static_cast<int>(cy + h * 0.24f),
                    static_cast<int>(w * 0.6f), 3, 0xE03030);
}

void drawThumbnail(Canvas& canvas, const std::string& which) {
    int w = canvas.width(), h = canvas.height();
    if (which == "locked") {
        canvas.fillRect(0, 0, w, h, 0x202028);
        canvas.frameRect(0, 0, w, h, 3, 0x606070);
        Canvas mark(w, h);
        drawCentredLabel(mark, "?", 8, 0x8080A0);
        canvas.blit(mark, 0, 0);
        return;
    }
    // The event picture is drawn at 800 by 600 by the shared routine and then shrunk. The frame
    // comes after the scaling so that it stays 3 pixels thick.
    Canvas picture(800, 600);
    drawEventPicture(picture, std::atoi(which.c_str()));
    canvas.blitScaled(picture, 0, 0, w, h);
    canvas.frameRect(0, 0, w, h, 3, 0xF0E0A0);
}

}  // namespace

// Returning false has two meanings: with `known` true the recipe belongs here but its arguments
// are bad and `error` says why; with `known` false the name is not handled here and `error` is
// left alone.
bool drawUiRecipe(Canvas& canvas, const Recipe& recipe, std::string& error, bool& known) {
    known = true;
    const auto& a = recipe.args;
    if (recipe.name == "label" || recipe.name == "plate") {
        // This check must come before a[0] and a[1] are read. The text starts at the third
        // argument, hence the 2 passed to frameText.
        if (a.size() < 3) {
            error = recipe.name + " needs a scale, a colour and a text";
            return false;
        }
        int scale = std::atoi(a[0].c_str());
        Colour colour = parseColour(a[1], 0xFFFFFF);
        std::string text = frameText(recipe, 2);
        if (recipe.name == "plate")
            drawPlate(canvas, colour, text, scale);
        else
            drawCentredLabel(canvas, text, scale, colour);
        return true;
    }
    if (recipe.name == "panel") {
        drawPanel(canvas, parseColour(a.empty() ? "" : a[0], 0x80A0FF));
        return true;
    }
    if (recipe.name == "bar") {
        drawBar(canvas, parseColour(a.empty() ? "" : a[0], 0x40E040));
        return true;
    }
    if (recipe.name == "icon") {
        drawHeroIcon(canvas);
        return true;
    }
    if (recipe.name == "thumb") {
        if (a.empty()) {
            error = "thumb needs a picture number or \"locked\"";
            return false;
        }
        // The number is that of the first frame's picture: "thumb 5" at frame 2 draws picture 7.
        // The word "locked" is passed on unchanged, so it looks the same in every frame.
        drawThumbnail(canvas, a[0] == "locked"
                                  ? a[0]
                                  : std::to_string(std::atoi(a[0].c_str()) + recipe.frame));
        return true;
    }
    if (recipe.name == "picture") {
        std::string which = a.empty() ? "" : a[0];
        // Each picture is drawn at its own fixed size and scaled to the canvas at the end. A
        // missing argument leaves `which` empty, which ends in the unknown picture error.
        Canvas picture(which == "gallery" ? 512 : 800, which == "gallery" ? 480 : 600);
        if (which == "title")
            drawTitlePicture(picture);
        else if (which == "gallery")
            drawGalleryBackground(picture);
        else {
            error = "unknown picture " + which;
            return false;
        }
        canvas.blitScaled(picture, 0, 0, canvas.width(), canvas.height());
        return true;
    }
    known = false;
    return false;
}

}  // namespace content
