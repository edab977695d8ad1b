// Fixed-capacity actor lists: ownership, the sweep of dead and strayed actors, the move pass.
#include "world/actor_list.h"

#include <new>

#include "world/actor.h"

ActorList::~ActorList() {
    destroy();
}

bool ActorList::create(std::uint32_t newCapacity) {
    destroy();
    items = new (std::nothrow) Actor*[newCapacity]();
    if (!items) {
        return false;
    }
    slots = newCapacity;
    used = 0;
    return true;
}

void ActorList::destroy() {
    if (!items) {
        return;
    }
    deleteAll();
    delete[] items;
    items = nullptr;
    slots = 0;
    used = 0;
}

void ActorList::deleteAll() {
    // Empty each slot before deleting its actor, so the list never holds a freed pointer.
    while (used > 0) {
        --used;
        Actor* actor = items[used];
        items[used] = nullptr;
        delete actor;
    }
}

bool ActorList::add(Actor* actor) {
    if (!actor) {
        return false;
    }
    if (used >= slots) {
        delete actor;
        return false;
    }
    items[used++] = actor;
    return true;
}

void ActorList::removeAt(std::uint32_t i) {
    Actor* actor = items[i];
    --used;
    items[i] = items[used];
    items[used] = nullptr;
    delete actor;
}

void ActorList::sweep(const Rect& bounds) {
    std::uint32_t i = 0;
    while (i < used) {
        Actor* actor = items[i];
        if (actor->isAlive() && !actor->isOutside(bounds)) {
            actor->refreshHitBox();
            ++i;
            continue;
        }
        if (!actor->isAlive()) {
            // The death reaction may add to this list or kill all of it; adds only append, so
            // the actor is still in slot i afterwards unless the list was emptied meanwhile.
            actor->runDeath();
            if (i >= used || items[i] != actor) {
                continue;
            }
        }
        removeAt(i);
    }
}

void ActorList::moveAll(StageMap& stageMap) {
    const std::uint32_t n = used;
    for (std::uint32_t i = 0; i < n && i < used; ++i) {
        items[i]->move(stageMap);
    }
}

void ActorList::killAll() {
    for (std::uint32_t i = 0; i < used; ++i) {
        items[i]->hitPoints = kKilledHitPoints;
    }
}
