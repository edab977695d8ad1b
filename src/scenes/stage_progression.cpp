// Stage progression through the five worlds and the event pictures that stage clears unlock.
#include "scenes/stage_progression.h"

#include "accessors/accessors.h"
#include "shell/save_data.h"

// Keeps the world and stage in play as plain globals and decides which pictures a clear unlocks.
// setWorld starts a world at stage 0; after a clear, stageClearEvent has to run before
// advanceStage, because it takes currentStage as the stage just cleared.
int32_t currentWorld = 0;
int32_t currentStage = 0;
std::vector<int32_t> eventQueue;

namespace {
constexpr int32_t lastWorld = worldCount - 1;
// Pictures the ending of the last world unlocks without showing them.
constexpr int32_t endingPictures[] = {10, 11, 12};
}  // namespace

int32_t stagesInWorld(int32_t world) {
    return world == lastWorld ? 2 : 5;
}

bool setWorld(uint32_t world) {
    if (world > static_cast<uint32_t>(lastWorld)) {
        return false;
    }
    currentWorld = static_cast<int32_t>(world);
    currentStage = 0;
    return true;
}

bool advanceStage() {
    // Clearing stage 4 of world 0 makes this 5, equal to the stage count, so the answer is false.
    // The index stays past the end until setWorld resets it.
    ++currentStage;
    return currentStage != stagesInWorld(currentWorld);
}

bool stageClearEvent() {
    if (currentWorld == lastWorld) {
        if (currentStage == 0) {
            queueEvent(8);
            return true;
        }
        if (currentStage == 1) {
            queueEvent(9);
            for (int32_t picture : endingPictures) {
                getSaveData().set(SaveSection::Events, picture, 1);
            }
            return true;
        }
        return false;
    }
    if (currentStage == 2) {
        // World 3 queues 6 here and 7 after its fifth stage, just below the last world's 8 and 9.
        queueEvent(2 * currentWorld);
        return true;
    }
    if (currentStage == 4) {
        queueEvent(2 * currentWorld + 1);
        return true;
    }
    return false;
}

void queueEvent(int32_t id) {
    if (id >= 0) {
        eventQueue.push_back(id);
    }
}
