#pragma once
// A chara: a palette entry or a chara placed in a stage cell, with its flows.
#include <cstdint>

#include "stagedata/Flow.h"
#include "stagedata/ParamRecord.h"

constexpr int kCharaGroupCount = 37;

// Control kinds.
enum eControl { CONTROL_PLAYER = 0, CONTROL_COMPUTER = 1 };

class cCharaParam : public cParamRecord {
 public:
  cCharaParam();
  void DefineFields(std::int32_t version) override;
  // The registered part, x and y, the held item, the inherit flags, the conditions and the
  // flows; test-play flows removed, the upgrades of older versions, then Inherit and Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the body.
  void Write(cRecordFile& file) override;
  void Reset() override;
  void Validate() override;
  void CheckRefs() override;
  void Inherit() override;
  // Offset of the i-th extra copy of a placed chara: i x step + base, negated for a chara facing
  // left (1) when the mirror flag is set.
  double CloneOffsetX(int i, int facing) const;
  double CloneOffsetY(int i, int facing) const;

  std::uint8_t m_byFacing = 0;        // in play 0 faces left, any other value right
  std::uint8_t m_byExtraCopies = 0;   // placed this many more times
  std::int16_t m_nCopyXBase = 0;
  std::int16_t m_nCopyXStep = 0;
  std::int16_t m_nCopyYBase = 0;
  std::int16_t m_nCopyYStep = 0;
  std::uint8_t m_byMirrorX = 0;
  std::uint8_t m_byMirrorY = 0;
  std::int16_t m_nGraphic = 0;
  std::uint8_t m_byGraphicKind = 0;   // as for blocks; 4: an entry of the chara bitmap database
  std::int16_t m_nBaseFrame = 0;
  std::int16_t m_nAnimeSet = 0;
  std::uint8_t m_byZ = 0;
  std::uint8_t m_byTransparent = 0;
  std::int16_t m_nAppearEffect = 0;   // chara effect at set-up, 0 none
  std::uint8_t m_byAppearReverse = 0; // (from 196)
  std::uint8_t m_byAppearValue = 0;   // (from 196)
  std::int16_t m_nDefeatEffect = 0;   // chara effect when defeated
  std::uint8_t m_byDefeatReverse = 0; // (from 196)
  std::uint8_t m_byMarkDisplay = 0;   // (from 196)
  std::int16_t m_nMark = 0;
  std::uint8_t m_byControl = 0;       // 0 player, 1 computer
  std::uint8_t m_byPlayer = 0;        // the input a player chara reads
  std::uint8_t m_byGroup = 0;
  std::uint8_t m_byCharaID = 0;
  std::uint8_t m_byFly = 0;           // off, passing blocks, stopped by blocks, dying on blocks
  std::uint8_t m_byFixedFacing = 0;
  std::uint8_t m_byInvincible = 0;    // off, hit by shots, shots pass through
  std::uint8_t m_byInvincibleLook = 0; // (from 285)
  std::uint8_t m_byBlockChara = 0;
  std::uint8_t m_byScale = 0;         // 1-10
  std::uint8_t m_byAutoScroll = 0;    // (from 210) moves with the automatic scroll
  std::uint8_t m_bySightShape = 0;
  std::uint8_t m_bySightRange = 0;    // half blocks
  std::int32_t m_nMaxHP = 0;
  std::int32_t m_nMaxSP = 0;
  std::int16_t m_nEaseOfStopping = 0;
  std::uint8_t m_byBodyBox = 0;       // (from 201) which box the body uses against charas
  std::int32_t m_nBodyPower = 0;
  std::uint8_t m_byBodyImpact = 0;
  std::int16_t m_nEffect = 0;         // Effect database index
  std::int32_t m_nDefence = 0;        // (from 168)
  std::uint8_t m_byImpactResist = 0;
  std::int32_t m_nScore = 0;          // gained when it is defeated
  std::uint8_t m_byParam49 = 0;
  std::uint8_t m_byActivationGroupOn = 0;
  std::int16_t m_nActivationGroup = 0;
  std::uint8_t m_byActivationRange = 0; // on screen, X on screen, Y on screen, everywhere
  std::uint8_t m_byActivationMode = 0;
  std::int32_t m_nHeldItem = 0;       // not registered: follows the position in the body
  cVector<cFlow> m_vFlow;

 private:
  void Upgrade(std::int32_t version);
};
