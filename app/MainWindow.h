#pragma once
// The main window: the program's only window and the UI thread's mailbox. Its handler deals
// with the window's own life (moving, sizing, activation, closing, destruction), the window
// sizes of the right mouse button and of its menu (Alt+Space), and the requests through which the game side asks for a
// dialog, a sound, music or the device restore. The idle step turns the game side's file-dialog
// flags into such requests.
#include <atomic>
#include <vector>

#include "app/SystemMenu.h"
#include "app/Window.h"

class cMainWindow : public cWindow {
 public:
  // Every message of the main window comes here (its window procedure is MainWndProc).
  LRESULT HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The idle step: the first set flag of the stage-file, replay-file and replay save-as
  // requests is cleared and its request sent; at most one per call. 1.
  int DispatchUiRequests();
  // A close that asks no question (a termination signal): posts WM_CLOSE.
  void PostConfirmedClose();
  bool IsCreated() const { return m_bCreated != 0; }

 private:
  LRESULT OnClose();
  void OnDestroy();
  void OnActivateApp(WPARAM wParam);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  // The size items join the window's menu once, when the windowed Direct3D screen first runs,
  // and stay as they were then.
  void AddScaleItems();
  // The window's menu of sizes and window commands (Alt+Space), then the chosen command.
  void ShowSystemMenu();
  void OnRightButton();
  void SaveWindowPos();
  void Destroy();

  // Requests of the game side.
  template <class DIALOG>
  void RunDialog(DIALOG&& dialog);
  void OnRankingName();
  void OnFileRequest(int nMode, WPARAM wParam);
  void OnReplaySave(WPARAM wParam);
  void OnMusic(WPARAM wParam, LPARAM lParam);
  LRESULT OnMusicSystem(WPARAM wParam);

  std::atomic<bool> m_bCloseConfirmed{false};
  std::int32_t m_bCreated = 0;
  bool m_bScaleMenuAdded = false;
  std::vector<SYSMENUITEM> m_vScaleItems;
};

extern cMainWindow wndMain;

// What the desktop knows the program's windows and message boxes by: the class ("varnoke",
// "Varnoke") and the icon. Before the first box, which may come before the main window.
void SetProgramIdentity();
// The main window at 100, 100 with a 640 x 480 client area, hidden until start-up shows it,
// with the program's class and icon; null when it cannot be made.
HWND CreateMainWindow();
void CloseMainWindow(HWND hWnd);

// The window procedure of the main window: everything goes to wndMain.HandleMessage.
LRESULT MainWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers music number nBgm of the Bgm database in a music slot at the volume of the BGM
// option and the entry's own volume.
void RegisterBgm(int nSlot, int nBgm);
