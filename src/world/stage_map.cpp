// Reading a stage file ("IMPC", or "IMPD" with texture-set names) into the map, the hero's start
// and the spawned enemies and bosses; and drawing the map around the camera.
#include "world/stage_map.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "world/actor.h"
#include "world/actor_manager.h"
#include "world/stage_file.h"

bool StageMap::load(const std::uint8_t* bytes, std::uint32_t size) {
    return load(bytes, size, getActors(), &getGraphics());
}

bool StageMap::load(const std::uint8_t* bytes, std::uint32_t size, ActorManager& actors,
                    DirectGraphics* graphics) {
    StageFile file;
    if (!file.read(bytes, size)) {
        return false;
    }
    if (graphics) {
        graphics->loadTileset(file.tileImage(), file.tileImageLength());
    }

    width = file.width();
    height = file.height();
    tiles.assign(file.tiles(), file.tiles() + std::size_t(width) * std::size_t(height));
    for (int t = 0; t < kTileKinds; ++t) {
        tileInfo[t] = file.tileInfo(t);
    }

    const StageObject hero = file.object(0);
    FixedVec heroPosition;
    actors.placeHero(heroPosition.setPixels(hero.x, hero.y), hero.facing != 0 ? 1 : 0);

    for (std::uint32_t i = 1; i < file.objectCount(); ++i) {
        const StageObject object = file.object(i);
        StageSpawn spawn;
        // Kinds whose behaviours are not part of the program yet are left out.
        if (!stageSpawnFor(object.code, spawn) || !hasSetUp(spawn.category)) {
            continue;
        }
        FixedVec position;
        position.setPixels(object.x, object.y);
        Actor* actor =
            new Actor(spawn.category, spawn.kind, &position, nullptr, object.facing != 0 ? 1 : 0);
        if (spawn.intoBossList) {
            actors.addBoss(actor);
        } else {
            actors.addEnemy(actor);
        }
    }

    if (graphics) {
        for (std::uint32_t i = 0; i < file.textureSetCount(); ++i) {
            graphics->loadTextureSet(file.textureSetName(i).c_str());
        }
    }
    return true;
}

void StageMap::clear() {
    width = 0;
    height = 0;
    tiles.clear();
}

Rect StageMap::sweepBounds() const {
    Rect bounds;
    return bounds.set(-kSweepMargin, -kSweepMargin, width * kTileSize + kSweepMargin,
                      height * kTileSize + kSweepMargin);
}

Camera StageMap::cameraFor(std::int32_t heroX, std::int32_t heroY) const {
    // The lower limit first, then the upper one: a map smaller than the screen gives a negative
    // camera and is drawn shifted right or down.
    auto axis = [](std::int64_t hero, std::int64_t offset, std::int64_t mapPixels,
                   std::int64_t screen) {
        std::int64_t c = hero - offset;
        if (c <= 0) {
            c = 0;
        }
        if (c >= mapPixels - screen) {
            c = mapPixels - screen;
        }
        return static_cast<std::int32_t>(c);
    };
    Camera camera;
    camera.x = axis(heroX, 400, std::int64_t{width} * kTileSize, kScreenWidth);
    camera.y = axis(heroY, 400, std::int64_t{height} * kTileSize, kScreenHeight);
    return camera;
}

void StageMap::draw(std::int32_t heroX, std::int32_t heroY) {
    draw(heroX, heroY, getGraphics());
}

void StageMap::draw(std::int32_t heroX, std::int32_t heroY, DirectGraphics& graphics) {
    if (tiles.empty() || width <= 0 || height <= 0) {
        return;
    }
    const Camera camera = cameraFor(heroX, heroY);
    const std::int32_t firstRow = camera.y >> kTileShift;
    const std::int32_t firstColumn = camera.x >> kTileShift;
    for (std::int32_t r = firstRow; r < firstRow + kDrawRows; ++r) {
        // Rows and columns beyond the map repeat its edge tiles.
        const std::int32_t row = std::clamp(r, 0, height - 1);
        for (std::int32_t c = firstColumn; c < firstColumn + kDrawColumns; ++c) {
            const std::int32_t column = std::clamp(c, 0, width - 1);
            const std::uint8_t tile = tiles[std::size_t(row) * std::size_t(width) + column];
            if (tileInfo[tile].visible) {
                graphics.drawTile(tile, c * kTileSize - camera.x, r * kTileSize - camera.y,
                                  0xFFFFFFFF, BlendMode::Alpha);
            }
        }
    }
    graphics.setViewRect(camera.x, camera.y, camera.x + kScreenWidth, camera.y + kScreenHeight);
}
