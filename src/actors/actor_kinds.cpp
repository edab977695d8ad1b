// The 61 actor kind descriptors: boxes, hit points, damage, score and physics flags of every
// kind, by descriptor number. Built at compile time, so they are ready before any code runs.
#include "actors/actor_kinds.h"

namespace {

// Builds the constant table that gives each kind of actor its boxes and figures, looked up by
// position. The small helper here turns four edges, measured from the actor's own position, into a
// Rect, and each table row feeds two such boxes and its numbers to ActorKind::set(). The row order
// is a contract: ActorKindId names rows by number, such as 3 for Boss1 and 26 for FirstHeroAttack,
// and bench/world_bench.cpp uses bare indices. Inserting or moving a row therefore silently
// changes what those numbers mean, while the comment above each row is the only label it carries.
constexpr Rect box(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // Default construction has to give the Rect's members values, because a constant expression
    // may not read or copy out uninitialised ones. The fields are then filled by set() in the
    // order left, top, right, bottom. Negative numbers reach left of and above the position, as y
    // grows downwards: box(-128, -128, 98, 352) extends 128 pixels up and 352 down.
    Rect r;
    // The function returns by value, so the caller gets its own copy even if set() hands back a
    // reference to the local. set() must stay usable at compile time, since the constexpr table
    // below depends on it and would no longer build. Boxes need not be symmetric: box(-15, -60,
    // 25, 60) is 40 wide and 120 high but reaches 10 pixels further right than left, so swapping
    // or negating edges gives a different shape.
    return r.set(left, top, right, bottom);
}

// Stands in the rows below wherever a kind has no box of its own: rows 26 to 34 and 48 pass it as
// their second box, rows 57 and 60 as both. It holds whatever a default-constructed Rect holds, so
// a change to that constructor changes all of those rows at once. Code that copies boxes out of
// the table, as fill() in bench/world_bench.cpp does for rows 26 and 60, receives this value and
// has to cope with it.
constexpr Rect kEmpty;

}  // namespace

// Odd sizes centred on 0 lose a pixel: a height of 127 spans -63 to 63.
constexpr ActorKind actorKinds[kActorKindCount] = {
    // 0: Hero
    ActorKind().set(box(-15, -60, 25, 60), box(-15, -63, 25, 63), 127, 0, 0, 0, 1.0f, 0, 0),
    // 1: Boss 3
    ActorKind().set(box(-128, -128, 98, 352), box(-128, -128, 98, 352), 1200, 5, 6100, 6, 0.0f, 0,
                    0),
    // 2: Boss 0
    ActorKind().set(box(-60, -50, 60, 50), box(-60, -50, 60, 50), 850, 6, 7000, 7, 0.2f, 1, 0),
    // 3: Boss 1
    ActorKind().set(box(-48, -64, 48, 64), box(-48, -64, 48, 64), 900, 8, 3000, 7, 0.0f, 0, 0),
    // 4: Boss 2
    ActorKind().set(box(-64, -64, 64, 64), box(-128, -128, 128, 128), 950, 7, 5500, 9, 0.0f, 1, 1),
    // 5: Boss 4
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 80, 15, 30, 9, 1.8f, 0, 0),
    // 6: Enemy 11
    ActorKind().set(box(-50, -60, 50, 60), box(-50, -60, 50, 60), 140, 4, 20, 4, 0.9f, 1, 0),
    // 7: Enemy 1
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 30, 4, 12, 6, 1.5f, 1, 0),
    // 8: Enemy 14
    ActorKind().set(box(-30, -30, 30, 30), box(-32, -32, 32, 32), 10000, 3, 10, 1, 0.0f, 0, 0),
    // 9: Enemy 7
    ActorKind().set(box(-64, -32, 64, 32), box(-64, -32, 64, 32), 75, 5, 18, 0, 0.1f, 1, 1),
    // 10: Enemy 8, 9, 10
    ActorKind().set(box(-30, -30, 30, 30), box(-30, -30, 30, 30), 50, 3, 10, 5, 0.5f, 0, 0),
    // 11: Enemy 20
    ActorKind().set(box(-60, -60, 60, 60), box(-64, -64, 64, 64), 70, 7, 100, 7, 0.3f, 1, 0),
    // 12: Enemy 21
    ActorKind().set(box(-60, -30, 60, 30), Rect::centred(128, 63), 50, 5, 70, 5, 0.5f, 1, 0),
    // 13: Enemy 22, 23
    ActorKind().set(box(-60, -15, 60, 15), Rect::centred(128, 31), 30, 3, 50, 7, 0.3f, 1, 0),
    // 14: Enemy 16
    ActorKind().set(box(-100, -64, 100, 64), box(-100, -64, 100, 64), 150, 4, 22, 3, 0.0f, 0, 0),
    // 15: Enemy 3
    ActorKind().set(box(-70, -95, 70, 128), box(-70, -95, 70, 128), 250, 10, 300, 8, 0.0f, 0, 0),
    // 16: Enemy 15
    ActorKind().set(box(-10, -30, 32, 32), box(-10, -30, 32, 32), 60, 5, 10, 4, 0.0f, 1, 0),
    // 17: Enemy 12, 13
    ActorKind().set(box(-30, -60, 30, 60), box(-32, -64, 32, 64), 70, 5, 7, 4, 1.0f, 0, 0),
    // 18: none
    ActorKind().set(box(-30, -60, 30, 60), box(-32, -64, 32, 64), 120, 7, 10, 7, 0.7f, 0, 0),
    // 19: Enemy 4, 6
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 100, 5, 11, 5, 0.0f, 1, 0),
    // 20: Enemy 5
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 100, 5, 11, 5, 0.0f, 0, 0),
    // 21: Enemy 0
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 40, 6, 10, 7, 1.2f, 0, 0),
    // 22: Enemy 17
    ActorKind().set(box(-30, -30, 30, 30), box(-30, -30, 30, 30), 50, 1, 5, 0, 1.7f, 1, 1),
    // 23: Enemy 2
    ActorKind().set(box(-32, -64, 32, 64), box(-32, -64, 32, 64), 100, 5, 14, 5, 0.0f, 0, 0),
    // 24: Enemy 18
    ActorKind().set(box(-60, -30, 60, 30), box(-64, -30, 64, 30), 170, 7, 15, 7, 0.0f, 0, 0),
    // 25: Enemy 19
    ActorKind().set(box(-120, -5, 120, 64), Rect::centred(250, 127), 220, 8, 25, 7, 0.5f, 0, 0),
    // 26: HeroAttack 0
    ActorKind().set(box(-100, -100, 100, 100), kEmpty, 1, 17, 0, 8, 1.0f, 1, 1),
    // 27: HeroAttack 1
    ActorKind().set(box(-60, -64, 128, 64), kEmpty, 1, 16, 0, 6, 1.0f, 1, 1),
    // 28: HeroAttack 2
    ActorKind().set(box(-64, -64, 64, 64), kEmpty, 1, 32, 0, 9, 1.0f, 1, 1),
    // 29: HeroAttack 3
    ActorKind().set(box(-128, -32, 128, 32), kEmpty, 160, 25, 0, 8, 1.0f, 1, 1),
    // 30: HeroAttack 4
    ActorKind().set(box(-128, -64, 128, 64), kEmpty, 1, 21, 0, 7, 1.0f, 1, 1),
    // 31: HeroAttack 5
    ActorKind().set(box(-128, -128, 128, 128), kEmpty, 1, 35, 0, 10, 1.0f, 1, 1),
    // 32: HeroAttack 6
    ActorKind().set(box(-64, -64, 64, 64), kEmpty, 1, 10, 0, 5, 1.0f, 1, 1),
    // 33: HeroAttack 7
    ActorKind().set(box(-96, -25, 96, 25), kEmpty, 1, 25, 0, 10, 1.0f, 1, 1),
    // 34: HeroAttack 8
    ActorKind().set(box(-64, -64, 64, 64), kEmpty, 1, 30, 0, 12, 1.0f, 1, 1),
    // 35: EnemyShot 0
    ActorKind().set(box(-16, -16, 16, 16), box(-16, -16, 16, 16), 1, 6, 0, 5, 1.0f, 0, 0),
    // 36: EnemyShot 1
    ActorKind().set(box(-32, -32, 32, 32), box(-32, -32, 32, 32), 1, 8, 0, 6, 1.0f, 0, 0),
    // 37: EnemyShot 7
    ActorKind().set(box(-55, -55, 55, 55), box(-64, -64, 64, 64), 1, 15, 0, 15, 1.0f, 1, 1),
    // 38: EnemyShot 20
    ActorKind().set(box(-40, -60, 40, 60), box(-40, -60, 40, 60), 1, 8, 0, 6, 1.0f, 0, 0),
    // 39: EnemyShot 22
    ActorKind().set(box(-15, -15, 15, 15), box(-15, -15, 15, 15), 1, 10, 0, 6, 1.0f, 1, 1),
    // 40: EnemyShot 21
    ActorKind().set(box(-40, -40, 40, 40), box(-40, -40, 40, 40), 300, 8, 0, 12, 1.0f, 1, 1),
    // 41: EnemyShot 12
    ActorKind().set(box(-30, -30, 30, 30), box(-30, -30, 30, 30), 1, 6, 0, 5, 1.0f, 1, 1),
    // 42: EnemyShot 13, 14
    ActorKind().set(box(-15, -125, 15, 125), box(-16, -128, 16, 128), 1, 8, 0, 7, 1.0f, 1, 1),
    // 43: EnemyShot 15
    ActorKind().set(box(-48, -48, 48, 48), box(-48, -48, 48, 48), 1, 10, 0, 12, 1.0f, 1, 1),
    // 44: EnemyShot 8
    ActorKind().set(box(-30, -30, 30, 30), box(-30, -30, 30, 30), 100, 6, 0, 1, 0.0f, 0, 1),
    // 45: EnemyShot 16
    ActorKind().set(box(-115, -115, 115, 115), box(-105, -105, 105, 105), 1, 6, 0, 5, 1.0f, 0, 0),
    // 46: EnemyShot 17
    ActorKind().set(box(-64, -64, 64, 64), box(-64, -64, 64, 64), 1, 8, 0, 6, 1.0f, 1, 1),
    // 47: EnemyShot 18
    ActorKind().set(box(-40, -40, 40, 40), box(-40, -40, 40, 40), 1, 7, 0, 6, 1.0f, 1, 1),
    // 48: EnemyShot 19
    ActorKind().set(box(-100, -400, 100, 400), kEmpty, 1, 2, 0, 1, 1.0f, 1, 1),
    // 49: EnemyShot 6
    ActorKind().set(box(-14, -30, 14, 30), box(-14, -30, 14, 30), 120, 5, 0, 5, 1.0f, 1, 1),
    // 50: EnemyShot 3
    ActorKind().set(box(-15, -15, 15, 15), box(-15, -15, 15, 15), 1, 6, 0, 4, 1.0f, 0, 0),
    // 51: EnemyShot 4
    ActorKind().set(box(-15, -15, 15, 15), box(-15, -15, 15, 15), 1, 6, 0, 4, 1.0f, 1, 0),
    // 52: EnemyShot 11
    ActorKind().set(box(-60, -20, 60, 20), box(-64, -64, 64, 64), 100, 7, 0, 5, 1.0f, 1, 1),
    // 53: EnemyShot 9
    ActorKind().set(box(-15, -15, 15, 15), box(-10, -10, 10, 10), 60, 5, 0, 2, 1.0f, 0, 0),
    // 54: EnemyShot 5
    ActorKind().set(box(-15, -15, 15, 15), box(-15, -15, 15, 15), 1, 8, 0, 1, 1.0f, 1, 0),
    // 55: EnemyShot 2
    ActorKind().set(box(-7, -7, 7, 7), box(-7, -7, 7, 7), 1, 7, 0, 6, 1.0f, 1, 0),
    // 56: EnemyShot 10
    ActorKind().set(box(-7, -7, 7, 7), box(-7, -7, 7, 7), 1, 6, 0, 5, 1.0f, 1, 0),
    // 57: Drop 2
    ActorKind().set(kEmpty, kEmpty, 1, 0, 0, 1, 1.0f, 1, 0),
    // 58: Drop 0
    ActorKind().set(box(-16, -16, 16, 16), box(-8, -8, 8, 8), 420, 0, 100, 1, 1.0f, 0, 0),
    // 59: Drop 1
    ActorKind().set(box(-24, -24, 24, 24), box(-16, -16, 16, 16), 480, 0, 1500, 1, 1.0f, 0, 0),
    // 60: Effect, every kind
    ActorKind().set(kEmpty, kEmpty, 1, 0, 0, 0, 0.0f, 1, 1),
};
