// The per-kind set-up numbers of the enemies, their sprite sequences and state tables.
#pragma once

#include <cstdint>

#include "actors/enemies.h"

struct EnemySetUpRow {
    std::int32_t descriptor;
    std::uint8_t scoreDrops;
    std::uint8_t healDrops;
    // At most one of the two is given.
    const std::int32_t* animation;
    const std::int32_t* const* states;
    // Flyers' sprite, thrust and period (param kFlyerSprite...); 0 elsewhere.
    std::int32_t flyerSprite;
    std::int32_t flyerThrust;
    std::int32_t flyerPeriod;
};

extern const EnemySetUpRow enemySetUpRows[kEnemyKindCount];

extern const std::int32_t* const chargerStates[];
extern const std::int32_t* const scheduledGunnerStates[];
extern const std::int32_t volcanoEruption[];
extern const std::int32_t fanTurretCycle[];

namespace ChargerState {
constexpr std::int32_t Stand = 0;
constexpr std::int32_t Walk = 1;
constexpr std::int32_t Charge = 2;
}  // namespace ChargerState

namespace GunnerState {
constexpr std::int32_t Wait = 0;
constexpr std::int32_t Airborne = 1;
constexpr std::int32_t Walk = 2;
constexpr std::int32_t Shoot = 3;
}  // namespace GunnerState

namespace BobberState {
constexpr std::int32_t Hover = 0;
constexpr std::int32_t Move = 1;
constexpr std::int32_t Shoot = 2;
}  // namespace BobberState

// One step of a timetable: at counter value `at`, go to `state` and (when not negative) write
// `work` into the state's work value; `restart` sets the counter back to 0.
struct EnemyTimetableRow {
    std::int32_t at;
    std::int32_t state;
    std::int32_t work;
    bool restart;
};

extern const EnemyTimetableRow scheduledGunnerTimetable[];
extern const std::int32_t scheduledGunnerTimetableSize;
extern const EnemyTimetableRow bobberTimetable[];
extern const std::int32_t bobberTimetableSize;

const EnemyTimetableRow* findTimetableRow(const EnemyTimetableRow* rows, std::int32_t size,
                                          std::int32_t at);
