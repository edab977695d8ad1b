// The actor record: construction defaults, states, the default slots, the move step, and the
// handle that reads as empty once its actor is deleted.
#include <gtest/gtest.h>

#include <memory>

#include "test_actors.h"
#include "world/actor.h"
#include "world/stage_map.h"

namespace {

using test_actors::box;
using test_actors::kind;
using test_actors::make;

// Checks the actor record through its public fields and its move step. Actors come either straight
// from the constructor or from make, which starts from a kind that sets hit points, boxes, damage
// and push. The hit tests call hitBy directly, while the ActorMove tests pass a StageMap to move
// and read position, velocity and the contact flags afterwards. Expected velocities and raw
// positions are in fixed point, 1024 units to a pixel. The handle tests delete an actor partway
// through to see what a remaining handle reports.
TEST(Actor, ConstructionWithoutSetUpGivesTheDefaults) {
    FixedVec position;
    position.setPixels(3, 4);
    FixedVec velocity;
    velocity.setPixels(-1, 2);
    const Actor actor(test_actors::kBareCategory, 7, &position, &velocity, 0);
    EXPECT_EQ(actor.position, position);
    EXPECT_EQ(actor.velocity, velocity);
    EXPECT_EQ(actor.kind, 7);
    EXPECT_EQ(actor.facingRight, 0);
    EXPECT_EQ(actor.descriptor, nullptr);
    EXPECT_EQ(actor.onDeath, &Actor::noDeathAction);
    EXPECT_EQ(actor.onHit, &Actor::defaultHitReaction);
    EXPECT_EQ(actor.onHitBox, &Actor::defaultHitBox);
    EXPECT_EQ(actor.onUpdate, nullptr);
    EXPECT_EQ(actor.hitPoints, 0);
    EXPECT_FALSE(actor.isAlive());

    const Actor none(test_actors::kBareCategory, 0, nullptr, nullptr, 1);
    EXPECT_EQ(none.position, FixedVec());
    EXPECT_EQ(none.velocity, FixedVec());
}

// A dead actor can carry either of two marker values, and isAlive must refuse both, including the
// negative kKilledHitPoints. A nonzero hurtTimer alone makes the actor invincible; no separate
// flag is set here.
TEST(Actor, LifeAndInvincibility) {
    const ActorKind k = kind(box(-1, -1, 1, 1));
    std::unique_ptr<Actor> actor(make(k));
    EXPECT_TRUE(actor->isAlive());
    actor->hitPoints = kVanishHitPoints;
    EXPECT_FALSE(actor->isAlive());
    actor->hitPoints = kKilledHitPoints;
    EXPECT_FALSE(actor->isAlive());
    EXPECT_LT(kKilledHitPoints, 0);
    EXPECT_FALSE(actor->isInvincible());
    actor->hurtTimer = 1;
    EXPECT_TRUE(actor->isInvincible());
}

// Both calls change the state number, but setState also starts the table's animation and zeroes
// all four work slots, while setStateOnly leaves the animation running and zeroes slot 0 alone.
TEST(Actor, SetStateClearsAllWorkSetStateOnlyTheFirst) {
    const std::int32_t stand[] = {10, -1};
    const std::int32_t walk[] = {20, 3, 21, 3, 0, 0};
    const std::int32_t* const table[] = {stand, walk};
    Actor actor(test_actors::kBareCategory, 0, nullptr, nullptr, 1);
    actor.stateWork[0] = actor.stateWork[1] = actor.stateWork[2] = actor.stateWork[3] = 5;
    actor.setState(table, 1);
    EXPECT_EQ(actor.state, 1);
    EXPECT_TRUE(actor.animation.isSequence(walk));
    // The OR of the four slots is zero only if each one is zero, so one check covers them all.
    EXPECT_EQ(actor.stateWork[0] | actor.stateWork[1] | actor.stateWork[2] | actor.stateWork[3], 0);

    // One step uses up one of the three frames of the walk's first pair, leaving 2. A restart in
    // setStateOnly would therefore show up in the remaining count below.
    actor.animation.next();
    actor.stateWork[0] = actor.stateWork[1] = actor.stateWork[2] = actor.stateWork[3] = 5;
    actor.setStateOnly(0);
    EXPECT_EQ(actor.state, 0);
    EXPECT_TRUE(actor.animation.isSequence(walk));
    EXPECT_EQ(actor.animation.remaining, 2);
    EXPECT_EQ(actor.stateWork[0], 0);
    EXPECT_EQ(actor.stateWork[1], 5);
    EXPECT_EQ(actor.stateWork[2], 5);
    EXPECT_EQ(actor.stateWork[3], 5);
}

// The box is lopsided so that mirroring would be noticed: unmirrored, x runs from 100 - 15 = 85 to
// 100 + 25 = 125, whereas a mirrored box would run from 75 to 115.
TEST(Actor, DefaultHitBoxIsTheDescriptorBoxAtThePositionUnmirrored) {
    const ActorKind k = kind(box(-15, -60, 25, 60));
    std::unique_ptr<Actor> actor(make(k, 100, 200, 0));
    actor->refreshHitBox();
    EXPECT_EQ(actor->hitBox, box(85, 140, 125, 260));
}

// Mirroring negates the two sides and swaps them, so -15..25 becomes -25..15 and left stays below
// right. Top and bottom are untouched.
TEST(Actor, TerrainBoxIsMirroredWhenFacingLeft) {
    ActorKind k;
    k.set(box(0, 0, 0, 0), box(-15, -63, 25, 63), 1, 0, 0, 0, 0.0f, 0, 0);
    std::unique_ptr<Actor> actor(make(k, 0, 0, 0));
    EXPECT_EQ(actor->facingTerrainBox(), box(-25, -63, 15, 63));
    actor->facingRight = 1;
    EXPECT_EQ(actor->facingTerrainBox(), box(-15, -63, 25, 63));
}

// The inputs of one hit, then the velocity expected after it in fixed-point units.
struct HitCase {
    float factor;
    std::uint8_t noGravity;
    std::int32_t selfX;
    std::int32_t otherX;
    std::int32_t velocityX;
    std::int32_t velocityY;
};

class DefaultHitReaction : public testing::TestWithParam<HitCase> {};

// The target starts with 50 hit points and the hitter deals 12, which leaves 38. The push of 6 is
// scaled by the target's factor: 6 * 0.5 * 1024 = 3072.
TEST_P(DefaultHitReaction, PushesAwayAndTakesDamage) {
    const HitCase& c = GetParam();
    const ActorKind target = kind(box(-5, -5, 5, 5), 50, 0, 0, c.factor, c.noGravity);
    const ActorKind hitter = kind(box(-5, -5, 5, 5), 1, 12, 6);
    std::unique_ptr<Actor> self(make(target, c.selfX, 0));
    std::unique_ptr<Actor> other(make(hitter, c.otherX, 0));
    // Starting at 3 pixels, or 3072, on both axes shows whether a push replaced the velocity or
    // left it alone. An axis that is not pushed keeps 3072, and a pushed one does not add to it.
    self->velocity.setPixels(3, 3);
    self->hitBy(other.get());
    EXPECT_EQ(self->hitPoints, 38);
    EXPECT_EQ(self->hurtTimer, 15);
    EXPECT_EQ(self->velocity.x, c.velocityX);
    EXPECT_EQ(self->velocity.y, c.velocityY);
}

// Push k = 6 * factor pixels; x away from the other, y up unless the kind ignores gravity.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultHitReaction,
    testing::Values(HitCase{0.0f, 0, 0, 10, 3072, 3072},      // never pushed
                    HitCase{0.5f, 0, 0, 10, -3072, -3072},    // left of the hitter
                    HitCase{0.5f, 0, 20, 10, 3072, -3072},    // right of it
                    HitCase{0.5f, 0, 10, 10, 3072, -3072},    // same x: pushed right
                    HitCase{1.5f, 1, 0, 10, -9216, 3072},     // sideways only
                    HitCase{0.3f, 0, 0, 10, -1843, -1843}));  // 1.8 pixels, truncated

// Taking 30 from kVanishHitPoints must leave the value as it is. If the subtraction wrapped round
// to a positive number, a dead actor would count as alive again.
TEST(Actor, HitReactionDoesNotWrapThePastLowestHitPoints) {
    const ActorKind target = kind(box(-5, -5, 5, 5));
    const ActorKind hitter = kind(box(-5, -5, 5, 5), 1, 30);
    std::unique_ptr<Actor> self(make(target));
    std::unique_ptr<Actor> other(make(hitter));
    self->hitPoints = kVanishHitPoints;
    self->hitBy(other.get());
    EXPECT_EQ(self->hitPoints, kVanishHitPoints);
    EXPECT_FALSE(self->isAlive());
}

// Kept outside the test because countingBehaviour receives nothing but the actor and has to report
// back somehow.
int behaviourCalls = 0;
std::int32_t hurtTimerSeenByBehaviour = -1;

void countingBehaviour(Actor* self) {
    ++behaviourCalls;
    hurtTimerSeenByBehaviour = self->hurtTimer;
}

// The numbers are chosen to expose the order of the steps. Gravity takes y from 32500 to 33140,
// which the clamp cuts to 32767; clamping first would leave 33140. The position then moves by the
// clamped velocity.
TEST(ActorMove, BehaviourThenGravityThenClampThenMove) {
    StageMap map;
    const ActorKind k = kind(box(-5, -5, 5, 5), 10, 0, 0, 0.0f, 0, 1);
    std::unique_ptr<Actor> actor(make(k, 10, 10));
    actor->onUpdate = countingBehaviour;
    actor->hurtTimer = 3;
    actor->velocity.x = 40000;
    actor->velocity.y = 32500;
    behaviourCalls = 0;
    actor->move(map);
    EXPECT_EQ(behaviourCalls, 1);
    // The timer is counted down from 3 before the behaviour runs, so the behaviour sees 2.
    EXPECT_EQ(hurtTimerSeenByBehaviour, 2);
    EXPECT_EQ(actor->velocity.x, 32767);
    EXPECT_EQ(actor->velocity.y, 32767);
    EXPECT_EQ(actor->position.x, 10 * 1024 + 32767);
    EXPECT_EQ(actor->position.y, 10 * 1024 + 32767);
}

// Both flags are set beforehand, so a move step that cleared them without testing terrain would
// fail here. This kind ignores gravity, which is why the vertical velocity stays 0.
TEST(ActorMove, NoTerrainKeepsTheGroundAndWallFlags) {
    StageMap map;
    const ActorKind k = kind(box(-5, -5, 5, 5), 10, 0, 0, 0.0f, 1, 1);
    std::unique_ptr<Actor> actor(make(k));
    actor->onGround = 1;
    actor->hitWall = 1;
    actor->velocity.setPixels(2, 0);
    actor->move(map);
    EXPECT_EQ(actor->onGround, 1);
    EXPECT_EQ(actor->hitWall, 1);
    EXPECT_EQ(actor->position.pixelX(), 2);
    EXPECT_EQ(actor->velocity.y, 0);
}

// Cells are 32 pixels wide and high, so the floor's top is at y = 320 and the wall's left side at
// x = 384. The actor's right side starts at 370 and gains 4 pixels a frame: 374, 378, 382. The
// next step would reach 386, inside the wall, so it is held at 383.
TEST(ActorMove, TerrainStopsAFallOnTheFloorAndAWall) {
    // Row 10 floor; column 12 a wall from row 0 to 9.
    stage_builder::Stage stage(20, 12);
    stage.fillRow(10, 1);
    for (int r = 0; r < 10; ++r) {
        stage.set(12, r, 1);
    }
    // The floor and the wall were both written with 1, so this single attribute entry governs how
    // both collide.
    stage.attributes[1].collision = 3;
    StageMap map;
    ActorManager actors;
    // The checks below depend on the stage being loaded, so a failed load ends the test here.
    ASSERT_TRUE(test_actors::load(map, actors, stage));

    ActorKind k;
    k.set(box(-10, -20, 10, 20), box(-10, -20, 10, 20), 1, 0, 0, 0, 0.0f, 0, 0);
    std::unique_ptr<Actor> actor(make(k, 360, 250));
    actor->velocity.setPixels(4, 10);
    int wallFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        actor->move(map);
        wallFrames += actor->hitWall;
    }
    EXPECT_EQ(actor->position.pixelY() + 20, 320);
    EXPECT_EQ(actor->onGround, 1);
    EXPECT_EQ(actor->position.pixelX() + 10, 383);
    EXPECT_EQ(actor->velocity.x, 0);
    // Only the frame that ran into the wall reports it; standing still against it does not.
    EXPECT_EQ(wallFrames, 1);
}

// Dead and deleted are different to a handle. At zero hit points the parent is no longer alive but
// get still returns it; after the delete the handle reads as empty. The parent is a raw pointer
// because the test must delete it midway.
TEST(ActorHandle, ReadsEmptyOnceTheActorIsDeleted) {
    const ActorKind k = kind(box(-1, -1, 1, 1));
    Actor* parent = make(k);
    std::unique_ptr<Actor> child(make(k));
    child->parent = parent;
    EXPECT_EQ(child->parent.get(), parent);
    EXPECT_TRUE(child->parent.isAlive());
    parent->hitPoints = 0;
    EXPECT_FALSE(child->parent.isAlive());
    EXPECT_EQ(child->parent.get(), parent);
    delete parent;
    EXPECT_TRUE(child->parent.isEmpty());
    EXPECT_FALSE(child->parent.isAlive());

    // A new actor that takes over the freed slot is not the old parent.
    std::unique_ptr<Actor> newcomer(make(k));
    EXPECT_TRUE(child->parent.isEmpty());
    // Handles compare by more than the place they refer to, so a newcomer in the same slot is not
    // equal to the stale one.
    EXPECT_NE(ActorHandle(newcomer.get()), child->parent);
}

// A default handle and one made from null are the same value, and asking either for life is
// allowed and gives false.
TEST(ActorHandle, DefaultAndNullAreEmpty) {
    EXPECT_TRUE(ActorHandle().isEmpty());
    EXPECT_TRUE(ActorHandle(nullptr).isEmpty());
    EXPECT_EQ(ActorHandle(), ActorHandle(nullptr));
    EXPECT_FALSE(ActorHandle().isAlive());
}

}  // namespace
