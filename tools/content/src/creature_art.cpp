// Enemies and bosses: one silhouette per shape name, drawn facing right, animated by frame.
#include <cmath>

#include "art.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

// The iris sits 0.3 r to the right, so the eye looks the way the creature faces. Its far edge is
// at 0.3 + 0.55 = 0.85 r, inside the white.
void eye(Canvas& c, float x, float y, float r, Colour iris = 0xFF2020) {
    c.fillEllipse(x, y, r, r, 0xFFFFFF);
    c.fillEllipse(x + r * 0.3f, y, r * 0.55f, r * 0.55f, iris);
}

}  // namespace

// Sizes are mostly fractions of the canvas, mixed with fixed pixel amounts that do not scale.
// Parts are painted back to front, so the order of calls in a branch decides what covers what. An
// unknown shape returns false with the canvas untouched.
bool drawCreature(Canvas& c, const std::string& shape, Colour body, Colour accent, int frame,
                  int frameCount) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float cx = w / 2, cy = h / 2;
    float t = frameCount > 0 ? static_cast<float>(frame) / frameCount : 0.0f;
    // One full sine wave spans the run, so the last frame leads back into the first: with four
    // frames s goes 0, 1, 0, -1. Without a frame count, t and s stay 0.
    float s = std::sin(t * 2 * kPi);
    Colour dark = shade(body, 0.6f), light = mix(body, 0xFFFFFF, 0.4f);
    if (shape == "crawler") {
        // The legs come first so that the body hides their tops. Adding i to the angle sets each
        // leg one radian ahead of the previous one, so the feet ripple instead of moving together.
        for (int i = 0; i < 3; ++i) {
            float lx = cx - w * 0.25f + i * w * 0.25f;
            c.thickLine(lx, cy + h * 0.1f, lx + 6 * std::sin(t * 2 * kPi + i), h - 4, 4, dark);
        }
        c.fillEllipse(cx, cy + h * 0.05f, w * 0.42f, h * 0.3f, body);
        for (int i = 0; i < 4; ++i) {
            float sx = cx - w * 0.3f + i * w * 0.18f;
            c.fillPolygon({sx - 5, cy - h * 0.15f, sx, cy - h * 0.42f, sx + 5, cy - h * 0.15f},
                          accent);
        }
        eye(c, cx + w * 0.3f, cy, h * 0.09f);
    } else if (shape == "flier") {
        // y grows downwards, so subtracting a positive flap raises the wing tips. The first wing
        // is painted before the body and lies behind it, the second after it and in front, tinted
        // nearer to white.
        float flap = h * 0.3f * s;
        c.fillPolygon(
            {cx - 4, cy, cx - w * 0.45f, cy - h * 0.1f - flap, cx - w * 0.1f, cy - h * 0.25f},
            mix(accent, 0xFFFFFF, 0.5f));
        c.fillEllipse(cx, cy, w * 0.3f, h * 0.22f, body);
        c.fillBox(cx - w * 0.2f, cy - 2, w * 0.4f, 4, accent);
        c.fillPolygon(
            {cx + 4, cy, cx + w * 0.35f, cy - h * 0.15f - flap, cx + w * 0.05f, cy - h * 0.3f},
            mix(accent, 0xFFFFFF, 0.7f));
        eye(c, cx + w * 0.2f, cy - h * 0.05f, h * 0.08f);
    } else if (shape == "gunner") {
        // The feet move in opposite directions: they stand 12 pixels either side of the centre at
        // s = 1 and 4 pixels at s = -1.
        c.thickLine(cx - 6, cy + h * 0.15f, cx - 8 - 4 * s, h - 4, 8, dark);
        c.thickLine(cx + 6, cy + h * 0.15f, cx + 8 + 4 * s, h - 4, 8, dark);
        c.fillBox(cx - w * 0.3f, cy - h * 0.22f, w * 0.6f, h * 0.4f, body);
        c.fillBox(cx - w * 0.3f, cy - h * 0.22f, w * 0.6f, 4, light);
        c.fillEllipse(cx, cy - h * 0.32f, w * 0.22f, h * 0.1f, accent);
        c.fillBox(cx + 2, cy - h * 0.34f, w * 0.18f, 4, 0xFF4040);
        c.fillBox(cx, cy - h * 0.05f, w * 0.48f, 8, 0x404048);
        // The flash belongs to frame index 2 whatever the frame count, so a run of two frames
        // never shows it. It sits at the right edge, where the barrel ends.
        if (frame == 2)
            c.fillEllipse(w - 5, cy - h * 0.02f, 4, 4, 0xFFE040);
    } else if (shape == "giant") {
        c.thickLine(cx - w * 0.15f, cy + h * 0.15f, cx - w * 0.2f + 6 * s, h - 8, w * 0.16f, dark);
        c.thickLine(cx + w * 0.15f, cy + h * 0.15f, cx + w * 0.2f - 6 * s, h - 8, w * 0.16f, dark);
        c.fillEllipse(cx, cy, w * 0.38f, h * 0.28f, body);
        c.fillEllipse(cx, cy - h * 0.05f, w * 0.3f, h * 0.18f, light);
        c.fillEllipse(cx + w * 0.05f, cy - h * 0.32f, w * 0.2f, h * 0.1f, body);
        c.fillPolygon(
            {cx - w * 0.1f, cy - h * 0.4f, cx - w * 0.05f, cy - h * 0.48f, cx, cy - h * 0.4f},
            accent);
        c.fillPolygon({cx + w * 0.1f, cy - h * 0.4f, cx + w * 0.15f, cy - h * 0.48f, cx + w * 0.2f,
                       cy - h * 0.4f},
                      accent);
        eye(c, cx + w * 0.14f, cy - h * 0.32f, w * 0.04f, 0xFFE020);
        // From frame 4 on the arm is stretched out. On a canvas 100 wide the fist is then centred
        // at 95 with a radius of 10, so Canvas::set cuts off its right side.
        float fist = frame >= 4 ? w * 0.45f : w * 0.3f;
        c.thickLine(cx + w * 0.2f, cy - h * 0.1f, cx + fist, cy + h * 0.05f, w * 0.12f, body);
        c.fillEllipse(cx + fist, cy + h * 0.05f, w * 0.1f, w * 0.1f, accent);
    } else if (shape == "turret") {
        c.fillBox(4, h * 0.55f, w - 8, h * 0.45f - 2, dark);
        c.fillEllipse(cx, h * 0.55f, w * 0.35f, h * 0.3f, body);
        // Odd frames lift the barrel tip by 6 pixels and add the flash below, which uses the same
        // offset to stay at the tip.
        float up = frame % 2 ? -6.0f : 0.0f;
        c.thickLine(cx, h * 0.5f, w - 4, h * 0.35f + up, 10, 0x505058);
        c.fillEllipse(cx, h * 0.5f, 6, 6, accent);
        if (frame % 2)
            c.fillEllipse(w - 5, h * 0.35f + up, 5, 5, 0xFFE040);
    } else if (shape == "bat") {
        // Both wing tips share this height, so the wings beat together, up for positive s and down
        // for negative. The body is painted afterwards and covers the point where they meet.
        float flap = h * 0.35f * s;
        c.fillPolygon({cx, cy, cx - w * 0.48f, cy - flap, cx - w * 0.3f, cy + h * 0.15f,
                       cx - w * 0.15f, cy + h * 0.05f},
                      dark);
        c.fillPolygon({cx, cy, cx + w * 0.48f, cy - flap, cx + w * 0.3f, cy + h * 0.15f,
                       cx + w * 0.15f, cy + h * 0.05f},
                      dark);
        c.fillEllipse(cx, cy, w * 0.14f, h * 0.3f, body);
        c.fillPolygon({cx - 8, cy - h * 0.2f, cx - 4, cy - h * 0.45f, cx, cy - h * 0.2f}, body);
        c.fillPolygon({cx, cy - h * 0.2f, cx + 4, cy - h * 0.45f, cx + 8, cy - h * 0.2f}, body);
        eye(c, cx + 4, cy - h * 0.08f, h * 0.07f, accent);
    } else if (shape == "hopper") {
        // Even frames, including frame 0, lower the body, belly and eyes by 0.12 of the height.
        // The legs do not use squat, so the feet stay on the ground.
        float squat = frame % 2 ? 0.0f : h * 0.12f;
        c.thickLine(cx - w * 0.15f, cy + h * 0.2f, cx - w * 0.35f, h - 4, 8, dark);
        c.thickLine(cx + w * 0.15f, cy + h * 0.2f, cx + w * 0.35f, h - 4, 8, dark);
        c.fillEllipse(cx, cy + squat, w * 0.38f, h * 0.28f, body);
        c.fillEllipse(cx, cy + h * 0.1f + squat, w * 0.25f, h * 0.15f, light);
        eye(c, cx - w * 0.12f, cy - h * 0.22f + squat, w * 0.12f, accent);
        eye(c, cx + w * 0.18f, cy - h * 0.22f + squat, w * 0.12f, accent);
    } else if (shape == "drone") {
        // The cosine shortens the rotor as if it were turning seen from the side: in a run of four
        // it is full width at frames 0 and 2 and almost a dot at frames 1 and 3.
        c.thickLine(cx - w * 0.35f * std::cos(t * 2 * kPi), h * 0.12f,
                    cx + w * 0.35f * std::cos(t * 2 * kPi), h * 0.12f, 5, 0xC0C0C8);
        c.thickLine(cx, h * 0.12f, cx, h * 0.3f, 4, 0x606068);
        c.fillEllipse(cx, cy + h * 0.05f, w * 0.4f, h * 0.3f, body);
        c.fillBox(cx - w * 0.4f, cy + h * 0.05f, w * 0.8f, 6, dark);
        eye(c, cx + w * 0.15f, cy, w * 0.12f, accent);
        c.thickLine(cx - w * 0.1f, cy + h * 0.3f, cx - w * 0.15f, h - 4, 5, dark);
        c.thickLine(cx + w * 0.1f, cy + h * 0.3f, cx + w * 0.15f, h - 4, 5, dark);
    } else if (shape == "bomber") {
        // Nothing in this branch depends on the frame, so every frame of a run is the same
        // picture.
        c.fillEllipse(cx, cy + 2, w * 0.42f, h * 0.42f, body);
        c.fillEllipse(cx - w * 0.15f, cy - h * 0.15f, w * 0.12f, h * 0.1f, light);
        c.thickLine(cx, cy - h * 0.38f, cx + w * 0.2f, 4, 4, 0xA08060);
        c.fillEllipse(cx + w * 0.22f, 5, 4, 4, accent);
        eye(c, cx - w * 0.05f, cy, w * 0.08f, 0x202020);
        eye(c, cx + w * 0.2f, cy, w * 0.08f, 0x202020);
    } else if (shape == "jelly") {
        // The tentacles sway 4 pixels either way, each one radian apart, and start at the centre
        // line so that the bell painted next covers their upper ends.
        for (int i = 0; i < 4; ++i) {
            float lx = cx - w * 0.2f + i * w * 0.13f;
            c.thickLine(lx, cy, lx + 4 * std::sin(t * 2 * kPi + i), h - 3, 3, accent);
        }
        c.fillEllipse(cx, cy - h * 0.1f, w * 0.4f, h * 0.3f, body);
        c.fillEllipse(cx - w * 0.12f, cy - h * 0.2f, w * 0.12f, h * 0.08f, light);
        eye(c, cx + w * 0.15f, cy - h * 0.08f, w * 0.08f, 0x202060);
    } else if (shape == "volcano") {
        c.fillPolygon({4, h - 2, cx - w * 0.15f, h * 0.3f, cx + w * 0.15f, h * 0.3f, w - 4, h - 2},
                      body);
        c.fillPolygon({cx - w * 0.15f, h * 0.3f, cx + w * 0.15f, h * 0.3f, cx + w * 0.1f, h * 0.45f,
                       cx - w * 0.1f, h * 0.45f},
                      accent);
        // Odd frames erupt. The flame reaches from 0.07 to 0.37 of the height, so it must follow
        // the crater, whose lip is at 0.3, to appear in front of it.
        if (frame % 2)
            c.fillEllipse(cx, h * 0.22f, w * 0.12f, h * 0.15f, 0xFFC020);
        c.fillPolygon({cx - w * 0.3f, h - 2, cx - w * 0.1f, h * 0.55f, cx, h - 2}, dark);
    } else if (shape == "wisp") {
        // Only the three lower tips at h - 3 shift with wob; the notches between them stay fixed,
        // so the hem waves while the body stands still.
        float wob = 3 * s;
        c.fillEllipse(cx, cy - h * 0.05f, w * 0.36f, h * 0.34f, body);
        c.fillPolygon({cx - w * 0.36f, cy, cx - w * 0.3f + wob, h - 3, cx - w * 0.1f,
                       cy + h * 0.25f, cx + wob, h - 3, cx + w * 0.12f, cy + h * 0.25f,
                       cx + w * 0.3f + wob, h - 3, cx + w * 0.36f, cy},
                      body);
        c.fillEllipse(cx - w * 0.08f, cy - h * 0.1f, w * 0.07f, h * 0.1f, accent);
        c.fillEllipse(cx + w * 0.16f, cy - h * 0.1f, w * 0.07f, h * 0.1f, accent);
        // The mouth shows from frame 3 on, so shorter runs keep it closed.
        if (frame >= 3)
            c.fillEllipse(cx + w * 0.05f, cy + h * 0.12f, w * 0.1f, h * 0.06f, 0x202020);
    } else if (shape == "fan" || shape == "tank") {
        // Both shapes share the tracked base and the hull; only the part mounted on it differs.
        bool tank = shape == "tank";
        c.fillBox(4, h * 0.7f, w - 8, h * 0.28f, 0x303038);
        // The product is taken before the remainder, so frames 0, 1 and 2 start the wheels at 8,
        // 12 and 16 and frame 3 is back at 8. The 12 must match the wheel spacing for the tracks
        // to roll without a jump.
        for (int x = 8 + frame * 4 % 12; x < w - 8; x += 12)
            c.fillEllipse(static_cast<float>(x), h * 0.84f, 4, 4, 0x707078);
        c.fillBox(w * 0.12f, h * 0.35f, w * 0.76f, h * 0.36f, body);
        c.fillBox(w * 0.12f, h * 0.35f, w * 0.76f, 4, light);
        if (tank) {
            c.fillEllipse(cx, h * 0.35f, w * 0.18f, h * 0.18f, dark);
            // From frame 2 on the barrel tip rises from 0.28 to 0.16 of the height.
            float lift = frame >= 2 ? -h * 0.12f : 0.0f;
            c.thickLine(cx, h * 0.32f, w - 4, h * 0.28f + lift, h * 0.1f, 0x505058);
            eye(c, cx + w * 0.05f, h * 0.3f, h * 0.06f, accent);
        } else {
            // The blades make one full turn over the run. As they are a third of a turn apart, a
            // run of three frames would look motionless.
            float spin = t * 2 * kPi;
            c.ring(cx + w * 0.2f, h * 0.5f, h * 0.3f, h * 0.25f, dark);
            for (int i = 0; i < 3; ++i) {
                float a = spin + i * 2 * kPi / 3;
                c.thickLine(cx + w * 0.2f, h * 0.5f, cx + w * 0.2f + h * 0.22f * std::cos(a),
                            h * 0.5f + h * 0.22f * std::sin(a), 6, accent);
            }
        }
    } else if (shape == "ship") {
        c.fillPolygon({4, cy - h * 0.25f, w * 0.7f, cy - h * 0.2f, w - 3, cy, w * 0.7f,
                       cy + h * 0.2f, 4, cy + h * 0.25f},
                      body);
        c.fillPolygon({w * 0.25f, cy, w * 0.45f, cy - h * 0.45f, w * 0.55f, cy}, dark);
        c.fillEllipse(w * 0.68f, cy - h * 0.05f, w * 0.1f, h * 0.12f, accent);
        // The flame's horizontal radius alternates between 5 and 8 pixels; what falls left of the
        // canvas is clipped.
        c.fillEllipse(6, cy, 5 + 3 * (frame % 2), h * 0.15f, 0xFFB020);
    } else if (shape == "boss_gunner") {
        c.fillEllipse(cx, cy, w * 0.45f, h * 0.3f, body);
        c.fillEllipse(cx, cy - h * 0.05f, w * 0.35f, h * 0.18f, light);
        c.fillBox(cx, cy + h * 0.12f, w * 0.48f, h * 0.1f, 0x404048);
        c.fillBox(cx, cy - h * 0.28f, w * 0.4f, h * 0.08f, 0x404048);
        eye(c, cx + w * 0.15f, cy - h * 0.02f, h * 0.1f, accent);
        // The comparison adds 1 or 0 times 3 pixels, so one flame at a time is taller: the left at
        // frame 0, the middle at frame 1, the right at frame 2.
        for (int i = 0; i < 3; ++i)
            c.fillEllipse(cx - w * 0.3f + i * w * 0.3f, cy + h * 0.38f, w * 0.06f,
                          h * 0.08f + 3 * (frame % 3 == i), 0xFFA020);
    } else if (shape == "boss_brawler") {
        // Poses repeat every five frames, and the last two crouch. The shoulders, head and visor
        // drop by this amount while the waist and legs stay, which squeezes the torso.
        float crouch = frame % 5 >= 3 ? h * 0.06f : 0.0f;
        c.thickLine(cx - w * 0.12f, cy + h * 0.12f, cx - w * 0.22f, h - 6, w * 0.14f, dark);
        c.thickLine(cx + w * 0.12f, cy + h * 0.12f, cx + w * 0.24f, h - 6, w * 0.14f, dark);
        c.fillPolygon(
            {cx - w * 0.32f, cy - h * 0.25f + crouch, cx + w * 0.32f, cy - h * 0.25f + crouch,
             cx + w * 0.2f, cy + h * 0.18f, cx - w * 0.2f, cy + h * 0.18f},
            body);
        c.fillEllipse(cx + w * 0.04f, cy - h * 0.36f + crouch, w * 0.13f, h * 0.11f, light);
        c.fillBox(cx, cy - h * 0.38f + crouch, w * 0.16f, 4, accent);
        // The fist moves out by 0.02 of the width a frame, up to 0.08 at the fifth, then snaps
        // back. The arm's end and the fist use the same sum and must change together.
        float reach = (frame % 5) * w * 0.02f;
        c.thickLine(cx + w * 0.25f, cy - h * 0.18f + crouch, cx + w * 0.26f + reach, cy + h * 0.05f,
                    w * 0.1f, body);
        c.fillEllipse(cx + w * 0.26f + reach, cy + h * 0.05f, w * 0.09f, w * 0.09f, accent);
    } else if (shape == "boss_floater") {
        // The angles run from 0.15 pi to 0.85 pi, which is below the centre because y grows
        // downwards, so the six arms hang. s swings them all by up to 0.2 radians.
        for (int i = 0; i < 6; ++i) {
            float a = kPi * 0.15f + i * kPi * 0.14f;
            c.thickLine(cx, cy, cx + w * 0.46f * std::cos(a + 0.2f * s),
                        cy + h * 0.46f * std::sin(a + 0.2f * s), 7, dark);
        }
        c.fillEllipse(cx, cy, w * 0.34f, h * 0.34f, body);
        // The eye's radius goes through 0.16, 0.18 and 0.20 of the width and repeats every three
        // frames.
        eye(c, cx + w * 0.05f, cy, w * (0.16f + 0.02f * (frame % 3)), accent);
        c.arc(cx, cy, w * 0.34f, w * 0.3f, -kPi * 0.9f, -kPi * 0.3f, light);
    } else if (shape == "boss_upper") {
        c.fillPolygon({cx - w * 0.35f, h - 2, cx - w * 0.3f, h * 0.25f, cx + w * 0.3f, h * 0.25f,
                       cx + w * 0.35f, h - 2},
                      body);
        c.fillBox(cx - w * 0.25f, h * 0.35f, w * 0.5f, h * 0.1f, light);
        c.fillEllipse(cx, h * 0.18f, w * 0.16f, h * 0.14f, body);
        eye(c, cx + w * 0.06f, h * 0.17f, w * 0.05f, accent);
        // swing takes 0, 0.25, 0.5 and 0.75, raising the hand from 0.75 to 0.45 of the height as
        // it moves outwards. The arm's end and the fist repeat the same expressions so that they
        // stay joined.
        float swing = (frame % 4) * 0.25f;
        c.thickLine(cx + w * 0.3f, h * 0.35f, cx + w * (0.35f + 0.1f * swing),
                    h * (0.75f - 0.4f * swing), w * 0.09f, dark);
        c.fillEllipse(cx + w * (0.35f + 0.1f * swing), h * (0.75f - 0.4f * swing), w * 0.08f,
                      w * 0.08f, accent);
        c.thickLine(cx - w * 0.3f, h * 0.35f, cx - w * 0.4f, h * 0.8f, w * 0.09f, dark);
    } else if (shape == "boss_lower") {
        c.fillBox(w * 0.1f, h * 0.05f, w * 0.8f, h * 0.35f, dark);
        c.thickLine(cx - w * 0.2f, h * 0.35f, cx - w * 0.3f, h - 20, w * 0.14f, body);
        // There are two poses: frame 0, and any later frame with the right foot 0.08 of the width
        // further out. The foot box below adds the same step, or it would come away from its leg.
        c.thickLine(cx + w * 0.2f, h * 0.35f, cx + w * 0.3f + (frame ? w * 0.08f : 0), h - 20,
                    w * 0.14f, body);
        c.fillBox(cx - w * 0.45f, h - 24, w * 0.32f, 20, accent);
        c.fillBox(cx + w * 0.13f + (frame ? w * 0.08f : 0), h - 24, w * 0.32f, 20, accent);
    } else if (shape == "boss_mini") {
        c.fillBox(cx - w * 0.3f, cy - h * 0.25f, w * 0.6f, h * 0.5f, body);
        c.fillBox(cx - w * 0.3f, cy - h * 0.25f, w * 0.6f, 4, light);
        eye(c, cx + w * 0.12f, cy - h * 0.05f, w * 0.1f, accent);
        c.thickLine(cx - w * 0.15f, cy + h * 0.25f, cx - w * 0.2f - 4 * s, h - 3, 6, dark);
        c.thickLine(cx + w * 0.15f, cy + h * 0.25f, cx + w * 0.2f + 4 * s, h - 3, 6, dark);
        c.thickLine(cx, cy - h * 0.25f, cx, 4, 3, dark);
        // The ball spans rows 1 to 8, which leaves row 0 free for the outline above it.
        c.fillEllipse(cx, 5, 4, 4, accent);
    } else {
        return false;
    }
    // The outline comes last so that it surrounds the finished silhouette; parts painted after it
    // would have no line of their own. drawRecipe mirrors the picture only after this.
    c.outline();
    return true;
}

}  // namespace content
