#pragma once
// A dialog made from a dialog resource and drawn inside the screen window over a frozen copy of
// the last frame, in the frame's pixels (so it scales with the frame). Its controls are bound to
// the program's variables through control records (app/DialogCtrl.h).
//
// The dialog manages its controls as the system does: the mouse, Tab and Shift+Tab over the tab
// stops, the arrows over the controls of the focused one's group (tab stop or not; a radio button
// reached is set), Space on a button, Enter for the focused push button or else the default one.
// Esc does nothing. A group is a run of neighbouring radio buttons, or a run of the other controls
// between such runs; edits and lists keep the arrows for themselves. While a modal dialog runs, the keyboard,
// the mouse, the typed text and the close of the owner window come to the dialog; the owner's
// close button acts as the dialog's close box (WM_CLOSE, which the program's dialogs answer with
// result 0). A termination signal or the end of the program closes it the same way.
//
// Without a person (VARNOKE_MSGBOX set, as for message boxes) a dialog prints its caption and
// texts to standard error and answers at once: "yes" and "ok" press the default button, "no" and
// "cancel" close it.
#include <memory>
#include <vector>

#include "app/DialogTemplate.h"
#include "app/DlgItem.h"
#include "app/FrozenFrame.h"
#include "app/Window.h"
#include "foundation/String.h"

class cCtrl;
class cButtonItem;
class cWindowRegistry;
struct MSG;

class cDialog : public cWindow {
 public:
  // The resource, the owner (whose screen window shows the dialog), 1 for a modal dialog, and
  // the registry in which a modeless one keeps itself.
  cDialog(int nResourceId, cWindow& owner, int bModal, cWindowRegistry& registry);
  ~cDialog() override;
  cDialog(const cDialog&) = delete;
  cDialog& operator=(const cDialog&) = delete;

  // Runs the dialog until it ends: its result, 0 when the dialog exists already. (The program
  // passes no flags.)
  int DoModal(int nFlags);
  // Ends the dialog with the result.
  void End(int nResult);
  // Every record's load, with the loading flag set; every record's store.
  void LoadControls();
  void StoreControls();
  bool IsLoading() const { return m_bLoading != 0; }
  // The records attach themselves here.
  void AddCtrl(cCtrl* pCtrl) { m_vpCtrl.push_back(pCtrl); }

  // DoModal in its three steps, for a caller that runs the dialog itself (a modeless dialog): the
  // start (false when the dialog ended during its initialisation or exists already), one pass
  // over the waiting events and messages (false once the dialog has ended; bWait waits for
  // something to happen when nothing did), and the end, which gives the result.
  bool Begin();
  bool Step(bool bWait);
  int Finish();
  bool IsEnded() const { return m_bEnded != 0; }

  // Controls by id; null when there is none.
  cDlgItem* GetDlgItem(int nId) const;
  const cString& Caption() const { return m_strCaption; }
  void SetCaption(const cString& caption);
  cDlgItem* Focus() const { return m_pFocus; }
  void SetFocus(cDlgItem* pItem);
  // The controls of the item's group, in resource order.
  std::vector<cDlgItem*> Group(const cDlgItem& item) const;
  // The radio buttons of the item's group (the neighbouring radio buttons in resource order).
  std::vector<cButtonItem*> RadioGroup(const cDlgItem& item) const;

  // Where the dialog lies on the screen (frame pixels): its outer top-left and size, and its
  // client area.
  POINT FramePos() const { return m_ptPos; }
  RECT ClientToFrame(const RECT& client) const;
  POINT ClientOrigin() const;
  HWND OwnerHandle() const { return m_owner.Handle(); }
  cWindow& OwnerWindow() const { return m_owner; }
  // The dialog is drawn again at the end of the current pass.
  void Invalidate() { m_bDirty = true; }
  // The picture drawn last (frame pixels).
  const std::vector<std::uint32_t>& Picture() const { return m_Frozen.Picture(); }

  // The dialog's message handler: WM_CLOSE ends it with 0, everything else goes to the
  // framework's dialog procedure.
  LRESULT HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A dialog from a layout of its own rather than a resource.
  cDialog(const DLGTEMPLATE& layout, cWindow& owner, int bModal, cWindowRegistry& registry);

  // The framework's start: control list emptied, a modeless dialog registered, the layout and
  // the mouse state. The concrete dialogs attach their records, load them and place themselves.
  virtual void OnInitDialog();
  // Command forwarding: an edit's record gets its change operation for EN_UPDATE.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  // The dialog procedure of the framework, which the concrete dialogs' handlers call.
  LRESULT DialogMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Places the dialog's outer top-left on the screen and moves the mouse cursor.
  void PlaceOnFrame(int x, int y);
  void PutCursor(int x, int y);
  // Centred on the screen by a size estimated from dialog units, the cursor at the centre of that
  // estimate nCursorDown pixels lower.
  void PlaceByEstimate(int nUnitsX, int nUnitsY, int nCursorDown);

  std::vector<cCtrl*> m_vpCtrl;

 private:
  void MakeItems();
  // The keyboard and the mouse of the dialog.
  void OnKey(int vk);
  void OnMouseDown(POINT pt, bool bDouble);
  cDlgItem* NextTabStop(cDlgItem* pFrom, bool bBackward) const;
  // The focus moved by Tab or an arrow: an edit reached so has its whole text selected.
  void FocusByKey(cDlgItem* pItem);
  // The next control of the group that can take the focus, wrapping; null for none.
  cDlgItem* NextInGroup(cDlgItem& from, bool bBackward) const;
  cButtonItem* DefaultButton() const;
  // Input that came to the owner window while the dialog runs: true when the dialog took it.
  bool TakeOwnerMessage(const MSG& msg);
  void Paint();
  void AnswerWithoutPerson();

  const DLGTEMPLATE* m_pTemplate;
  cWindow& m_owner;
  cWindowRegistry& m_registry;
  int m_bModal;
  int m_bRegistered = 0;
  int m_nResult = 0;
  int m_bEnded = 0;
  int m_bLoading = 0;
  cString m_strCaption;
  std::vector<std::unique_ptr<cDlgItem>> m_vItems;
  cDlgItem* m_pFocus = nullptr;
  cDlgItem* m_pMouseItem = nullptr;  // the control the mouse went down on
  bool m_bDirty = true;
  bool m_bShowedOwner = false;
  cFrozenFrame m_Frozen{m_owner};
};
