// "ピクチャーの表示": a picture shown, replaced or closed by its ID, every picture closed, and
// the stop of the game while one is shown.
#include <iterator>

#include "flow/CmdSupport.h"
#include "flow/SceneCommands.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "foundation/Report.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"
#include "project/SystemIni.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Tenths.h"

namespace {

enum ePictureParam {
  PP_PICTURE = 0,
  PP_ANCHOR,
  PP_X,
  PP_Y,
  PP_OFFSET_X,
  PP_OFFSET_Y,
  PP_LAYER,
  PP_PERCENT,
  PP_CLOSE_MODE,
  PP_TIME,
  PP_STOP_GAME,
  PP_FIX_ON_SCREEN,
  PP_KEEP_ID,
  PP_ID,
  PP_ONE_FRAME,
  PP_UNIT,
};

constexpr int kCloseByKey = 0;

template <class T>
typename cList<T>::iterator At(cList<T>& list, int nIndex) {
  return std::next(list.begin(), nIndex);
}

// Takes picture nIndex with its surface out of the lists.
void RemovePictureAt(cSceneGame& scene, int nIndex) {
  DDRemoveSurfaceList(lstPictureSD, lstPictureParam, &*At(lstPictureSD, nIndex));
  scene.m_Pictures.erase(At(scene.m_Pictures, nIndex));
}

// The picture's surface from its bitmap, made at nIndex of the picture surfaces (-1: at the end);
// false after the failure message, with nothing added.
bool MakePictureSurface(const char* pszFile, int nIndex, int bScaled) {
  DDSURFACEPARAM param;
  param.strFile = pszFile;
  param.bColorKey = 1;
  // DirectDraw stretches from system memory unless it is set up to stretch in video memory.
  param.nDDMemoryType = lpDDCon && bScaled && !iniSystem.DD_VideoStretch ? 1 : 0;
  const bool atEnd = nIndex < 0;
  const auto at = atEnd ? lstPictureSD.end() : At(lstPictureSD, nIndex);
  const auto sd = lstPictureSD.emplace(at);
  const auto rec = lstPictureParam.insert(atEnd ? lstPictureParam.end() : At(lstPictureParam, nIndex), param);
  if (DDCheckSurfaceErr(DDCreateSurfaceFromFile(&*sd, pszFile, 1, nScreenBpp, param.nDDMemoryType, 0, 0, 0, 0, 0, 0)))
    return true;
  DDReleaseSurface(&*sd);
  lstPictureSD.erase(sd);
  lstPictureParam.erase(rec);
  ErrorBoxf("%s 読み込み失敗！", pszFile);
  FatalErrorPath();
  return false;
}

// The index of the picture kept under nId; -1 when none is.
int FindKeptPicture(const cList<cPicture>& pictures, std::int32_t nId) {
  int index = 0;
  for (const cPicture& pic : pictures) {
    if (pic.m_bKeepId && pic.m_nKeepId == nId) return index;
    ++index;
  }
  return -1;
}

}  // namespace

void ExecShowPicture(cChara* pSubject, const cFlowCommand* pCmd) {
  cSceneGame& scene = *pGameScene;
  if (scene.m_bAbort) return;
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  if (p[PP_PICTURE] == 0 && !p[PP_KEEP_ID]) {
    scene.ReleasePictures();
    return;
  }
  int found = -1;
  if (p[PP_KEEP_ID]) {
    found = FindKeptPicture(scene.m_Pictures, p[PP_ID]);
    if (p[PP_PICTURE] == 0) {
      if (found >= 0) RemovePictureAt(scene, found);
      return;
    }
  }
  if (dbProject.m_vPicture.empty()) {
    ReportPrintf("ピクチャーのデータがないため、「ピクチャーの表示」を実行しませんでした。");
    return;
  }
  const cString& file = dbProject.m_vPicture[p[PP_PICTURE]].m_strFile;
  const int scaled = p[PP_PERCENT] != 100 ? 1 : 0;
  if (found >= 0) {
    // The same bitmap keeps its surface; another one takes the old surface's place.
    scene.m_Pictures.erase(At(scene.m_Pictures, found));
    if (At(lstPictureParam, found)->strFile != file) {
      DDRemoveSurfaceList(lstPictureSD, lstPictureParam, &*At(lstPictureSD, found));
      if (!MakePictureSurface(file.c_str(), found, scaled)) return;
    }
  } else if (!MakePictureSurface(file.c_str(), -1, scaled)) {
    return;
  }
  const DDSURFACEDATA& image = found >= 0 ? *At(lstPictureSD, found) : lstPictureSD.back();
  const std::int32_t frames = p[PP_ONE_FRAME] ? 1 : MulWrap(p[PP_TIME], kFramesPerTenth);
  std::int32_t targetId = 0;
  if (p[PP_ANCHOR] == PICANCHOR_SUBJECT) targetId = pSubject->m_nId;
  if (p[PP_ANCHOR] == PICANCHOR_HERO)
    if (const cHero* hero = scene.PlayerHero()) targetId = hero->m_nId;

  PICTURESETUP setup;
  setup.nNumber = p[PP_PICTURE];
  setup.nAnchor = p[PP_ANCHOR];
  setup.nUnit = p[PP_UNIT];
  setup.nX = p[PP_X];
  setup.nY = p[PP_Y];
  setup.nOffsetX = p[PP_OFFSET_X];
  setup.nOffsetY = p[PP_OFFSET_Y];
  setup.nImageWidth = image.nWidth;
  setup.nImageHeight = image.nHeight;
  setup.bFixOnScreen = p[PP_FIX_ON_SCREEN];
  setup.nLayer = p[PP_LAYER];
  setup.nPercent = p[PP_PERCENT];
  setup.nCloseMode = p[PP_CLOSE_MODE];
  setup.nFrames = frames;
  setup.bCountFrozen = p[PP_STOP_GAME];
  setup.nTargetId = targetId;
  setup.bKeepId = p[PP_KEEP_ID];
  setup.nKeepId = p[PP_ID];
  cPicture pic;
  pic.Setup(setup);
  pic.m_nSerial = scene.m_nPictureSerial = AddWrap(scene.m_nPictureSerial, 1);
  if (targetId != 0) {
    if (const cChara* target = FindObjectById(targetId)) {
      pic.m_dCentreX = target->m_rcBody.dLeft + target->m_nBodyW / 2;
      pic.m_dCentreY = target->m_rcBody.dTop + target->m_nBodyH / 2;
    }
  }
  if (!OptPictureNoDrawPos()) pic.GetDrawPos(pic.m_nX, pic.m_nY);
  scene.m_Pictures.insert(found >= 0 ? At(scene.m_Pictures, found) : scene.m_Pictures.end(), pic);
  if (!p[PP_STOP_GAME]) return;

  if (p[PP_CLOSE_MODE] == kCloseByKey)
    scene.m_PauseReq.Set(PAUSE_PICTURE, 1, 0, 0, nullptr);
  else if (p[PP_CLOSE_MODE] == kPictureClosesByTime)
    scene.m_PauseReq.Set(PAUSE_PICTURE, 0, frames, 0, nullptr);
  scene.RunPauseLoop(0);
  // A picture that ran out of time while the game stood still has gone already.
  int index = 0;
  for (const cPicture& shown : scene.m_Pictures) {
    if (shown.m_nSerial == pic.m_nSerial) {
      RemovePictureAt(scene, index);
      break;
    }
    ++index;
  }
}
