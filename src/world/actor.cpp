// Actors: construction through the category set-up table, the move step, the default slots, and
// the registry behind ActorHandle (every actor holds a slot with a generation number while it
// exists, so a handle to a deleted actor no longer matches and reads as empty).
#include "world/actor.h"

#include <limits>
#include <vector>

#include "world/stage_map.h"

namespace {

// The first two vectors run in parallel, indexed by slot, and never shrink; freeSlots holds the
// indexes whose actor entry is null and may be given out again.
struct HandleRegistry {
    std::vector<Actor*> actors;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed, so actors that outlive static destruction still unregister safely.
HandleRegistry& registry() {
    static HandleRegistry* instance = new HandleRegistry;
    return *instance;
}

// Takes the most recently freed slot before growing the vectors. A reused slot keeps the number
// release() raised: the second actor in a slot gets generation 2, so handles to the first, with
// generation 1, no longer match.
void acquire(Actor* actor, std::uint32_t& slot, std::uint32_t& generation) {
    HandleRegistry& r = registry();
    if (r.freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(r.actors.size());
        r.actors.push_back(actor);
        r.generations.push_back(1);
    } else {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
        r.actors[slot] = actor;
    }
    generation = r.generations[slot];
}

void release(std::uint32_t slot) {
    HandleRegistry& r = registry();
    r.actors[slot] = nullptr;
    // Generation 0 is reserved for the empty handle.
    if (++r.generations[slot] == 0) {
        r.generations[slot] = 1;
    }
    r.freeSlots.push_back(slot);
}

Actor* find(std::uint32_t slot, std::uint32_t generation) {
    const HandleRegistry& r = registry();
    // A default handle carries slot 0, which may well be in use, so generation 0 has to be refused
    // by itself. The slot bound must come before the read of generations.
    if (generation == 0 || slot >= r.actors.size() || r.generations[slot] != generation) {
        return nullptr;
    }
    return r.actors[slot];
}

}  // namespace

ActorHandle::ActorHandle(const Actor* actor) {
    // Null leaves the default members, which read as empty. Any other pointer is followed to copy
    // the actor's own handle, so the actor must still exist here.
    if (actor) {
        *this = actor->self;
    }
}

Actor* ActorHandle::get() const {
    return find(slot, generation);
}

bool ActorHandle::isAlive() const {
    const Actor* actor = get();
    return actor && actor->isAlive();
}

bool hasSetUp(ActorCategory category) {
    const auto index = static_cast<std::int32_t>(category);
    // Index 0 is refused along with values outside the table, and the range is tested before the
    // table is read, since the constructor passes a category that may come from a plain integer.
    return index > 0 && index < kActorCategoryCount && categorySetUp[index] != nullptr;
}

std::int32_t subtractHitPoints(std::int32_t hitPoints, std::int32_t damage) {
    // The 64-bit difference cannot overflow: kVanishHitPoints minus 5 stays at the lowest value
    // instead of wrapping to a large positive one, which would bring the actor back to life.
    const std::int64_t result = static_cast<std::int64_t>(hitPoints) - damage;
    if (result < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (result > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(result);
}

Actor::Actor(ActorCategory category, std::int32_t kind, const FixedVec* position,
             const FixedVec* velocity, std::uint8_t facingRight)
    : Actor(static_cast<std::int32_t>(category), kind, position, velocity, facingRight) {}

Actor::Actor(std::int32_t category, std::int32_t kind, const FixedVec* position,
             const FixedVec* velocity, std::uint8_t facingRight)
    : category(category), kind(kind), facingRight(facingRight) {
    // Registered before the set-up function runs, so that function can already take working
    // handles to this actor.
    acquire(this, self.slot, self.generation);
    if (position) {
        this->position = *position;
    }
    if (velocity) {
        this->velocity = *velocity;
    }
    if (hasSetUp(static_cast<ActorCategory>(category))) {
        categorySetUp[category](this, kind);
        // A set-up that gave no descriptor leaves the actor without hit points: the next
        // sweep removes it.
        if (descriptor) {
            // This replaces whatever the set-up wrote to these three fields. The box is still
            // relative to the position; defaultHitBox() later turns it into world pixels.
            hitBox = descriptor->hitBox;
            terrainBox = descriptor->terrainBox;
            hitPoints = descriptor->hitPoints;
        }
    }
    // Only slots the set-up left empty get a default. runDeath(), hitBy() and refreshHitBox() call
    // theirs without a null test and depend on this; onUpdate may stay null.
    if (!onDeath) {
        onDeath = noDeathAction;
    }
    if (!onHit) {
        onHit = defaultHitReaction;
    }
    if (!onHitBox) {
        onHitBox = defaultHitBox;
    }
}

Actor::~Actor() {
    release(self.slot);
}

void Actor::setState(const std::int32_t* const* table, std::int32_t index) {
    state = index;
    animation.start(table[index]);
    for (std::int32_t& work : stateWork) {
        work = 0;
    }
}

void Actor::setStateOnly(std::int32_t index) {
    state = index;
    stateWork[0] = 0;
}

void Actor::move(StageMap& stageMap) {
    // Counted down before the behaviour, which therefore sees this frame's value.
    if (hurtTimer > 0) {
        --hurtTimer;
    }
    runBehaviour();
    const bool noGravity = descriptor && descriptor->noGravity;
    const bool noTerrain = descriptor && descriptor->noTerrain;
    if (!noGravity) {
        velocity.applyGravity();
    }
    velocity.clampSpeed();
    if (!noTerrain) {
        // Tiles are tested against the position before the step and the already clamped velocity,
        // so the add must stay last. With noTerrain, hitWall and onGround keep their old values.
        hitWall = stageMap.collide(facingTerrainBox(), position, velocity, onGround) ? 0 : 1;
    }
    position.add(velocity);
}

void Actor::runBehaviour() {
    if (onUpdate) {
        onUpdate(this);
    }
}

void Actor::runDeath() {
    onDeath(this);
}

void Actor::refreshHitBox() {
    onHitBox(this);
}

void Actor::hitBy(Actor* other) {
    onHit(this, other);
}

void Actor::noDeathAction(Actor*) {}

void Actor::defaultHitBox(Actor* self) {
    if (self->descriptor) {
        self->hitBox = self->descriptor->hitBox.offsetCopy(self->position);
    }
}

void Actor::defaultHitReaction(Actor* self, Actor* other) {
    const ActorKind* own = self->descriptor;
    const ActorKind* hitter = other->descriptor;
    if (own && hitter && own->knockbackFactor != 0.0f) {
        // With knockback 4 and factor 0.5 the push is 2: y speed becomes -2, which is upward, and
        // x speed -2 if self is left of the other actor, else 2. Kinds without gravity are not
        // lifted.
        float push = static_cast<float>(hitter->knockback) * own->knockbackFactor;
        if (!own->noGravity) {
            self->velocity.setYf(-push);
        }
        if (self->position.difference(other->position).pixelX() < 0) {
            push = -push;
        }
        self->velocity.setXf(push);
    }
    // A hitter without a descriptor costs no hit points but still starts the hurt timer.
    self->hitPoints = subtractHitPoints(self->hitPoints, hitter ? hitter->damage : 0);
    self->hurtTimer = kHitHurtFrames;
}
