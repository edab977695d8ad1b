// Which world and stage is being played and which event pictures wait to be shown; kept beside the
// game scene because the world selection sets it before the scene exists and the event scene reads
// it after the scene is gone.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t worldCount = 5;

extern int32_t currentWorld;             // 0 to 4
extern int32_t currentStage;             // counted from 0 within the world
extern std::vector<int32_t> eventQueue;  // the event scene takes the last one first

// Five stages in worlds 0 to 3, two in world 4.
int32_t stagesInWorld(int32_t world);

// Starts a world at its first stage; false for a world above 4.
bool setWorld(uint32_t world);

// Moves on one stage; false when the world has just been finished.
bool advanceStage();

// Queues the picture the stage just cleared unlocks; true when it queued one.
bool stageClearEvent();

// Negative ids are ignored.
void queueEvent(int32_t id);
