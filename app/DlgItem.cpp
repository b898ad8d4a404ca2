/*
 * Draws and runs the dialog's static texts, group boxes and buttons. Each control converts its
 * resource rectangle from dialog units to client pixels once, at construction. At draw time it
 * shifts that rectangle by the dialog's screen origin. Button state moves from mouse or Space
 * through Click, which updates the check marks, asks the dialog to redraw and sends BN_CLICKED
 * through Notify. WrapDialogText is shared by static texts and multiline push buttons for breaking
 * text to a pixel width.
 */
#include "app/DlgItem.h"

#include "app/Dialog.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"

namespace {

constexpr int kMarkSize = 13;  // a check box's square and a radio button's circle

RECT Offset(const RECT& r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// Text lines centred in r, as a block.
void CentredLines(cDialogCanvas& canvas, const RECT& r, const cVector<cString>& lines, std::uint32_t color) {
  const int height = static_cast<int>(lines.size()) * kDlgLineHeight;
  int y = r.top + (r.bottom - r.top - height) / 2;
  for (const cString& line : lines) {
    const int x = r.left + (r.right - r.left - DialogTextWidth(line)) / 2;
    canvas.Text(x, y, line, color, r);
    y += kDlgLineHeight;
  }
}

}  // namespace

cVector<cString> WrapDialogText(const cString& text, int nWidth) {
  cVector<cString> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    cString rest = text.substr(start, end - start);
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    // Each pass removes at least one byte from rest, because the cut is a blank past index 0 or a
    // fit of one character or more, so the loop always ends. For example, with "ab cd" where only
    // "ab c" fits, the blank at index 2 gives the line "ab". The blank is skipped and "cd"
    // remains.
    while (DialogTextWidth(rest) > nWidth) {
      std::size_t fit = 0, blank = std::string::npos;
      for (std::size_t i = 0; i < rest.size();) {
        const std::size_t next = i + SjisCharBytes(rest, i);
        if (DialogTextWidth(std::string_view(rest).substr(0, next)) > nWidth) break;
        if (rest[i] == ' ') blank = i;
        fit = i = next;
      }
      // When even the first character is wider than nWidth, the line still takes that one
      // character; a cut of zero would loop forever.
      if (fit == 0) fit = SjisCharBytes(rest, 0);  // one character is kept on each line
      const std::size_t cut = blank != std::string::npos && blank > 0 ? blank : fit;
      lines.push_back(rest.substr(0, cut));
      std::size_t skip = cut;
      while (skip < rest.size() && rest[skip] == ' ') ++skip;
      rest.erase(0, skip);
    }
    // The last piece, even an empty one, is always pushed. Empty text therefore yields one empty
    // line, and a trailing "\n" yields a final empty line.
    lines.push_back(rest);
    if (end >= text.size()) return lines;
    start = end + 1;
  }
}

// Position and size convert separately, e.g. x 7 and cx 20 give left 12 (7*7/4) and right 12 + 35
// = 47.
cDlgItem::cDlgItem(cDialog& dialog, const DLGITEMTEMPLATE& item)
    : m_dialog(dialog),
      m_nId(item.nId),
      m_nKind(item.nKind),
      m_dwStyle(item.dwStyle),
      m_rc{DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
           DialogUnitsToPixelsX(item.x) + DialogUnitsToPixelsX(item.cx),
           DialogUnitsToPixelsY(item.y) + DialogUnitsToPixelsY(item.cy)},
      m_strText(item.pszText) {}

bool cDlgItem::Contains(POINT pt) const {
  return pt.x >= m_rc.left && pt.x < m_rc.right && pt.y >= m_rc.top && pt.y < m_rc.bottom;
}

void cDlgItem::Notify(WORD code) {
  // The id fills the low word of wParam and the code the high word. Nothing is sent while the
  // dialog has no window handle.
  if (m_dialog.Handle()) SendMessage(m_dialog.Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_nId), code), 0);
}

RECT cDlgItem::ScreenRect(const DLGITEMDRAW& state) const { return Offset(m_rc, state.ptOrigin); }

void cStaticItem::Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const {
  const RECT r = ScreenRect(state);
  int y = r.top;
  for (const cString& line : WrapDialogText(m_strText, r.right - r.left)) {
    canvas.Text(r.left, y, line, m_bEnabled ? kDlgText : kDlgGrayText, r);
    y += kDlgLineHeight;
  }
}

void cGroupItem::Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const {
  const RECT r = ScreenRect(state);
  // The frame starts half a text line down so its top edge runs through the middle of the title.
  const int frameTop = r.top + kDlgLineHeight / 2;
  // An etched frame: a shadow line with a light line inside.
  canvas.Frame(RECT{r.left + 1, frameTop + 1, r.right, r.bottom}, kDlgLight);
  canvas.Frame(RECT{r.left, frameTop, r.right - 1, r.bottom - 1}, kDlgShadow);
  if (m_strText.empty()) return;
  const int width = DialogTextWidth(m_strText);
  // The face colour under the title blanks out the frame line there, with 2 pixels to spare on
  // each side of the text.
  canvas.Fill(RECT{r.left + 6, r.top, r.left + 10 + width, r.top + kDlgLineHeight}, kDlgFace);
  canvas.Text(r.left + 8, r.top, m_strText, kDlgText, r);
}

void cButtonItem::Click() {
  if (m_nKind == DLGITEM_CHECK) {
    m_nCheck = m_nCheck ? 0 : 1;
  } else if (m_nKind == DLGITEM_RADIO) {
    // Every member of the group, this button included, is written, so exactly one ends up set. The
    // redraw is requested before BN_CLICKED so the handler sees the new check state.
    for (cButtonItem* other : m_dialog.RadioGroup(*this)) other->SetCheck(other == this ? 1 : 0);
  }
  m_dialog.Invalidate();
  Notify(BN_CLICKED);
}

bool cButtonItem::OnKeyDown(int vk) {
  if (vk != VK_SPACE) return false;
  Click();
  return true;
}

void cButtonItem::OnMouseDown(POINT, bool) {
  m_bHeld = m_bPressed = true;
  m_dialog.Invalidate();
}

void cButtonItem::OnMouseMove(POINT pt) {
  // A redraw is requested only when the pointer crosses the button's edge while held.
  if (!m_bHeld || m_bPressed == Contains(pt)) return;
  m_bPressed = Contains(pt);
  m_dialog.Invalidate();
}

void cButtonItem::OnMouseUp(POINT pt) {
  const bool click = m_bHeld && Contains(pt);
  m_bHeld = m_bPressed = false;
  m_dialog.Invalidate();
  // The click counts only when the release lands on the control that took the press. The held and
  // pressed flags are cleared before Click runs.
  if (click) Click();
}

void cButtonItem::Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const {
  const RECT r = ScreenRect(state);
  if (m_nKind == DLGITEM_BUTTON) DrawPushButton(canvas, r, state);
  else DrawMark(canvas, r, state);
}

void cButtonItem::DrawPushButton(cDialogCanvas& canvas, const RECT& outer, const DLGITEMDRAW& state) const {
  RECT r = outer;
  // Layers work inward: a 1-pixel sunken static edge, a 1-pixel black frame for the default
  // button, then the face with a flat shadow frame when pressed or a raised 2-pixel edge
  // otherwise.
  if (m_dwStyle & DIS_STATICEDGE) {
    canvas.Edge(r, false, 1);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (state.bDefault) {
    canvas.Frame(r, kDlgText);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  canvas.Fill(r, kDlgFace);
  if (m_bPressed) canvas.Frame(r, kDlgShadow);
  else canvas.Edge(r, true, 2);
  RECT text{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
  // A pressed button shifts its text one pixel right and down. The focus frame below stays put.
  if (m_bPressed) text = RECT{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
  const cVector<cString> lines = (m_dwStyle & DIS_MULTILINE) ? WrapDialogText(m_strText, text.right - text.left)
                                                             : cVector<cString>{m_strText};
  CentredLines(canvas, text, lines, m_bEnabled ? kDlgText : kDlgGrayText);
  if (state.bFocused) canvas.DottedFrame(RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, kDlgText);
}

void cButtonItem::DrawMark(cDialogCanvas& canvas, const RECT& r, const DLGITEMDRAW& state) const {
  // The 13-pixel mark is centred vertically in the control and sits at its left edge.
  const int top = r.top + (r.bottom - r.top - kMarkSize) / 2;
  const RECT mark{r.left, top, r.left + kMarkSize, top + kMarkSize};
  const std::uint32_t ink = m_bEnabled ? kDlgText : kDlgGrayText;
  const std::uint32_t well = m_bPressed ? kDlgFace : kDlgWindow;
  if (m_nKind == DLGITEM_CHECK) {
    canvas.Edge(mark, false, 2);
    canvas.Fill(RECT{mark.left + 2, mark.top + 2, mark.right - 2, mark.bottom - 2}, well);
    if (m_nCheck) {
      for (int i = 0; i < 3; ++i) {
        // Three stacked copies of a two-segment line draw a tick 3 pixels thick.
        canvas.Line(mark.left + 3, mark.top + 5 + i, mark.left + 5, mark.top + 7 + i, ink);
        canvas.Line(mark.left + 5, mark.top + 7 + i, mark.left + 9, mark.top + 3 + i, ink);
      }
    }
  } else {
    // A circle: the ring shaded as a sunken edge, the well, and the dot when set.
    const double c = (kMarkSize - 1) / 2.0;
    for (int y = 0; y < kMarkSize; ++y)
      for (int x = 0; x < kMarkSize; ++x) {
        const double dx = x - c, dy = y - c, d2 = dx * dx + dy * dy;
        std::uint32_t color;
        // With c = 6, pixels farther than 6.5 from the centre stay undrawn. The outer ring
        // (distance over 5) is shadow toward the top-left and light toward the bottom-right, and
        // the inner ring (over 4) is dark shadow or face. Inside, a set button shows the dot
        // within 2.3 pixels.
        if (d2 > (c + 0.5) * (c + 0.5)) continue;
        if (d2 > (c - 1.0) * (c - 1.0)) color = dx + dy < 0 ? kDlgShadow : kDlgLight;
        else if (d2 > (c - 2.0) * (c - 2.0)) color = dx + dy < 0 ? kDlgDarkShadow : kDlgFace;
        else color = m_nCheck && d2 <= 2.3 * 2.3 ? ink : well;
        canvas.Pixel(mark.left + x, mark.top + y, color);
      }
  }
  const int textLeft = r.left + kMarkSize + 4;
  const int textTop = r.top + (r.bottom - r.top - kDlgLineHeight) / 2;
  canvas.Text(textLeft, textTop, m_strText, ink, r);
  if (state.bFocused) {
    const int width = DialogTextWidth(m_strText);
    // The focus frame hugs the text but is clamped to the control's right and bottom edges.
    canvas.DottedFrame(RECT{textLeft - 1, textTop - 1, std::min<int>(textLeft + width + 1, r.right),
                            std::min<int>(textTop + kDlgLineHeight + 1, r.bottom)},
                       kDlgText);
  }
}
