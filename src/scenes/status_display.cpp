// The status display of stage play and the frame-rate counter, drawn after the world each frame.
#include "scenes/status_display.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "actors/hero.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "scenes/game_scene.h"
#include "shell/frame_timer.h"
#include "world/actor_kind.h"
#include "world/actor_manager.h"

namespace {
// Turns plain game values into lists of positioned sprites and then draws those lists. drawStatus
// and drawFrameRate collect the values from the accessors, statusSprites and frameRateSprites
// compute the layout without touching the graphics device, and drawAll submits the result in list
// order. The add helpers only append to the list they are given, so the order of their calls is
// the drawing order.
constexpr uint32_t white = 0xFFFFFFFF;
constexpr int32_t separatorSprite = 19;
constexpr int32_t scoreLabelSprite = 30;
constexpr int32_t timerLabelSprite = 34;
constexpr int32_t fpsLabelSprite = 35;
constexpr int32_t heroIconSprite = 36;
constexpr int32_t guardGaugeSprite = 38;
constexpr int32_t maxScore = 9999999;
constexpr int32_t framesPerMinute = 3600;
constexpr int32_t bossHitPointsPerBar = 600;

void add(std::vector<StatusSprite>& out, int32_t sprite, int32_t x, int32_t y,
         uint32_t colour = white, float scaleX = 1.0f) {
    out.push_back({sprite, x, y, colour, scaleX});
}

// Digits are peeled off from the right, each 10 pixels further left. A score of 120 puts 0 at 775,
// 2 at 765 and 1 at 755, and with the fixed zero reads 1200. A score of 0 skips the loop and
// leaves just the fixed zero.
void addScore(std::vector<StatusSprite>& out, int32_t score) {
    // The display shows the score followed by one fixed zero.
    add(out, digitSprite(0), 785, 5);
    // The cap keeps the number to seven digits, the leftmost at 715, so it cannot run into the
    // separator at 705.
    int32_t rest = std::min(score, maxScore);
    int32_t x = 775;
    while (rest > 0) {
        add(out, digitSprite(rest % 10), x, 5);
        rest /= 10;
        x -= 10;
    }
    add(out, separatorSprite, 705, 5);
    add(out, scoreLabelSprite, 648, 5);
}

void addTimer(std::vector<StatusSprite>& out, int32_t frames) {
    int32_t minutes = frames / framesPerMinute;
    int32_t seconds = (frames / 60) % 60;
    // Multiplying before dividing keeps the integer division from giving 0. For 3725 frames the
    // three values are 1 minute, 2 seconds and 5 * 100 / 60 = 8 hundredths.
    int32_t hundredths = (frames % 60) * 100 / 60;
    // There are two places for minutes, so from 360000 frames on the display stands still at 99,
    // 59, 99.
    if (minutes >= 100) {
        minutes = 99;
        seconds = 59;
        hundredths = 99;
    }
    add(out, timerLabelSprite, 653, 20);
    add(out, separatorSprite, 700, 20);
    // Below ten minutes the place at 710 stays empty instead of showing a leading zero.
    if (minutes >= 10) {
        add(out, digitSprite(minutes / 10), 710, 20);
    }
    add(out, digitSprite(minutes % 10), 720, 20);
    add(out, separatorSprite, 730, 20);
    add(out, digitSprite(seconds / 10), 740, 20);
    add(out, digitSprite(seconds % 10), 750, 20);
    add(out, separatorSprite, 760, 20);
    add(out, digitSprite(hundredths / 10), 770, 20);
    add(out, digitSprite(hundredths % 10), 780, 20);
}

uint32_t heroIconColour(int32_t heroState) {
    if (heroState == static_cast<int32_t>(HeroState::Hurt)) {
        return 0xFFFF8080;
    }
    if (heroState == static_cast<int32_t>(HeroState::Dead)) {
        return 0xFF101010;
    }
    return white;
}

// Leading zeros are shown, so 7 reads 007, and digits above the hundreds are dropped. The value
// must not be negative: a negative remainder would select a sprite below the digit sprites.
void addThreeDigits(std::vector<StatusSprite>& out, int32_t value, int32_t x) {
    add(out, digitSprite(value / 100 % 10), x, 5);
    add(out, digitSprite(value / 10 % 10), x + 10, 5);
    add(out, digitSprite(value % 10), x + 20, 5);
}

void addHitPoints(std::vector<StatusSprite>& out, int32_t hitPoints, int32_t maxHitPoints) {
    add(out, 10, 32, 5);
    if (hitPoints > 1) {
        add(out, 11, 59, 5);
        // The middle piece stretches while the right piece moves with the value: 100 hit points
        // give a scale of 96 / 32 = 3.0 and put sprite 13 at 157.
        add(out, 12, 61, 5, white, static_cast<float>(hitPoints - 4) / 32.0f);
        add(out, 13, 57 + hitPoints, 5);
    }
    addThreeDigits(out, std::max(hitPoints, 0), 76);
    add(out, 17, 108, 5);
    addThreeDigits(out, std::max(maxHitPoints, 0), 120);
}

// One bar per started 600 hit points, stacked downwards. 1500 gives bars for 600, 600 and 300 at y
// 550, 560 and 570; at 0 or below nothing is added.
void addBossBars(std::vector<StatusSprite>& out, int32_t bossHitPoints) {
    int32_t y = 550;
    for (int32_t rest = bossHitPoints; rest > 0; rest -= bossHitPointsPerBar) {
        add(out, 15, 100, y, white,
            static_cast<float>(std::min(rest, bossHitPointsPerBar)) / 32.0f);
        y += 10;
    }
}

void drawAll(DirectGraphics& graphics, int layer, const std::vector<StatusSprite>& sprites) {
    for (const StatusSprite& sprite : sprites) {
        graphics.drawSprite(layer, sprite.spriteId, sprite.x, sprite.y, true, BlendMode::Alpha,
                            sprite.colour, 0, sprite.scaleX, 1.0f);
    }
}
}  // namespace

std::vector<StatusSprite> statusSprites(const StatusValues& values) {
    std::vector<StatusSprite> out;
    addScore(out, values.score);
    addTimer(out, values.stageTimer);
    add(out, heroIconSprite, 0, 0, heroIconColour(values.heroState));
    addHitPoints(out, values.heroHitPoints, values.heroMaxHitPoints);
    // The gauge is halved for its length, so 100 gives 50 / 32 = 1.5625. A value of 1 would halve
    // to 0, hence the test against 1.
    if (values.guardGauge > 1) {
        add(out, guardGaugeSprite, 59, 21, white,
            static_cast<float>(values.guardGauge >> 1) / 32.0f);
    }
    addBossBars(out, values.bossHitPoints);
    return out;
}

std::vector<StatusSprite> frameRateSprites(int32_t measuredFps) {
    std::vector<StatusSprite> out;
    // Just the last two digits are shown: 60 reads 60, but 100 would read 00.
    add(out, digitSprite(measuredFps / 10 % 10), 0, 585);
    add(out, digitSprite(measuredFps % 10), 10, 585);
    add(out, fpsLabelSprite, 20, 585);
    return out;
}

void GameScene::drawStatus() {
    ActorManager& actors = getActors();
    StatusValues values;
    values.score = actors.score();
    values.stageTimer = getInput().stageTimer();
    values.heroState = static_cast<int32_t>(actors.heroState());
    values.heroHitPoints = actors.heroHitPoints();
    // The maximum comes from the actor kind table's first entry, while the current hit points come
    // from the actor manager.
    values.heroMaxHitPoints = actorKinds[0].hitPoints;
    values.guardGauge = actors.heroGuardGauge();
    values.bossHitPoints = actors.bossHitPoints();
    drawAll(getGraphics(), 2, statusSprites(values));
}

void GameScene::drawFrameRate() {
    drawAll(getGraphics(), 1, frameRateSprites(getFrameTimer().measuredFps()));
}
