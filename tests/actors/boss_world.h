// The bosses' test world: the hero's test world with helpers to place bosses and shots, run
// them, and find what they spawned.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <vector>

#include "actors/boss.h"
#include "actors/boss_data.h"
#include "actors/boss_shots.h"
#include "hero_world.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace boss_test {

using hero_test::kNone;

class BossTest : public ::testing::Test {
  protected:
    void SetUp() override { world.load(hero_test::standardStage()); }

    ActorManager& actors() { return world.actors(); }
    Hero& hero() { return world.hero(); }
    void step(int frames = 1) { world.run(frames, kNone); }

    static FixedVec at(std::int32_t x, std::int32_t y) {
        FixedVec p;
        p.setPixels(x, y);
        return p;
    }

    Actor* addBoss(std::int32_t kind, std::int32_t x, std::int32_t y, std::uint8_t facing = 0) {
        const FixedVec p = at(x, y);
        auto* boss = new Actor(ActorCategory::Boss, kind, &p, nullptr, facing);
        EXPECT_TRUE(actors().addBoss(boss));
        return boss;
    }

    // A boss shot as setUpEnemyShot builds it; while that set-up is not part of the program,
    // the shot's own set-up fills the same fields the constructor would.
    static Actor* makeShot(std::int32_t kind, const FixedVec& p, const FixedVec* velocity,
                           std::uint8_t facing, Actor* parent) {
        auto* shot = new Actor(ActorCategory::EnemyShot, kind, &p, velocity, facing);
        if (!shot->onUpdate) {
            setUpBossShot(shot, kind);
            shot->hitBox = shot->descriptor->hitBox;
            shot->terrainBox = shot->descriptor->terrainBox;
            shot->hitPoints = shot->descriptor->hitPoints;
        }
        shot->parent = parent;
        return shot;
    }

    std::vector<Actor*> listed(ActorList& list, std::int32_t kind) {
        std::vector<Actor*> found;
        for (std::uint32_t i = 0; i < list.count(); ++i) {
            if (list.item(i)->kind == kind) {
                found.push_back(list.item(i));
            }
        }
        return found;
    }
    std::vector<Actor*> shots(std::int32_t kind) { return listed(actors().enemyShotList(), kind); }

    // Runs only the behaviour slot, without the move step, so that the boss stays where it is
    // and the actors it makes stay as they were made.
    static void think(Actor* actor, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            actor->runBehaviour();
        }
    }

    // Puts the hero at a point for the coming updates; bosses update before the hero moves.
    void putHero(std::int32_t x, std::int32_t y) { hero().position.setPixels(x, y); }

    hero_test::HeroWorld world;
};

// Direction of a velocity in 1024ths of a turn, 0 along +x and 256 down, from 0 to 1024.
inline double angleOf(const FixedVec& v) {
    const double a = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 512.0 /
                     3.14159265358979323846;
    return a < 0.0 ? a + 1024.0 : a;
}
inline double angleOf(double dx, double dy) {
    FixedVec v;
    v.x = static_cast<std::int32_t>(dx * 1024.0);
    v.y = static_cast<std::int32_t>(dy * 1024.0);
    return angleOf(v);
}
// The difference of two angles brought into -512 .. 512.
inline double angleBetween(double a, double b) {
    double d = std::fmod(a - b, 1024.0);
    if (d > 512.0) {
        d -= 1024.0;
    } else if (d < -512.0) {
        d += 1024.0;
    }
    return d;
}
inline double speedOf(const FixedVec& v) {
    return std::hypot(static_cast<double>(v.x), static_cast<double>(v.y)) / 1024.0;
}

}  // namespace boss_test
