// A fixed-capacity list of owned actors: removal swaps in the last slot, a full list deletes
// what it is given.
#pragma once

#include <cstdint>

class Actor;
class StageMap;
struct Rect;

class ActorList {
  public:
    ActorList() = default;
    ~ActorList();

    ActorList(const ActorList&) = delete;
    ActorList& operator=(const ActorList&) = delete;

    // Deletes what the list held and allocates empty slots; false leaves capacity 0.
    bool create(std::uint32_t newCapacity);
    void destroy();
    // Deletes every actor without its death reaction; the capacity stays.
    void deleteAll();
    // Takes ownership. True when the list holds the actor; false when it was full and the actor
    // has been deleted (or the pointer was null).
    bool add(Actor* actor);
    // Runs the death reaction of dead actors and deletes them, deletes living ones wholly outside
    // bounds without it, refreshes the hit boxes of the rest.
    void sweep(const Rect& bounds);
    // Moves the actors held when the pass starts; ones added meanwhile wait for the next frame.
    void moveAll(StageMap& stageMap);
    void killAll();

    std::uint32_t count() const { return used; }
    std::uint32_t capacity() const { return slots; }
    Actor* item(std::uint32_t i) const { return i < used ? items[i] : nullptr; }

  private:
    // Deletes the actor in slot i and fills the gap with the last one.
    void removeAt(std::uint32_t i);

    std::uint32_t slots = 0;
    std::uint32_t used = 0;
    Actor** items = nullptr;
};
