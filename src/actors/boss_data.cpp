// The bosses' sprite sequences, timelines, corner points and summoning table.
#include "actors/boss_data.h"

#include "actors/boss.h"

namespace {

// Holds the numbers that drive the bosses and the search that reads their timelines. A sprite
// sequence is a flat list of pairs, a sprite and the updates to show it, closed by a hold or a
// loop pair. The state tables pick a sequence by state number, and findTimelineEntry turns a
// counter value into the row that names the next state. All of it is constant, so what changes
// during a fight is kept in the boss.
constexpr std::int32_t kHold = -1;
// A looping sequence has no end, so a state that waits for isRunning() to turn false needs one
// closed by kHold.
constexpr std::int32_t kLoop = 0;
// The sprite of a loop pair is never shown.
constexpr std::int32_t kNone = -1;
// Lies outside slots 0 to 3, so such a row leaves stateWork alone.
constexpr std::int32_t kNoWork = -1;

const std::int32_t boss0Hover[] = {4800, 6, 4801, 6, 4802, 6, kNone, kLoop};
const std::int32_t boss0Drop[] = {4840, 6, 4841, 6, kNone, kLoop};
const std::int32_t boss0LongShot[] = {4840, kHold};

const std::int32_t boss1Stand[] = {4850, 6, 4851, 6, 4852, 6, 4853, 6, kNone, kLoop};
// Five sprites of 6 updates make 30; the last is then repeated with the hold so that it stays on
// show.
const std::int32_t boss1Strike[] = {4860, 6, 4861, 6, 4862, 6, 4863, 6, 4864, 6, 4864, kHold};
const std::int32_t boss1Leap[] = {4880, kHold};
const std::int32_t boss1AirStrike[] = {4870, 6, 4871, 6, 4872, 6, 4873, 6, 4874, 6, 4874, kHold};
const std::int32_t boss1Dive[] = {4881, 6, 4882, 6, 4883, 6, 4884, 6, kNone, kLoop};
const std::int32_t boss1Throw[] = {4890, 6, 4891, 6, 4892, 6, 4893, 6, 4894, 6, 4894, kHold};

const std::int32_t boss2Float[] = {4900, 6, 4901, 6, 4902, 6, 4903, 6, kNone, kLoop};
const std::int32_t boss2Swell[] = {4910, 6, 4911, 6, 4912, 6, 4913, 6, 4914, 6, 4914, kHold};
// The swell's sprites, but with the first shown for 30 updates to match the clock value 30 at
// which spread() fires.
const std::int32_t boss2Spread[] = {4910, 30, 4911, 6, 4912, 6, 4913, 6, 4914, 6, 4914, kHold};
const std::int32_t boss2Call[] = {4930, 6, 4931, 6, 4932, 6, 4933, 6, 4934, 6, kNone, kLoop};

const std::int32_t boss3Stand[] = {6052, kHold};
const std::int32_t boss3Throw[] = {6060, 6, 6061, 6, 6062, 6, 6062, kHold};
const std::int32_t boss3Shoot[] = {6070, 6, 6071, 6, 6072, 6, 6073, 6, 6073, kHold};

constexpr BossTimelineEntry at(std::int32_t c, std::int32_t state, std::int32_t workIndex = kNoWork,
                               std::int32_t value = 0, bool resetCounter = false) {
    // A single value is a span of length zero. The step may not be 0, because the search divides
    // by it.
    return {c, c, 1, state, workIndex, value, resetCounter};
}
constexpr BossTimelineEntry every(std::int32_t first, std::int32_t last, std::int32_t step,
                                  std::int32_t state, std::int32_t workIndex = kNoWork,
                                  std::int32_t value = 0) {
    return {first, last, step, state, workIndex, value, false};
}

// For the fan, state 3, the value is the number of bolts minus one: the row at 70 fires 5 and the
// row at 100 fires 11. The span from 170 to 198 in steps of 2 holds 15 drops.
const BossTimelineEntry boss0Entries[] = {
    at(50, 1, kGunnerFlightMode, 5),
    at(70, 3, kGunnerFanShotsLeft, 4),
    at(80, 3, kGunnerFanShotsLeft, 5),
    at(90, 3, kGunnerFanShotsLeft, 6),
    at(95, 3, kGunnerFanShotsLeft, 9),
    at(100, 3, kGunnerFanShotsLeft, 10),
    at(140, 2),
    at(150, 1, kGunnerFlightMode, 7),
    every(170, 198, 2, 5),
    at(230, 1, kGunnerFlightMode, 8),
    at(250, 4),
    at(300, 1, kGunnerFlightMode, 7),
    at(330, 2),
    at(350, 1, kGunnerFlightMode, 7),
    at(380, 2),
    at(400, 1, kGunnerFlightMode, 5),
    every(410, 424, 2, 5),
    at(450, 1, kGunnerFlightMode, 5),
    every(460, 474, 2, 5),
    at(490, 1, kGunnerFlightMode, 5),
    at(520, 6, kNoWork, 0, true),
};

// Grouped by state rather than sorted by counter, which the search allows. The row at 490 has no
// reset flag because charge() clears the counter itself.
const BossTimelineEntry boss1Entries[] = {
    at(100, 1), at(120, 1), at(200, 1), at(220, 1), at(180, 2), at(240, 2), at(300, 2), at(360, 2),
    at(420, 2), at(270, 6), at(330, 6), at(390, 6), at(450, 6), at(340, 4), at(400, 4), at(490, 5),
};

const BossTimelineEntry boss2Entries[] = {
    at(30, 3),
    at(100, 3),
    at(140, 3),
    at(240, 3),
    at(280, 3),
    at(380, 3),
    at(450, 3),
    at(490, 3),
    at(40, 5),
    at(310, 5),
    at(90, 4),
    at(520, 4),
    at(120, 1, kFloaterFlightMode, 6),
    at(420, 1, kFloaterFlightMode, 6),
    at(460, 1, kFloaterFlightMode, 6),
    at(160, 1, kFloaterFlightMode, 4),
    at(170, 2),
    at(180, 1, kFloaterFlightMode, 7),
    at(350, 1, kFloaterFlightMode, 5),
    at(530, 1, kFloaterFlightMode, 7, true),
};

// The first span gives five throws of kind 0, at 120, 140, 160, 180 and 200; the second gives four
// of kind 1, from 360 to 420.
const BossTimelineEntry boss3Entries[] = {
    every(120, 200, 20, 1, kThrowerThrowKind, 0),
    at(260, 2),
    at(300, 2),
    at(430, 2),
    at(440, 2),
    at(480, 2),
    at(490, 2),
    at(530, 2),
    at(540, 2),
    at(570, 2),
    at(580, 2),
    every(360, 420, 20, 1, kThrowerThrowKind, 1),
    at(470, 1, kThrowerThrowKind, 2),
    at(520, 1, kThrowerThrowKind, 2),
    at(560, 1, kThrowerThrowKind, 2),
    at(600, 3),
};

template <std::int32_t N>
constexpr BossTimeline timelineOf(const BossTimelineEntry (&entries)[N]) {
    // The length comes from the array's type, so a new row needs no count kept in step. The result
    // points at the entries, which must outlive it.
    return {entries, N};
}

}  // namespace

const BossTimelineEntry* findTimelineEntry(const BossTimeline& timeline, std::int32_t c) {
    for (std::int32_t i = 0; i < timeline.count; ++i) {
        const BossTimelineEntry& entry = timeline.entries[i];
        // With the span 170 to 198 by 2, counter 172 matches and 173 does not, since 3 % 2 is 1.
        // Where rows overlap, the earlier one wins.
        if (c >= entry.first && c <= entry.last && (c - entry.first) % entry.step == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// Indexed by the state enum in each boss's own file, so the orders must agree. The extern
// declarations in the header give these const tables external linkage.
const std::int32_t* const boss0Animations[kBoss0StateCount] = {
    boss0Hover, boss0Hover, boss0Hover, boss0Hover, boss0Hover, boss0Drop, boss0LongShot,
};
// Jump and Fall share the crouch sprite, Leap and Charge the dive loop.
const std::int32_t* const boss1Animations[kBoss1StateCount] = {
    boss1Stand, boss1Strike, boss1Leap, boss1AirStrike, boss1Dive, boss1Dive, boss1Throw, boss1Leap,
};
const std::int32_t* const boss2Animations[kBoss2StateCount] = {
    boss2Float, boss2Float, boss2Swell, boss2Spread, boss2Call, boss2Call,
};
const std::int32_t* const boss3Animations[kBoss3StateCount] = {
    boss3Stand,
    boss3Throw,
    boss3Shoot,
    boss3Stand,
};
const std::int32_t boss4Animation[] = {4991, 6, 4992, 6, 4993, 6, kNone, kLoop};

const BossTimeline boss0Timeline = timelineOf(boss0Entries);
const BossTimeline boss1Timeline = timelineOf(boss1Entries);
const BossTimeline boss2Timeline = timelineOf(boss2Entries);
const BossTimeline boss3Timeline = timelineOf(boss3Entries);

const BossPoint boss2Corners[4] = {{150, 150}, {650, 150}, {150, 450}, {650, 450}};

// Clocks above 200 would not be reached, as summon() ends there. Too few rows would leave zeroed
// ones, which match clock 0.
const BossSummon boss2Summons[kBoss2SummonCount] = {
    {20, 23, 349},  {25, 21, 569},  {27, 20, 197}, {48, 21, 94},   {79, 23, 81},   {89, 22, 246},
    {106, 21, 187}, {130, 22, 413}, {138, 21, 61}, {153, 20, 490}, {164, 23, 210}, {189, 22, 235},
};
