// The stage file format ("IMPC", and "IMPD" with a texture-set name list): locating its blocks
// and checking each against the bytes present before the map takes anything from it.
#pragma once

#include <cstdint>
#include <string>

#include "world/actor.h"

// The bits of a tile's attributes byte.
namespace TileAttribute {
constexpr std::uint8_t Ceiling = 1;
constexpr std::uint8_t Floor = 2;
constexpr std::uint8_t Wall = 3;
constexpr std::uint8_t CollisionMask = 3;
constexpr std::uint8_t ConveyorLeft = 1 << 2;
constexpr std::uint8_t ConveyorRight = 2 << 2;
constexpr std::uint8_t Spring = 3 << 2;
constexpr std::uint8_t EffectMask = 3 << 2;
constexpr int DamageShift = 4;
}  // namespace TileAttribute

struct TileInfo {
    std::uint8_t visible = 0;
    std::uint8_t attributes = 0;
};

// One record of the object block: the hero's start (record 0) or an actor to spawn.
struct StageObject {
    std::int32_t code = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t facing = 0;
};

// What an object code spawns, and into which list.
struct StageSpawn {
    ActorCategory category = ActorCategory::Enemy;
    std::int32_t kind = 0;
    bool intoBossList = false;
};

// False for codes that name no enemy or boss kind: such records are skipped.
bool stageSpawnFor(std::int32_t code, StageSpawn& spawn);

// A view of a stage file held by the caller; valid while those bytes are.
class StageFile {
  public:
    static constexpr std::uint32_t kSmallestSize = 1076;
    static constexpr std::uint32_t kTextureSetNameSize = 32;
    // Beyond this many tiles a side the map's pixels would not fit a fixed-point coordinate.
    static constexpr std::int32_t kMaxTilesPerSide = 65535;

    // False when the file is too short, its size field or magic is wrong, or a block, the tile
    // layer, the object records or the name list do not lie within the bytes; also for negative
    // sizes and for positions of spawned objects that no fixed-point coordinate can hold.
    bool read(const std::uint8_t* bytes, std::uint32_t size);

    bool isImpd() const { return impd; }
    const std::uint8_t* tileImage() const { return image; }
    std::uint32_t tileImageLength() const { return imageLength; }
    std::int32_t width() const { return layerWidth; }
    std::int32_t height() const { return layerHeight; }
    // width × height tile numbers, row by row.
    const std::uint8_t* tiles() const { return layerTiles; }
    TileInfo tileInfo(int tile) const;
    // Counting the hero's record 0.
    std::uint32_t objectCount() const { return objects; }
    StageObject object(std::uint32_t i) const;
    std::uint32_t textureSetCount() const { return names; }
    // A name that fills its field without a NUL is taken as all its bytes.
    std::string textureSetName(std::uint32_t i) const;

  private:
    bool impd = false;
    const std::uint8_t* image = nullptr;
    std::uint32_t imageLength = 0;
    std::int32_t layerWidth = 0;
    std::int32_t layerHeight = 0;
    const std::uint8_t* layerTiles = nullptr;
    const std::uint8_t* attributeTable = nullptr;
    const std::uint8_t* objectBlock = nullptr;
    std::uint32_t objects = 0;
    const std::uint8_t* nameList = nullptr;
    std::uint32_t names = 0;
};
