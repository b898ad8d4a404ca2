// The six formations of a volley and the angles they aim at.
#include "play/ShotFormations.h"

#include <cmath>

#include "flow/CmdRun.h"
#include "flow/FlowRun.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "foundation/Random.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/Shot.h"
#include "project/SystemData.h"
#include "stagedata/EdShot.h"
#include "stagedata/RemapDirection.h"

namespace {

// The view's size in dots: FormRain adds it to the scroll position to find the far edge that rows
// enter from, and subtracts the origin's view position from it to measure how far that edge is.
constexpr int kViewW = 640;
constexpr int kViewH = 480;

// Rain rows follow each other without the interval between them.
bool OptRainWithoutGaps() { return sysProject.m_bCompat555 != 0; }

// The values every formation reads: the owner's rectangle, the count, the interval D and its
// half d, the object's size and speed.
struct LAYOUT {
  OWNERRECT o;
  int n;
  // nD is the first formation value times 16 and nHalfD the same value times 8, so every gap and
  // centring offset below is in dots.
  int nD;
  int nHalfD;
  int w;
  int h;
  double s;
};

// n comes from the byte m_byCount, so it lies in 0-255; a count of 0 makes the line formations
// spawn nothing.
LAYOUT MakeLayout(const cChara& owner, const cEdShot& param, const SHOTSPAWN& spawn) {
  return {OwnerStageRect(owner),   param.m_byCount, MulWrap(param.m_anFormation[0], 16),
          MulWrap(param.m_anFormation[0], 8), spawn.nW, spawn.nH, spawn.dSpeed};
}

// Angle 0 gives dVX = -dSpeed and dVY = 0, a leftward flight, matching DirectionAngle's 0 for code
// 2.
void VelocityAt(SHOTSPAWN& spawn, double dDegrees) {
  const double r = dDegrees * kDegreeShort;
  spawn.dVX = -spawn.dSpeed * std::cos(r);
  spawn.dVY = -spawn.dSpeed * std::sin(r);
}

void SetBase(SHOTSPAWN& spawn, double dX, double dY) {
  spawn.nBaseX = DoubleToInt(dX);
  spawn.nBaseY = DoubleToInt(dY);
}

// The copy's offsets are added only after a formation has placed its base, so every copy keeps the
// same shape, just shifted.
void AddOffsets(SHOTSPAWN& spawn) {
  spawn.nBaseX = AddWrap(spawn.nBaseX, spawn.nOffsetX);
  spawn.nBaseY = AddWrap(spawn.nBaseY, spawn.nOffsetY);
}

// n objects from the base, a step apart.
void LayOutLine(SHOTSPAWN& spawn, int n, cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  // The spawn record is reused: each object gets the current position, and the running x and y
  // advance by the step after it is made.
  int x = spawn.nBaseX, y = spawn.nBaseY;
  for (int k = 0; k < n; ++k) {
    spawn.nX = x;
    spawn.nY = y;
    SpawnByKind(spawn, owner, pRun, param);
    x = AddWrap(x, spawn.nStepX);
    y = AddWrap(y, spawn.nStepY);
  }
}

bool Aims(const cEdShot& param) { return param.m_byAimAtTarget != 0; }

// The aim from the centre of an object placed at the spawn's base.
int AimFromBase(cChara& owner, const cEdShot& param, SHOTSPAWN& spawn) {
  // Integer halves of the object's size: a 16-dot object at base (100, 40) aims from (108, 48).
  return AimAngle(spawn.nBaseX + spawn.nW / 2, spawn.nBaseY + spawn.nH / 2, owner, param, spawn);
}

int AimFromOwner(cChara& owner, const cEdShot& param, SHOTSPAWN& spawn, const OWNERRECT& o) {
  // Used before a base exists (for the rotated start), so it aims from the owner's centre moved by
  // the copy's offset.
  return AimAngle(AddWrap(o.nCX, spawn.nOffsetX), AddWrap(o.nCY, spawn.nOffsetY), owner, param, spawn);
}

// The x of the diagonal placements: up-left/down-left (left) or up-right/down-right.
double DiagonalX(const LAYOUT& l, bool bRight) {
  const OWNERRECT& o = l.o;
  // The right side measures from the centre to the owner's right edge plus half the object plus 1,
  // scaled by dSqrtHalf; the left side mirrors it with the owner's half width instead.
  if (bRight) return o.nCX + dSqrtHalf * (o.nR - o.nCX + l.w / 2 + 1) - l.w / 2;
  return o.nCX + dSqrtHalf * (1 - o.nW / 2 - l.w / 2) - l.w / 2;
}

double DiagonalY(const LAYOUT& l, bool bDown) {
  const OWNERRECT& o = l.o;
  // Down mirrors the right-hand rule with the bottom edge and its +1; up uses the two half heights
  // with no +1.
  if (bDown) return o.nCY + dSqrtHalf * (o.nB - o.nCY + l.h / 2 + 1) - l.h / 2;
  return o.nCY - dSqrtHalf * (o.nH / 2 + l.h / 2) - l.h / 2;
}

// The fixed line of "直進A" by direction code: base, velocity and step.
void LineAPlacement(SHOTSPAWN& spawn, const LAYOUT& l, int nCode) {
  const OWNERRECT& o = l.o;
  const int n1 = l.n - 1;
  const double s = l.s, sk = l.s * dSqrtHalf;
  // Half the line's length: n-1 gaps of half an interval plus half an object, scaled by dSqrtHalf,
  // so a diagonal line is centred on the diagonal point.
  const double lineX = dSqrtHalf * n1 * (l.nHalfD + l.w / 2);
  const double lineY = dSqrtHalf * n1 * (l.h / 2 + l.nHalfD);
  double vx = 0, vy = 0;
  int stepX = 0, stepY = 0;
  switch (nCode) {
    case 2:
    case 3:
      // The object sits just outside the owner's side, and the column of n objects and n-1 gaps is
      // centred on nCY. With n 3, D 16, h 16 and nCY 100: top 100-16-24 = 60, objects at 60, 92
      // and 124, spanning 60-139.
      SetBase(spawn, nCode == 2 ? o.nL + 1 - l.w : o.nR + 1,
              static_cast<double>(o.nCY) - n1 * l.nHalfD - l.n * (l.h / 2));
      vx = nCode == 2 ? -s : s;
      stepY = l.nD + l.h;
      break;
    case 6:
    case 7:
      SetBase(spawn, static_cast<double>(o.nCX) - n1 * l.nHalfD - l.n * (l.w / 2), nCode == 6 ? o.nT - l.h : o.nB + 1);
      vy = nCode == 6 ? -s : s;
      stepX = l.nD + l.w;
      break;
    case 8:
      // The base is one end of the line; the step runs across the flight direction towards the
      // other end.
      SetBase(spawn, DiagonalX(l, false) - lineX, DiagonalY(l, false) + lineY);
      vx = vy = -sk;
      stepX = l.nD + l.w;
      stepY = -(l.nD + l.h);
      break;
    case 9:
      SetBase(spawn, DiagonalX(l, false) - lineX, DiagonalY(l, true) - lineY);
      vx = -sk;
      vy = sk;
      stepX = l.nD + l.w;
      stepY = l.nD + l.h;
      break;
    case 10:
      SetBase(spawn, DiagonalX(l, true) - lineX, DiagonalY(l, false) - lineY);
      vx = sk;
      vy = -sk;
      stepX = l.nD + l.w;
      stepY = l.nD + l.h;
      break;
    case 11:
      SetBase(spawn, DiagonalX(l, true) - lineX, DiagonalY(l, true) + lineY);
      vx = vy = sk;
      stepX = l.nD + l.w;
      stepY = -(l.nD + l.h);
      break;
    // An unknown code leaves velocity and step at zero, so every object stacks at the base and
    // stays still.
    default:
      break;
  }
  spawn.dVX = vx;
  spawn.dVY = vy;
  spawn.nStepX = stepX;
  spawn.nStepY = stepY;
}

// "直進A": a line across the direction, all flying the same way.
void FormLineA(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  const LAYOUT l = MakeLayout(owner, param, spawn);
  const int a = spawn.nAngle;
  // The fixed placement is used when rotated starts are off, or when there is nothing to rotate by
  // (no angle and no aim).
  if (!param.m_byRotateStart || (a == 0 && !Aims(param))) {
    LineAPlacement(spawn, l, spawn.nDirCode);
    AddOffsets(spawn);
    // The line keeps its unrotated placement; only the velocity turns to the aim or to the code's
    // angle plus the angle.
    if (a != 0 || Aims(param)) {
      const int c = Aims(param) ? AimFromBase(owner, param, spawn) : DirectionAngle(spawn.nDirCode);
      VelocityAt(spawn, c + a);
    }
    LayOutLine(spawn, l.n, owner, pRun, param);
    return;
  }
  // The aim comes first from the owner's centre because the base is not yet known; once
  // RotatedStart has set it, aiming is repeated from the base.
  double c = Aims(param) ? AimFromOwner(owner, param, spawn, l.o) + a : DirectionAngle(spawn.nDirCode) + a;
  RotatedStart(spawn, l.o, c);
  if (Aims(param)) c = AimFromBase(owner, param, spawn) + a;
  const double sn = std::sin(c * kDegreeShort), cs = std::cos(c * kDegreeShort);
  const int n1 = l.n - 1;
  const double spreadX = sn * (l.w / 2 + l.nHalfD) * n1;
  const double spreadY = cs * (l.h / 2 + l.nHalfD) * n1;
  // Both branches step across the velocity (-cs, -sn), in opposite senses chosen by whether sine
  // and cosine share a sign, and move the base back by half the spread so the line is centred on
  // the rotated start.
  if ((sn >= 0) == (cs >= 0)) {
    SetBase(spawn, spawn.nBaseX - spreadX, spawn.nBaseY + spreadY);
    spawn.nStepX = DoubleToInt(sn * (l.w + l.nD));
    spawn.nStepY = DoubleToInt(-cs * (l.h + l.nD));
  } else {
    SetBase(spawn, spawn.nBaseX + spreadX, spawn.nBaseY - spreadY);
    spawn.nStepX = DoubleToInt(-sn * (l.w + l.nD));
    spawn.nStepY = DoubleToInt(cs * (l.h + l.nD));
  }
  AddOffsets(spawn);
  spawn.dVX = -l.s * cs;
  spawn.dVY = -l.s * sn;
  LayOutLine(spawn, l.n, owner, pRun, param);
}

// "直進B": a column standing on the owner's foot line.
void FormLineB(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  const LAYOUT l = MakeLayout(owner, param, spawn);
  const OWNERRECT& o = l.o;
  const int code = spawn.nDirCode;
  const int left = o.nL + 1 - l.w;
  const int right = o.nR + 1;
  const double s = l.s, sk = l.s * dSqrtHalf;
  int x = left;
  double vx = 0, vy = 0;
  switch (code) {
    case 2: vx = -s; break;
    case 3: x = right; vx = s; break;
    case 6:
    case 7:
      // A vertical column stands beside the owner on the side it faces.
      x = owner.m_nFacing ? right : left;
      vy = code == 6 ? -s : s;
      break;
    case 8: vx = vy = -sk; break;
    case 9: vx = -sk; vy = sk; break;
    case 10: x = right; vx = sk; vy = -sk; break;
    case 11: x = right; vx = vy = sk; break;
    default: break;
  }
  spawn.nBaseX = x;
  // The first object's bottom lies on the owner's bottom row; each further one is stacked upwards
  // by D plus its height.
  spawn.nBaseY = o.nB - l.h + 1;
  spawn.nStepX = 0;
  spawn.nStepY = -(l.nD + l.h);
  spawn.dVX = vx;
  spawn.dVY = vy;
  AddOffsets(spawn);
  if (spawn.nAngle != 0 || Aims(param)) {
    const int c = Aims(param) ? AimFromBase(owner, param, spawn) : DirectionAngle(code);
    VelocityAt(spawn, c + spawn.nAngle);
  }
  LayOutLine(spawn, l.n, owner, pRun, param);
}

// The start of a single shot beside the owner in the direction.
void SinglePoint(SHOTSPAWN& spawn, const LAYOUT& l, int nCode) {
  const OWNERRECT& o = l.o;
  const double cy = o.nCY - l.h / 2;
  const double cx = o.nCX - l.w / 2;
  switch (nCode) {
    case 2: SetBase(spawn, o.nL + 1 - l.w, cy); break;
    case 3: SetBase(spawn, o.nR + 1, cy); break;
    case 6: SetBase(spawn, cx, o.nT - l.h); break;
    case 7: SetBase(spawn, cx, o.nB + 1); break;
    case 8: SetBase(spawn, DiagonalX(l, false), DiagonalY(l, false)); break;
    case 9: SetBase(spawn, DiagonalX(l, false), DiagonalY(l, true)); break;
    case 10: SetBase(spawn, DiagonalX(l, true), DiagonalY(l, false)); break;
    case 11: SetBase(spawn, DiagonalX(l, true), DiagonalY(l, true)); break;
    // An unknown code places the shot at stage (0, 0).
    default: SetBase(spawn, 0, 0); break;
  }
}

// "拡散": a fan from one point, centred on the aim.
void FormFan(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  const LAYOUT l = MakeLayout(owner, param, spawn);
  const int a = spawn.nAngle;
  // The same choice as FormLineA: the fixed point unless rotated starts are on and there is an
  // angle or an aim.
  if ((a == 0 && !Aims(param)) || !param.m_byRotateStart)
    SinglePoint(spawn, l, spawn.nDirCode);
  else
    RotatedStart(spawn, l.o,
                 (Aims(param) ? AimFromOwner(owner, param, spawn, l.o) : DirectionAngle(spawn.nDirCode)) + a);
  AddOffsets(spawn);
  const int c = Aims(param) ? AimFromBase(owner, param, spawn) : DirectionAngle(spawn.nDirCode);
  // The fan's step is the first formation value in degrees, not multiplied by 16.
  const double step = param.m_anFormation[0];
  // The fan is centred on c + a: with a step of 10 and 3 objects the angles are -10, 0 and 10
  // around it; with 4 objects, 1.5 steps back gives -15, -5, 5 and 15.
  double angle = c + a - step * ((l.n & 1) ? (l.n >> 1) : (l.n >> 1) - 0.5);
  spawn.nX = spawn.nBaseX;
  spawn.nY = spawn.nBaseY;
  for (int k = 0; k < l.n; ++k) {
    VelocityAt(spawn, angle);
    SpawnByKind(spawn, owner, pRun, param);
    angle += step;
  }
}

// The chara the rain and the ring are lined up with; null when there is none.
cChara* AimOrigin(cChara& owner, const cEdShot& param) {
  switch (param.m_byAimOrigin) {
    // Case 0 reads the target in the aim slot, which may be empty and then stops the formation.
    case 0: return owner.m_vTargets[param.m_byAimSlot];
    case 1: return pGameScene->PlayerHero();
    case 2: return &owner;
    default: return nullptr;
  }
}

// "落雷": rows coming in from the view's edge opposite the direction.
void FormRain(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  cChara* origin = AimOrigin(owner, param);
  if (!origin) return;
  const LAYOUT l = MakeLayout(owner, param, spawn);
  // Rows come from the count and columns from the second formation value; no columns, no rain.
  const int columns = param.m_anFormation[1];
  if (columns <= 0) return;
  const int interval = MulWrap(param.m_anFormation[2], 16);
  const int e = MulWrap((columns - 1) >> 1, interval);
  // f is the first column's distance from the centre line. For 3 columns and a value of 2:
  // interval 32, e 32, columns at -32, 0 and 32. For 4 columns: e 32, f 48, columns at -48, -16,
  // 16 and 48.
  const double f = (columns & 1) ? e : e + param.m_anFormation[2] * 8.0;
  // u is the gap between rows; the compatibility option drops it.
  const int u = OptRainWithoutGaps() ? 0 : l.nD;
  const OWNERRECT o = OwnerStageRect(*origin);
  const double vx = pGameScene->m_ScrollX.m_dPos;
  const double vy = pGameScene->m_ScrollY.m_dPos;
  // The origin's centre in view coordinates, used to measure how far it lies from each view edge.
  const double sxo = o.nCX - vx, syo = o.nCY - vy;
  const int w = l.w, h = l.h;
  const double s = l.s, sk = l.s * dSqrtHalf, k = dSqrtHalf;
  double bx = 0, by = 0, stepX = 0, stepY = 0, colX = 0, colY = 0, fx = 0, fy = 0;
  double velX = 0, velY = 0;
  switch (spawn.nDirCode) {
    case 2:
    case 3:
      // Flying left, a row starts at the right edge of the view, and each later row lies further
      // in by the width plus the gap.
      bx = spawn.nDirCode == 2 ? vx + kViewW - w : vx;
      by = o.nCY - h / 2;
      stepX = spawn.nDirCode == 2 ? -w - u : w + u;
      velX = spawn.nDirCode == 2 ? -s : s;
      colY = interval;
      fy = -f;
      break;
    case 6:
    case 7:
      bx = o.nCX - w / 2;
      by = spawn.nDirCode == 6 ? vy + kViewH - h : vy;
      stepY = spawn.nDirCode == 6 ? -h - u : h + u;
      velY = spawn.nDirCode == 6 ? -s : s;
      colX = interval;
      fx = -f;
      break;
    case 8: {
      // a and b are the distances from the origin to the right and bottom view edges; the nearer
      // edge is where the diagonal through the origin enters, and the first row is placed on it.
      const double a = kViewW - sxo, b = kViewH - syo;
      if (a < b) bx = vx + kViewW - w, by = o.nCY + a - h;
      else bx = o.nCX + b - w, by = vy + kViewH - h;
      stepX = -k * (w + u), stepY = -k * (h + u);
      velX = velY = -sk;
      colX = interval * k, colY = -interval * k;
      fx = -k * f, fy = k * f;
      break;
    }
    case 9: {
      const double a = kViewW - sxo, b = syo;
      if (a < b) bx = vx + kViewW - w, by = o.nCY - a;
      else bx = o.nCX + b - w, by = vy;
      stepX = -k * (w + u), stepY = k * (h + u);
      velX = -sk, velY = sk;
      colX = interval * k, colY = interval * k;
      fx = -k * f, fy = -k * f;
      break;
    }
    case 10: {
      const double a = sxo, b = kViewH - syo;
      if (a < b) bx = vx, by = o.nCY + a - h;
      else bx = vx + a - b, by = vy + kViewH - h;
      stepX = k * (w + u), stepY = -k * (h + u);
      velX = sk, velY = -sk;
      colX = interval * k, colY = interval * k;
      fx = -k * f, fy = -k * f;
      break;
    }
    case 11: {
      const double a = sxo, b = syo;
      if (a < b) bx = vx, by = o.nCY - a;
      else bx = vx + a - b, by = vy;
      stepX = k * (w + u), stepY = k * (h + u);
      velX = velY = sk;
      colX = interval * k, colY = -interval * k;
      fx = -k * f, fy = k * f;
      break;
    }
    default:
      break;
  }
  SetBase(spawn, bx, by);
  if (columns >= 2) SetBase(spawn, spawn.nBaseX + fx, spawn.nBaseY + fy);
  AddOffsets(spawn);
  spawn.nStepX = DoubleToInt(stepX);
  spawn.nStepY = DoubleToInt(stepY);
  spawn.nColumnStepX = DoubleToInt(colX);
  spawn.nColumnStepY = DoubleToInt(colY);
  spawn.dVX = velX;
  spawn.dVY = velY;
  // An angle turns only the velocity; the rain ignores the aim, and its rows stay where the
  // direction code put them.
  if (spawn.nAngle != 0) VelocityAt(spawn, DirectionAngle(spawn.nDirCode) + spawn.nAngle);
  // Each object sits at the base plus r row steps plus c column steps, so a volley makes count ×
  // columns objects.
  for (int r = 0; r < l.n; ++r) {
    const int rowX = AddWrap(spawn.nBaseX, MulWrap(r, spawn.nStepX));
    const int rowY = AddWrap(spawn.nBaseY, MulWrap(r, spawn.nStepY));
    for (int c = 0; c < columns; ++c) {
      spawn.nX = AddWrap(rowX, MulWrap(c, spawn.nColumnStepX));
      spawn.nY = AddWrap(rowY, MulWrap(c, spawn.nColumnStepY));
      SpawnByKind(spawn, owner, pRun, param);
    }
  }
}

// "爆発": evenly round from the owner's centre.
void FormBurst(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  const LAYOUT l = MakeLayout(owner, param, spawn);
  // An empty count stops the burst before 360 is divided by it; with 4 objects and direction 0 the
  // angles are 0, 90, 180 and 270.
  if (l.n <= 0) return;
  spawn.nX = AddWrap(l.o.nCX - l.w / 2, spawn.nOffsetX);
  spawn.nY = AddWrap(l.o.nCY - l.h / 2, spawn.nOffsetY);
  const double step = 360.0 / l.n;
  double angle = DirectionAngle(spawn.nDirCode) + spawn.nAngle;
  for (int k = 0; k < l.n; ++k) {
    VelocityAt(spawn, angle);
    SpawnByKind(spawn, owner, pRun, param);
    angle += step;
  }
}

// "包囲": a ring round the aim origin, flying inwards.
void FormRing(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  cChara* origin = AimOrigin(owner, param);
  if (!origin) return;
  const LAYOUT l = MakeLayout(owner, param, spawn);
  if (l.n <= 0) return;
  const OWNERRECT o = OwnerStageRect(*origin);
  const int cx = AddWrap(o.nCX - l.w / 2, spawn.nOffsetX);
  const int cy = AddWrap(o.nCY - l.h / 2, spawn.nOffsetY);
  // The radius is the first formation value times 16 dots; the +0.5 rounds each offset from the
  // ring's centre.
  const double radius = param.m_anFormation[0] * 16.0;
  const double step = 360.0 / l.n;
  double angle = DirectionAngle(spawn.nDirCode) + spawn.nAngle;
  for (int k = 0; k < l.n; ++k) {
    const double cs = std::cos(angle * kDegreeShort), sn = std::sin(angle * kDegreeShort);
    spawn.nX = AddWrap(cx, DoubleToInt(radius * cs + 0.5));
    spawn.nY = AddWrap(cy, DoubleToInt(radius * sn + 0.5));
    // The velocity is the negated radius direction, so every object flies towards the ring's
    // centre.
    spawn.dVX = -l.s * cs;
    spawn.dVY = -l.s * sn;
    SpawnByKind(spawn, owner, pRun, param);
    angle += step;
  }
}

using FORMATIONFUNC = void (*)(cChara&, cCmdRun*, const cEdShot&, SHOTSPAWN&);
// Indexed by m_byFormation: 0 line A, 1 line B, 2 fan, 3 rain, 4 burst, 5 ring.
const FORMATIONFUNC kFormations[] = {FormLineA, FormLineB, FormFan, FormRain, FormBurst, FormRing};

// The angle of the parameter for a copy value: mirrored while facing right, spread at random.
int VolleyAngle(int nAngle, const cEdShot& param, const cChara& owner) {
  // Mirroring while facing right turns 30 into 330; a spread then adds a random value between
  // -spread and spread.
  int a = param.m_byMirror && owner.m_nFacing ? SubWrap(360, nAngle) : nAngle;
  if (param.m_nSpread != 0) a = AddWrap(a, RandRange(-param.m_nSpread, param.m_nSpread));
  return a;
}

void RefreshIfComputer(cChara* pChara) {
  // Only charas with m_nControl 1 have their screen rectangle refreshed before positions and aims
  // are read.
  if (pChara && pChara->m_nControl == 1) pChara->UpdateScreenRect();
}

}  // namespace

// The hit box is on screen, so the rounded scroll positions are added. The centre uses integer
// halves: left 100 and width 17 give nCX 108.
OWNERRECT OwnerStageRect(const cObj& obj) {
  const int sx = DoubleToInt(pGameScene->m_ScrollX.m_dPos);
  const int sy = DoubleToInt(pGameScene->m_ScrollY.m_dPos);
  OWNERRECT r{};
  r.nL = AddWrap(obj.m_HitBox.nLeft, sx);
  r.nT = AddWrap(obj.m_HitBox.nTop, sy);
  r.nR = AddWrap(obj.m_HitBox.nRight, sx);
  r.nB = AddWrap(obj.m_HitBox.nBottom, sy);
  r.nW = obj.m_HitBox.nWidth;
  r.nH = obj.m_HitBox.nHeight;
  r.nCX = AddWrap(r.nL, r.nW / 2);
  r.nCY = AddWrap(r.nT, r.nH / 2);
  return r;
}

int ShotDirectionCode(int nDirection, const cChara& owner) {
  const bool right = owner.m_nFacing != 0;
  switch (nDirection) {
    case MOVEDIR_FRONT: return right ? 3 : 2;
    case MOVEDIR_BACK: return right ? 2 : 3;
    case MOVEDIR_FRONT_Y: return right ? 7 : 6;
    case MOVEDIR_BACK_Y: return right ? 6 : 7;
    // The run's starting direction is remapped for the facing; a result that is still "input"
    // counts as front, and any other code goes through this switch once more.
    case MOVEDIR_INPUT: {
      const cFlowRun* run = pGameScene->m_pFlowRun;
      const int code = RemapDirection(run ? run->m_nStartDir : 0, 0, right ? 1 : 0);
      // The input's "front" and "back" turn with the facing like the parameter's own.
      return code == MOVEDIR_INPUT ? (right ? 3 : 2) : ShotDirectionCode(code, owner);
    }
    default: return nDirection;
  }
}

int DirectionAngle(int nCode) {
  // Code 2 (left) and any unknown code give 0.
  switch (nCode) {
    case 3: return 180;
    case 6: return 90;
    case 7: return 270;
    case 8: return 45;
    case 9: return 315;
    case 10: return 135;
    case 11: return 225;
    default: return 0;
  }
}

void RunFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn) {
  // m_byFormation is unsigned, so this one check keeps the index inside the table.
  if (param.m_byFormation < std::size(kFormations)) kFormations[param.m_byFormation](owner, pRun, param, spawn);
}

void FireShots(cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  SHOTSPAWN spawn;
  // The object's size is the parameter's scale times 16 dots; the speed is m_nSpeed tenths of a
  // dot per frame.
  spawn.nW = spawn.nH = param.Scale() * 16;
  spawn.nDirCode = ShotDirectionCode(param.m_byDirection, owner);
  // The owner and both target slots are refreshed before any formation reads their rectangles.
  RefreshIfComputer(&owner);
  RefreshIfComputer(owner.m_vTargets[param.m_byAimSlot]);
  RefreshIfComputer(owner.m_vTargets[param.m_byTargetSlot]);
  spawn.dSpeed = param.m_nSpeed * 0.1;
  spawn.nAngle = VolleyAngle(param.m_nAngle, param, owner);
  spawn.nRange = param.m_nRange;
  spawn.nTime = param.m_nLifetime;
  // m_byClones + 1 volleys. Copy i gets speed and angle raised by i steps; the angle is rebuilt
  // from the base each time, so the spread never adds up. With angle 10 and a step of 5 the copies
  // aim at 10, 15 and 20.
  for (int i = 0; i <= param.m_byClones; ++i) {
    spawn.nCopyIndex = i;
    spawn.nOffsetX = param.OffsetX(i, owner.m_nFacing);
    spawn.nOffsetY = param.OffsetY(i, owner.m_nFacing);
    RunFormation(owner, pRun, param, spawn);
    // The values move on after the last copy too: with a spread, that draw belongs to the volley.
    spawn.dSpeed += param.m_nSpeedPerClone * 0.1;
    spawn.nAngle = VolleyAngle(AddWrap(param.m_nAngle, MulWrap(param.m_nAnglePerClone, i + 1)), param, owner);
    spawn.nRange = AddWrap(spawn.nRange, param.m_nRangePerClone);
    spawn.nTime = AddWrap(spawn.nTime, param.m_nLifetimePerClone);
  }
}

void RotatedStart(SHOTSPAWN& spawn, const OWNERRECT& o, double c) {
  // The radii equal the down and right offsets DiagonalY and DiagonalX use, so the start lies on
  // the same oval as the diagonal placements.
  const double ry = dSqrtHalf * (o.nB - o.nCY + spawn.nH / 2 + 1);
  const double rx = dSqrtHalf * (spawn.nW / 2 + o.nR - o.nCX + 1);
  const double r = (c + 225) * kDegreeShort;
  SetBase(spawn, o.nCX + (ry * std::sin(r) + rx * std::cos(r)) - spawn.nW / 2,
          o.nCY + (rx * std::sin(r) - ry * std::cos(r)) - spawn.nH / 2);
}

int AimAngle(double dX, double dY, cChara& owner, const cEdShot& param, SHOTSPAWN& spawn) {
  const cSceneGame& scene = *pGameScene;
  cChara* target = owner.m_vTargets[param.m_byAimSlot];
  // Without a target, a shot facing right gets 180 (code 3's angle), otherwise 0.
  if (!target) return owner.m_nFacing ? 180 : 0;
  if ((!scene.m_ScrollX.IsAutoScrolling() && !scene.m_ScrollY.IsAutoScrolling()) || param.m_byScreenFixed ||
      !target->m_bScreenFixed) {
    const OWNERRECT t = OwnerStageRect(*target);
    // Adding 180 pairs with VelocityAt's negated cosine and sine, so the velocity points at the
    // target's centre.
    return DoubleToInt(std::atan2(t.nCY - dY, t.nCX - dX) * kRadian + 180 + 0.5);
  }
  // The view scrolls under a target that moves with it: the aim leads it as a steering would.
  cShot probe;
  probe.Setup(0, owner, kShotKind, param, spawn);
  double vx = 0, vy = 0;
  std::int32_t dir = 0;
  // The speed per sub-step of this copy; the start and the target are passed in screen
  // coordinates.
  const double speed = (param.m_nSpeed + param.m_nSpeedPerClone * spawn.nCopyIndex) * 0.1 / scene.m_dSubSteps;
  probe.CalcSpeedTowardXY(vx, vy, dir, target, dX - scene.m_ScrollX.m_dPos, dY - scene.m_ScrollY.m_dPos,
                          target->ScreenCenterX(), target->ScreenCenterY(), speed, 0, 0, 0);
  // The steered velocity also sets the speed, converted back to per frame by multiplying by the
  // sub-steps.
  spawn.dSpeed = std::sqrt(vx * vx + vy * vy) * scene.m_dSubSteps;
  return DoubleToInt(std::atan2(vy, vx) * kRadian + 180);
}
