// The hero's control step: buttons, guard gauge, command history, the step of each state and the
// hero's sprite.
#include <cstdlib>

#include "accessors/accessors.h"
#include "actors/effects.h"
#include "actors/hero.h"
#include "actors/hero_animations.h"
#include "actors/hero_attacks.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "world/actor_manager.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kHurtRed = 0xFFFF0000;
constexpr int kHeroLayer = 8;

// The move commands the hero asks for.
constexpr std::int32_t kDashCommand = 0;
constexpr std::int32_t kRisingCommand = 1;
constexpr std::int32_t kGaugeCommand = 2;
constexpr std::int32_t kGaugeAttackThreshold = 200;

// Take-off modes that shape the air control.
constexpr std::int32_t kTakeOffStanding = 1;
constexpr std::int32_t kTakeOffDash = 2;
constexpr std::int32_t kTakeOffHurt = 6;

// What the buttons say in this frame, and the colour the hero is drawn in.
struct Controls {
    KeyState keys;
    bool down = false;
    bool left = false;
    bool right = false;
    bool guard = false;
    bool pressedAttack = false;
    bool pressedJump = false;
    std::uint32_t colour = kWhite;

    // Exactly one of Left and Right: both or neither count as no direction.
    bool oneDirection() const { return left != right; }
    // Only meaningful when oneDirection() holds: with neither button down it gives 0, which would
    // read as left. The steps therefore test oneDirection() first.
    std::uint8_t dirR() const { return right ? 1 : 0; }
};

// Attack and Jump count in the frame they go down, so holding them does not repeat the action. The
// other buttons count for as long as they are held.
Controls readControls(const KeyState& keys) {
    Controls c;
    c.keys = keys;
    c.down = keys.isHeld(buttonMask(Button::Down));
    c.left = keys.isHeld(buttonMask(Button::Left));
    c.right = keys.isHeld(buttonMask(Button::Right));
    c.guard = keys.isHeld(buttonMask(Button::Guard));
    c.pressedAttack = keys.isNewlyPressed(buttonMask(Button::Attack));
    c.pressedJump = keys.isNewlyPressed(buttonMask(Button::Jump));
    return c;
}

// States that may go on without ground. control() turns the others into Airborne, so without this
// test an air attack would be cut off one frame after it began, and a flinch as soon as the
// knockback lifted the hero.
bool isAirborneExempt(HeroState state) {
    return state == HeroState::AirAttack || state == HeroState::RisingAttack ||
           state == HeroState::Hurt;
}

// Attacks and dust start at a copy of the hero's position; the lists own them from then on.
void spawnAttack(const Hero& hero, std::int32_t kind, std::uint8_t facingRight) {
    FixedVec position = hero.position;
    getActors().addHeroAttack(
        new Actor(ActorCategory::HeroAttack, kind, &position, nullptr, facingRight));
}

void spawnDust(const Hero& hero) {
    FixedVec position = hero.position;
    getActors().addEffect(new Actor(ActorCategory::Effect,
                                    static_cast<std::int32_t>(EffectKind::Dust), &position, nullptr,
                                    hero.facingRight));
}

// Runs one step for the state the hero is in when run() is called. go() switches at once, but the
// case is already chosen, so the new state's own step first runs in the next frame. Where a step
// calls go() more than once, the last call wins, and several steps rely on that order.
class StateSteps {
  public:
    StateSteps(Hero& hero, Controls& controls) : hero(hero), c(controls) {}

    void run() {
        switch (hero.heroState) {
            case HeroState::Stand:
            case HeroState::Walk:
                standOrWalk();
                break;
            case HeroState::Dash:
                dash();
                break;
            case HeroState::DashStop:
                dashStop();
                break;
            case HeroState::Jump:
                // Reached in the frame after Jump was chosen, if the hero still has ground. Once
                // onGround is 0, control() replaces Jump by Airborne before the step, so the lift
                // is not set again. The horizontal speed is kept from the walk or dash.
                hero.velocity.setPixelY(-14);
                break;
            case HeroState::Land:
                if (!hero.animation.isRunning()) {
                    go(HeroState::Stand);
                }
                break;
            case HeroState::Hurt:
                hurt();
                break;
            case HeroState::Crouch:
                crouch();
                break;
            case HeroState::Skid:
                skid();
                break;
            case HeroState::Slide:
                slide();
                break;
            case HeroState::Airborne:
                airborne();
                break;
            case HeroState::Guard:
                guard();
                break;
            case HeroState::StageClear:
            case HeroState::Dead:
                break;
            case HeroState::GuardCounter:
                guardCounter();
                break;
            case HeroState::StandAttack:
                attackThen(0, HeroAttackId::Stand, HeroState::Stand);
                break;
            case HeroState::WalkAttack:
                attackThen(12, HeroAttackId::Walk, HeroState::Stand);
                break;
            case HeroState::DashAttack:
                attackThen(0, HeroAttackId::Dash, HeroState::Dash);
                break;
            case HeroState::CrouchAttack:
                crouchAttack();
                break;
            case HeroState::AirAttack:
                airAttack();
                break;
            case HeroState::GaugeAttack:
                gaugeAttack();
                break;
            case HeroState::RisingAttack:
                risingAttack();
                break;
        }
    }

  private:
    void go(HeroState state) { hero.changeState(state, true); }
    bool ended() const { return !hero.animation.isRunning(); }
    // changeState sets this slot to -1 and control() adds 1 before the step, so the first step of
    // a state reads 0.
    std::int32_t frame() const { return hero.stateWork[kHeroStateFrames]; }
    std::int32_t vxp() const { return hero.velocity.pixelX(); }
    bool matches(std::int32_t command) {
        return hero.commandInput.matches(command, hero.facingRight);
    }
    // Tests the charge, not gaugeExhausted. In a refill from 0 by 2 a frame, 200 is still too
    // little; 202, after 101 frames, is enough.
    bool gaugeAttackReady() const { return hero.guardGauge > kGaugeAttackThreshold; }

    void standOrWalk() {
        // Kept in param because changeState clears stateWork: the mode must survive the changes to
        // Jump and Airborne, where airborne() reads it.
        hero.param[kHeroTakeOff] = kTakeOffStanding;
        hero.crouching = 0;
        float speed = 0.0f;
        if (c.oneDirection()) {
            bool walking =
                hero.animation.isSequence(heroAnimations[static_cast<int>(HeroState::Walk)]);
            // Walk is restarted on entry and on a turn, not in between; a restart in each frame
            // would hold the sequence at its beginning.
            if (!walking || hero.facingRight != c.dirR()) {
                go(HeroState::Walk);
                hero.facingRight = c.dirR();
            }
            speed = c.right ? 5.0f : -5.0f;
        } else {
            go(HeroState::Stand);
        }
        hero.velocity.setXf(speed);

        if (c.pressedAttack) {
            // Must follow the setXf above, or the attack would start at walking speed. The facing
            // is settled by now too, which the command match needs.
            hero.velocity.setPixelX(0);
            // Rising wins if both commands match. A gauge command without enough charge falls
            // through to the walk or stand attack.
            if (matches(kRisingCommand)) {
                go(HeroState::RisingAttack);
            } else if (matches(kGaugeCommand) && gaugeAttackReady()) {
                go(HeroState::GaugeAttack);
            } else if (c.oneDirection() && hero.facingRight == c.dirR()) {
                go(HeroState::WalkAttack);
            } else {
                go(HeroState::StandAttack);
            }
        } else if (c.pressedJump) {
            go(HeroState::Jump);
        } else if (c.guard && !hero.gaugeExhausted) {
            go(HeroState::Guard);
        } else if (matches(kDashCommand)) {
            go(HeroState::Dash);
        } else if (c.down) {
            go(HeroState::Crouch);
        }
    }

    void dash() {
        hero.param[kHeroTakeOff] = kTakeOffDash;
        // Tested before the direction, so an attack still comes out in the frame the direction is
        // released.
        if (c.pressedAttack) {
            // The dash attack keeps the dash speed.
            if (matches(kRisingCommand)) {
                go(HeroState::RisingAttack);
            } else if (matches(kGaugeCommand) && gaugeAttackReady()) {
                go(HeroState::GaugeAttack);
            } else {
                go(HeroState::DashAttack);
            }
        } else if (c.oneDirection() && c.dirR() == hero.facingRight) {
            hero.velocity.setXf(c.right ? 8.0f : -8.0f);
            if (c.pressedJump) {
                go(HeroState::Jump);
            } else if (c.down) {
                go(HeroState::Skid);
            }
        } else {
            go(HeroState::DashStop);
        }
    }

    void dashStop() {
        if (frame() == 0) {
            spawnDust(hero);
        }
        // Taken alone, a dash speed of 8 falls to about 1.07 after nine steps and 0.86 after ten,
        // which ends the stop. The test also takes -1, as a slow leftward speed can read as -1 in
        // whole pixels.
        hero.velocity.scaleX(0.8f);
        if (vxp() == 0 || vxp() == -1) {
            go(HeroState::Stand);
        }
    }

    void hurt() {
        hero.param[kHeroTakeOff] = kTakeOffHurt;
        // A hit sets the timer to 64 and move() counts it down before this step, so the flinch
        // ends on the 20th step, at 44. The rest of the immunity runs on after it. The take-off
        // mode goes back to standing first, so a fall from here gets normal air control.
        if (hero.hurtTimer < 45) {
            hero.param[kHeroTakeOff] = kTakeOffStanding;
            go(HeroState::Stand);
        }
    }

    void crouch() {
        // Apart from the constructor, crouching is written here and in standOrWalk(). A guard,
        // attack or slide begun with Down held therefore keeps the lowered boxes until one of
        // these steps runs again.
        hero.crouching = c.down ? 1 : 0;
        if (c.oneDirection()) {
            // A speed too small to move: the hero only turns on the spot.
            hero.velocity.setXf(c.right ? 0.001f : -0.001f);
            hero.facingRight = c.dirR();
        } else {
            hero.velocity.setXf(0.0f);
        }
        // No return here: a guard, attack or slide chosen below replaces this Stand, even in the
        // frame Down is released.
        if (!c.down) {
            go(HeroState::Stand);
        }
        if (c.guard && !hero.gaugeExhausted) {
            go(HeroState::Guard);
        } else if (c.pressedAttack) {
            go(HeroState::CrouchAttack);
        } else if (c.pressedJump) {
            go(HeroState::Slide);
        }
    }

    void skid() {
        if (frame() == 0) {
            spawnDust(hero);
        }
        // Taken alone, a rightward skid from 8 is at about 1.07 after seven steps and 0.80 after
        // eight, where it becomes a crouch.
        hero.velocity.scaleX(0.75f);
        // Only exactly 0: a leftward skid runs until the speed has fully decayed.
        if (vxp() == 0) {
            go(HeroState::Crouch);
        }
    }

    void slide() {
        hero.velocity.setXf(hero.facingRight ? 9.0f : -9.0f);
        if (c.pressedAttack) {
            go(HeroState::CrouchAttack);
            spawnDust(hero);
        }
        // After an attack was chosen above, this asks about the attack's freshly started sequence,
        // not the slide's, so the attack is not replaced.
        if (ended()) {
            go(HeroState::Crouch);
        }
    }

    void airborne() {
        if (c.oneDirection()) {
            bool forward = c.dirR() == hero.facingRight;
            std::int32_t sign = c.right ? 1 : -1;
            if (hero.param[kHeroTakeOff] == kTakeOffDash) {
                if (!forward) {
                    hero.velocity.scaleX(0.9f);
                    // Holding back brakes first; the hero turns once the speed is nearly gone.
                    // After that the jump counts as a standing one, with its lower limit of 5
                    // instead of 8.
                    if (vxp() == -1 || vxp() == 0) {
                        hero.param[kHeroTakeOff] = kTakeOffStanding;
                        hero.facingRight = !hero.facingRight;
                    }
                } else if (std::abs(vxp()) > 8) {
                    hero.velocity.setPixelX(8 * sign);
                } else {
                    hero.velocity.addPixelX(sign);
                }
            } else if (hero.param[kHeroTakeOff] == kTakeOffHurt) {
                if (forward) {
                    hero.velocity.scaleX(0.9f);
                }
            } else {
                if (!forward) {
                    hero.velocity.scaleX(0.85f);
                    if (vxp() == -1 || vxp() == 0) {
                        hero.facingRight = !hero.facingRight;
                    }
                } else if (std::abs(vxp()) > 5) {
                    hero.velocity.setPixelX(5 * sign);
                } else {
                    hero.velocity.addXf(0.5f * static_cast<float>(sign));
                }
            }
        }
        // Landing comes before an attack pressed in the same frame. The Land request becomes Stand
        // in changeState.
        if (hero.onGround) {
            go(HeroState::Land);
        } else if (c.pressedAttack) {
            go(HeroState::AirAttack);
        }
    }

    void guard() {
        hero.velocity.scaleX(0.7f);
        if (!c.guard || hero.gaugeExhausted) {
            go(HeroState::Stand);
        }
        // takeHit() opens this window at 30, and it is tested before the countdown, so 30 guard
        // steps can use it. If the guard was dropped just above, changeState has already set the
        // slot to -1 and no counter follows.
        if (c.pressedAttack && hero.stateWork[kHeroCounterLeft] > 0) {
            go(HeroState::GuardCounter);
            hero.hurtTimer = 1;
        } else {
            hero.stateWork[kHeroCounterLeft] -= 1;
            hero.stateWork[kHeroSparkPauseLeft] -= 1;
        }
    }

    void guardCounter() {
        // The 10 set below is 9 at the next control(), and 9 has the bit that selects red, so the
        // colour must be put back to white.
        c.colour = kWhite;
        hero.hurtTimer = 10;
        // control() adds 2 before this step, so the gauge is emptied again here and refills only
        // after the counter. From 0 that takes 128 frames: 254 is not yet full, 256 is.
        hero.guardGauge = 0;
        hero.gaugeExhausted = 1;
        if (frame() == 12) {
            spawnDust(hero);
            hero.velocity.setPixelX(hero.facingRight ? 10 : -10);
        } else if (frame() == 0) {
            spawnAttack(hero, HeroAttackId::CounterBurst, 1);
        }
        if (ended()) {
            go(HeroState::Stand);
        }
    }

    // The attack appears when the frame count equals spawnFrame, so leaving the state earlier
    // means no attack. A dash attack returns to Dash, whose step then checks whether the direction
    // is still held.
    void attackThen(std::int32_t spawnFrame, std::int32_t kind, HeroState next) {
        if (frame() == spawnFrame) {
            spawnAttack(hero, kind, hero.facingRight);
        }
        if (ended()) {
            go(next);
        }
    }

    void crouchAttack() {
        if (frame() == 3) {
            spawnAttack(hero, HeroAttackId::Crouch, hero.facingRight);
        }
        hero.velocity.scaleX(0.75f);
        if (ended()) {
            go(HeroState::Crouch);
        }
    }

    void airAttack() {
        if (frame() == 0) {
            spawnAttack(hero, HeroAttackId::Air, hero.facingRight);
        }
        if (ended()) {
            go(HeroState::Airborne);
        }
        // Comes after the test for the end of the sequence so that landing wins when both happen
        // in one frame.
        if (hero.onGround) {
            go(HeroState::Land);
        }
    }

    void gaugeAttack() {
        // move() counts the timer down before control() runs, so renewing 1 here leaves it above 0
        // after each move of the attack.
        hero.hurtTimer = 1;
        if (frame() == 12) {
            spawnAttack(hero, HeroAttackId::GaugeSwing, hero.facingRight);
        } else if (frame() == 18) {
            // The gauge is paid when the wave appears. An attack broken off before frame 18, say
            // by losing the ground, costs nothing.
            hero.guardGauge = 0;
            hero.gaugeExhausted = 1;
            spawnAttack(hero, HeroAttackId::GaugeWave, hero.facingRight);
        }
        if (ended()) {
            go(HeroState::Stand);
        }
    }

    void risingAttack() {
        hero.hurtTimer = 1;
        if (frame() == 6) {
            // Until this frame the hero winds up on the ground. The leap replaces any vertical
            // speed and is stronger than the jump's -14.
            hero.velocity.setPixelY(-16);
            spawnAttack(hero, HeroAttackId::Rising, hero.facingRight);
        }
        if (ended()) {
            go(HeroState::Airborne);
        }
    }

    Hero& hero;
    Controls& c;
};

}  // namespace

// Forcing the current state again also restarts its sequence and clears its counters. The state
// indexes heroAnimations unchecked, so it must be one of the enumerators.
void Hero::changeState(HeroState state, bool force) {
    if (state == HeroState::Land) {
        state = HeroState::Stand;
    }
    if (!force && animation.isRunning()) {
        return;
    }
    heroState = state;
    animation.start(heroAnimations[static_cast<int>(state)]);
    for (std::int32_t& work : stateWork) {
        work = -1;
    }
}

void Hero::control() {
    stateWork[kHeroStateFrames] += 1;
    if (heroState == HeroState::Dead || heroState == HeroState::StageClear) {
        return;
    }
    Controls controls = readControls(getInput().keyState());
    // The colour changes every 8 frames: after a hit the timer reads 63 to 56 in red, then 55 to
    // 48 in white. The 5 frames after a guarded hit stay below 8 and do not flash.
    controls.colour = (hurtTimer & 8) ? kHurtRed : kWhite;

    // Runs before the state step so that guard() sees an empty gauge in the same frame. From 255,
    // guarding reaches 0 after 255 frames; the next one gives -1, which is set to 0 and marks the
    // gauge exhausted.
    guardGauge += heroState == HeroState::Guard ? -1 : 2;
    if (guardGauge > kGuardGaugeFull) {
        guardGauge = kGuardGaugeFull;
        gaugeExhausted = 0;
    } else if (guardGauge < 0) {
        guardGauge = 0;
        gaugeExhausted = 1;
    }

    // Recorded before the step, so the buttons of this frame already count in the commands it
    // matches.
    commandInput.record(controls.keys.now);

    if (!onGround && !isAirborneExempt(heroState)) {
        changeState(HeroState::Airborne, true);
    }
    // Taken after the switch to Airborne but before the step: a fall shows at once, while a state
    // chosen in the step shows from the next frame. ended() thus sees the sequence already
    // advanced.
    std::int32_t sprite = animation.next();
    StateSteps(*this, controls).run();

    if (!isAlive()) {
        // The death sequence draws the hero from this frame on; a second sprite here would
        // stay beside the fallen hero under the game-over menu.
        return;
    }
    getGraphics().drawSpriteAt(kHeroLayer, sprite, &position, facingRight != 0, BlendMode::Alpha,
                               controls.colour, 0, 1.0f, 1.0f);
}
