// Event pictures: the queued pictures are shown last-queued first and recorded as seen.
#include "scenes/event_scene.h"

#include <cstdio>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "scenes/stage_progression.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"

namespace {
constexpr int32_t pictureSound = 3;
// A picture cannot be closed before it has been on screen this long.
constexpr int32_t minimumFrames = 16;
}  // namespace

EventScene::EventScene() : Scene(true) {}

// Texture sets are left alone here: the gallery or stage that pushed this scene still draws with
// them.
EventScene::~EventScene() {
    getGraphics().releasePicture();
}

void EventScene::update() {
    DirectGraphics& graphics = getGraphics();
    graphics.clearAllLayers();

    // A count of 0 marks the first frame of a picture. Resetting it below is what makes the next
    // update fetch the next picture.
    const int32_t framesBefore = frameCount++;
    if (framesBefore == 0) {
        DirectMusic& sound = getSound();
        sound.playSound(pictureSound);
        // GameScene can switch to this scene with nothing queued; it then leaves at once.
        if (eventQueue.empty()) {
            sound.playSound(pictureSound);
            getScenes().requestPop();
            return;
        }
        const int32_t picture = eventQueue.back();
        eventQueue.pop_back();
        // The picture counts as seen once it is shown, not when it is closed. The gallery reads
        // this flag.
        getSaveData().set(SaveSection::Events, picture, 1);
        char name[32];
        // Picture 7 becomes event007.png.
        std::snprintf(name, sizeof name, "event%03d.png", picture);
        graphics.loadPicture(name);
    }
    graphics.drawPicture();

    DirectInput& input = getInput();
    input.update();
    // frameCount already includes this frame, so the sixteenth update of a picture is the first
    // that can close it.
    if (frameCount >= minimumFrames && input.keyState().isReleased(buttonMask(Button::Attack))) {
        frameCount = 0;
        if (eventQueue.empty()) {
            getSound().playSound(pictureSound);
            getScenes().requestPop();
        }
    }
}
