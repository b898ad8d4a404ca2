// The code texts of "コードの実行", run in a small game scene: a computer chara with a target,
// another one, and the player's hero, on a 30 x 15 stage of empty cells. Whatever the text, the
// evaluation ends with a value or an error, and never with the fatal-error path.
#include <memory>

#include "flow/Code.h"
#include "flow/CodeVocabulary.h"
#include "foundation/Report.h"
#include "fuzz/FuzzHarness.h"
#include "media/gfx/DDInit.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/ProjectStageDataHost.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

// Texts live in stage files: the harness writes its seeds.
const std::vector<std::string_view> vFuzzSeeds = {};

namespace {

constexpr int kStageWidth = 30;
constexpr int kStageHeight = 15;
constexpr int kCellDots = 32;

cCharaParam CharaParam(std::uint8_t byControl) {
  cCharaParam param;
  param.m_byControl = byControl;
  param.m_byGroup = 1;
  param.m_nGraphic = 1;
  param.m_nMaxHP = 40;
  param.m_nMaxSP = 20;
  return param;
}

// A chara set up the way the chara set-ups do, its body of 16 x 24 dots with its top-left
// corner at (dX, dY) in map dots.
void Place(cSceneGame& scene, cChara& chara, std::uint8_t byControl, double dX, double dY) {
  const cCharaParam param = CharaParam(byControl);
  chara.SetupFromParam(&param, 0.0, 0.0, 0);
  chara.Setup(scene.m_nCharaId++, param.m_byControl, param.m_byPlayer, param.m_byGroup, param.m_nGraphic, nullptr, 0,
              8, 8, 16, 24, 32, 32, param.m_byFacing, param.m_byFly, 0);
  chara.m_rcBody.dLeft = dX;
  chara.m_rcBody.dTop = dY;
  chara.ClampX(CLAMP_MAP);
  chara.ClampY(CLAMP_MAP);
  chara.UpdateScreenRect();
  scene.m_vCharaByGroup[chara.m_nBlockGroup].push_back(&chara);
}

// The scene, new for every input, since a text may change everything it can name.
struct SCENE {
  std::unique_ptr<cSceneGame> pScene = std::make_unique<cSceneGame>();
  cNpc* pSubject = nullptr;
  cHero* pHero = nullptr;
  std::int32_t nFlowVars[2] = {3, -4};
};

void MakeScene(SCENE& made) {
  sysProject = cSystemData();
  dbProject = cDatabase();
  InstallProjectStageDataHost();
  svPlay = cSaveData();
  svPlay.m_nLives = 3;
  stgPlay = cStage();
  stgPlay.m_nWidth = kStageWidth;
  stgPlay.m_nHeight = kStageHeight;
  stgPlay.SetHitLevel(1);
  cSceneGame& scene = *made.pScene;
  scene.TakeStageRates(stgPlay);
  scene.m_ScrollX.Setup(SCROLL_X, kStageWidth, kStageWidth * kCellDots);
  scene.m_ScrollY.Setup(SCROLL_Y, kStageHeight, kStageHeight * kCellDots);
  scene.m_ScrollX.m_dPos = scene.m_ScrollX.m_nOrigin;
  scene.m_ScrollY.m_dPos = scene.m_ScrollY.m_nOrigin;
  if (!scene.FillBlockMap(stgPlay)) FuzzFail("the block map cannot be made");

  cNpc& subject = scene.m_World.m_lstChara.emplace_back();
  Place(scene, subject, CONTROL_COMPUTER, 200, 300);
  cNpc& target = scene.m_World.m_lstChara.emplace_back();
  Place(scene, target, CONTROL_COMPUTER, 300, 300);
  subject.SetTarget(0, &target);
  scene.m_World.MakeHeroes(1);
  cHero& hero = scene.m_World.m_vHero[0];
  Place(scene, hero, CONTROL_PLAYER, 400, 300);
  scene.m_vStageVar[2] = 9;
  made.pSubject = &subject;
  made.pHero = &hero;
}

void Run(const cString& text, cChara* pSubject) {
  const int ran = RunCode(text, pSubject);
  if (ran != (bCodeError ? 0 : 1)) FuzzFail("the code's result and its error flag disagree");
  FuzzCheckFatalError();
}

}  // namespace

// Every operator, parentheses and rand, every chara prefix, both variable scopes, the flow
// variables, every status and every system value.
std::vector<FUZZINPUT> FuzzMakeSeeds() {
  std::vector<std::string> texts = {
      "S1 = 3 + 4 * 2 - 10 / 3 % 2",
      "C5 = rand(1, 6) * (S2 + 1)",
      "S3 = (1 + (2 * 3)) % -4 - -2147483648 / -1",
      "fA = fB + rA * rB",
      "S1 = 3 S2 = S1",
      "sys.score = sys.score + 100 sys.life = 0",
      "my.hp = tg.hp - pl.hp + tg1.sp / 2 + tg2.hp",
      "tg3.hp = 1 tg4.sp = 2",
      "pl.x_abs = pl.x_abs + 16 my.y_scr = tg.y_rel",
      "foo.hp = 1",
      "S1000 = C1000 + 99999999999",
      "((((1",
  };
  for (int i = 0; tblCodeStatus[i].pName[0] != '\0'; ++i)
    texts.push_back(std::string("my.") + tblCodeStatus[i].pName + " = tg." + tblCodeStatus[i].pName + " + 1");
  for (int i = 0; tblCodeSystem[i][0] != '\0'; ++i) texts.push_back(std::string("S4 = ") + tblCodeSystem[i] + " * 2");
  std::vector<FUZZINPUT> seeds;
  for (const std::string& text : texts) seeds.emplace_back(text.begin(), text.end());
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A change of sight makes the hero's sight mask, a surface: the graphics library is open, as
  // in play.
  static const bool opened = DDInit(0, nullptr, 64, 48, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0);
  if (!opened) FuzzFail("the graphics library does not open");
  const std::string report = FuzzFolder() + "/Report_Game.txt";
  ReportInit(report.c_str());  // an error's line names the text
  SCENE scene;
  MakeScene(scene);
  const cString text(reinterpret_cast<const char*>(data), size);
  // The computer chara with its flow variables and a target; the hero without either.
  scene.pScene->m_pFlowVars = scene.nFlowVars;
  Run(text, scene.pSubject);
  scene.pScene->m_pFlowVars = nullptr;
  Run(text, scene.pHero);
  return 0;
}
