// One stage's terrain: the stage file reader, tiles and their attributes, tile collision and tile
// effects, and the camera that draws the map around the hero.
#pragma once

#include <cstdint>
#include <vector>

#include "maths/fixed_vec.h"
#include "world/stage_file.h"

class ActorManager;
class DirectGraphics;
class Hero;

// The world rectangle shown on screen, placed by the hero's position.
struct Camera {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class StageMap {
  public:
    static constexpr std::int32_t kTileSize = 32;
    static constexpr int kTileShift = 5;
    static constexpr int kTileKinds = 256;
    static constexpr std::int32_t kSweepMargin = 50;
    static constexpr std::int32_t kScreenWidth = 800;
    static constexpr std::int32_t kScreenHeight = 600;
    static constexpr std::int32_t kDrawRows = 20;
    static constexpr std::int32_t kDrawColumns = 27;

    StageMap() = default;

    // Reads a stage file held in memory: tiles and attributes, the tile image and texture sets to
    // the application's graphics device, the hero and the enemies and bosses to its actor
    // manager. False for a file that is too short, of the wrong size or magic, or whose blocks do
    // not lie within the bytes; then nothing has changed.
    bool load(const std::uint8_t* bytes, std::uint32_t size);
    // The same with the targets given; graphics may be null (no images are taken then).
    bool load(const std::uint8_t* bytes, std::uint32_t size, ActorManager& actors,
              DirectGraphics* graphics);
    void clear();
    // The map area grown by 50 pixels on every side.
    Rect sweepBounds() const;

    // Vertical pass, then sideways; false when a wall stopped the sideways move.
    bool collide(const Rect& box, FixedVec& position, FixedVec& velocity, std::uint8_t& onGround);
    // False when a ceiling or floor stopped the move.
    bool collideVertical(const Rect& box, FixedVec& position, FixedVec& velocity,
                         std::uint8_t& onGround);
    // False when a wall stopped the move.
    bool collideSideways(const Rect& box, FixedVec& position, FixedVec& velocity);
    // Shortens the velocity so that the moved box stays within the map.
    void clampToMap(const Rect& box, const FixedVec& position, FixedVec& velocity) const;
    // Conveyors and springs under the hero's feet, damage from overlapped tiles.
    void applyTileEffects(Hero& hero) const;
    // Collision that also moves the position and bounces the axis that hit something.
    void collideBounce(const Rect& box, FixedVec& position, FixedVec& velocity,
                       std::uint8_t& onGround);

    // Camera, visible tiles and view rectangle on the application's graphics device.
    void draw(std::int32_t heroX, std::int32_t heroY);
    void draw(std::int32_t heroX, std::int32_t heroY, DirectGraphics& graphics);
    // The camera draw places around a hero at (heroX, heroY) in whole pixels.
    Camera cameraFor(std::int32_t heroX, std::int32_t heroY) const;

    std::int32_t getWidth() const { return width; }
    std::int32_t getHeight() const { return height; }
    const TileInfo& tileInfoOf(std::uint8_t tile) const { return tileInfo[tile]; }
    const std::vector<std::uint8_t>& getTiles() const { return tiles; }
    // The attributes of the tile at a tile index, 0 outside the array.
    std::uint8_t attributesAt(std::int64_t index) const;

  private:
    bool isInside(std::int64_t index) const {
        return index >= 0 && index < static_cast<std::int64_t>(tiles.size());
    }

    std::int32_t width = 0;
    std::int32_t height = 0;
    TileInfo tileInfo[kTileKinds];
    std::vector<std::uint8_t> tiles;
};
