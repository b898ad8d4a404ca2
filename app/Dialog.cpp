/*
 * Runs the resource-built dialogs inside the owner's screen window. Begin creates the message
 * window, the items from the template and the frozen frame, sends WM_INITDIALOG and paints. Step
 * pumps the owner's messages, rerouting its input to the dialog, and repaints once Invalidate has
 * marked the dialog dirty. Finish restores the frame and tears everything down. Focus, tab and
 * group moves, the mouse capture and the default button are all worked out over m_vItems in
 * resource order, and control records in m_vpCtrl are listed only between WM_INITDIALOG and
 * Finish.
 */
#include "app/Dialog.h"

#include <cstdio>

#include "app/DialogCtrl.h"
#include "app/EditItem.h"
#include "app/ListItem.h"
#include "app/ModalPump.h"
#include "app/WindowRegistry.h"
#include "platform/KeyState.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

namespace {

// The screen the dialogs are drawn on.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The modal frame around the client area and the caption above it.
constexpr int kBorder = 3;
constexpr int kCaptionHeight = 18;

// Used when no resource matches the id, so a dialog built from an id always has a template to
// read.
const DLGTEMPLATE kNoLayout{};

const DLGTEMPLATE& LayoutOf(int nResourceId) {
  const DLGTEMPLATE* layout = FindDialogTemplate(nResourceId);
  return layout ? *layout : kNoLayout;
}

// Push, check and radio buttons share one item class; static and any other kind become
// cStaticItem.
std::unique_ptr<cDlgItem> MakeItem(cDialog& dialog, const DLGITEMTEMPLATE& item) {
  switch (item.nKind) {
    case DLGITEM_BUTTON:
    case DLGITEM_CHECK:
    case DLGITEM_RADIO: return std::make_unique<cButtonItem>(dialog, item);
    case DLGITEM_GROUP: return std::make_unique<cGroupItem>(dialog, item);
    case DLGITEM_EDIT: return std::make_unique<cEditItem>(dialog, item);
    case DLGITEM_LIST: return std::make_unique<cListItem>(dialog, item);
    case DLGITEM_PICTURE: return std::make_unique<cPictureItem>(dialog, item);
    case DLGITEM_STATIC: break;
  }
  return std::make_unique<cStaticItem>(dialog, item);
}

bool IsPushButton(const cDlgItem* item) { return item && item->Kind() == DLGITEM_BUTTON; }

// Packs a point as mouse messages carry it: x in the low 16 bits, y in the high, each truncated.
// For example, (5, -1) becomes 0xFFFF0005.
LPARAM PointParam(POINT pt) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(pt.y & 0xFFFF) << 16) | static_cast<std::uint32_t>(pt.x & 0xFFFF));
}

}  // namespace

cDialog::cDialog(int nResourceId, cWindow& owner, int bModal, cWindowRegistry& registry)
    : cDialog(LayoutOf(nResourceId), owner, bModal, registry) {}

cDialog::cDialog(const DLGTEMPLATE& layout, cWindow& owner, int bModal, cWindowRegistry& registry)
    : m_pTemplate(&layout), m_owner(owner), m_registry(registry), m_bModal(bModal) {}

cDialog::~cDialog() {
  // A dialog destroyed while still open is finished first; then a registered modeless one leaves
  // the registry.
  if (m_hWnd) Finish();
  if (m_bRegistered) m_registry.RemoveModeless(this);
}

int cDialog::DoModal(int) {
  // Already running (Begin without Finish): 0 without touching it.
  if (m_hWnd) return 0;
  // A dialog that ended during start-up skips the loop but still goes through Finish to be torn
  // down.
  if (Begin()) {
    while (Step(true)) {
    }
  }
  return Finish();
}

// Only records the result; the run stops at the next check of m_bEnded in Begin or Step.
void cDialog::End(int nResult) {
  m_nResult = nResult;
  m_bEnded = 1;
}

void cDialog::LoadControls() {
  m_bLoading = 1;
  for (cCtrl* ctrl : m_vpCtrl) ctrl->Load();
  m_bLoading = 0;
}

void cDialog::StoreControls() {
  for (cCtrl* ctrl : m_vpCtrl) ctrl->Store();
}

bool cDialog::Begin() {
  if (m_hWnd) return false;
  m_nResult = 0;
  m_bEnded = 0;
  // Forces the first Paint.
  m_bDirty = true;
  m_hWnd = CreateMessageWindow(
      [this](HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) { return HandleMessage(hWnd, msg, wParam, lParam); });
  MakeItems();
  m_strCaption = m_pTemplate->pszCaption;
  SetLayout(DialogUnitsToPixelsX(m_pTemplate->cx), DialogUnitsToPixelsY(m_pTemplate->cy), 0, 0, 0, 0, 0);
  // The client area starts 3 pixels in on each side, and 3 + 18 = 21 from the top when the
  // template has a caption.
  m_Layout.nExtraLeft = m_Layout.nExtraRight = m_Layout.nExtraBottom = kBorder;
  m_Layout.nExtraTop = kBorder + ((m_pTemplate->dwStyle & DS_CAPTION) ? kCaptionHeight : 0);
  // Centred on the screen until the dialog places itself.
  m_ptPos = POINT{kScreenWidth / 2 - OuterWidth() / 2, kScreenHeight / 2 - OuterHeight() / 2};
  // Frozen before anything is drawn, so Paint draws onto the copy of the last frame.
  m_Frozen.Freeze();
  const bool visible = (m_pTemplate->dwStyle & DS_VISIBLE) != 0;
  // A visible dialog over a hidden screen window shows that window and remembers to hide it again
  // in Finish.
  if (visible && IsScreenWindowOpen(m_owner.Handle()) && !IsScreenWindowVisible(m_owner.Handle())) {
    ShowScreenWindow(m_owner.Handle(), SW_SHOW);
    m_bShowedOwner = true;
  }
  // The concrete dialogs attach and load their records here; an End called from it makes Begin
  // return false.
  SendMessage(m_hWnd, WM_INITDIALOG, 0, 0);
  if (m_bEnded) return false;
  // When the dialog chose no focus, the first tab stop in resource order takes it (none when there
  // is no tab stop).
  if (!m_pFocus) SetFocus(NextTabStop(nullptr, false));
  Paint();
  // Runs after the first paint; with a scripted answer it may end the dialog at once, which the
  // return reports.
  AnswerWithoutPerson();
  return !m_bEnded;
}

bool cDialog::Step(bool bWait) {
  if (m_bEnded || !m_hWnd) return false;
  // busy tells whether the pump found work. The lambdas say when to stop, hand owner input to the
  // dialog, and on a termination request close the dialog, ending it with 0 when WM_CLOSE did not.
  const bool busy = PumpModalMessages(
      m_owner, [this] { return m_bEnded != 0; }, [this](const MSG& msg) { return TakeOwnerMessage(msg); },
      [this] {
        SendMessage(m_hWnd, WM_CLOSE, 0, 0);
        if (!m_bEnded) End(0);
      });
  if (!m_bEnded && m_bDirty) Paint();
  // Waits (timeout 10) only when nothing happened, so an idle loop does not spin.
  if (!busy && bWait && !m_bEnded) WaitMessageTimeout(10);
  return !m_bEnded;
}

int cDialog::Finish() {
  if (!m_hWnd) return m_nResult;
  // Clearing the focus first lets the focused item get OnFocus(false) while the items still exist.
  SetFocus(nullptr);
  m_pMouseItem = nullptr;
  // The screen shows the frame again.
  m_Frozen.Restore();
  if (m_bShowedOwner) ShowScreenWindow(m_owner.Handle(), SW_HIDE);
  m_bShowedOwner = false;
  // The handle is cleared only after WM_DESTROY, so the handlers still see an open dialog.
  const HWND hWnd = m_hWnd;
  SendMessage(hWnd, WM_DESTROY, 0, 0);
  DestroyMessageWindow(hWnd);
  m_hWnd = nullptr;
  m_vpCtrl.clear();
  m_vItems.clear();
  return m_nResult;
}

void cDialog::MakeItems() {
  m_vItems.clear();
  for (const DLGITEMTEMPLATE& item : m_pTemplate->vItems) m_vItems.push_back(MakeItem(*this, item));
}

cDlgItem* cDialog::GetDlgItem(int nId) const {
  for (const auto& item : m_vItems)
    if (item->Id() == nId) return item.get();
  return nullptr;
}

void cDialog::SetCaption(const cString& caption) {
  m_strCaption = caption;
  Invalidate();
}

void cDialog::SetFocus(cDlgItem* pItem) {
  if (pItem == m_pFocus) return;
  cDlgItem* previous = m_pFocus;
  m_pFocus = pItem;
  if (previous) previous->OnFocus(false);
  if (pItem) pItem->OnFocus(true);
  Invalidate();
}

// Walks out from the item while the neighbours match its radio-ness. For items radio, radio, edit,
// button, radio, the edit's group is the edit and the button, and the first radio's group is the
// first two items. An item not in this dialog gives an empty group.
std::vector<cDlgItem*> cDialog::Group(const cDlgItem& item) const {
  std::vector<cDlgItem*> group;
  std::size_t at = 0;
  while (at < m_vItems.size() && m_vItems[at].get() != &item) ++at;
  if (at == m_vItems.size()) return group;
  const bool radio = item.Kind() == DLGITEM_RADIO;
  const auto inGroup = [&](std::size_t i) { return (m_vItems[i]->Kind() == DLGITEM_RADIO) == radio; };
  std::size_t first = at, last = at;
  while (first > 0 && inGroup(first - 1)) --first;
  while (last + 1 < m_vItems.size() && inGroup(last + 1)) ++last;
  for (std::size_t i = first; i <= last; ++i) group.push_back(m_vItems[i].get());
  return group;
}

std::vector<cButtonItem*> cDialog::RadioGroup(const cDlgItem& item) const {
  std::vector<cButtonItem*> group;
  if (item.Kind() != DLGITEM_RADIO) return group;
  // The cast holds because every member shares the item's radio kind, and MakeItem makes a
  // cButtonItem for radios.
  for (cDlgItem* member : Group(item)) group.push_back(static_cast<cButtonItem*>(member));
  return group;
}

POINT cDialog::ClientOrigin() const { return POINT{m_ptPos.x + m_Layout.nExtraLeft, m_ptPos.y + m_Layout.nExtraTop}; }

RECT cDialog::ClientToFrame(const RECT& client) const {
  const POINT o = ClientOrigin();
  return RECT{client.left + o.x, client.top + o.y, client.right + o.x, client.bottom + o.y};
}

void cDialog::PlaceOnFrame(int x, int y) {
  m_ptPos = POINT{x, y};
  Invalidate();
}

void cDialog::PutCursor(int x, int y) { WarpScreenMouse(m_owner.Handle(), x, y); }

// For example, an estimate of 200 by 100 pixels gives top-left (220, 190) and puts the cursor at
// (320, 240 + nCursorDown).
void cDialog::PlaceByEstimate(int nUnitsX, int nUnitsY, int nCursorDown) {
  const int width = DialogUnitsToPixelsX(nUnitsX), height = DialogUnitsToPixelsY(nUnitsY);
  const int x = kScreenWidth / 2 - width / 2, y = kScreenHeight / 2 - height / 2;
  PlaceOnFrame(x, y);
  PutCursor(x + width / 2, y + height / 2 + nCursorDown);
}

void cDialog::OnInitDialog() {
  // The list starts empty for each run; the concrete dialog attaches its records after calling
  // this.
  m_vpCtrl.clear();
  // A modeless dialog registers only once, even when begun again; the destructor removes it.
  if (!m_bModal && !m_bRegistered) {
    m_registry.AddModeless(this);
    m_bRegistered = 1;
  }
  UpdateMouse(WM_NULL, 0);
}

void cDialog::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != EN_UPDATE) return;
  // Every record with the edit's id gets the change, not only the first.
  for (cCtrl* ctrl : m_vpCtrl)
    if (ctrl->Id() == LOWORD(wParam)) ctrl->OnChange();
}

LRESULT cDialog::HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled before the framework, so the owner's close button and the pump's termination path both
  // end the dialog with 0.
  if (msg == WM_CLOSE) {
    End(0);
    return 1;
  }
  return DialogMessage(hWnd, msg, wParam, lParam);
}

LRESULT cDialog::DialogMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The framework's dispatch runs first for every message; for the cases below, the dialog's own
  // handling follows and the result becomes 1.
  const LRESULT handled = Dispatch(hWnd, msg, wParam, lParam);
  switch (msg) {
    case WM_INITDIALOG: OnInitDialog(); return 1;
    case WM_KEYDOWN: OnKey(static_cast<int>(wParam)); return 1;
    case WM_IME_CHAR:
      if (m_pFocus) m_pFocus->OnChar(wParam);
      return 1;
    case WM_IME_COMPOSITION:
      if (m_pFocus) m_pFocus->OnComposition();
      return 1;
    case WM_LBUTTONDBLCLK: OnMouseDown(m_Mouse.ptClient, true); return 1;
    // The wheel delta in notches of 120, truncated toward zero: +240 gives 2 and -60 gives 0. Each
    // interactive item under the mouse gets it.
    case WM_MOUSEWHEEL:
      for (const auto& item : m_vItems)
        if (item->IsInteractive() && item->Contains(m_Mouse.ptClient))
          item->OnWheel(static_cast<std::int16_t>(HIWORD(wParam)) / 120);
      return 1;
    default: return handled;
  }
}

void cDialog::OnMouseMove(int x, int y) {
  if (m_pMouseItem) m_pMouseItem->OnMouseMove(POINT{x, y});
}

void cDialog::OnLButtonDown(int x, int y) { OnMouseDown(POINT{x, y}, false); }

void cDialog::OnLButtonUp(int x, int y) {
  // The capture is cleared before the item's handler runs, so a handler that refocuses or ends the
  // dialog finds none left.
  cDlgItem* item = m_pMouseItem;
  m_pMouseItem = nullptr;
  if (item) item->OnMouseUp(POINT{x, y});
}

void cDialog::OnMouseDown(POINT pt, bool bDouble) {
  // The first enabled interactive item under the point, in resource order, takes the focus and the
  // capture; later items are not tried.
  for (const auto& item : m_vItems) {
    if (!item->IsInteractive() || !item->IsEnabled() || !item->Contains(pt)) continue;
    SetFocus(item.get());
    m_pMouseItem = item.get();
    item->OnMouseDown(pt, bDouble);
    return;
  }
}

cDlgItem* cDialog::NextTabStop(cDlgItem* pFrom, bool bBackward) const {
  // With no items the loop below is skipped, so the modulo never divides by zero.
  const int count = static_cast<int>(m_vItems.size());
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (m_vItems[static_cast<std::size_t>(i)].get() == pFrom) at = i;
  for (int step = 1; step <= count; ++step) {
    // Forward goes from pFrom, or from before the first item when pFrom is not found; backward
    // without pFrom starts at the last item. For example, with 4 items, going backward from index
    // 1 tries 0, 3, 2, 1, so pFrom itself is tried last.
    int i = bBackward ? (at < 0 ? count - step : at - step) : at + step;
    // The double modulo brings negative indices back into range.
    i = ((i % count) + count) % count;
    cDlgItem* item = m_vItems[static_cast<std::size_t>(i)].get();
    if (item->IsInteractive() && item->IsEnabled() && item->IsTabStop()) return item;
  }
  return nullptr;
}

cDlgItem* cDialog::NextInGroup(cDlgItem& from, bool bBackward) const {
  const std::vector<cDlgItem*> group = Group(from);
  const int count = static_cast<int>(group.size());
  int at = 0;
  while (at < count && group[static_cast<std::size_t>(at)] != &from) ++at;
  // Stops one short of count, so the starting item is never returned; a group of one gives null.
  for (int step = 1; step < count; ++step) {
    const int i = ((bBackward ? at - step : at + step) % count + count) % count;
    cDlgItem* item = group[static_cast<std::size_t>(i)];
    if (item->IsInteractive() && item->IsEnabled()) return item;
  }
  return nullptr;
}

void cDialog::FocusByKey(cDlgItem* pItem) {
  SetFocus(pItem);
  // Only keyboard moves select an edit's text; a mouse click goes through SetFocus alone.
  if (auto* edit = dynamic_cast<cEditItem*>(pItem)) edit->SetSel(0, -1);
}

cButtonItem* cDialog::DefaultButton() const {
  // A focused push button is the default, ahead of the one styled DIS_DEFAULT.
  if (IsPushButton(m_pFocus)) return static_cast<cButtonItem*>(m_pFocus);
  for (const auto& item : m_vItems)
    if (IsPushButton(item.get()) && (item->Style() & DIS_DEFAULT) && item->IsEnabled())
      return static_cast<cButtonItem*>(item.get());
  return nullptr;
}

void cDialog::OnKey(int vk) {
  switch (vk) {
    case VK_TAB:
      // Shift held (high bit of the async state) reverses the order.
      if (cDlgItem* next = NextTabStop(m_pFocus, (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0)) FocusByKey(next);
      return;
    case VK_RETURN:
      if (cButtonItem* button = DefaultButton()) button->Click();
      return;
    // Swallowed, so the focused item never sees Esc.
    case VK_ESCAPE: return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Items that want arrows get them through OnKeyDown. Otherwise the arrow moves within the
      // group and is not passed on, even when no item is reached.
      if (m_pFocus && !m_pFocus->WantsArrows()) {
        if (cDlgItem* next = NextInGroup(*m_pFocus, vk == VK_LEFT || vk == VK_UP)) {
          FocusByKey(next);
          if (next->Kind() == DLGITEM_RADIO) static_cast<cButtonItem*>(next)->Click();
        }
        return;
      }
      break;
    default: break;
  }
  if (m_pFocus) m_pFocus->OnKeyDown(vk);
}

// Keyboard, text and close messages go through unchanged; mouse messages have their point moved
// from the owner's client area to the dialog's.
bool cDialog::TakeOwnerMessage(const MSG& msg) {
  switch (msg.message) {
    case WM_CLOSE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
      SendMessage(m_hWnd, msg.message, msg.wParam, msg.lParam);
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL: {
      // From the owner's client area to the dialog's.
      const POINT frame = ScreenWindowToFrame(m_owner.Handle(), static_cast<std::int16_t>(LOWORD(msg.lParam)),
                                              static_cast<std::int16_t>(HIWORD(msg.lParam)));
      // Frame point minus client origin. For example, with the dialog at (100, 50) and a caption,
      // frame point (110, 80) becomes client point (7, 9).
      const POINT origin = ClientOrigin();
      SendMessage(m_hWnd, msg.message, msg.wParam, PointParam(POINT{frame.x - origin.x, frame.y - origin.y}));
      return true;
    }
    default: return false;
  }
}

void cDialog::Paint() {
  // Cleared first, so an invisible dialog also counts as painted.
  m_bDirty = false;
  if (!(m_pTemplate->dwStyle & DS_VISIBLE)) return;
  cDialogCanvas canvas = m_Frozen.Canvas();
  const RECT outer{m_ptPos.x, m_ptPos.y, m_ptPos.x + OuterWidth(), m_ptPos.y + OuterHeight()};
  canvas.Fill(outer, kDlgFace);
  canvas.Edge(outer, true, 2);
  if (m_pTemplate->dwStyle & DS_CAPTION) {
    const RECT caption{outer.left + kBorder, outer.top + kBorder, outer.right - kBorder,
                       outer.top + kBorder + kCaptionHeight};
    canvas.Fill(caption, kDlgCaption);
    // Text 4 pixels in and (18 - 12) / 2 = 3 pixels below the caption's top, clipped to the
    // caption bar.
    canvas.Text(caption.left + 4, caption.top + (kCaptionHeight - kDlgLineHeight) / 2, m_strCaption, kDlgCaptionText,
                caption);
  }
  // Worked out once, so exactly one item at most draws as the default.
  const cDlgItem* defaultButton = DefaultButton();
  for (const auto& item : m_vItems) {
    DLGITEMDRAW state;
    state.ptOrigin = ClientOrigin();
    state.bFocused = item.get() == m_pFocus;
    state.bDefault = item.get() == defaultButton;
    item->Draw(canvas, state);
  }
  m_Frozen.Show(canvas);
}

void cDialog::AnswerWithoutPerson() {
  // Zero means no scripted answer, and the dialog runs for a person.
  const int answer = ScriptedBoxAnswer(MB_OKCANCEL);
  if (!answer) return;
  // For example, "[caption] text | text": the caption in brackets, then each item's non-empty text
  // in UTF-8, joined by " | ".
  std::string line = "[" + SjisToUtf8(m_strCaption) + "]";
  const char* separator = " ";
  for (const auto& item : m_vItems) {
    if (item->Text().empty()) continue;
    line += separator + SjisToUtf8(item->Text());
    separator = " | ";
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // IDOK presses the default button through Enter; any other answer, or an Enter that left the
  // dialog open, ends with WM_CLOSE and result 0.
  if (answer == IDOK) OnKey(VK_RETURN);
  if (!m_bEnded) SendMessage(m_hWnd, WM_CLOSE, 0, 0);
}
