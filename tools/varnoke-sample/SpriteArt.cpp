/*
 * Draws the sample's sprites onto cCanvas sheets: characters, blocks, items, bosses, shots, sword
 * swings, marks and symbols, plus an integer hash and a hue shift. Most drawers paint into a
 * private 32 x 32 scratch cell, outline it in ink and paste it at (x, y), so a frame cannot spill
 * into its neighbours; DrawBlock alone paints straight onto the target. DrawChara turns a frame
 * number into a POSE through PoseOf, then draws either a humanoid from HumanoidOf's colour set or
 * a creature chosen by art, and applies the hurt flash or death crumble before outlining. Colour 0
 * is treated as empty throughout: pixel tests skip it and shapes drawn in 0 cut holes. Noise
 * supplies the per-pixel values behind speckles, lava and crumbling, so the same sheet comes out
 * identical every run.
 */
#include "SpriteArt.h"

#include <cmath>

#include "SamplePalette.h"
#include "SampleSheets.h"

namespace sample {

namespace {

// The posture one animation frame asks for; the defaults are a neutral stand, and step and climb
// use -1 for "not walking" and "not climbing", so the drawers test them with >= 0 rather than for
// non-zero.
struct POSE {
  int bob = 0;      // body lifted by breathing
  int step = -1;    // walking phase 0-3
  bool air = false;
  bool attack = false;
  bool hurt = false;
  int death = 0;    // 1-3 while falling apart
  bool fly = false;
  int flap = 0;
  bool crouch = false;
  int climb = -1;
  bool cheer = false;
};

// The tests run in order and each catches the frames above the previous bound, so the frame
// constants must keep this order. Example: frame 4 passes f <= 1 and lands in f <= 5, giving step
// 2; frame 3 gives step 1, the stride with the left leg forward.
POSE PoseOf(int f) {
  POSE p;
  if (f <= 1) p.bob = f;
  else if (f <= 5) p.step = f - 2;
  else if (f == FRAME_JUMP || f == FRAME_FALL) p.air = true;
  else if (f <= 9) p.attack = true, p.bob = f - FRAME_ATTACK;
  else if (f == FRAME_HURT) p.hurt = true;
  else if (f <= 13) p.death = f - FRAME_DEATH + 1;
  else if (f <= 15) p.fly = true, p.flap = f - FRAME_FLY;
  else if (f == FRAME_CROUCH) p.crouch = true;
  else if (f <= 18) p.climb = f - FRAME_CLIMB;
  else p.cheer = true;
  return p;
}

// Five palette colours, used as skin, hair or headgear, body, legs and feet, and four style
// switches: helmet and hat pick the head, robe draws a long body that hides still legs, bones adds
// ribs.
struct HUMANOID {
  std::uint8_t skin, hair, body, legs, extra;
  bool helmet, hat, robe, bones;
};

void DrawHumanoid(cCanvas& c, int x, int y, const HUMANOID& h, const POSE& p) {
  // Crouch lowers the figure by 6, being in the air lifts it by 2 and any non-zero bob lowers it
  // by 1; a crouching frame thus has top at y + 9.
  const int dy = (p.crouch ? 6 : 0) - (p.air ? 2 : 0) + (p.bob ? 1 : 0);
  const int top = y + 3 + dy;
  // Legs.
  if (!h.robe || p.step >= 0) {
    int l = 0, r = 0;
    // Step 1 moves the left leg 3 right and the right leg 3 left, step 3 the reverse; steps 0 and
    // 2 keep the legs together.
    if (p.step >= 0) l = (p.step == 1 ? 3 : p.step == 3 ? -3 : 0), r = -l;
    // Legs start 20 below the head top; a standing leg of 7 ends at top + 27, shortened to 5 in
    // the air and 3 when crouching.
    const int legTop = top + 20, legLen = p.crouch ? 3 : p.air ? 5 : 7;
    c.Rect(x + 12 + l, legTop, 3, legLen, h.legs);
    c.Rect(x + 17 + r, legTop, 3, legLen, h.legs);
    // Each foot is two rows at the leg's last row and one pixel wider than the leg, drawn in the
    // extra colour.
    c.Rect(x + 12 + l, legTop + legLen - 1, 4, 2, h.extra);
    c.Rect(x + 17 + r, legTop + legLen - 1, 4, 2, h.extra);
  }
  // Body.
  if (h.robe) c.Rect(x + 10, top + 11, 13, 16, h.body);
  else c.Rect(x + 11, top + 11, 11, 10, h.body);
  if (h.bones)
    for (int k = 0; k < 3; ++k) c.Rect(x + 13, top + 13 + k * 3, 7, 1, PAL_DARK_GREY);
  // Arms.
  if (p.cheer || p.climb >= 0) {
    // Climb frame 1 raises the left arm by 2 and drops the right by 2, so the climbing frames
    // alternate hands.
    const int lift = p.climb == 1 ? 2 : 0;
    c.Rect(x + 8, top + 2 + lift, 3, 10, h.skin);
    c.Rect(x + 22, top + 4 - lift, 3, 10, h.skin);
  } else if (p.attack) {
    c.Rect(x + 21, top + 13, 6, 3, h.skin);
    // During an attack bob holds the attack phase: a non-zero phase slants the blade down from top
    // + 5 to top + 14, phase 0 points it up from top + 12 to top + 8. Two parallel lines give the
    // blade a grey edge and a white one.
    c.Line(x + 26, top + 14 - (p.bob ? 9 : 2), x + 31, top + 14 - (p.bob ? 0 : 6), PAL_LIGHT_GREY);
    c.Line(x + 26, top + 15 - (p.bob ? 9 : 2), x + 31, top + 15 - (p.bob ? 0 : 6), PAL_WHITE);
  } else {
    // Arms swing 2 pixels against the legs' stride.
    const int swing = p.step == 1 ? 2 : p.step == 3 ? -2 : 0;
    c.Rect(x + 9, top + 12 + swing, 3, 8, h.skin);
    c.Rect(x + 21, top + 12 - swing, 3, 8, h.skin);
  }
  // Head.
  c.Oval(x + 10, top, 13, 12, h.skin);
  // The headgear is drawn over the skin oval; the hat's crown oval starts 6 rows above the head
  // top, so hatted figures need that headroom in the cell.
  if (h.helmet) {
    c.Rect(x + 10, top, 13, 5, h.hair);
    c.Rect(x + 18, top + 5, 5, 1, h.hair);
  } else if (h.hat) {
    c.Rect(x + 8, top + 1, 17, 2, h.hair);
    c.Oval(x + 12, top - 6, 9, 9, h.hair);
  } else {
    c.Rect(x + 10, top, 13, 3, h.hair);
    c.Rect(x + 10, top + 3, 3, 4, h.hair);
  }
  // No eyes while climbing, so the figure is seen from behind.
  if (p.climb < 0) {
    c.Set(x + 19, top + 6, PAL_INK);
    c.Set(x + 19, top + 7, PAL_INK);
  }
}

// An open flap (0) draws taller wings raised by 4; a closed flap draws flatter ones 6 tall.
// DrawChara draws them first, so the body covers their middle.
void DrawWings(cCanvas& c, int x, int y, int flap, std::uint8_t color) {
  const int h = flap ? 6 : 10;
  c.Oval(x + 1, y + 10 - (flap ? 0 : 4), 10, h, color);
  c.Oval(x + 21, y + 10 - (flap ? 0 : 4), 10, h, color);
}

// A 3 x 3 white eye with the ink pupil in its right column's middle; a second eye sits 5 pixels
// further right.
void DrawEyes(cCanvas& c, int x, int y, bool two) {
  c.Rect(x, y, 3, 3, PAL_WHITE);
  c.Set(x + 2, y + 1, PAL_INK);
  if (two) {
    c.Rect(x + 5, y, 3, 3, PAL_WHITE);
    c.Set(x + 7, y + 1, PAL_INK);
  }
}

void DrawCreature(cCanvas& c, int x, int y, int art, const POSE& p) {
  // Walking strides 1 and 3 squash a creature by 2 and crouching by 4; lift raises it for jumps,
  // cheers or breathing, and an attack lunges it 3 pixels forward.
  const int squash = (p.step == 1 || p.step == 3) ? 2 : p.crouch ? 4 : 0;
  const int lift = p.air ? 4 : p.cheer ? 3 : p.bob;
  const int lunge = p.attack ? 3 : 0;
  const int bx = x + lunge, by = y - lift;
  switch (art) {
    case CHARA_SLIME:
      // The squash widens the oval by 2 * squash while its height drops by squash, and the top
      // moves down by the same amount, so the bottom stays at by + 32 whatever the squash.
      c.Oval(bx + 4 - squash, by + 14 + squash, 24 + 2 * squash, 18 - squash, Shade(HUE_GREEN, 9));
      c.Oval(bx + 8, by + 16 + squash, 8, 4, Shade(HUE_GREEN, 13));
      DrawEyes(c, bx + 15, by + 20 + squash, true);
      if (p.attack) c.Rect(bx + 17, by + 26, 6, 2, PAL_INK);
      break;
    case CHARA_BAT: {
      // Walking frames flap with the stride; other frames use the flying phase plus bob, and % 2
      // folds either into open or closed.
      const int flap = (p.step >= 0 ? p.step : p.flap + p.bob) % 2;
      c.Oval(bx + 11, by + 10, 11, 11, Shade(HUE_VIOLET, 4));
      c.Oval(bx + 1, by + 8 + flap * 4, 11, 8 - flap * 3, Shade(HUE_VIOLET, 6));
      c.Oval(bx + 21, by + 8 + flap * 4, 11, 8 - flap * 3, Shade(HUE_VIOLET, 6));
      c.Set(bx + 18, by + 14, PAL_YELLOW);
      c.Set(bx + 15, by + 14, PAL_YELLOW);
      break;
    }
    case CHARA_GHOST:
      c.Oval(bx + 6, by + 4, 20, 20, Shade(HUE_SKY, 14));
      c.Rect(bx + 6, by + 14, 20, 12, Shade(HUE_SKY, 14));
      // The five scallops of the hem alternate heights, and the pattern shifts with bob or stride;
      // std::max turns the step sentinel -1 into 0.
      for (int k = 0; k < 5; ++k) c.Oval(bx + 6 + k * 4, by + 24 + ((k + p.bob + std::max(p.step, 0)) % 2), 4, 4, Shade(HUE_SKY, 14));
      DrawEyes(c, bx + 16, by + 11, true);
      break;
    case CHARA_FROG:
      c.Oval(bx + 4, by + 14 + squash, 24, 16 - squash, Shade(HUE_LIME, 7));
      c.Oval(bx + 14, by + 9 + squash, 7, 7, Shade(HUE_LIME, 7));
      c.Oval(bx + 21, by + 9 + squash, 7, 7, Shade(HUE_LIME, 7));
      DrawEyes(c, bx + 16, by + 11 + squash, false);
      DrawEyes(c, bx + 23, by + 11 + squash, false);
      c.Oval(bx + 8, by + 22, 14, 6, Shade(HUE_LIME, 12));
      break;
    case CHARA_BIRD:
      c.Oval(bx + 6, by + 10, 20, 16, Shade(HUE_RED, 8));
      c.Oval(bx + 17, by + 6, 11, 11, Shade(HUE_RED, 8));
      c.Rect(bx + 27, by + 10, 4, 3, PAL_ORANGE);
      c.Set(bx + 23, by + 9, PAL_INK);
      c.Oval(bx + 8, by + 12 + ((p.flap + std::max(p.step, 0)) % 2) * 4, 12, 7, Shade(HUE_RED, 5));
      c.Rect(bx + 13, by + 26, 2, 4, PAL_ORANGE);
      c.Rect(bx + 18, by + 26, 2, 4, PAL_ORANGE);
      break;
    case CHARA_ROBOT:
      c.Rect(bx + 8, by + 10, 16, 14, PAL_GREY);
      c.Rect(bx + 10, by + 2, 12, 9, PAL_LIGHT_GREY);
      c.Rect(bx + 15, by - 1, 2, 3, PAL_RED);
      c.Rect(bx + 17, by + 5, 3, 2, PAL_CYAN);
      c.Rect(bx + 10, by + 24, 4, 6 - squash / 2, PAL_DARK_GREY);
      c.Rect(bx + 18, by + 24, 4, 6 - squash / 2, PAL_DARK_GREY);
      c.Rect(bx + 11, by + 14, 10, 2, PAL_YELLOW);
      break;
    case CHARA_MUSHROOM:
      c.Rect(bx + 12, by + 16 + squash, 8, 12 - squash, PAL_SKIN);
      c.Oval(bx + 4, by + 4 + squash, 24, 16, Shade(HUE_RED, 8));
      c.Oval(bx + 8, by + 7 + squash, 5, 5, PAL_WHITE);
      c.Oval(bx + 19, by + 6 + squash, 5, 5, PAL_WHITE);
      c.Set(bx + 17, by + 21, PAL_INK);
      c.Set(bx + 14, by + 21, PAL_INK);
      c.Rect(bx + 10, by + 28, 5, 2, Shade(HUE_BROWN, 5));
      c.Rect(bx + 17, by + 28, 5, 2, Shade(HUE_BROWN, 5));
      break;
    case CHARA_SNAKE:
      for (int k = 0; k < 5; ++k) {
        // Each body segment rides a sine wave of amplitude 2, rounded to -2..2, and the stride
        // shifts the phase so the snake slithers across walking frames.
        const int wave = static_cast<int>(std::lround(std::sin((k + std::max(p.step, 0)) * 1.3) * 2));
        c.Oval(bx + 2 + k * 5, by + 22 + wave, 8, 8, Shade(HUE_TEAL, 7 + (k % 2)));
      }
      c.Oval(bx + 22, by + 14, 10, 9, Shade(HUE_TEAL, 8));
      c.Set(bx + 28, by + 17, PAL_INK);
      if (p.attack) c.Line(bx + 31, by + 19, bx + 31, by + 22, PAL_RED);
      break;
    case CHARA_TURTLE:
      c.Oval(bx + 4, by + 12 + squash / 2, 20, 14, Shade(HUE_GREEN, 5));
      for (int k = 0; k < 3; ++k) c.Rect(bx + 8 + k * 5, by + 15, 3, 3, Shade(HUE_GREEN, 9));
      c.Oval(bx + 22, by + 14, 9, 8, Shade(HUE_YELLOW, 10));
      c.Set(bx + 27, by + 17, PAL_INK);
      c.Rect(bx + 7, by + 25, 4, 4, Shade(HUE_YELLOW, 10));
      c.Rect(bx + 17, by + 25, 4, 4, Shade(HUE_YELLOW, 10));
      break;
    case CHARA_FISH:
      c.Oval(bx + 6, by + 10, 20, 14, Shade(HUE_ORANGE, 9));
      c.Line(bx + 1, by + 10 + p.bob, bx + 6, by + 17, Shade(HUE_ORANGE, 6));
      c.Line(bx + 1, by + 24 - p.bob, bx + 6, by + 17, Shade(HUE_ORANGE, 6));
      c.Line(bx + 1, by + 10 + p.bob, bx + 1, by + 24 - p.bob, Shade(HUE_ORANGE, 6));
      DrawEyes(c, bx + 19, by + 13, false);
      c.Rect(bx + 12, by + 12, 2, 10, Shade(HUE_ORANGE, 12));
      break;
    // Any art value not named above draws the golem.
    default:  // golem
      c.Rect(bx + 5, by + 6, 22, 20, Shade(HUE_BROWN, 6));
      c.Rect(bx + 9, by + 2, 14, 8, Shade(HUE_BROWN, 8));
      c.Rect(bx + 17, by + 5, 4, 2, PAL_ORANGE);
      c.Rect(bx + 6, by + 26, 7, 5, Shade(HUE_BROWN, 4));
      c.Rect(bx + 19, by + 26, 7, 5, Shade(HUE_BROWN, 4));
      for (int k = 0; k < 4; ++k) c.Set(bx + 8 + k * 5, by + 12 + (k % 2) * 6, Shade(HUE_BROWN, 3));
      break;
  }
}

// The initialisers follow HUMANOID's field order: five colours, then helmet, hat, robe, bones. Any
// art not named, which IsHumanoid limits to the wizard, gets the violet robe and hat.
HUMANOID HumanoidOf(int art) {
  switch (art) {
    case CHARA_HERO: return {PAL_SKIN, Shade(HUE_BROWN, 5), Shade(HUE_BLUE, 8), Shade(HUE_INDIGO, 4), Shade(HUE_BROWN, 4), false, false, false, false};
    case CHARA_SKELETON: return {PAL_LIGHT_GREY, PAL_LIGHT_GREY, PAL_WHITE, PAL_LIGHT_GREY, PAL_GREY, false, false, false, true};
    case CHARA_KNIGHT: return {PAL_SKIN, PAL_GREY, PAL_LIGHT_GREY, PAL_DARK_GREY, PAL_GREY, true, false, false, false};
    default: return {PAL_SKIN, Shade(HUE_VIOLET, 5), Shade(HUE_VIOLET, 7), Shade(HUE_VIOLET, 4), Shade(HUE_VIOLET, 3), false, true, true, false};
  }
}

// Chooses between DrawHumanoid and DrawCreature; any art outside these four goes to the creature
// switch.
bool IsHumanoid(int art) {
  return art == CHARA_HERO || art == CHARA_SKELETON || art == CHARA_KNIGHT || art == CHARA_WIZARD;
}

}  // namespace

// Mixes the three inputs with unsigned multiplies that wrap modulo 2^32, then folds high bits down
// and keeps the low 8, so the result is always 0..255 and the same inputs always give the same
// value.
int Noise(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 255);
}

void DrawChara(cCanvas& c, int x, int y, int art, int frame) {
  const POSE p = PoseOf(frame);
  cCanvas cell(32, 32);
  // Wings go down before the body so the body overdraws them.
  if (p.fly) DrawWings(cell, 0, 0, p.flap, PAL_WHITE);
  if (IsHumanoid(art)) DrawHumanoid(cell, 0, 0, HumanoidOf(art), p);
  else DrawCreature(cell, 0, 0, art, p);
  // Every non-empty pixel becomes a checkerboard of white and light red; the ink outline is added
  // afterwards, so the flashing shape still keeps an edge.
  if (p.hurt) {
    // A flash: every colour but the outline turns light.
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (cell.Get(i, j)) cell.Set(i, j, (i + j) % 2 ? PAL_WHITE : Shade(HUE_RED, 12));
  }
  // Death stage d keeps only pixels whose fixed noise is at least 64 * d, about three quarters,
  // half, then a quarter, and drops each kept pixel 2 * d rows, clamped to row 31. With seed 7
  // fixed, any pixel gone at one stage stays gone at the next.
  if (p.death) {
    // Falling apart: more pixels vanish and the rest sinks.
    cCanvas broken(32, 32);
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (cell.Get(i, j) && Noise(i, j, 7) >= p.death * 64) broken.Set(i, std::min(31, j + p.death * 2), cell.Get(i, j));
    cell = broken;
  }
  // Outlining after the effects gives the crumbled or flashing shape a fresh edge.
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

// Unlike the other drawers this paints straight onto c with no scratch cell and no outline, so it
// overwrites the whole 32 x 32 tile for filled kinds; BLOCK_NONE leaves the tile untouched.
void DrawBlock(cCanvas& c, int x, int y, int g) {
  // Fills the tile and sprinkles dots where Noise is below 24, about one pixel in eleven; the seed
  // is the block kind, so dirt, sand and leaves each get their own pattern.
  const auto speckle = [&](std::uint8_t base, std::uint8_t dot, int seed) {
    c.Rect(x, y, 32, 32, base);
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (Noise(i, j, seed) < 24) c.Set(x + i, y + j, dot);
  };
  // Light top and left edges with dark bottom and right edges make the tile look raised; the dark
  // pass is drawn last and wins at the two corners they share.
  const auto bevel = [&](std::uint8_t light, std::uint8_t dark) {
    c.Rect(x, y, 32, 1, light);
    c.Rect(x, y, 1, 32, light);
    c.Rect(x, y + 31, 32, 1, dark);
    c.Rect(x + 31, y, 1, 32, dark);
  };
  switch (g) {
    case BLOCK_NONE: break;
    case BLOCK_GRASS:
      speckle(Shade(HUE_BROWN, 6), Shade(HUE_BROWN, 4), g);
      c.Rect(x, y, 32, 8, Shade(HUE_GREEN, 8));
      // Grass tufts hang every 3 pixels below the 8-row turf, each 1 to 3 rows long by noise.
      for (int i = 0; i < 32; i += 3) c.Rect(x + i, y + 8, 2, 1 + Noise(i, 0, 3) % 3, Shade(HUE_GREEN, 6));
      c.Rect(x, y, 32, 1, Shade(HUE_GREEN, 12));
      break;
    case BLOCK_DIRT: speckle(Shade(HUE_BROWN, 6), Shade(HUE_BROWN, 4), g); break;
    case BLOCK_BRICK:
      c.Rect(x, y, 32, 32, Shade(HUE_RED, 5));
      // Four courses of 8 rows with mortar on each course's last row; vertical joints every 16
      // pixels, offset by 8 on odd courses for the bond.
      for (int row = 0; row < 4; ++row) {
        c.Rect(x, y + row * 8 + 7, 32, 1, Shade(HUE_BROWN, 11));
        for (int k = (row % 2) * 8; k < 32; k += 16) c.Rect(x + k, y + row * 8, 1, 7, Shade(HUE_BROWN, 11));
      }
      break;
    case BLOCK_STONE:
      speckle(PAL_GREY, PAL_DARK_GREY, g);
      bevel(PAL_LIGHT_GREY, PAL_DARK_GREY);
      break;
    case BLOCK_ICE:
      c.Rect(x, y, 32, 32, Shade(HUE_CYAN, 12));
      c.Line(x + 4, y + 20, x + 14, y + 6, PAL_WHITE);
      c.Line(x + 10, y + 26, x + 24, y + 8, PAL_WHITE);
      bevel(PAL_WHITE, Shade(HUE_CYAN, 8));
      break;
    case BLOCK_CRATE:
      c.Rect(x, y, 32, 32, Shade(HUE_BROWN, 9));
      c.Frame(x + 2, y + 2, 28, 28, Shade(HUE_BROWN, 5));
      c.Line(x + 3, y + 3, x + 28, y + 28, Shade(HUE_BROWN, 5));
      c.Line(x + 28, y + 3, x + 3, y + 28, Shade(HUE_BROWN, 5));
      break;
    case BLOCK_QUESTION:
      c.Rect(x, y, 32, 32, Shade(HUE_YELLOW, 8));
      bevel(Shade(HUE_YELLOW, 13), Shade(HUE_ORANGE, 5));
      c.OutlinedText(x + 11, y + 9, "?", PAL_WHITE, Shade(HUE_ORANGE, 4), 2);
      break;
    case BLOCK_USED:
      c.Rect(x, y, 32, 32, Shade(HUE_BROWN, 7));
      bevel(Shade(HUE_BROWN, 10), Shade(HUE_BROWN, 3));
      break;
    case BLOCK_SPIKES:
      for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 16; ++j) c.Rect(x + k * 8 + 4 - j / 4, y + 16 + j, 1 + (j / 4) * 2, 1, j < 4 ? PAL_WHITE : PAL_LIGHT_GREY);
      c.Rect(x, y + 30, 32, 2, PAL_GREY);
      break;
    case BLOCK_LADDER:
      c.Rect(x + 4, y, 3, 32, Shade(HUE_BROWN, 8));
      c.Rect(x + 25, y, 3, 32, Shade(HUE_BROWN, 8));
      for (int k = 0; k < 4; ++k) c.Rect(x + 7, y + 4 + k * 8, 18, 2, Shade(HUE_BROWN, 10));
      break;
    case BLOCK_WATER:
      c.Rect(x, y, 32, 32, Shade(HUE_SKY, 6));
      // One white wave line near the top, its height sin(0.4 i) * 2 rounded to -2..2.
      for (int i = 0; i < 32; ++i) c.Set(x + i, y + 3 + static_cast<int>(std::lround(std::sin(i * 0.4) * 2)), PAL_WHITE);
      break;
    case BLOCK_LAVA:
      c.Rect(x, y, 32, 32, Shade(HUE_RED, 7));
      for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
          if (Noise(i / 3, j / 3, g) < 60) c.Set(x + i, y + j, Shade(HUE_ORANGE, 10));
      break;
    case BLOCK_CLOUD:
      c.Oval(x, y + 2, 16, 14, PAL_WHITE);
      c.Oval(x + 10, y, 14, 14, PAL_WHITE);
      c.Oval(x + 18, y + 3, 14, 13, PAL_WHITE);
      c.Rect(x + 2, y + 9, 28, 6, PAL_WHITE);
      break;
    case BLOCK_METAL:
      c.Rect(x, y, 32, 32, PAL_LIGHT_GREY);
      bevel(PAL_WHITE, PAL_GREY);
      for (int k : {4, 26}) {
        c.Rect(x + k, y + 4, 2, 2, PAL_GREY);
        c.Rect(x + k, y + 26, 2, 2, PAL_GREY);
      }
      break;
    case BLOCK_SAND: speckle(Shade(HUE_YELLOW, 11), Shade(HUE_ORANGE, 10), g); break;
    case BLOCK_SNOW:
      speckle(Shade(HUE_BROWN, 6), Shade(HUE_BROWN, 4), g);
      c.Rect(x, y, 32, 10, PAL_WHITE);
      for (int i = 0; i < 32; i += 4) c.Rect(x + i, y + 10, 3, 2, PAL_WHITE);
      break;
    case BLOCK_CASTLE:
      c.Rect(x, y, 32, 32, Shade(HUE_INDIGO, 5));
      // Mortar lines at rows 15 and 31, with joints at 15 on the upper course and 7 and 23 on the
      // lower, for an offset bond.
      for (int row = 0; row < 2; ++row) c.Rect(x, y + row * 16 + 15, 32, 1, Shade(HUE_INDIGO, 2));
      c.Rect(x + 15, y, 1, 15, Shade(HUE_INDIGO, 2));
      c.Rect(x + 7, y + 16, 1, 15, Shade(HUE_INDIGO, 2));
      c.Rect(x + 23, y + 16, 1, 15, Shade(HUE_INDIGO, 2));
      break;
    case BLOCK_DOOR:
      c.Rect(x + 4, y + 2, 24, 30, Shade(HUE_BROWN, 7));
      c.Oval(x + 4, y, 24, 8, Shade(HUE_BROWN, 7));
      c.Rect(x + 21, y + 17, 3, 3, PAL_YELLOW);
      break;
    case BLOCK_PIPE_TOP:
      c.Rect(x, y + 2, 32, 12, Shade(HUE_GREEN, 7));
      c.Rect(x + 3, y + 14, 26, 18, Shade(HUE_GREEN, 7));
      c.Rect(x + 6, y + 2, 4, 30, Shade(HUE_GREEN, 11));
      break;
    case BLOCK_PIPE:
      c.Rect(x + 3, y, 26, 32, Shade(HUE_GREEN, 7));
      c.Rect(x + 6, y, 4, 32, Shade(HUE_GREEN, 11));
      break;
    case BLOCK_BRIDGE:
      c.Rect(x, y + 4, 32, 6, Shade(HUE_BROWN, 8));
      for (int k = 0; k < 32; k += 8) c.Rect(x + k, y + 4, 1, 6, Shade(HUE_BROWN, 4));
      c.Rect(x, y, 32, 1, Shade(HUE_BROWN, 5));
      break;
    case BLOCK_LEAVES: speckle(Shade(HUE_GREEN, 6), Shade(HUE_GREEN, 10), g); break;
    case BLOCK_TRUNK:
      c.Rect(x + 8, y, 16, 32, Shade(HUE_BROWN, 6));
      for (int j = 0; j < 32; j += 5) c.Rect(x + 11 + (j % 3), y + j, 1, 3, Shade(HUE_BROWN, 3));
      break;
    case BLOCK_GLASS:
      c.Frame(x, y, 32, 32, Shade(HUE_SKY, 10));
      c.Line(x + 6, y + 12, x + 12, y + 6, PAL_WHITE);
      c.Line(x + 8, y + 18, x + 18, y + 8, PAL_WHITE);
      break;
    case BLOCK_SWITCH:
      c.Rect(x + 2, y + 22, 28, 10, PAL_GREY);
      c.Rect(x + 8, y + 14, 16, 8, PAL_RED);
      break;
    case BLOCK_CONVEYOR:
      // A belt over the machine that drives it.
      c.Rect(x, y, 32, 32, PAL_GREY);
      bevel(PAL_LIGHT_GREY, PAL_DARK_GREY);
      c.Rect(x, y, 32, 12, PAL_DARK_GREY);
      for (int k = 0; k < 32; k += 8) c.Line(x + k, y + 10, x + k + 4, y + 2, PAL_YELLOW);
      for (int k : {8, 24}) c.Oval(x + k - 4, y + 16, 9, 9, PAL_DARK_GREY);
      break;
    case BLOCK_GOAL:
      c.Rect(x + 6, y + 2, 2, 30, PAL_LIGHT_GREY);
      c.Rect(x + 8, y + 3, 18, 12, PAL_RED);
      c.OutlinedText(x + 14, y + 5, "G", PAL_WHITE, PAL_RED);
      break;
    case BLOCK_CHECKPOINT:
      c.Rect(x + 6, y + 2, 2, 30, PAL_LIGHT_GREY);
      c.Rect(x + 8, y + 3, 14, 10, PAL_BLUE);
      break;
    case BLOCK_TORCH:
      c.Rect(x + 14, y + 12, 4, 20, Shade(HUE_BROWN, 6));
      c.Oval(x + 11, y + 2, 10, 12, PAL_ORANGE);
      c.Oval(x + 13, y + 6, 6, 7, PAL_YELLOW);
      break;
    case BLOCK_SPRING:
      c.Rect(x + 2, y + 28, 28, 4, PAL_GREY);
      for (int k = 0; k < 4; ++k) c.Line(x + 6, y + 26 - k * 5, x + 26, y + 24 - k * 5, PAL_LIGHT_GREY);
      c.Rect(x + 2, y + 4, 28, 4, PAL_RED);
      c.Rect(x + 2, y + 4, 28, 1, Shade(HUE_RED, 12));
      break;
    default:  // chest
      c.Rect(x + 3, y + 12, 26, 18, Shade(HUE_BROWN, 7));
      c.Oval(x + 3, y + 4, 26, 16, Shade(HUE_BROWN, 8));
      c.Rect(x + 3, y + 14, 26, 2, PAL_YELLOW);
      for (int k : {3, 27}) c.Rect(x + k, y + 8, 2, 22, PAL_YELLOW);
      c.Rect(x + 14, y + 13, 4, 6, PAL_YELLOW);
      c.Set(x + 15, y + 16, PAL_INK);
      c.Set(x + 16, y + 16, PAL_INK);
      break;
  }
}

// frame is used directly as a one-pixel bob and variant picks alternate colours. hue = (variant *
// 5 + item) % HUE_COUNT, so gems, potions, power-ups, shields and crowns change colour both by
// kind and by variant.
void DrawItem(cCanvas& c, int x, int y, int item, int frame, int variant) {
  cCanvas cell(32, 32);
  const int b = frame;  // items bob by a dot
  const eHue hue = static_cast<eHue>((variant * 5 + item) % HUE_COUNT);
  switch (item) {
    case ITEM_COIN:
      // Frame 1 narrows the coin from 16 to 10 wide and centres it, so two frames read as a spin;
      // a non-zero variant makes it silver.
      cell.Oval(8 + b * 3, 6, 16 - b * 6, 20, variant ? PAL_LIGHT_GREY : PAL_YELLOW);
      cell.Rect(15, 10, 2, 12, variant ? PAL_WHITE : Shade(HUE_ORANGE, 6));
      break;
    case ITEM_HEART:
      cell.Oval(6, 8 - b, 11, 11, PAL_RED);
      cell.Oval(15, 8 - b, 11, 11, PAL_RED);
      // Ten rows, each 2 narrower and 1 further right, close the heart to a point under the two
      // lobes.
      for (int j = 0; j < 10; ++j) cell.Rect(7 + j, 15 + j - b, 18 - 2 * j, 1, PAL_RED);
      cell.Rect(10, 11 - b, 3, 2, PAL_WHITE);
      break;
    case ITEM_GEM:
      // The top 8 rows widen from 2 to 16 in the light shade and the lower 12 narrow from 16 in
      // the darker one, a cut-gem outline.
      for (int j = 0; j < 8; ++j) cell.Rect(15 - j, 6 + j - b, 2 + 2 * j, 1, Shade(hue, 11));
      for (int j = 0; j < 12; ++j) cell.Rect(8 + j, 14 + j - b, 16 - 2 * j, 1, Shade(hue, 7));
      break;
    case ITEM_KEY:
      cell.Oval(6, 10 - b, 10, 10, PAL_YELLOW);
      // Colour 0 cuts the hole in the key's bow.
      cell.Oval(9, 13 - b, 4, 4, 0);
      cell.Rect(15, 14 - b, 12, 3, PAL_YELLOW);
      cell.Rect(22, 17 - b, 2, 4, PAL_YELLOW);
      cell.Rect(26, 17 - b, 2, 3, PAL_YELLOW);
      break;
    case ITEM_POTION:
      cell.Oval(8, 12 - b, 16, 16, Shade(hue, 8));
      cell.Rect(13, 5 - b, 6, 8, PAL_LIGHT_GREY);
      cell.Rect(12, 3 - b, 8, 3, Shade(HUE_BROWN, 6));
      break;
    case ITEM_STAR:
      for (int j = 0; j < 20; ++j) {
        // Row widths: rows 0-6 grow 2, 2, 4, 4, 6, 6, 8 for the top point, rows 7-10 jump to 22,
        // 20, 18, 16 for the arms, and rows 11-19 run 10 to 18 for the legs, all centred on column
        // 16.
        const int w = j < 7 ? 2 + j / 2 * 2 : j < 11 ? 22 - (j - 7) * 2 : 10 + (j - 11);
        cell.Rect(16 - w / 2, 5 + j - b, w, 1, PAL_YELLOW);
      }
      break;
    case ITEM_POWER:
      cell.Rect(12, 16 - b, 8, 10, PAL_SKIN);
      cell.Oval(5, 5 - b, 22, 15, Shade(hue, 8));
      cell.Oval(9, 8 - b, 5, 5, PAL_WHITE);
      break;
    case ITEM_LIFE:
      cell.Oval(5, 6 - b, 22, 22, Shade(HUE_GREEN, 9));
      cell.Text(7, 13 - b, "1UP", PAL_WHITE);
      break;
    case ITEM_CLOCK:
      cell.Oval(5, 5 - b, 22, 22, PAL_WHITE);
      cell.Line(16, 16 - b, 16, 8 - b, PAL_INK);
      cell.Line(16, 16 - b, 22, 16 - b, PAL_INK);
      break;
    case ITEM_SHIELD:
      cell.Rect(8, 5 - b, 16, 12, Shade(hue, 7));
      // The lower half tapers from 16 wide to a point over 10 rows, stepping its left edge by 8/10
      // of a pixel a row.
      for (int j = 0; j < 10; ++j) cell.Rect(8 + j * 8 / 10, 17 + j - b, 16 - j * 16 / 10, 1, Shade(hue, 7));
      cell.Rect(15, 7 - b, 2, 16, PAL_YELLOW);
      break;
    case ITEM_SWORD:
      cell.Line(8, 24 - b, 24, 8 - b, PAL_WHITE);
      cell.Line(9, 24 - b, 25, 8 - b, PAL_LIGHT_GREY);
      cell.Line(6, 20 - b, 12, 26 - b, Shade(HUE_BROWN, 6));
      break;
    case ITEM_APPLE:
      cell.Oval(6, 9 - b, 20, 19, PAL_RED);
      cell.Rect(15, 4 - b, 2, 6, Shade(HUE_BROWN, 5));
      cell.Oval(17, 4 - b, 7, 4, PAL_GREEN);
      break;
    case ITEM_BOMB:
      // The bomb body does not bob; only the fuse spark flickers between yellow and orange.
      cell.Oval(5, 9, 20, 20, PAL_DARK_GREY);
      cell.Line(21, 10, 25, 5, Shade(HUE_BROWN, 8));
      cell.Oval(23, 1, 6, 6, b ? PAL_YELLOW : PAL_ORANGE);
      break;
    case ITEM_FEATHER:
      cell.Oval(10, 4 - b, 12, 24, PAL_WHITE);
      cell.Line(16, 4 - b, 12, 30 - b, PAL_LIGHT_GREY);
      break;
    case ITEM_CROWN:
      cell.Rect(6, 14 - b, 20, 10, PAL_YELLOW);
      for (int k = 0; k < 3; ++k) cell.Oval(5 + k * 8, 7 - b, 6, 9, PAL_YELLOW);
      cell.Rect(14, 17 - b, 4, 4, Shade(hue, 8));
      break;
    case ITEM_GOAL:
      // A flag that waves.
      cell.Rect(8, 3, 2, 28, PAL_LIGHT_GREY);
      cell.Rect(10, 4 + b, 16, 11, PAL_RED);
      // The flag's free end flips colour with the frame so the flag appears to wave.
      cell.Rect(24, 4 + b, 2, 11, b ? PAL_RED : Shade(HUE_RED, 5));
      cell.OutlinedText(14, 6 + b, "G", PAL_WHITE, PAL_RED);
      cell.Rect(5, 29, 8, 2, PAL_GREY);
      break;
    case ITEM_SWITCH:
      cell.Rect(4, 22, 24, 8, PAL_GREY);
      // The button presses down by the frame, its top sinking 1 while its height drops 1.
      cell.Rect(9, 14 + b, 14, 8 - b, PAL_RED);
      cell.Rect(9, 14 + b, 14, 1, Shade(HUE_RED, 12));
      break;
    case ITEM_FOUNTAIN:
      // A stone basin with water leaping from it.
      cell.Oval(3, 20, 26, 10, PAL_GREY);
      cell.Oval(6, 21, 20, 5, Shade(HUE_SKY, 8));
      // The jet rises with the frame: frame 1 lifts its top by 1 and lengthens it by 1.
      cell.Rect(15, 8 - b, 2, 14 + b, Shade(HUE_SKY, 11));
      cell.Oval(11, 5 - b, 10, 6, Shade(HUE_SKY, 12));
      break;
    default:  // sign
      cell.Rect(14, 14, 4, 16, Shade(HUE_BROWN, 5));
      cell.Rect(4, 4, 24, 13, Shade(HUE_BROWN, 9));
      cell.Frame(4, 4, 24, 13, Shade(HUE_BROWN, 4));
      for (int k = 0; k < 3; ++k) cell.Rect(8, 7 + k * 3, 16 - k * 5, 1, Shade(HUE_BROWN, 4));
      break;
  }
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

// BOSS_RED draws red and every other graphic violet. frame % 2 bobs the body; frames 8-11 open the
// mouth to 5 rows; from frame 12 on, the body shade and a much lighter shade are passed to Recolor
// over the whole cell.
void DrawBoss(cCanvas& c, int x, int y, int graphic, int frame) {
  const eHue hue = graphic == BOSS_RED ? HUE_RED : HUE_VIOLET;
  cCanvas cell(32, 32);
  const int b = frame % 2, strike = frame >= 8 && frame < 12;
  cell.Oval(2, 6 + b, 28, 24 - b, Shade(hue, 6));
  cell.Oval(6, 2 + b, 8, 10, Shade(hue, 9));
  cell.Oval(18, 2 + b, 8, 10, Shade(hue, 9));
  cell.Rect(9, 14 + b, 4, 3, PAL_YELLOW);
  cell.Rect(19, 14 + b, 4, 3, PAL_YELLOW);
  cell.Rect(10, 22 + b, 12, strike ? 5 : 2, PAL_INK);
  if (frame >= 12) cell.Recolor(0, 0, 32, 32, Shade(hue, 6), Shade(hue, 12));
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

// Draws the item at full size, frame 0, into a scratch cell and hands it to PasteHalf, so icons
// match the full sprites.
void DrawMiniItem(cCanvas& c, int x, int y, int item, int variant) {
  cCanvas big(32, 32);
  DrawItem(big, 0, 0, item, 0, variant);
  c.PasteHalf(big, x, y);
}

// Draws into a 16 x 16 cell, then scales it to size x size by nearest sampling: size 8 reads every
// second pixel, size 32 repeats each pixel twice. Empty pixels are skipped so the target shows
// through, and a size of 0 or less draws nothing.
void DrawShot(cCanvas& c, int x, int y, int kind, int hue, int frame, int size) {
  cCanvas cell(16, 16);
  const auto h = static_cast<eHue>(hue % HUE_COUNT);
  // kind % 8 keeps any kind inside the eight cases, the last being rock; hue is likewise wrapped
  // by HUE_COUNT.
  switch (kind % 8) {
    case SHOT_FIREBALL:
      cell.Oval(3 + frame, 3, 11 - frame, 10, PAL_ORANGE);
      cell.Oval(6, 5, 6, 6, PAL_YELLOW);
      break;
    case SHOT_ENERGY:
      cell.Oval(2 + frame, 2 + frame, 12 - 2 * frame, 12 - 2 * frame, Shade(h, 8));
      cell.Oval(5, 5, 6, 6, PAL_WHITE);
      break;
    case SHOT_ARROW:
      cell.Rect(1, 7, 12, 2, Shade(HUE_BROWN, 8));
      for (int j = 0; j < 4; ++j) cell.Rect(11 + j, 4 + j, 1, 8 - 2 * j, PAL_LIGHT_GREY);
      cell.Rect(0, 5 + frame, 3, 1, Shade(h, 9));
      break;
    case SHOT_STAR:
      cell.Rect(7, 1 + frame, 2, 14 - 2 * frame, Shade(h, 11));
      cell.Rect(1 + frame, 7, 14 - 2 * frame, 2, Shade(h, 11));
      cell.Oval(5, 5, 6, 6, PAL_YELLOW);
      break;
    case SHOT_BULLET:
      cell.Oval(4, 5, 9, 6, PAL_LIGHT_GREY);
      cell.Rect(2 - frame, 7, 3, 2, Shade(h, 9));
      break;
    case SHOT_ICE:
      for (int j = 0; j < 6; ++j) cell.Rect(2 + j * 2, 8 - j, 2, 1 + 2 * j, Shade(HUE_CYAN, 12 - frame));
      break;
    case SHOT_BUBBLE:
      cell.Oval(2 + frame, 2 + frame, 12 - frame, 12 - frame, Shade(HUE_SKY, 11));
      cell.Oval(4 + frame, 4 + frame, 8 - frame, 8 - frame, 0);
      cell.Set(6, 5, PAL_WHITE);
      break;
    default:  // rock
      cell.Oval(3, 3, 10, 10, Shade(HUE_BROWN, 6 + frame));
      cell.Set(6, 6, Shade(HUE_BROWN, 3));
      break;
  }
  cell.Outline(0, 0, 16, 16, PAL_INK);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const std::uint8_t v = cell.Get(i * 16 / size, j * 16 / size);
      if (v) c.Set(x + i, y + j, v);
    }
}

void DrawSword(cCanvas& c, int x, int y, int step) {
  cCanvas cell(32, 32);
  // The blade angle starts at -1.2 radians and grows 0.8 per step, turning clockwise on screen
  // since y grows downward. Step 0: cos(-1.2) * 26 rounds to 9 and sin(-1.2) * 24 to -22, so the
  // tip is at (13, 4); step 1 puts it at (28, 17).
  const double a = -1.2 + step * 0.8;
  const int x1 = 4 + static_cast<int>(std::lround(std::cos(a) * 26));
  const int y1 = 26 + static_cast<int>(std::lround(std::sin(a) * 24));
  cell.Line(4, 26, x1, y1, PAL_LIGHT_GREY);
  cell.Line(5, 26, x1 + 1, y1, PAL_WHITE);
  cell.Rect(2, 24, 5, 5, Shade(HUE_BROWN, 6));
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

void DrawMark(cCanvas& c, int x, int y, int icon, int variant) {
  cCanvas cell(32, 32);
  // Variant 0 paints marks yellow, any other variant sky blue.
  const std::uint8_t main = variant ? Shade(HUE_SKY, 9) : PAL_YELLOW;
  // An arrowhead of 10 rows or columns widening 1, 3, ..., 19 from the tip, plus a 7-wide, 12-long
  // shaft behind it; for the up arrow the tip is on row 4, the head spans rows 4-13 and the shaft
  // rows 14-25.
  const auto arrow = [&](int dx, int dy) {
    for (int k = 0; k < 10; ++k) {
      const int w = 2 * k + 1;
      if (dy) cell.Rect(16 - k, dy < 0 ? 4 + k : 27 - k, w, 1, main);
      else cell.Rect(dx < 0 ? 4 + k : 27 - k, 16 - k, 1, w, main);
    }
    if (dy) cell.Rect(13, dy < 0 ? 14 : 6, 7, 12, main);
    else cell.Rect(dx < 0 ? 14 : 6, 13, 12, 7, main);
  };
  // icon % 15 folds any icon number into the fifteen cases; the last, default, is the note.
  switch (icon % 15) {
    case MARK_UP: arrow(0, -1); break;
    case MARK_DOWN: arrow(0, 1); break;
    case MARK_LEFT: arrow(-1, 0); break;
    case MARK_RIGHT: arrow(1, 0); break;
    case MARK_EXCLAIM: cell.OutlinedText(11, 4, "!", main, PAL_RED, 3); break;
    case MARK_QUESTION: cell.OutlinedText(9, 4, "?", main, PAL_BLUE, 3); break;
    // Key, heart, star and coin marks reuse the item drawings at frame 0 with the mark's variant;
    // the flag reuses the checkpoint block.
    case MARK_KEY: DrawItem(cell, 0, 0, ITEM_KEY, 0, variant); break;
    case MARK_LOCK:
      cell.Rect(8, 14, 16, 14, main);
      cell.Frame(11, 5, 10, 12, PAL_GREY);
      cell.Rect(15, 18, 2, 5, PAL_INK);
      break;
    case MARK_HEART: DrawItem(cell, 0, 0, ITEM_HEART, 0, variant); break;
    case MARK_STAR: DrawItem(cell, 0, 0, ITEM_STAR, 0, variant); break;
    case MARK_SKULL:
      cell.Oval(7, 5, 18, 16, PAL_WHITE);
      cell.Rect(11, 19, 10, 7, PAL_WHITE);
      cell.Oval(10, 10, 5, 5, PAL_INK);
      cell.Oval(17, 10, 5, 5, PAL_INK);
      break;
    case MARK_FLAG: DrawBlock(cell, 0, 0, BLOCK_CHECKPOINT); break;
    case MARK_EXIT: cell.OutlinedText(3, 12, "EXIT", main, PAL_INK); break;
    case MARK_COIN: DrawItem(cell, 0, 0, ITEM_COIN, 0, variant); break;
    default:  // note
      cell.Oval(6, 20, 9, 7, main);
      cell.Rect(13, 5, 2, 18, main);
      cell.Rect(13, 5, 10, 3, main);
      break;
  }
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

// Letters from 'a' take the fifteen items in the table order, so 'a' is the heart and 'o' the
// power-up; from 'p' on the eleven marks repeat, 'p' the up arrow and 'q' the down arrow. The
// result is pasted at half size.
void DrawSymbol(cCanvas& c, int x, int y, char letter) {
  cCanvas big(32, 32);
  const int k = letter - 'a';
  if (k < 15) {
    const int items[] = {ITEM_HEART, ITEM_STAR, ITEM_COIN, ITEM_GEM, ITEM_KEY, ITEM_POTION, ITEM_CLOCK, ITEM_SHIELD,
                         ITEM_SWORD, ITEM_APPLE, ITEM_BOMB, ITEM_FEATHER, ITEM_CROWN, ITEM_LIFE, ITEM_POWER};
    DrawItem(big, 0, 0, items[k], 0, 0);
  } else {
    const int marks[] = {MARK_UP, MARK_DOWN, MARK_LEFT, MARK_RIGHT, MARK_EXCLAIM, MARK_QUESTION,
                         MARK_LOCK, MARK_SKULL, MARK_FLAG, MARK_NOTE, MARK_EXIT};
    DrawMark(big, 0, 0, marks[(k - 15) % 11], 0);
  }
  c.PasteHalf(big, x, y);
}

// Palette values 16-239 are decoded as hue (v - 16) / 16 and shade (v - 16) % 16; values below 16
// and from 240 up, including empty 0, are left alone. Example: v = 50 is hue 2, shade 2, and steps
// 3 rebuilds it as hue 5 wrapped by HUE_COUNT, shade 2.
void ShiftHues(cCanvas& c, int steps) {
  for (int j = 0; j < c.Height(); ++j)
    for (int i = 0; i < c.Width(); ++i) {
      const std::uint8_t v = c.Get(i, j);
      if (v < 16 || v >= 240) continue;
      const int hue = (v - 16) / 16, shade = (v - 16) % 16;
      c.Set(i, j, Shade(static_cast<eHue>((hue + steps) % HUE_COUNT), shade));
    }
}

}  // namespace sample
