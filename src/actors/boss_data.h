// The bosses' data: sprite sequences by state, the state-0 timelines, and boss kind 2's corner
// points and summoning table.
#pragma once

#include <cstdint>

// One timeline row: at every counter value first, first + step, ... up to last, the boss enters
// `state`, then writes `value` into stateWork[workIndex] when workIndex is 0 to 3, then restarts
// its timeline when resetCounter is set.
struct BossTimelineEntry {
    std::int32_t first;
    std::int32_t last;
    std::int32_t step;
    std::int32_t state;
    std::int32_t workIndex;
    std::int32_t value;
    bool resetCounter;
};

struct BossTimeline {
    const BossTimelineEntry* entries;
    std::int32_t count;
};

// The row for counter value c, or null when c does nothing.
const BossTimelineEntry* findTimelineEntry(const BossTimeline& timeline, std::int32_t c);

constexpr int kBoss0StateCount = 7;
constexpr int kBoss1StateCount = 8;
constexpr int kBoss2StateCount = 6;
constexpr int kBoss3StateCount = 4;

extern const std::int32_t* const boss0Animations[kBoss0StateCount];
extern const std::int32_t* const boss1Animations[kBoss1StateCount];
extern const std::int32_t* const boss2Animations[kBoss2StateCount];
extern const std::int32_t* const boss3Animations[kBoss3StateCount];
extern const std::int32_t boss4Animation[];

extern const BossTimeline boss0Timeline;
extern const BossTimeline boss1Timeline;
extern const BossTimeline boss2Timeline;
extern const BossTimeline boss3Timeline;

struct BossPoint {
    std::int32_t x;
    std::int32_t y;
};
// Bit 0 of the index picks the right column, bit 1 the lower row.
extern const BossPoint boss2Corners[4];

struct BossSummon {
    std::int32_t clock;
    std::int32_t enemyKind;
    std::int32_t y;
};
constexpr int kBoss2SummonCount = 12;
extern const BossSummon boss2Summons[kBoss2SummonCount];
