// The one record of every game object: position, boxes, hit points and four behaviour slots that
// a category set-up function fills; plus the handle that outlives the actor it names.
#pragma once

#include <cstdint>

#include "maths/fixed_vec.h"
#include "world/actor_kind.h"
#include "world/animation.h"

class Actor;
class StageMap;

enum class ActorCategory : std::int32_t {
    Hero = 0,
    Boss = 1,
    Enemy = 2,
    HeroAttack = 3,
    EnemyShot = 4,
    Drop = 5,
    Effect = 6,
};
constexpr int kActorCategoryCount = 7;

using ActorSetUp = void (*)(Actor* actor, std::int32_t kind);
// Indexed by category; an empty entry means the category cannot be built yet (Hero: the Hero
// constructor does its own set-up).
extern const ActorSetUp categorySetUp[kActorCategoryCount];
bool hasSetUp(ActorCategory category);

// Written by behaviours that let an actor vanish without score, effect or pickups.
constexpr std::int32_t kVanishHitPoints = INT32_MIN;
// Written by ActorList::killAll: dead, but the death reaction runs in full.
constexpr std::int32_t kKilledHitPoints = static_cast<std::int32_t>(0xF0000000u);
constexpr std::int32_t kHitHurtFrames = 15;

// A link to an actor that reads as empty once the actor has been deleted, so a behaviour never
// follows a freed pointer. Cheap to copy; compare handles, never keep the raw pointer.
class ActorHandle {
  public:
    ActorHandle() = default;
    // Implicit so that links read like the pointers they replace: shot->parent = boss.
    ActorHandle(const Actor* actor);  // NOLINT(google-explicit-constructor)

    // The actor while it exists, else null.
    Actor* get() const;
    // The actor exists and its hit points are above 0.
    bool isAlive() const;
    bool isEmpty() const { return get() == nullptr; }
    void reset() { *this = ActorHandle(); }

    bool operator==(const ActorHandle& o) const {
        return slot == o.slot && generation == o.generation;
    }
    bool operator!=(const ActorHandle& o) const { return !(*this == o); }

  private:
    friend class Actor;
    std::uint32_t slot = 0;
    // 0 never names a living actor, so a default handle is empty.
    std::uint32_t generation = 0;
};

class Actor {
  public:
    using DeathSlot = void (*)(Actor* self);
    using UpdateSlot = void (*)(Actor* self);
    using HitBoxSlot = void (*)(Actor* self);
    using HitSlot = void (*)(Actor* self, Actor* other);

    // position and velocity may be null (zero).
    Actor(ActorCategory category, std::int32_t kind, const FixedVec* position,
          const FixedVec* velocity, std::uint8_t facingRight);
    Actor(std::int32_t category, std::int32_t kind, const FixedVec* position,
          const FixedVec* velocity, std::uint8_t facingRight);
    virtual ~Actor();

    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Starts table[index] and clears all four work values.
    void setState(const std::int32_t* const* table, std::int32_t index);
    // Changes the state number only; clears the first work value, the animation runs on.
    void setStateOnly(std::int32_t index);

    bool isAlive() const { return hitPoints > 0; }
    bool isInvincible() const { return hurtTimer > 0; }
    std::int32_t getHitPoints() const { return hitPoints; }
    FixedVec getPosition() const { return position; }
    ActorHandle handle() const { return ActorHandle(this); }

    // One frame: hurt timer, behaviour, gravity, speed clamp, tile collision, move.
    void move(StageMap& stageMap);
    void runBehaviour();
    void runDeath();
    void refreshHitBox();
    void hitBy(Actor* other);
    bool touches(const Actor& other) const { return hitBox.touches(other.hitBox); }
    bool isOutside(const Rect& bounds) const { return hitBox.isOutside(bounds); }
    // The terrain box for the current facing.
    Rect facingTerrainBox() const { return facingRight ? terrainBox : terrainBox.mirrored(); }

    static void noDeathAction(Actor* self);
    static void defaultHitBox(Actor* self);
    static void defaultHitReaction(Actor* self, Actor* other);

    const ActorKind* descriptor = nullptr;
    DeathSlot onDeath = nullptr;
    UpdateSlot onUpdate = nullptr;
    HitBoxSlot onHitBox = nullptr;
    HitSlot onHit = nullptr;
    // The actor that created this one, where a behaviour links them; reads empty once deleted.
    ActorHandle parent;
    FixedVec position;
    FixedVec velocity;
    // Current hit box in world pixels.
    Rect hitBox;
    // Relative to the position, for facing right.
    Rect terrainBox;
    Animation animation;
    std::int32_t hitPoints = 0;
    std::int32_t hurtTimer = 0;
    std::int32_t frameCounter = 0;
    std::int32_t stateWork[4] = {0, 0, 0, 0};
    std::int32_t category = 0;
    std::int32_t kind = 0;
    std::int32_t state = 0;
    std::int32_t param[4] = {0, 0, 0, 0};
    std::uint8_t onGround = 0;
    std::uint8_t facingRight = 0;
    std::uint8_t hitWall = 0;
    std::uint8_t dropCount[2] = {0, 0};

  private:
    friend class ActorHandle;
    ActorHandle self;
};

// hitPoints minus damage without wrapping past the lowest value.
std::int32_t subtractHitPoints(std::int32_t hitPoints, std::int32_t damage);
