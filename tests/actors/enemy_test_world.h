// A stage for the enemy, shot and drop tests: the hero's test world with helpers that spawn
// actors of a category, run single behaviours and read the lists back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hero_world.h"
#include "world/actor.h"
#include "world/actor_list.h"

namespace enemy_test {

using hero_test::HeroWorld;
using hero_test::kNone;

// The hero stands far to the right, out of the way of everything spawned near the left.
constexpr std::int32_t kHeroX = 1100;

inline FixedVec pixels(std::int32_t x, std::int32_t y) {
    FixedVec v;
    v.setPixels(x, y);
    return v;
}

inline std::vector<Actor*> listed(const ActorList& list) {
    std::vector<Actor*> actors;
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        actors.push_back(list.item(i));
    }
    return actors;
}

class EnemyWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.load(hero_test::standardStage());
        placeHero(kHeroX, hero_test::kStandingY);
    }

    void placeHero(std::int32_t x, std::int32_t y) {
        world.actors().placeHero(pixels(x, y), 1);
        world.hero().updateHitBox();
    }

    // A new actor that no list owns: the test runs its slots by hand and deletes it.
    static Actor* make(ActorCategory category, std::int32_t kind, std::int32_t x, std::int32_t y,
                       std::uint8_t facingRight = 1, const FixedVec* velocity = nullptr) {
        const FixedVec at = pixels(x, y);
        return new Actor(category, kind, &at, velocity, facingRight);
    }

    Actor* addEnemy(std::int32_t kind, std::int32_t x, std::int32_t y,
                    std::uint8_t facingRight = 1) {
        Actor* enemy = make(ActorCategory::Enemy, kind, x, y, facingRight);
        EXPECT_TRUE(world.actors().addEnemy(enemy));
        return enemy;
    }

    Actor* addShot(std::int32_t kind, std::int32_t x, std::int32_t y, const FixedVec* velocity,
                   std::uint8_t facingRight = 1) {
        Actor* shot = make(ActorCategory::EnemyShot, kind, x, y, facingRight, velocity);
        EXPECT_TRUE(world.actors().addEnemyShot(shot));
        return shot;
    }

    Actor* addDrop(std::int32_t kind, std::int32_t x, std::int32_t y,
                   const FixedVec* velocity = nullptr) {
        Actor* drop = make(ActorCategory::Drop, kind, x, y, 1, velocity);
        EXPECT_TRUE(world.actors().addDrop(drop));
        return drop;
    }

    ActorManager& actors() { return world.actors(); }
    std::vector<Actor*> shots() { return listed(world.actors().enemyShotList()); }
    std::vector<Actor*> drops() { return listed(world.actors().dropList()); }
    std::vector<Actor*> effects() { return listed(world.actors().effectList()); }
    // The keeper the world adds stays first in the enemy list.
    std::uint32_t enemyCount() { return world.actors().enemyList().count(); }

    // Frames until the handle reads empty (the sweep removed the actor), at most `limit`.
    int framesUntilGone(const ActorHandle& handle, int limit) {
        int frames = 0;
        while (!handle.isEmpty() && frames < limit) {
            world.step(kNone);
            ++frames;
        }
        return frames;
    }

    HeroWorld world;
};

}  // namespace enemy_test
