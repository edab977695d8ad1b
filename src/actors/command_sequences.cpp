// The hero's move commands: masks Up 1, Down 2, Left 4, Right 8, Attack 16; 0 is no direction.
#include "actors/command_input.h"

namespace {

// Forward, release, forward: the dash.
constexpr int32_t dashRight[] = {8, 0, 8, 0, commandSequenceEnd};
constexpr int32_t dashLeft[] = {4, 0, 4, 0, commandSequenceEnd};
// Down, Up, Attack: the rising attack, the same for both facings.
constexpr int32_t rising[] = {16, 1, 2, commandSequenceEnd};
// Down, Down-forward, forward, Attack: the gauge attack.
constexpr int32_t quarterRight[] = {16, 8, 10, 2, commandSequenceEnd};
constexpr int32_t quarterLeft[] = {16, 4, 6, 2, commandSequenceEnd};
// Forward, Down, Down-forward, Attack.
constexpr int32_t forwardDownRight[] = {16, 10, 2, 8, commandSequenceEnd};
constexpr int32_t forwardDownLeft[] = {16, 6, 2, 4, commandSequenceEnd};
// Back, Down-back, Down, Down-forward, forward, Attack.
constexpr int32_t halfTurnRight[] = {16, 8, 10, 2, 6, 4, commandSequenceEnd};
constexpr int32_t halfTurnLeft[] = {16, 4, 6, 2, 10, 8, commandSequenceEnd};

}  // namespace

const int32_t* const commandSequences[commandCount * 2] = {
    dashRight,   dashLeft,         rising,          rising,        quarterRight,
    quarterLeft, forwardDownRight, forwardDownLeft, halfTurnRight, halfTurnLeft,
};
