// Terrain: probing the tiles along a box's leading edge, keeping the hero inside the map, and
// the conveyors, springs and damaging tiles under and around it. Tile indices are formed in 64
// bits so that far-off probes land outside the array instead of wrapping into it.
#include "actors/hero.h"
#include "world/stage_map.h"

namespace {

constexpr std::int32_t kConveyorPixels = 1;
constexpr std::int32_t kSpringSpeedPixels = 20;
constexpr std::int32_t kTileHurtFrames = 64;
constexpr float kTileKnockback = 3.0f;

// Tiles a run of pixels from `first` to `last` touches, counted as the game counts them: by the
// run's length, not its alignment; 0 for an empty run.
std::int32_t probeCount(std::int32_t first, std::int32_t last) {
    const std::int64_t length = std::int64_t{last} - first;
    // A length of 32 gives one probe, 33 gives two, and 0 gives (-1 >> 5) + 1 = 0.
    return static_cast<std::int32_t>(((length - 1) >> StageMap::kTileShift) + 1);
}

// The shift rounds down, so pixel -1 lies in tile -1; a division would put it in tile 0, inside
// the map.
std::int32_t tileOf(std::int64_t pixel) {
    return static_cast<std::int32_t>(pixel >> StageMap::kTileShift);
}

}  // namespace

// The 0 for an outside index reads as no collision, no effect and no damage, so callers can probe
// without testing the index first.
std::uint8_t StageMap::attributesAt(std::int64_t index) const {
    return isInside(index) ? tileInfo[tiles[static_cast<std::size_t>(index)]].attributes : 0;
}

// The vertical pass goes first because it may correct position.y, from which the sideways pass
// picks its rows. Velocity is not added to the position here; what remains of it is left for the
// caller to apply.
bool StageMap::collide(const Rect& box, FixedVec& position, FixedVec& velocity,
                       std::uint8_t& onGround) {
    collideVertical(box, position, velocity, onGround);
    return collideSideways(box, position, velocity);
}

bool StageMap::collideVertical(const Rect& box, FixedVec& position, FixedVec& velocity,
                               std::uint8_t& onGround) {
    // Cleared on each call, so it is set only when this very call finds a floor.
    onGround = 0;
    const std::int32_t left = position.pixelX() + box.left;
    const std::int32_t right = position.pixelX() + box.right;
    const std::int32_t probes = probeCount(left, right);
    const std::int64_t firstColumn = tileOf(left);
    const FixedVec next = position.sum(velocity);
    // Zero speed counts as downward, so a resting box keeps probing its floor and stays on the
    // ground.
    const bool up = velocity.y < 0;
    const std::int64_t row = tileOf(std::int64_t{next.pixelY()} + (up ? box.top : box.bottom));
    const std::uint8_t stopper = up ? TileAttribute::Ceiling : TileAttribute::Floor;
    for (std::int32_t k = 0; k < probes; ++k) {
        const std::int64_t index = row * width + firstColumn + k;
        // Leaving the tile array stops the vertical speed but counts as no hit: the position stays
        // and onGround remains 0.
        if (!isInside(index)) {
            velocity.y = 0;
            return true;
        }
        // Wall is 3, which contains both the ceiling bit and the floor bit, so walls stop movement
        // up and down as well.
        if (attributesAt(index) & stopper) {
            if (up) {
                position.setPixelY(static_cast<std::int32_t>((row + 1) * kTileSize - box.top));
            } else {
                // The bottom edge lands on the floor tile's first pixel: row 5 with box.bottom 16
                // gives 160 - 16 = 144. The next probe at rest then finds the same row again.
                position.setPixelY(static_cast<std::int32_t>(row * kTileSize - box.bottom));
                onGround = 1;
            }
            // Without this, a caller that adds the velocity afterwards would push the box into the
            // tile.
            velocity.y = 0;
            return false;
        }
    }
    return true;
}

// Tests the rows the box occupies now, ignoring velocity.y, against the column its leading edge
// would reach.
bool StageMap::collideSideways(const Rect& box, FixedVec& position, FixedVec& velocity) {
    const std::int32_t top = position.pixelY() + box.top;
    const std::int32_t bottom = position.pixelY() + box.bottom;
    const std::int32_t probes = probeCount(top, bottom);
    const std::int64_t firstRow = tileOf(top);
    const FixedVec next = position.sum(velocity);
    const bool leftward = velocity.x < 0;
    const std::int64_t column =
        tileOf(std::int64_t{next.pixelX()} + (leftward ? box.left : box.right));
    for (std::int32_t k = 0; k < probes; ++k) {
        const std::int64_t index = (firstRow + k) * width + column;
        // Unlike the vertical pass, this keeps the velocity; holding the box within the sides is
        // left to clampToMap.
        if (!isInside(index)) {
            return true;
        }
        // The whole field is compared because ceiling (1) and floor (2) each share a bit with wall
        // (3); a plain bit test would make them block sideways moves too.
        if ((attributesAt(index) & TileAttribute::CollisionMask) == TileAttribute::Wall) {
            // One pixel of air stays between the box and the wall.
            const std::int64_t x = leftward ? (column + 1) * kTileSize - box.left + 1
                                            : column * kTileSize - box.right - 1;
            // Moving right into column 10 with box.right 12 gives 320 - 12 - 1 = 307, so the right
            // edge rests on pixel 319, in column 9.
            position.setPixelX(static_cast<std::int32_t>(x));
            velocity.x = 0;
            return false;
        }
    }
    return true;
}

// Changes only the velocity. With the left edge at 5 and a speed of -8 pixels, the speed becomes
// -5 and the edge ends at 0.
void StageMap::clampToMap(const Rect& box, const FixedVec& position, FixedVec& velocity) const {
    const Rect moved = box.offsetCopy(position);
    const std::int32_t mapRight = width * kTileSize;
    const std::int32_t mapBottom = height * kTileSize;
    if (velocity.pixelX() + moved.left < 0) {
        velocity.setPixelX(-moved.left);
    }
    // Sees the speed already corrected for the left side, so for a box wider than the map the
    // right limit wins; the bottom limit wins likewise.
    if (velocity.pixelX() + moved.right > mapRight) {
        velocity.setPixelX(mapRight - moved.right);
    }
    if (velocity.pixelY() + moved.top < 0) {
        velocity.setPixelY(-moved.top);
    }
    if (velocity.pixelY() + moved.bottom > mapBottom) {
        velocity.setPixelY(mapBottom - moved.bottom);
    }
}

void StageMap::applyTileEffects(Hero& hero) const {
    // Taken once, so the conveyor shifts below do not change which columns are examined.
    const Rect feet = hero.facingTerrainBox().offsetCopy(hero.position);
    const std::int64_t firstColumn = tileOf(feet.left);
    const std::int64_t lastColumn = tileOf(feet.right);
    if (hero.onGround) {
        // One pixel below the edge finds the floor both for a bottom at 159, just above row 5, and
        // for one at 160, on its first pixel.
        const std::int64_t floorRow = tileOf(std::int64_t{feet.bottom} + 1);
        for (std::int64_t c = firstColumn; c <= lastColumn; ++c) {
            switch (attributesAt(floorRow * width + c) & TileAttribute::EffectMask) {
                case TileAttribute::ConveyorLeft:
                    // Applied per column: two such tiles underfoot move the hero two pixels, and
                    // opposite conveyors cancel out. A spring sets the speed instead, so several
                    // do not add up.
                    hero.position.addPixelX(-kConveyorPixels);
                    break;
                case TileAttribute::ConveyorRight:
                    hero.position.addPixelX(kConveyorPixels);
                    break;
                case TileAttribute::Spring:
                    hero.velocity.setPixelY(-kSpringSpeedPixels);
                    break;
                default:
                    break;
            }
        }
    }
    // Invincibility skips only the damage; conveyors and springs have already acted.
    if (hero.isInvincible()) {
        return;
    }
    // The row that holds the bottom edge is the floor, which does not hurt.
    for (std::int64_t r = tileOf(feet.top); r < tileOf(feet.bottom); ++r) {
        for (std::int64_t c = firstColumn; c <= lastColumn; ++c) {
            const std::int32_t damage = attributesAt(r * width + c) >> TileAttribute::DamageShift;
            if (damage <= 0) {
                continue;
            }
            // Without a descriptor the push is zero, but the damage and the hurt state still
            // apply.
            const float factor = hero.descriptor ? hero.descriptor->knockbackFactor : 0.0f;
            const float push = kTileKnockback * factor;
            hero.velocity.setYf(-push);
            // The push is away from the side the hero faces, and the upward speed set above
            // replaces that of a spring.
            hero.velocity.setXf(hero.facingRight ? -push : push);
            hero.hitPoints = subtractHitPoints(hero.hitPoints, damage);
            hero.hurtTimer = kTileHurtFrames;
            hero.changeState(HeroState::Hurt, true);
            // The first damaging tile ends the scan, so one call takes the damage of one tile at
            // most.
            return;
        }
    }
}

void StageMap::collideBounce(const Rect& box, FixedVec& position, FixedVec& velocity,
                             std::uint8_t& onGround) {
    // Saved before the passes, which zero the speed of an axis that hits. A fall of 10 pixels per
    // frame comes back as about 7 upward.
    FixedVec rebound = velocity;
    rebound.scale(0.7f);
    const bool stoppedVertically = !collideVertical(box, position, velocity, onGround);
    // Moving vertically before the sideways pass lets that pass test the new rows. After a hit the
    // speed is 0, so the corrected position holds.
    position.addY(velocity);
    if (stoppedVertically) {
        // Set after the move, so the rebound first acts on the next one. Leaving the tile array
        // reports no stop and so gives no bounce.
        velocity.y = -rebound.y;
    }
    const bool stoppedSideways = !collideSideways(box, position, velocity);
    position.addX(velocity);
    if (stoppedSideways) {
        velocity.x = -rebound.x;
    }
}
