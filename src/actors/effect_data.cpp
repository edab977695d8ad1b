// The sprite sequences of the effects, indexed by EffectKind.
#include "actors/effect_data.h"

namespace {

// Pairs a sprite with a count, step by step, and closes each sequence with kHold; setUpEffect
// starts the sequence for its kind and the updates draw from it.
constexpr std::int32_t kHold = -1;

const std::int32_t explosionSequence[] = {5500, 6,    5501, 6,    5502, 6,    5503, 6,    5504,
                                          6,    5505, 6,    5506, 6,    5507, 6,    5507, kHold};
const std::int32_t dustSequence[] = {3500, 6, 3501, 6, 3502, 6, 3503, kHold};
const std::int32_t ringSequence[] = {3510, kHold};
const std::int32_t hitSparkSequence[] = {3800, 6, 3801, 6, 3802, 6, 3803, 6, 3803, kHold};
const std::int32_t guardSparkSequence[] = {3810, 2,    3811, 2,    3812, 2,    3813, 2,    3814,
                                           2,    3815, 2,    3816, 2,    3817, 2,    3817, kHold};
// The counts add up to 36, and healGlowUpdate takes 7 off an alpha of 255 per update: 36 steps
// leave 3, a 37th would go below 0.
const std::int32_t healGlowSequence[] = {3921, 3,    3922, 3,    3923, 3,    3924, 3,    3925,
                                         3,    3926, 3,    3927, 3,    3928, 3,    3929, 3,
                                         3930, 3,    3931, 3,    3932, 3,    3932, kHold};
// Drawn digit by digit, not from the sequence.
const std::int32_t risingNumberSequence[] = {-1, kHold};

}  // namespace

// The order must follow EffectKind, as the kind is the index.
const std::int32_t* const effectAnimations[kEffectKindCount] = {
    explosionSequence,  dustSequence,     ringSequence,         hitSparkSequence,
    guardSparkSequence, healGlowSequence, risingNumberSequence,
};
