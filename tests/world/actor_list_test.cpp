// Actor lists: ownership and capacity, and the sweep with death reactions that spawn into or
// kill the list being swept.
#include <gtest/gtest.h>

#include <vector>

#include "test_actors.h"
#include "world/actor.h"
#include "world/actor_list.h"
#include "world/stage_map.h"

namespace {

using test_actors::box;
using test_actors::kind;
using test_actors::make;

// The tests fill a small ActorList with tiny actors, call sweep, moveAll or killAll by hand, and
// check which actors are left and how often their reactions ran. Actors belong to the list once
// added, so the tests watch them through handles, which read as empty after deletion. Reactions
// are plain functions that receive just the actor, so they reach the list and the counter through
// the two globals below. SetUp points these at a fresh list before each test.
const ActorKind small = kind(box(-5, -5, 5, 5));
// A map of 10 by 10 tiles: 320 pixels, the sweep keeps boxes within -50 .. 370.
const Rect bounds = box(-50, -50, 370, 370);

// Points at the fixture's list and is set again by SetUp, so it is valid only while a test runs.
ActorList* sweptList = nullptr;
int deaths = 0;

void countDeath(Actor*) {
    ++deaths;
}

// Adds a living actor and then one that is already dead, from inside the sweep of the same list.
// The dead one is set up completely before add, because a full list deletes it there and the
// pointer is then gone.
void spawnTwoOnDeath(Actor* self) {
    ++deaths;
    sweptList->add(make(small, self->position.pixelX(), 0));
    Actor* dead = make(small);
    dead->hitPoints = 0;
    dead->onDeath = countDeath;
    sweptList->add(dead);
}

// Marks the whole list dead, including the actor whose death is being handled; the sweep must
// still run that death once.
void killListOnDeath(Actor*) {
    ++deaths;
    sweptList->killAll();
}

class ActorListTest : public testing::Test {
  protected:
    // Eight slots are few enough for a test to fill the list.
    void SetUp() override {
        ASSERT_TRUE(list.create(8));
        sweptList = &list;
        deaths = 0;
    }

    // The list owns the returned actor. The pointer must not be used after a sweep, create or
    // deleteAll has removed it, which is why many tests keep a handle instead.
    Actor* addAt(std::int32_t x, std::int32_t y) {
        Actor* actor = make(small, x, y);
        actor->onDeath = countDeath;
        EXPECT_TRUE(list.add(actor));
        return actor;
    }

    ActorList list;
};

TEST_F(ActorListTest, FullListDeletesTheNewActorAndSaysSo) {
    std::vector<ActorHandle> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(addAt(i, 0)->handle());
    }
    Actor* extra = make(small);
    // Taken before add, because the refused actor is deleted inside that call and its pointer can
    // no longer be used.
    const ActorHandle extraHandle = extra->handle();
    EXPECT_FALSE(list.add(extra));
    EXPECT_TRUE(extraHandle.isEmpty());
    EXPECT_EQ(list.count(), 8u);
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(list.item(i)->handle(), held[i]);
    }
    EXPECT_EQ(deaths, 0);
    // A null actor is refused as well.
    EXPECT_FALSE(list.add(nullptr));
}

TEST_F(ActorListTest, ListWithoutCapacityDeletesEverything) {
    ActorList empty;
    EXPECT_EQ(empty.capacity(), 0u);
    Actor* actor = make(small);
    const ActorHandle handle = actor->handle();
    EXPECT_FALSE(empty.add(actor));
    EXPECT_TRUE(handle.isEmpty());
}

TEST_F(ActorListTest, RecreatingDeletesWithoutDeathReactions) {
    const ActorHandle a = addAt(0, 0)->handle();
    // Even an actor that is already dead, and would react in a sweep, is deleted silently by
    // create.
    list.item(0)->hitPoints = 0;
    ASSERT_TRUE(list.create(4));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.capacity(), 4u);
    EXPECT_EQ(deaths, 0);

    addAt(0, 0);
    // deleteAll empties the list but keeps its 4 slots; destroy gives up the slots too.
    list.deleteAll();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.capacity(), 4u);
    list.destroy();
    EXPECT_EQ(list.capacity(), 0u);
}

TEST_F(ActorListTest, SweepRunsDeathOnceForTheDeadAndRefreshesTheLiving) {
    Actor* living = addAt(100, 100);
    const ActorHandle dead = addAt(50, 50)->handle();
    dead.get()->hitPoints = 0;
    list.sweep(bounds);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(dead.isEmpty());
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.item(0), living);
    // The living actor at 100, 100 has its box moved there by the sweep: 100 - 5 = 95 to 100 + 5 =
    // 105.
    EXPECT_EQ(living->hitBox, box(95, 95, 105, 105));
    // A second sweep shows that the removed actor's reaction does not run again.
    list.sweep(bounds);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ActorListTest, SweepDropsStrayedActorsWithoutDeath) {
    StageMap map;
    ActorManager actors;
    ASSERT_TRUE(test_actors::load(map, actors, stage_builder::Stage(10, 10)));
    // Boxes beginning 50 and 51 pixels beyond the right edge at 320.
    const ActorHandle inside = addAt(320 + 50 + 5, 100)->handle();
    // The extra 5 makes up for the half width of the box: 376 - 5 = 371, one pixel past the limit
    // of 370. The actor above begins at exactly 370 and stays.
    const ActorHandle outside = addAt(320 + 51 + 5, 100)->handle();
    const ActorHandle below = addAt(100, 320 + 51 + 5)->handle();
    // Without this the sweep would test the boxes still lying at the origin, and all three actors
    // would stay.
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        list.item(i)->refreshHitBox();
    }
    list.sweep(map.sweepBounds());
    EXPECT_FALSE(inside.isEmpty());
    EXPECT_TRUE(outside.isEmpty());
    EXPECT_TRUE(below.isEmpty());
    EXPECT_EQ(deaths, 0);
}

TEST_F(ActorListTest, ANewActorIsTestedWithItsBoxAtTheOrigin) {
    // Its hit box is still relative to the origin, so its position does not matter yet.
    const ActorHandle fresh = addAt(5000, 5000)->handle();
    // The sweep tests the old box first and refreshes it afterwards. The first pass sees -5 .. 5
    // and keeps the actor; the second sees the box at 5000 and removes it.
    list.sweep(bounds);
    EXPECT_FALSE(fresh.isEmpty());
    list.sweep(bounds);
    EXPECT_TRUE(fresh.isEmpty());
}

TEST_F(ActorListTest, DeathThatSpawnsIntoTheSweptList) {
    Actor* first = addAt(10, 0);
    first->hitPoints = 0;
    first->onDeath = spawnTwoOnDeath;
    addAt(20, 0);
    list.sweep(bounds);
    // The spawner's own death, then the dead newcomer's; the living newcomer stays.
    EXPECT_EQ(deaths, 2);
    // Left over are the actor at 20 and the living newcomer.
    EXPECT_EQ(list.count(), 2u);
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        EXPECT_TRUE(list.item(i)->isAlive());
    }
}

TEST_F(ActorListTest, DeathThatSpawnsIntoAFullList) {
    for (int i = 0; i < 8; ++i) {
        addAt(i, 0);
    }
    list.item(3)->hitPoints = 0;
    // The dying actor still holds its slot while its reaction runs, so there is no room for either
    // newcomer.
    list.item(3)->onDeath = spawnTwoOnDeath;
    list.sweep(bounds);
    // The list was full: both newcomers were deleted at once; the dead one leaves a slot.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.count(), 7u);
}

TEST_F(ActorListTest, DeathThatKillsTheWholeSweptList) {
    std::vector<ActorHandle> handles;
    for (int i = 0; i < 5; ++i) {
        handles.push_back(addAt(i * 10, 0)->handle());
    }
    list.item(2)->hitPoints = 0;
    list.item(2)->onDeath = killListOnDeath;
    list.sweep(bounds);
    // Slots 0 and 1 were passed over alive; the rest die in this sweep, each once.
    EXPECT_EQ(list.count(), 2u);
    // The actor in slot 2 counts one death and marks the others; slots 3 and 4 follow in the same
    // pass, which makes 3. The next sweep adds slots 0 and 1, giving 5.
    EXPECT_EQ(deaths, 3);
    list.sweep(bounds);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(deaths, 5);
    for (const ActorHandle& h : handles) {
        EXPECT_TRUE(h.isEmpty());
    }
}

TEST_F(ActorListTest, KillAllMarksEveryActorDead) {
    addAt(0, 0);
    addAt(1, 0);
    // killAll merely marks the actors; they stay in the list until a sweep removes them.
    list.killAll();
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.item(i)->hitPoints, kKilledHitPoints);
    }
}

// Borrows the death counter to count update calls. The old value of frameCounter is tested, so an
// actor spawns on its first call alone, and the child starts at 1 so that it never spawns.
void spawnWhileMoving(Actor* self) {
    ++deaths;
    if (self->frameCounter++ == 0) {
        Actor* child = make(small);
        child->onUpdate = spawnWhileMoving;
        child->frameCounter = 1;
        sweptList->add(child);
    }
}

TEST_F(ActorListTest, ActorsAddedDuringTheMovePassWaitForTheNextFrame) {
    StageMap map;
    Actor* spawner = addAt(0, 0);
    spawner->onUpdate = spawnWhileMoving;
    list.moveAll(map);
    EXPECT_EQ(deaths, 1);  // counts behaviour calls here
    EXPECT_EQ(list.count(), 2u);
    list.moveAll(map);
    // The first pass made one call; the second updates spawner and child, so 1 + 2 = 3.
    EXPECT_EQ(deaths, 3);
}

TEST_F(ActorListTest, ChildOfAStrayedParentReadsItsParentAsGone) {
    Actor* parent = addAt(100, 100);
    Actor* child = addAt(100, 100);
    child->parent = parent;
    // Brings both boxes from the origin to the actors' positions before the parent is moved away.
    list.sweep(bounds);
    parent->position.setPixels(5000, 100);
    list.sweep(bounds);  // refreshes the parent's box far off the map
    list.sweep(bounds);  // and removes it, without its death reaction
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.item(0), child);
    EXPECT_TRUE(child->parent.isEmpty());
    EXPECT_FALSE(child->parent.isAlive());
    EXPECT_EQ(deaths, 0);
}

}  // namespace
