// The hero: one jointed figure (blue suit, red scarf, short sword) posed per state and frame.
// Limb angles are degrees from straight down, positive toward the facing side (right).
#include <cmath>
#include <map>

#include "art.h"

namespace content {

namespace {

// Draws the hero for one state and frame as a jointed figure. poseFor turns a state name into a
// Pose by starting from the standing defaults and overwriting joints that differ; drawPose then
// works outward from the hip to neck, head and limbs, painting from back to front. drawHero joins
// the two on a fixed 96 by 128 figure, the space in which the Pose positions are measured, and
// scales the result to the caller's canvas. Shin and forearm angles are added to those of the
// thigh and upper arm, while the sword angle stands alone.
struct Pose {
    // Figure pixels, with y growing downward. With the default front leg the foot centre lies at
    // 78 + 48 * cos(8 degrees), about 125.5, just above the lower edge at 128.
    float hipX = 48, hipY = 78;
    float lean = 0;  // torso, degrees from straight up, positive forward
    float thighFront = 8, shinFront = 0, thighBack = -8, shinBack = 0;
    float armFront = 20, forearmFront = 10, armBack = -20, forearmBack = -10;
    bool sword = true;
    float swordAngle = 150;  // absolute, degrees from straight down
};

constexpr float kRad = 3.14159265f / 180.0f;
constexpr Colour kSuit = 0x2F6FD8, kArmour = 0xC8D8F0, kScarf = 0xE03030, kSkin = 0xF0C8A0,
                 kHair = 0x40302A, kBoot = 0x303850, kBlade = 0xE8F0FF;

// Draws a two-part limb from (x, y) and reports its far end in ex, ey. Both angles are absolute
// here, so callers add the joint's own bend to the upper angle first. The lower part is painted
// over the joint, and the hand or foot over that.
void limb(Canvas& c, float x, float y, float a1, float a2, float l1, float l2, float t1, float t2,
          Colour upper, Colour lower, Colour end, float& ex, float& ey) {
    float kx = x + l1 * std::sin(a1 * kRad), ky = y + l1 * std::cos(a1 * kRad);
    ex = kx + l2 * std::sin(a2 * kRad);
    ey = ky + l2 * std::cos(a2 * kRad);
    c.thickLine(x, y, kx, ky, t1, upper);
    c.thickLine(kx, ky, ex, ey, t2, lower);
    c.fillEllipse(ex, ey, t2 * 0.6f, t2 * 0.5f, end);
}

void drawPose(Canvas& c, const Pose& p) {
    // Neck and shoulder lie 34 and 28 pixels from the hip along the same leaning line. The cosine
    // is subtracted because up means a smaller y.
    float neckX = p.hipX + 34 * std::sin(p.lean * kRad),
          neckY = p.hipY - 34 * std::cos(p.lean * kRad);
    float shoulderX = p.hipX + 28 * std::sin(p.lean * kRad);
    float shoulderY = p.hipY - 28 * std::cos(p.lean * kRad);
    float ex, ey;
    // Back limbs first, darker.
    limb(c, shoulderX, shoulderY, p.armBack, p.armBack + p.forearmBack, 16, 15, 7, 6,
         shade(kSuit, 0.7f), shade(kArmour, 0.7f), shade(kSkin, 0.8f), ex, ey);
    limb(c, p.hipX, p.hipY, p.thighBack, p.thighBack + p.shinBack, 24, 24, 10, 9,
         shade(kSuit, 0.7f), shade(kBoot, 0.8f), shade(kBoot, 0.8f), ex, ey);
    // Scarf streaming behind the neck.
    float tail = p.lean * kRad;
    // The tail trails to the left: at lean 0 it ends 26 pixels behind the neck and 6 below it.
    // Leaning forward shortens its reach and lets it hang lower.
    c.thickLine(neckX, neckY + 2, neckX - 22 * std::cos(tail) - 4, neckY + 6 + 10 * std::sin(tail),
                5, kScarf);
    c.thickLine(p.hipX, p.hipY, neckX, neckY, 16, kSuit);
    c.thickLine(p.hipX - 1, p.hipY - 6, shoulderX, shoulderY, 8, kArmour);
    // The belt and the eye are upright rectangles that move with the body but do not turn with the
    // lean.
    c.fillRect(static_cast<int>(p.hipX - 9), static_cast<int>(p.hipY - 3), 18, 5, 0xF0D060);
    float headX = neckX + 12 * std::sin(p.lean * kRad),
          headY = neckY - 12 * std::cos(p.lean * kRad);
    c.fillEllipse(headX, headY, 12, 12, kSkin);
    c.fillEllipse(headX - 3, headY - 5, 12, 8, kHair);
    c.fillRect(static_cast<int>(headX + 4), static_cast<int>(headY - 2), 3, 5, 0x202020);
    c.thickLine(headX - 11, headY - 3, headX + 11, headY - 4, 3, kScarf);
    c.thickLine(neckX - 6, neckY + 1, neckX + 6, neckY + 1, 5, kScarf);
    limb(c, p.hipX, p.hipY, p.thighFront, p.thighFront + p.shinFront, 24, 24, 10, 9, kSuit, kBoot,
         kBoot, ex, ey);
    // Must be the last limb drawn, since ex and ey are reused by each limb call and the sword
    // below starts from the hand they now hold.
    limb(c, shoulderX, shoulderY, p.armFront, p.armFront + p.forearmFront, 16, 15, 7, 6, kSuit,
         kArmour, kSkin, ex, ey);
    if (p.sword) {
        float sx = ex + 30 * std::sin(p.swordAngle * kRad),
              sy = ey + 30 * std::cos(p.swordAngle * kRad);
        c.thickLine(ex, ey, sx, sy, 4, kBlade);
        // The cross-guard uses (cos, -sin), at right angles to the blade's (sin, cos), and reaches
        // 4 pixels to either side of the hand.
        c.thickLine(ex - 4 * std::cos(p.swordAngle * kRad), ey + 4 * std::sin(p.swordAngle * kRad),
                    ex + 4 * std::cos(p.swordAngle * kRad), ey - 4 * std::sin(p.swordAngle * kRad),
                    3, 0xF0D060);
    }
}

// Phase is counted in whole turns, so 0.25 gives 1, 0.5 gives 0 and 0.75 gives -1.
float wave(float phase, float offset = 0) {
    return std::sin((phase + offset) * 6.2831853f);
}

// A name without a branch keeps the defaults, which is the standing pose. Some branches move with
// t and others with the raw frame number, which is not clamped, so the length of an animation
// matters to the latter.
Pose poseFor(const std::string& name, float t, int frame) {
    Pose p;
    if (name == "walk" || name == "dash") {
        float stride = name == "dash" ? 38 : 26;
        p.lean = name == "dash" ? 22 : 6;
        p.thighFront = stride * wave(t);
        p.thighBack = -stride * wave(t);
        // Reads the thigh angles just set: a leg swung back bends its knee by 30 degrees, a leg in
        // front stays nearly straight at 5.
        p.shinFront = p.thighFront < 0 ? -30 : -5;
        p.shinBack = p.thighBack < 0 ? -30 : -5;
        p.armFront = -24 * wave(t);
        p.armBack = 24 * wave(t);
        // The hips rise by 2 pixels at both ends of the stride, so the body bobs twice per cycle.
        p.hipY = 78 - 2 * std::fabs(wave(t));
        // Has to come after the swing above, which it replaces with both arms held back.
        if (name == "dash")
            p.armFront = p.armBack = -50;
    } else if (name == "crouch") {
        // The hips drop 26 pixels, so the legs must fold to match: front shin 80 - 110 = -30 and
        // back shin 30 - 110 = -80 degrees put both feet at y of about 129.
        p.hipY = 104;
        p.lean = 15;
        p.thighFront = 80;
        p.shinFront = -110;
        p.thighBack = 30;
        p.shinBack = -110;
        p.armFront = 40;
        p.swordAngle = 100;
    } else if (name == "guard") {
        p.lean = -4;
        p.armFront = 120;
        p.forearmFront = 40;
        p.armBack = 100;
        p.forearmBack = 50;
        p.swordAngle = 170;
        p.thighFront = 18;
        p.thighBack = -18;
    } else if (name == "hurt") {
        p.lean = -25;
        p.armFront = -120;
        p.forearmFront = -20;
        p.armBack = -140;
        p.thighFront = 25;
        p.shinFront = -20;
        // 230 degrees points the blade up and backward, as if knocked out of line.
        p.swordAngle = 230;
    } else if (name == "jump") {
        p.hipY = 72;
        p.thighFront = 70;
        p.shinFront = -100;
        p.thighBack = 20;
        p.shinBack = -80;
        p.armFront = 150;
        p.forearmFront = 10;
        p.armBack = -60;
    } else if (name == "fall") {
        p.thighFront = 35;
        p.shinFront = -40;
        p.thighBack = -10;
        p.armFront = 100;
        p.armBack = -100;
    } else if (name == "land") {
        // Straightens up from the landing: hip height goes 96, 88, 80 over frames 0 to 2, close to
        // the standing 78, while the knees unbend in step.
        p.hipY = 96 - frame * 8;
        p.lean = 12;
        p.thighFront = 60 - frame * 15;
        p.shinFront = -90 + frame * 25;
        p.thighBack = 10;
        p.shinBack = -70 + frame * 20;
    } else if (name == "slide") {
        p.hipY = 108;
        p.lean = -60;
        p.thighFront = 80;
        p.shinFront = 5;
        p.thighBack = 40;
        p.shinBack = -60;
        p.armBack = -80;
        p.armFront = 40;
        p.hipX = 48 + frame * 2.0f;
    } else if (name == "counter") {
        p.lean = 10;
        // Arm and blade swing upward together but the blade gains 5 degrees a frame: 60 and 80 at
        // frame 0, 140 and 170 at frame 2.
        p.armFront = 60 + frame * 40;
        p.swordAngle = 80 + frame * 45;
        p.thighFront = 30;
        p.thighBack = -30;
    } else if (name == "attack") {
        p.lean = 12;
        // Upper arm, forearm and blade share the angle 90, one level line. Nothing here depends on
        // the frame, so the thrust is a held pose.
        p.armFront = 90;
        p.forearmFront = 0;
        p.swordAngle = 90;
        p.thighFront = 30;
        p.thighBack = -25;
    } else if (name == "air_attack") {
        p.hipY = 72;
        p.thighFront = 50;
        p.shinFront = -80;
        p.thighBack = 10;
        p.shinBack = -60;
        // Frame 0 is the wind-up overhead; later frames hold the strike.
        p.armFront = frame == 0 ? 170 : 60;
        p.swordAngle = frame == 0 ? 200 : 60;
    } else if (name == "crouch_attack") {
        // Hips and legs repeat the crouch numbers, so the lower body stays still when the strike
        // starts. Change both branches together.
        p.hipY = 104;
        p.lean = 25;
        p.thighFront = 80;
        p.shinFront = -110;
        p.thighBack = 30;
        p.shinBack = -110;
        p.armFront = frame == 0 ? 40 : 95;
        p.swordAngle = frame == 0 ? 120 : 92;
    } else if (name == "dash_attack") {
        p.lean = 28;
        p.thighFront = 40;
        p.shinFront = -10;
        p.thighBack = -40;
        p.shinBack = -30;
        p.armFront = 95;
        p.forearmFront = -5;
        p.swordAngle = 92;
        p.armBack = -70;
    } else if (name == "gauge_attack") {
        p.lean = frame == 2 ? 20 : -5;
        // A heavy blow in three steps: arm at 170, then 130, then 80 degrees, with the blade
        // following at 180, 160 and 80.
        p.armFront = frame == 0 ? 170 : (frame == 1 ? 130 : 80);
        p.swordAngle = frame == 0 ? 180 : (frame == 1 ? 160 : 80);
        p.thighFront = 30;
        p.thighBack = -30;
    } else if (name == "rising_attack") {
        p.hipY = 76 - frame * 3.0f;
        p.thighFront = 20 + frame * 20;
        p.shinFront = -frame * 40.0f;
        p.armFront = 120 + frame * 25;
        p.forearmFront = 0;
        p.swordAngle = 150 + frame * 15;
    } else if (name == "walk_attack") {
        p.lean = 8 + frame * 6;
        // An overhead cut that comes down over the frames: arm 160 and blade 200 at frame 0, both
        // at 90 by frame 2.
        p.armFront = 160 - frame * 35;
        p.swordAngle = 200 - frame * 55;
        p.thighFront = 30;
        p.thighBack = -30;
    } else if (name == "clear" || name == "victory") {
        // "clear" lifts the sword over frames 0 to 6 and "victory" holds the end of that lift, so
        // one can follow the other without a jump. At frame 3 the arm is at 20 + 75 = 95 degrees.
        float raise = name == "victory" ? 1.0f : static_cast<float>(frame) / 6.0f;
        p.armFront = 20 + 150 * raise;
        p.forearmFront = 10;
        p.swordAngle = 150 + 30 * raise;
        p.thighFront = 10;
        p.thighBack = -10;
    } else if (name == "down") {
        // Lying flat, the head centre is 46 pixels left of the hip. Moving the hip to 60 puts it
        // at x = 14, leaving room for its radius of 12.
        p.hipX = 60;
        p.hipY = 116;
        p.lean = -90;
        p.thighFront = 95;
        p.shinFront = -5;
        p.thighBack = 80;
        p.shinBack = 10;
        p.armFront = 70;
        p.forearmFront = 20;
        p.armBack = 100;
        p.swordAngle = 80;
    }
    return p;
}

}  // namespace

void drawHero(Canvas& canvas, const std::string& pose, int frame, int frameCount) {
    Canvas figure(96, 128);
    // Dividing by the count, not the count less one, keeps t below 1, so a looping walk does not
    // show its first pose twice: four frames give 0, 0.25, 0.5 and 0.75. A count of 0 gives t = 0
    // and avoids the division.
    float t = frameCount > 0 ? static_cast<float>(frame) / frameCount : 0.0f;
    drawPose(figure, poseFor(pose, t, frame));
    canvas.blitScaled(figure, 0, 0, canvas.width(), canvas.height());
}

}  // namespace content
