// Set-up numbers, sprite sequences and timetables of the twenty-four enemy kinds.
#include "actors/enemy_data.h"

namespace {

// Supplies the numbers that the enemy code runs on. setUpEnemy reads one row per kind and starts
// its animation or its first state. Sequences are pairs of sprite and count, closed by kHold after
// a sprite or by a 0 and kLoop. Timetables are searched by counter value through findTimetableRow,
// and a row with restart set closes each of them.
constexpr std::int32_t kHold = -1;
constexpr std::int32_t kLoop = 0;

const std::int32_t walkerWalk[] = {4001, 6, 4002, 6, 4003, 6, 0, kLoop};
const std::int32_t crosserFlap[] = {4011, 6, 4012, 6, 4013, 6, 0, kLoop};
const std::int32_t hoverBomberFlap[] = {4050, 6, 4051, 6, 4052, 6, 0, kLoop};
const std::int32_t waveCasterPulse[] = {4120, 10, 4121, 10, 0, kLoop};

const std::int32_t chargerStand[] = {4030, kHold};
const std::int32_t chargerWalk[] = {4030, 15, 4031, 15, 4032, 15, 4033, 15, 0, kLoop};
const std::int32_t chargerCharge[] = {4040, kHold};

const std::int32_t gunnerStand[] = {4170, kHold};
const std::int32_t gunnerWalk[] = {4170, 10, 4171, 10, 4171, kHold};
const std::int32_t gunnerShoot[] = {4172, 10, 4172, kHold};

}  // namespace

// Indexed by ChargerState; setUpEnemy starts at entry 0, the stand.
const std::int32_t* const chargerStates[] = {chargerStand, chargerWalk, chargerCharge};
// Indexed by GunnerState, so gunnerStand appears twice: Wait and Airborne look the same.
const std::int32_t* const scheduledGunnerStates[] = {gunnerStand, gunnerStand, gunnerWalk,
                                                     gunnerShoot};

// One long count of 260, then quick changes of 6 between the two sprites; the counts add up to
// 308.
const std::int32_t volcanoEruption[] = {4161, 6, 4160, 260, 4161, 6, 4160, 6, 4161, 6,
                                        4160, 6, 4161, 6,   4160, 6, 4161, 6, 4161, kHold};
// Built like the eruption, with a long count of 220 and a sum of 256.
const std::int32_t fanTurretCycle[] = {4181, 6, 4180, 220, 4181, 6, 4180, 6,
                                       4181, 6, 4180, 6,   4181, 6, 4181, kHold};

// The row number is the kind. Kind 20, for example, has descriptor 11, 6 score drops, 1 heal drop,
// sprite 4140, thrust 1 and period 120. The last three columns are copied into param only when the
// period is above 0, so the other kinds keep those params free.
const EnemySetUpRow enemySetUpRows[kEnemyKindCount] = {
    {21, 3, 0, walkerWalk, nullptr, 0, 0, 0},
    {7, 4, 0, crosserFlap, nullptr, 0, 0, 0},
    {23, 9, 1, nullptr, nullptr, 0, 0, 0},
    {15, 17, 5, nullptr, chargerStates, 0, 0, 0},
    {19, 9, 0, nullptr, nullptr, 0, 0, 0},
    {20, 9, 0, nullptr, nullptr, 0, 0, 0},
    {19, 9, 0, nullptr, nullptr, 0, 0, 0},
    {9, 9, 0, hoverBomberFlap, nullptr, 0, 0, 0},
    {10, 0, 1, nullptr, nullptr, 0, 0, 0},
    {10, 0, 1, nullptr, nullptr, 0, 0, 0},
    {10, 0, 1, nullptr, nullptr, 0, 0, 0},
    {6, 15, 2, waveCasterPulse, nullptr, 0, 0, 0},
    {17, 5, 0, nullptr, nullptr, 0, 0, 0},
    {17, 7, 1, nullptr, nullptr, 0, 0, 0},
    {8, 0, 3, nullptr, nullptr, 0, 0, 0},
    {16, 7, 0, nullptr, nullptr, 0, 0, 0},
    {14, 13, 4, volcanoEruption, nullptr, 0, 0, 0},
    {22, 2, 1, nullptr, nullptr, 0, 0, 0},
    {24, 16, 3, fanTurretCycle, nullptr, 0, 0, 0},
    {25, 16, 3, nullptr, scheduledGunnerStates, 0, 0, 0},
    {11, 6, 1, nullptr, nullptr, 4140, 1, 120},
    {12, 6, 0, nullptr, nullptr, 4143, 3, 80},
    {13, 4, 0, nullptr, nullptr, 4141, 2, 100},
    {13, 4, 0, nullptr, nullptr, 4142, 2, 100},
};

// At 20 the gunner walks with work value 40; at 50 it shoots and the work value stays as it is.
// The row at 170 sends the counter back to 0, where the first row matches again.
const EnemyTimetableRow scheduledGunnerTimetable[] = {
    {0, GunnerState::Walk, 60, false},   {20, GunnerState::Walk, 40, false},
    {50, GunnerState::Shoot, -1, false}, {100, GunnerState::Walk, 80, false},
    {120, GunnerState::Walk, 80, false}, {150, GunnerState::Shoot, -1, false},
    {160, GunnerState::Walk, 70, false}, {170, GunnerState::Shoot, -1, true},
};
// The size is taken here because the header declares the array without a length.
const std::int32_t scheduledGunnerTimetableSize =
    sizeof(scheduledGunnerTimetable) / sizeof(scheduledGunnerTimetable[0]);

// Here the work value is the length of the move that starts.
const EnemyTimetableRow bobberTimetable[] = {
    {80, BobberState::Move, 40, false},  {81, BobberState::Shoot, -1, false},
    {82, BobberState::Move, 60, false},  {120, BobberState::Shoot, -1, false},
    {150, BobberState::Move, 50, false}, {200, BobberState::Shoot, -1, false},
    {201, BobberState::Shoot, -1, true},
};
const std::int32_t bobberTimetableSize = sizeof(bobberTimetable) / sizeof(bobberTimetable[0]);

// Only an exact match counts, and null is the normal answer between steps. A counter that jumped
// from 49 to 51 would miss the gunner's shot at 50.
const EnemyTimetableRow* findTimetableRow(const EnemyTimetableRow* rows, std::int32_t size,
                                          std::int32_t at) {
    for (std::int32_t i = 0; i < size; ++i) {
        if (rows[i].at == at) {
            return &rows[i];
        }
    }
    return nullptr;
}
