// Sprite sequences, sounds and numbers of the drops.
#pragma once

#include <cstdint>

extern const std::int32_t scorePickupAnimation[];
extern const std::int32_t healPickupAnimation[];
extern const std::int32_t wreckAnimation[];

namespace DropSound {
constexpr std::int32_t Bounce = 150;
constexpr std::int32_t Taken = 151;
}  // namespace DropSound

constexpr std::int32_t kDropLayer = 8;
constexpr std::int32_t kWreckLayer = 9;
// Fans never rise faster than this, however many drops they hold.
constexpr std::int32_t kFanMaxRise = 25;
// A pickup blinks through the last frames of its life.
constexpr std::int32_t kPickupBlinkFrames = 180;
constexpr std::int32_t kWreckPeriod = 32;
constexpr std::int32_t kWreckEffectScale = 2;
constexpr std::uint32_t kWreckTint = 0xFFFF0000u;
