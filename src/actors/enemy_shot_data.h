// Descriptors and sprite sequences of the shots that enemies fire.
#pragma once

#include <cstdint>

struct EnemyShotRow {
    std::int32_t descriptor;
    // Null: the kind draws a fixed sprite.
    const std::int32_t* animation;
};

// Indexed by shot kind 0 to 11; kind 20 has its own row.
constexpr std::int32_t kEnemyFiredShotKinds = 12;
extern const EnemyShotRow enemyShotRows[kEnemyFiredShotKinds];
extern const EnemyShotRow flameShotRow;
