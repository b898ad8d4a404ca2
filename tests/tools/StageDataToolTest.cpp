#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "foundation/Record.h"
#include "platform/TextCodec.h"
#include "play/SceneMgr.h"
#include "project/ProjectStageDataHost.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "stagedata/StageTrailer.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class StageDataToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    CopySampleProject(m_dir / "game");
    // Stages are checked against the sample's own databases.
    LoadProjectDataFolder(m_dir / "game" / "default");
  }
  fs::path Default(const std::string& name) const { return m_dir / "game" / "default" / name; }
  fs::path Stage(const char* name) const { return Default("stg4") / name; }
  cTempDir m_dir;
};

// Every command of every flow of a chara, nested flows included.
void ForEachCommand(cVector<cFlow>& flows, const std::function<void(cFlowCommand&)>& visit) {
  for (cFlow& flow : flows)
    for (cFlowCommand& command : flow.m_vCommand) {
      visit(command);
      ForEachCommand(command.m_vFlow, visit);
    }
}

// Every command of a stage's items and of its charas' flows.
void ForEachStageCommand(cStage& stage, const std::function<void(cFlowCommand&)>& visit) {
  for (cItemParam& item : stage.m_vItem)
    for (cFlowCommand& command : item.m_vCommand) visit(command);
  for (cCharaParam& chara : stage.m_vChara) ForEachCommand(chara.m_vFlow, visit);
}

bool ClearsByFlow(cCharaParam& chara) {
  bool clears = false;
  ForEachCommand(chara.m_vFlow, [&](cFlowCommand& command) { clears |= command.CharaType() == CMD_STAGE_CLEAR; });
  return clears;
}

// A hero with a three-step key sequence and two flows of one flag group; a computer chara with a
// loop and a stage-start flow of commands that run at once.
bool HasKeyInputsAndLoops(const cStage& stage) {
  bool sequence = false, groupPair = false, loop = false, stageStart = false;
  for (const cCharaParam& chara : stage.m_vChara) {
    std::map<int, int> groups;
    for (const cFlow& flow : chara.m_vFlow) {
      if (chara.m_byControl == CONTROL_PLAYER) {
        sequence |= flow.m_vKeyCondition.size() == 3 && flow.m_vKeyCondition[0].m_byFacingRelative &&
                    flow.m_vKeyCondition[2].m_vState[11] == KEY_PRESSED;
        if (flow.m_byFlagGroup && flow.m_byTrigger == TRIGGER_ALWAYS) ++groups[flow.m_byFlagGroup];
        continue;
      }
      for (const cFlowCommand& command : flow.m_vCommand) loop |= command.m_byType == CMD_LOOP;
      bool atOnce = flow.m_byTrigger == TRIGGER_STAGE_START && !flow.m_vCommand.empty();
      for (const cFlowCommand& command : flow.m_vCommand)
        atOnce &= command.m_byParallel && command.m_byType >= CMD_FLOW_OPERATION;
      stageStart |= atOnce;
    }
    for (const auto& [group, count] : groups) groupPair |= count == 2;
  }
  return sequence && groupPair && loop && stageStart;
}

// A computer chara whose chara-hit flow counts in stage variables by code, a flow guarded by
// "HP at most 30 %" and one guarded by a distance to the hero.
bool HasCodeAndStatusConditions(const cStage& stage) {
  bool code = false, weak = false, near = false;
  for (const cCharaParam& chara : stage.m_vChara)
    for (const cFlow& flow : chara.m_vFlow) {
      for (const cFlowCommand& command : flow.m_vCommand)
        code |= flow.m_byTrigger == TRIGGER_CHARA_HIT && command.m_byType == CMD_CODE &&
                command.m_strText.find("S1 = S1 + 1") != std::string::npos;
      for (const cCondition& cond : flow.m_vCondition) {
        weak |= cond.m_byKind == COND_STATUS && cond.m_byLeftStatus == 1 && cond.m_byOperator == 3 &&
                cond.m_nValue == 30 && cond.m_byPercent;
        near |= cond.m_byKind == COND_DISTANCE && cond.m_byLeftSubject == 0;
      }
    }
  return code && weak && near;
}

// A chara that warps from its first target by a direction, one whose death flow vanishes its
// summoned family with their shots, one that sets its target to the nearest chara of the hero's
// group, and one whose flow arranges its shot count from a stage variable before it fires.
bool HasWarpsTargetsAndArrangements(const cStage& stage) {
  bool warp = false, family = false, nearest = false, arranged = false;
  for (const cCharaParam& chara : stage.m_vChara)
    for (const cFlow& flow : chara.m_vFlow)
      for (std::size_t i = 0; i < flow.m_vCommand.size(); ++i) {
        const cFlowCommand& command = flow.m_vCommand[i];
        const cVector<std::int32_t>& p = command.m_vParam;
        warp |= command.m_byType == CMD_WARP && command.m_pEdMove && command.m_pEdMove->m_byDestMode == 1;
        family |= flow.m_byTrigger == TRIGGER_DEATH && command.m_byType == CMD_VANISH && p[0] == 5;
        nearest |= command.m_byType == CMD_TARGET && p[1] == 2 && p[2] == 0;
        arranged |= command.m_byType == CMD_ARRANGE && p[0] == CMD_SHOT && p[1] == 5 && p[3] == 1 &&
                    i + 1 < flow.m_vCommand.size() && flow.m_vCommand[i + 1].m_byType == CMD_SHOT;
      }
  return warp && family && nearest && arranged;
}

// A computer chara's flow that shows a message with three answers, stopping the game, and waits.
bool HasAnswersAndGameWait(const cStage& stage) {
  bool answers = false, wait = false;
  for (const cCharaParam& chara : stage.m_vChara)
    for (const cFlow& flow : chara.m_vFlow)
      for (const cFlowCommand& command : flow.m_vCommand) {
        answers |= command.m_byType == CMD_MESSAGE && command.m_vParam[8] && command.m_vParam[19] &&
                   std::count(command.m_strText.begin(), command.m_strText.end(), '#') == 3;
        wait |= command.m_byType == CMD_GAME_WAIT && command.m_vParam[0] > 0;
      }
  return answers && wait;
}

// Every stage file the sample ships.
std::vector<const char*> SampleStageNames() {
  std::vector<const char*> names(std::begin(sample::kFreeStages), std::end(sample::kFreeStages));
  names.insert(names.end(), std::begin(sample::kStoppingStages), std::end(sample::kStoppingStages));
  names.insert(names.end(), std::begin(sample::kChallengeStages), std::end(sample::kChallengeStages));
  names.insert(names.end(), std::begin(sample::kStoryStages), std::end(sample::kStoryStages));
  names.insert(names.end(), std::begin(sample::kStorySeries), std::end(sample::kStorySeries));
  return names;
}

bool ClearsByItem(cItemParam& item) {
  for (const cFlowCommand& command : item.m_vCommand)
    if (command.CharaType() == CMD_STAGE_CLEAR) return true;
  return false;
}

TEST_F(StageDataToolTest, TheSampleHasACommonPaletteWithAHeroAndAGoal) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  EXPECT_GE(pltCommon.m_vBlock.size(), 3u);
  EXPECT_GE(pltCommon.m_vChara.size(), 3u);
  EXPECT_GE(pltCommon.m_vItem.size(), 3u);
  bool hero = false, shoots = false;
  for (const cCharaParam& chara : pltCommon.m_vChara) {
    if (chara.m_byControl != CONTROL_PLAYER) continue;
    hero |= chara.m_nGraphic != 0;
    // The hero fires a shot that deals damage, one a press of button 2.
    for (const cFlow& flow : chara.m_vFlow)
      for (const cFlowCommand& command : flow.m_vCommand)
        shoots |= command.m_byType == CMD_SHOT && command.m_pEdShot->m_nPower > 0 &&
                  command.m_pEdShot->m_byCount > 0 && !flow.m_byKeyRepeat && flow.m_vKeyCondition.size() == 1 &&
                  flow.m_vKeyCondition[0].m_vState[12] == KEY_PRESSED;
  }
  EXPECT_TRUE(hero);
  EXPECT_TRUE(shoots);
  bool goal = false;
  for (cItemParam& item : pltCommon.m_vItem) goal |= ClearsByItem(item);
  EXPECT_TRUE(goal);
}

TEST_F(StageDataToolTest, EverySampleStageHasAHeroAWayToClearAndTheTrailer) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  const std::vector<const char*> names = SampleStageNames();
  // One free stage stops the game with a message of three answers and a game wait. One free stage has a time limit, enemies driven by flows and a clear by a flow; one scrolls
  // on its own inside its limits, calls up a chara once a stage variable is set and has a pack
  // of three charas that wake together; one has a conveyor, a spring, a block that gives an item
  // and a deadly block.
  bool gimmickStage = false;
  bool timedFlowStage = false;
  bool autoScrollStage = false;
  bool keyInputStage = false;
  bool codeStage = false;
  bool warpStage = false;
  int freeAtLevelOne = 0, freeAtOtherLevels = 0;
  bool stoppingStage = false;
  // One free stage has a circling block chara, a chara that flashes as it appears, bursts when
  // beaten and carries a placed item, one that keeps itself in view, and one that jumps after a
  // command that plays an anime.
  bool moversStage = false;
  for (const char* name : names) {
    const std::string path = Utf8ToSjis(Stage(name).string());
    ASSERT_TRUE(StageTrailerIntact(path.c_str())) << name;
    ASSERT_EQ(stgPlay.LoadFile(path.c_str()), 1) << name;
    EXPECT_EQ(nFileVersion, kFormatVersion);
    EXPECT_EQ(stgPlay.HasHero(), 1) << name;
    bool byItem = false, byFlow = false, flowEnemies = false;
    for (cItemParam& item : stgPlay.m_vItem) byItem |= ClearsByItem(item);
    for (cCharaParam& chara : stgPlay.m_vChara) {
      if (chara.m_byControl != CONTROL_COMPUTER) continue;
      byFlow |= ClearsByFlow(chara);
      flowEnemies |= !chara.m_vFlow.empty();
      EXPECT_LE(chara.m_nAnimeSet, 2) << name;
    }
    EXPECT_TRUE(byItem || byFlow) << name;
    timedFlowStage |= std::string(name).starts_with("Free") && stgPlay.m_bTimeLimit && flowEnemies && byFlow;
    if (std::string(name).starts_with("Free") && stgPlay.m_nScrollTypeX == 1) {
      bool latched = false;
      std::map<int, int> packs;
      for (const cCharaParam& chara : stgPlay.m_vChara) {
        latched |= chara.m_byCondOnce && chara.m_vCondition.size() == 1 &&
                   chara.m_vCondition[0].m_byKind == COND_STAGE_VAR && chara.m_vCondition[0].m_nVarNumber == 1;
        if (chara.m_byActivationGroupOn) ++packs[chara.m_nActivationGroup];
      }
      autoScrollStage |= stgPlay.m_nAutoScrollX == 15 && stgPlay.m_bLimitLeft && stgPlay.m_nLimitLeft > 0 && latched &&
                         packs.size() == 1 && packs.begin()->second == 3;
    }
    if (std::string(name).starts_with("Free")) keyInputStage |= HasKeyInputsAndLoops(stgPlay);
    bool conveyor = false, spring = false, itemBlock = false, deadly = false;
    for (const cBlockParam& block : stgPlay.m_vBlock) {
      conveyor |= block.m_byEffect == 4 || block.m_byEffect == 5;
      spring |= block.m_byEffect == 1;
      itemBlock |= block.m_byItemKind != 0;
      deadly |= block.m_byHitType == 2;
    }
    gimmickStage |= conveyor && spring && itemBlock && deadly;
    if (std::string(name).starts_with("Free")) codeStage |= HasCodeAndStatusConditions(stgPlay);
    if (std::string(name).starts_with("Free")) stoppingStage |= HasAnswersAndGameWait(stgPlay);
    if (std::string(name).starts_with("Free")) warpStage |= HasWarpsTargetsAndArrangements(stgPlay);
    bool circlingBlock = false, carrier = false, avoider = false, animatedJumper = false;
    for (const cCharaParam& chara : stgPlay.m_vChara) {
      const auto uses = [&chara](int type) {
        for (const cFlow& flow : chara.m_vFlow)
          for (const cFlowCommand& cmd : flow.m_vCommand)
            if (cmd.m_byType == type) return true;
        return false;
      };
      bool anime = false;
      for (const cFlow& flow : chara.m_vFlow)
        for (const cFlowCommand& cmd : flow.m_vCommand) anime |= cmd.m_nAnime != 0;
      circlingBlock |= chara.m_byBlockChara && uses(CMD_MOVE_CIRCLE);
      // Only a stage's own choice gives a placed chara an item.
      if (chara.m_nHeldItem >= 0) {
        ASSERT_LT(chara.m_nHeldItem, stgPlay.m_vItem.Count()) << name;
        carrier |= chara.m_nAppearEffect != 0 && chara.m_nDefeatEffect != 0;
      }
      avoider |= chara.m_byFly && uses(CMD_MOVE_AVOID);
      animatedJumper |= anime && uses(CMD_JUMP);
    }
    moversStage |= circlingBlock && carrier && avoider && animatedJumper;
    EXPECT_GE(stgPlay.m_nMusic, 1) << name;
    EXPECT_LE(stgPlay.m_nMusic, 2) << name;
    for (const cBackground& layer : stgPlay.m_vBackground)
      EXPECT_TRUE(layer.m_strImage.empty() ||
                  std::find(std::begin(sample::kBackgrounds), std::end(sample::kBackgrounds), layer.m_strImage) !=
                      std::end(sample::kBackgrounds))
          << name;
    // Every stage of the free list shows the status bar and a time limit, and has a layer in front.
    if (std::any_of(std::begin(sample::kFreeStages), std::end(sample::kFreeStages),
                    [&](const char* free) { return std::string(free) == name; })) {
      EXPECT_TRUE(stgPlay.m_bStatusDisplay && stgPlay.m_bTimeLimit) << name;
      bool front = false;
      for (const cBackground& layer : stgPlay.m_vBackground) front |= layer.m_nLayer == 1 && layer.m_bVisible;
      EXPECT_TRUE(front) << name;
      ++(stgPlay.m_nHitLevel == 1 ? freeAtLevelOne : freeAtOtherLevels);
    }
  }
  // One free stage runs a single sub-step a frame, beside the others.
  EXPECT_EQ(freeAtLevelOne, 1);
  EXPECT_GE(freeAtOtherLevels, 1);
  EXPECT_TRUE(timedFlowStage);
  EXPECT_TRUE(autoScrollStage);
  EXPECT_TRUE(keyInputStage);
  EXPECT_TRUE(gimmickStage);
  EXPECT_TRUE(codeStage);
  EXPECT_TRUE(warpStage);
  EXPECT_TRUE(stoppingStage);
  EXPECT_TRUE(moversStage);
}

// Each part of the story's series clears to the next part and saves the story slot first.
TEST_F(StageDataToolTest, EveryPartOfTheStorySeriesSavesTheSlotAtItsClear) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  for (const char* name : sample::kStorySeries) {
    ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(name).string()).c_str()), 1) << name;
    bool saves = false;
    for (cItemParam& item : stgPlay.m_vItem)
      for (const cFlowCommand& command : item.m_vCommand)
        saves |= command.CharaType() == CMD_STAGE_CLEAR && command.m_vParam[0] == 0 && command.m_vParam[9] == 1;
    EXPECT_TRUE(saves) << name;
  }
}

// Every stage places its hero at the left end with every other chara ahead of it: the hero must
// face right (a facing other than 0), or its first shot flies off the screen behind it.
TEST_F(StageDataToolTest, EveryStagesHeroFacesRightTowardsTheCharasAhead) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  for (const char* name : SampleStageNames()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(name).string()).c_str()), 1);
    const int index = stgPlay.FindHero();
    ASSERT_GE(index, 0);
    const cCharaParam& hero = stgPlay.m_vChara[index];
    EXPECT_NE(hero.m_byFacing, 0) << "the hero faces left";
    for (const cCharaParam& chara : stgPlay.m_vChara) {
      if (chara.m_byControl == CONTROL_COMPUTER) {
        EXPECT_GT(chara.m_nX, hero.m_nX) << SjisToUtf8(chara.m_strName);
      }
    }
  }
}

// A stage clear's start facing (parameter 8) acts only with a start cell (parameter 5): no
// clear command of the sample asks for a facing that would be dropped.
TEST_F(StageDataToolTest, NoStageClearAsksForAFacingWithoutAStartCell) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  int clears = 0;
  const auto check = [&clears](const cFlowCommand& command) {
    if (command.CharaType() != CMD_STAGE_CLEAR) return;
    ++clears;
    if (command.m_vParam[5] == 0) {
      EXPECT_EQ(command.m_vParam[8], 0);
    }
  };
  for (cItemParam& item : pltCommon.m_vItem)
    for (const cFlowCommand& command : item.m_vCommand) check(command);
  for (const char* name : SampleStageNames()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(name).string()).c_str()), 1);
    ForEachStageCommand(stgPlay, check);
  }
  EXPECT_GT(clears, 0);
}

// The story has lives to lose, and a play of it can earn one more: the charas on the ground of
// the tower's first two floors, which a shot straight ahead reaches, are worth at least one step
// of the extra-life score.
TEST_F(StageDataToolTest, TheStoryHasFiniteLivesAndTheTowerEarnsAnExtraLife) {
  cSystemData data;
  ASSERT_EQ(data.LoadFile(Utf8ToSjis(Default("System.dat").string()).c_str()), 1);
  EXPECT_EQ(data.m_vInfiniteLives[PLAYMODE_STORY], 0);
  EXPECT_GE(data.m_vStartLives[PLAYMODE_STORY], 1);
  EXPECT_LT(data.m_vStartLives[PLAYMODE_STORY], 99);
  EXPECT_EQ(data.m_bExtraLife, 1);
  ASSERT_GT(data.m_nExtraLifeScore, 0);
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  std::int32_t worth = 0;
  for (const char* name : {sample::kStorySeries[0], sample::kStorySeries[1]}) {
    ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(name).string()).c_str()), 1) << name;
    for (const cCharaParam& chara : stgPlay.m_vChara)
      if (chara.m_byControl == CONTROL_COMPUTER && !chara.m_byFly) worth += chara.m_nScore;
  }
  EXPECT_GE(worth, data.m_nExtraLifeScore);
}

// The free stages are played only in free play, which keeps unlimited lives and so never gives
// an extra life: no message of theirs speaks of one.
TEST_F(StageDataToolTest, NoFreeStageSpeaksOfLivesThatFreePlayDoesNotCount) {
  cSystemData data;
  ASSERT_EQ(data.LoadFile(Utf8ToSjis(Default("System.dat").string()).c_str()), 1);
  ASSERT_NE(data.m_vInfiniteLives[PLAYMODE_FREE], 0);
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  std::vector<const char*> names(std::begin(sample::kFreeStages), std::end(sample::kFreeStages));
  names.insert(names.end(), std::begin(sample::kStoppingStages), std::end(sample::kStoppingStages));
  int messages = 0;
  const auto check = [&messages](const cFlowCommand& command) {
    if (command.CharaType() != CMD_MESSAGE) return;
    ++messages;
    for (const char* word : {"1UP", "残機"}) {
      EXPECT_EQ(command.m_strText.find(word), std::string::npos) << SjisToUtf8(command.m_strText);
    }
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(name).string()).c_str()), 1);
    ForEachStageCommand(stgPlay, check);
  }
  EXPECT_GT(messages, 0);
}

TEST_F(StageDataToolTest, TheLiftStageHasBodiesAndEnemiesThatResist) {
  ASSERT_EQ(pltCommon.LoadFile(Utf8ToSjis(Default("CommonPalette.cplt4").string()).c_str()), 1);
  ASSERT_EQ(stgPlay.LoadFile(Utf8ToSjis(Stage(sample::kFreeStages[8]).string()).c_str()), 1);
  int bodies = 0;
  bool armoured = false;
  for (const cCharaParam& chara : stgPlay.m_vChara) {
    bodies += chara.m_byBlockChara && chara.m_byFly ? 1 : 0;
    armoured |= chara.m_nDefence > 0 && chara.m_byImpactResist > 0 && chara.m_nScore > 0;
    if (chara.m_nHeldItem >= 0) {
      EXPECT_LT(chara.m_nHeldItem, stgPlay.m_vItem.Count());
    }
  }
  EXPECT_GE(bodies, 3);  // the lift and the two presses
  EXPECT_TRUE(armoured);
  bool giver = false;
  for (const cCharaParam& chara : stgPlay.m_vChara) giver |= chara.m_nScore > 0 && chara.m_nHeldItem >= 0;
  EXPECT_TRUE(giver);
}

TEST_F(StageDataToolTest, TheDataToolRoundTripsTheSampleByteForByte) {
  std::vector<fs::path> files = {Default("CommonPalette.cplt4")};
  for (const auto& entry : fs::directory_iterator(Default("stg4"))) files.push_back(entry.path());
  // The common palette and every stage the sample lists.
  ASSERT_EQ(files.size(), 1 + std::size(sample::kFreeStages) + std::size(sample::kStoppingStages) +
                              std::size(sample::kChallengeStages) + std::size(sample::kStoryStages) +
                              std::size(sample::kStorySeries));
  for (const fs::path& file : files) {
    const fs::path out = m_dir / "out.bin";
    const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", file.string(), out.string()});
    ASSERT_EQ(run.nExitCode, 0) << file << run.strStderr;
    EXPECT_EQ(ReadBytes(out), ReadBytes(file)) << file;
  }
  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", Stage(sample::kFreeStages[0]).string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  EXPECT_NE(info.strStdout.find("kind: stage\nversion: 991\nsize: 60 x 15\n"), std::string::npos) << info.strStdout;
  EXPECT_NE(info.strStdout.find("hero: 0\n"), std::string::npos);
  const RUNRESULT palette = RunProgram(VARNOKE_DATA_TOOL, {"info", Default("CommonPalette.cplt4").string()});
  EXPECT_NE(palette.strStdout.find("kind: common palette\nversion: 991\nblocks: 4\ncharas: 4\nitems: 3\n"),
            std::string::npos)
      << palette.strStdout;
}

TEST_F(StageDataToolTest, AStageIsReadWithTheCommonPaletteOfItsProject) {
  // Away from its project the references into the common palette no longer hold.
  fs::create_directories(m_dir / "alone" / "stg4");
  const fs::path alone = m_dir / "alone" / "stg4" / "Free01.stg4_001";
  fs::copy_file(Stage(sample::kFreeStages[0]), alone);
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", alone.string(), (m_dir / "out.bin").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_NE(ReadBytes(m_dir / "out.bin"), ReadBytes(alone));
}

TEST_F(StageDataToolTest, DamagedStagesAndPalettesFailWithTheLoadMessage) {
  const Bytes stage = ReadBytes(Stage(sample::kStoryStages[0]));
  // Cut short but still ending with the trailer: it passes the trailer test and fails the read.
  Bytes cut(stage.begin(), stage.begin() + 300);
  cut.insert(cut.end(), stage.end() - 4, stage.end());
  WriteBytes(m_dir / "game" / "default" / "stg4" / "cut.stg4_001", cut);
  Bytes broken = stage;
  broken.back() ^= 0xFF;
  WriteBytes(m_dir / "game" / "default" / "stg4" / "broken.stg4_001", broken);
  Bytes newer = stage;
  newer[0] = 0xE0;
  WriteBytes(m_dir / "game" / "default" / "stg4" / "newer.stg4_001", newer);
  const Bytes palette = ReadBytes(Default("CommonPalette.cplt4"));
  WriteBytes(m_dir / "bad.cplt4", Bytes(palette.begin(), palette.end() - 9));

  struct CASE {
    fs::path file;
    std::string message;
  };
  const CASE cases[] = {
      {Stage("cut.stg4_001"), Utf8(u8" の読み込みに失敗しました！")},
      {Stage("broken.stg4_001"), Utf8(u8" が破損しています！")},
      {Stage("newer.stg4_001"), Utf8(u8"実行ファイル(.exe)より上位のバージョンのファイルは使用できません。")},
      {m_dir / "bad.cplt4", Utf8(u8" のロードに失敗！")},
  };
  for (const CASE& c : cases) {
    const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", c.file.string(), (m_dir / "never.bin").string()});
    EXPECT_EQ(run.nExitCode, 1) << c.file;
    EXPECT_NE(run.strStderr.find(c.message), std::string::npos) << run.strStderr;
    EXPECT_FALSE(fs::exists(m_dir / "never.bin"));
  }
  EXPECT_NE(RunProgram(VARNOKE_DATA_TOOL, {"info", Stage("cut.stg4_001").string()})
                .strStderr.find(Utf8(u8"ステージファイル ")),
            std::string::npos);
}

TEST_F(StageDataToolTest, TheSampleIsTheSameEveryTime) {
  const RUNRESULT run = RunProgram(VARNOKE_SAMPLE_TOOL, {(m_dir / "again").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  for (const auto& entry : fs::directory_iterator(Default("stg4")))
    EXPECT_EQ(ReadBytes(m_dir / "again" / "default" / "stg4" / entry.path().filename()), ReadBytes(entry.path()))
        << entry.path();
  EXPECT_EQ(ReadBytes(m_dir / "again" / "default" / "CommonPalette.cplt4"), ReadBytes(Default("CommonPalette.cplt4")));
}

}  // namespace
