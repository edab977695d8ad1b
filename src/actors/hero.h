// The player's actor: a state machine of 22 states driven by the buttons and the move commands,
// its physics against the map, taking hits with the guard gauge, and the death and clear sequences.
#pragma once

#include <cstdint>

#include "actors/command_input.h"
#include "maths/fixed_vec.h"
#include "world/actor.h"

class StageMap;

enum class HeroState : std::int32_t {
    Stand = 0,
    Walk = 1,
    Dash = 2,
    DashStop = 3,
    Jump = 4,
    Land = 5,  // a request for it becomes Stand
    Hurt = 6,
    Crouch = 7,
    Skid = 8,
    Slide = 9,
    Airborne = 10,
    Guard = 11,
    StageClear = 12,
    Dead = 13,
    GuardCounter = 14,
    StandAttack = 15,
    WalkAttack = 16,
    DashAttack = 17,
    CrouchAttack = 18,
    AirAttack = 19,
    GaugeAttack = 20,
    RisingAttack = 21,
};
constexpr int kHeroStateCount = 22;

constexpr std::int32_t kGuardGaugeFull = 255;
// Frames of immunity after an unguarded hit, and after a guarded one.
constexpr std::int32_t kHeroHurtFrames = 64;
constexpr std::int32_t kHeroGuardedHurtFrames = 5;

// The hero's stateWork slots (every state change sets all four to -1): frames in the state, which
// the death sequence also turns by its spin; while guarding, the frames left to counter a guarded
// hit and those before the next guard spark; in the stage clear, the alpha of the fade.
constexpr int kHeroStateFrames = 0;
constexpr int kHeroSpinAngle = 0;
constexpr int kHeroCounterLeft = 1;
constexpr int kHeroFadeAlpha = 1;
constexpr int kHeroSparkPauseLeft = 2;
// The param slot that keeps how the hero left the ground: standing, dashing or hurt.
constexpr int kHeroTakeOff = 0;

// The ActorManager owns the one Hero as a member and calls these operations itself; the hero uses
// none of the Actor behaviour slots.
class Hero : public Actor {
  public:
    Hero();
    ~Hero() override;

    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // Back into play at a stage start or a retry: full hit points and gauge, Airborne.
    void respawn(const FixedVec* position, std::uint8_t facingRight);
    // Hit box at the position (lowered while crouching) and the relative terrain box.
    void updateHitBox();
    // One frame: control step, gravity, tile effects, map clamp and collision, then the move.
    void move(StageMap& map);
    // Hit by a shot, boss or enemy: a guarded hit costs gauge, an unguarded one hit points.
    void takeHit(Actor* other);
    // One frame of each closing sequence; true once it has ended.
    bool playDeath();
    bool playStageClear();

    // Switches state and restarts its animation; unforced requests wait for a holding pair.
    void changeState(HeroState state, bool force);
    // Reads the buttons, keeps the gauge, records the command history, runs the state step, draws.
    void control();

    HeroState getHeroState() const { return heroState; }
    std::int32_t getGuardGauge() const { return guardGauge; }

    CommandInput commandInput;
    HeroState heroState = HeroState::Airborne;
    // 0 to 255; stands below 0 for the rest of a frame after a broken guard.
    std::int32_t guardGauge = 0;
    // Set when the gauge runs empty or is spent; no guard until the gauge has refilled.
    std::uint8_t gaugeExhausted = 0;
    // Lowers the hit box and the terrain box to the lower half.
    std::uint8_t crouching = 0;
};
