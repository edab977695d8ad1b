// Where the status display puts its sprites: score, stage timer, hero icon, hit points, guard
// gauge, boss bars and the frame-rate counter. Kept apart from the drawing so that the layout can
// be read without a graphics device.
#pragma once

#include <cstdint>
#include <vector>

struct StatusValues {
    int32_t score = 0;
    int32_t stageTimer = 0;  // frames
    int32_t heroState = 0;   // a HeroState
    int32_t heroHitPoints = 0;
    int32_t heroMaxHitPoints = 0;
    int32_t guardGauge = 0;
    int32_t bossHitPoints = 0;
};

struct StatusSprite {
    int32_t spriteId;
    int32_t x;
    int32_t y;
    uint32_t colour;
    float scaleX;
};

constexpr int32_t digitSprite(int32_t digit) {
    return 20 + digit;
}

// The status display in drawing order; every sprite goes on layer 2.
std::vector<StatusSprite> statusSprites(const StatusValues& values);

// The frame-rate counter; its sprites go on layer 1.
std::vector<StatusSprite> frameRateSprites(int32_t measuredFps);
