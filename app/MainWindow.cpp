#include "app/MainWindow.h"

#include "app/AppState.h"
#include "app/EditorNotify.h"
#include "app/QuitQuestion.h"
#include "app/SystemMenu.h"
#include "app/WindowIcon.h"
#include "app/WindowPos.h"
#include "app/WindowScale.h"
#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "foundation/GlobalOrder.h"
#include "foundation/WorkerThreads.h"
#include "media/Bgm.h"
#include "media/Sound.h"
#include "project/Database.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Restore.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "play/SceneMgr.h"
#include "project/OptionData.h"
#include "project/SystemIni.h"

cMainWindow wndMain GLOBAL_ORDER(GLOBAL_WND_MAIN);

namespace {

constexpr DWORD kMainWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

void SetProgramIdentity() {
  SetScreenWindowClass("varnoke", "Varnoke");
  const std::vector<std::uint32_t> icon = DrawWindowIcon();
  SetScreenWindowIcon(icon.data(), kWindowIconSize, kWindowIconSize);
}

HWND CreateMainWindow() {
  const HWND hWnd = CreateMessageWindow(MainWndProc);
  SetProgramIdentity();
  wndMain.SetLayout(640, 480, 0, 0, 0, 0, kMainWindowStyle);
  if (!CreateScreenWindow(hWnd, 640, 480, 100, 100, wndMain.OuterWidth(), wndMain.OuterHeight())) {
    DestroyMessageWindow(hWnd);
    return nullptr;
  }
  SendMessage(hWnd, WM_CREATE, 0, 0);
  // Now that the framework knows the window, its style reaches it (it may be maximised).
  wndMain.ModifyStyle(0, 0);
  return hWnd;
}

void CloseMainWindow(HWND hWnd) {
  if (IsWindow(hWnd)) DestroyMessageWindow(hWnd);
  CloseScreenWindow(hWnd);
}

LRESULT MainWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return wndMain.HandleMessage(hWnd, msg, wParam, lParam);
}

LRESULT cMainWindow::HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hWnd;
  // A window made anew has a menu of its own, and no close has been confirmed for it.
  if (msg == WM_CREATE) {
    m_bScaleMenuAdded = false;
    m_vScaleItems.clear();
    m_bCloseConfirmed = false;
  }
  AddScaleItems();
  UpdateMouse(msg, lParam);
  switch (msg) {
    case WM_CREATE: m_bCreated = 1; return 0;
    case WM_MOVE: m_ptPos = GetPos(); return 0;
    case WM_SIZE: Relayout(); return 0;
    case WM_CLOSE: return OnClose();
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_ACTIVATEAPP: OnActivateApp(wParam); return 0;
    case WM_GETMINMAXINFO:
      // DirectDraw shows the back buffer unscaled: its window is held between 100 x 100 and
      // 640 x 480.
      if (lpDDCon) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{100 + m_Layout.nExtraLeft + m_Layout.nExtraRight,
                                     100 + m_Layout.nExtraTop + m_Layout.nExtraBottom};
        info->ptMaxTrackSize = POINT{640 + m_Layout.nExtraLeft + m_Layout.nExtraRight,
                                     480 + m_Layout.nExtraTop + m_Layout.nExtraBottom};
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessage(hWnd, WM_CLOSE, 0, 0);
      // Alt+Space asks for the window's menu, as the system's key menu does.
      else if (wParam == VK_SPACE && (HIWORD(lParam) & KF_ALTDOWN)) SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_RBUTTONDOWN: OnRightButton(); return 0;
    case WM_REQ_RANKING_NAME: OnRankingName(); return 0;
    case WM_REQ_STAGE_FILE: OnFileRequest(0, wParam); return 0;
    case WM_REQ_REPLAY_FILE: OnFileRequest(1, wParam); return 0;
    case WM_REQ_REPLAY_SAVE_AS: OnFileRequest(2, wParam); return 0;
    case WM_REQ_SOUND: return OnPlaySoundMessage(wParam);
    case WM_REQ_MUSIC: OnMusic(wParam, lParam); return 0;
    case WM_REQ_MUSIC_SYSTEM: return OnMusicSystem(wParam);
    case WM_REQ_REPLAY_SAVE: OnReplaySave(wParam); return 0;
    case WM_REQ_RESTORE_DEVICE: DDRestoreSurface(); return 0;
    // Frames reach the screen through the UI loop, and the software display keeps its own
    // palette: painting and the palette messages have nothing to do.
    default: return 0;
  }
}

void cMainWindow::PostConfirmedClose() {
  m_bCloseConfirmed = true;
  if (m_hWnd) PostMessage(m_hWnd, WM_CLOSE, 0, 0);
}

LRESULT cMainWindow::OnClose() {
  if (!m_bCloseConfirmed && !bTestPlay && !bEditorLaunch && bWindowMode && smMain.m_nCurrentType != SCENE_TITLE &&
      !bFatalError) {
    SuspendWorkerThreads();
    const int quit = ConfirmQuit(m_hWnd, iniSystem.English);
    ResumeWorkerThreads();
    if (!quit) return 0;
  }
  if (bWindowMode && bAppStarted && !bFatalError && !IsScreenWindowMinimized(m_hWnd)) SaveWindowPos();
  if (thPause.IsRunning()) {
    DebugLog("WM_CLOSE thPause.m_hThread");
    // The scene's commands that follow stop the game no more. The close is not handed back to
    // the game scene to ask for again: once the flow has left play (a stage clear after the
    // message, say) it never would, and the question has been answered. Ending the threads below
    // ends the sub-loop's waits as well.
    if (cGameSceneLink* game = smMain.GameScene()) game->Abort();
  }
  DebugLog("WM_CLOSE 成功！");
  bgmManager.Stop();
  thLoad.Exit();
  thPause.Exit();
  DebugLog("thPause.Exit()");
  thRanking.Exit();
  thGame.Exit();
  DebugLog("thGame.Exit()");
  Destroy();
  return 0;
}

void cMainWindow::SaveWindowPos() {
  // A maximised window keeps its maximised place: the next start maximises it again, and a size
  // that is no whole multiple of the screen is fitted anew.
  cWindowPos pos;
  const POINT at = GetPos();
  const RECT client = GetScreenWindowClientRect(m_hWnd);
  pos.m_nX = at.x;
  pos.m_nY = at.y;
  pos.m_nWidth = client.right - client.left;
  pos.m_nHeight = client.bottom - client.top;
  pos.m_bMaximized = IsScreenWindowMaximized(m_hWnd) ? 1 : 0;
  WriteWindowPos(pos);
}

void cMainWindow::Destroy() {
  const HWND hWnd = m_hWnd;
  if (!hWnd) return;
  ShowScreenWindow(hWnd, SW_HIDE);
  SendMessage(hWnd, WM_DESTROY, 0, 0);
  DestroyMessageWindow(hWnd);
}

void cMainWindow::OnDestroy() {
  DebugLog("WM_DESTROY");
  m_hWnd = nullptr;
  hWndMain = nullptr;
  if (bEditorLaunch) NotifyEditorEnd(1);
  // A launcher tells an end after an error from a quit by the exit status.
  PostQuitMessage(bFatalError ? 1 : 0);
}

void cMainWindow::OnActivateApp(WPARAM wParam) {
  // A full-screen device may have been lost while another program had the display.
  if (wParam && !bAppActive && lpDTCon && !bWindow) SendMessage(hWndMain.load(), WM_REQ_RESTORE_DEVICE, 0, 0);
  bAppActive = wParam != 0 ? 1 : 0;
}

LRESULT cMainWindow::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  if (wParam >= 1 && wParam <= 20) {
    if (IsScreenWindowMaximized(m_hWnd)) ShowScreenWindow(m_hWnd, SW_RESTORE);
    SetScale(static_cast<int>(wParam));
    return 0;
  }
  // The rest as the system does it.
  switch (wParam) {
    // The screen saver and the monitor's power saving do not start while the game runs.
    case SC_SCREENSAVE:
    case SC_MONITORPOWER: return 0;
    case SC_KEYMENU:
      if (lParam == ' ') ShowSystemMenu();
      return 0;
    case SC_MINIMIZE: ShowScreenWindow(m_hWnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowScreenWindow(m_hWnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowScreenWindow(m_hWnd, SW_RESTORE); return 0;
    case SC_CLOSE: PostMessage(m_hWnd, WM_CLOSE, 0, 0); return 0;
    default: return 0;
  }
}

void cMainWindow::AddScaleItems() {
  if (m_bScaleMenuAdded || !lpDTCon || !bWindow) return;
  m_bScaleMenuAdded = true;
  m_vScaleItems = ScaleMenuItems(GetMaxScale());
}

void cMainWindow::ShowSystemMenu() {
  // A full screen has no window to size.
  if (!bWindow || !IsScreenWindowOpen(m_hWnd)) return;
  std::vector<SYSMENUITEM> items = SystemMenuItems(m_vScaleItems, IsScreenWindowMaximized(m_hWnd),
                                                   (m_Layout.dwStyle & WS_MAXIMIZEBOX) != 0, iniSystem.English != 0);
  // The game stands still under the menu, as under a dialog.
  SuspendWorkerThreads();
  const WPARAM command = cSystemMenu(*this, std::move(items)).Run();
  ResumeWorkerThreads();
  if (command) SendMessage(m_hWnd, WM_SYSCOMMAND, command, 0);
}

void cMainWindow::OnRightButton() {
  if (!bWindow) return;
  if (IsScreenWindowMaximized(m_hWnd)) ShowScreenWindow(m_hWnd, SW_RESTORE);
  int n = GetCurrentScale() + 1;
  if (n > GetMaxScale()) n = 1;
  SetScale(n);
}

int cMainWindow::DispatchUiRequests() {
  if (bReqStageDlg.exchange(0)) SendMessage(m_hWnd, WM_REQ_STAGE_FILE, 0, 0);
  else if (bReqReplayDlg.exchange(0)) SendMessage(m_hWnd, WM_REQ_REPLAY_FILE, 0, 0);
  else if (bReqReplaySaveDlg.exchange(0)) SendMessage(m_hWnd, WM_REQ_REPLAY_SAVE_AS, static_cast<WPARAM>(nReplaySaveWhich.load()), 0);
  return 1;
}

void RegisterBgm(int nSlot, int nBgm) {
  const cDbBgm& entry = dbProject.m_vBgm[nBgm];
  bgmManager.Register(nSlot, entry.m_strFile.c_str(), optUser.BgmVolumePercent() * entry.m_nVolume / 100);
}
