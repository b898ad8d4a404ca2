/*
 * Implements a one-line edit over a Shift-JIS string. Anchor and caret are byte offsets kept on
 * character starts, and m_nScroll is a pixel shift that ScrollToCaret keeps so the caret stays
 * inside TextArea. Every text change goes through SetText or ReplaceSelection, which request a
 * redraw and send EN_UPDATE. Keys and the mouse move the caret with MoveCaret or edit with
 * ReplaceSelection. Draw paints the scrolled text with the selection, or with the input-method
 * composition at the caret.
 */
#include "app/EditItem.h"

#include <algorithm>

#include "app/Dialog.h"
#include "platform/Clipboard.h"
#include "platform/KeyState.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

namespace {

bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

}  // namespace

void cEditItem::SetText(const cString& text) {
  m_strText = text;
  // The selection and scroll reset to the start. A caller wanting them kept, as the edit's limiter
  // does, calls SetSel afterwards.
  m_nAnchor = m_nCaret = 0;
  m_nScroll = 0;
  m_dialog.Invalidate();
  Notify(EN_UPDATE);
}

void cEditItem::GetSel(int& nStart, int& nEnd) const {
  nStart = std::min(m_nAnchor, m_nCaret);
  nEnd = std::max(m_nAnchor, m_nCaret);
}

void cEditItem::SetSel(int nStart, int nEnd) {
  const int length = static_cast<int>(m_strText.size());
  const auto clamp = [&](int offset) {
    // A negative offset means the end of the text, so SetSel(0, -1) selects everything.
    offset = offset < 0 ? length : std::min(offset, length);
    // Never inside a double-byte character.
    int boundary = 0;
    while (boundary < offset) {
      const int next = NextBoundary(boundary);
      if (next > offset) break;
      boundary = next;
    }
    return boundary;
  };
  m_nAnchor = clamp(nStart);
  m_nCaret = clamp(nEnd);
  ScrollToCaret();
  m_dialog.Invalidate();
}

int cEditItem::NextBoundary(int offset) const {
  if (offset >= static_cast<int>(m_strText.size())) return static_cast<int>(m_strText.size());
  return offset + SjisCharBytes(m_strText, static_cast<std::size_t>(offset));
}

int cEditItem::PrevBoundary(int offset) const {
  int boundary = 0;
  // Shift-JIS trail bytes cannot be told apart going backwards, so the previous boundary is found
  // by walking forward from 0.
  for (int next = 0; next < offset; next = NextBoundary(next)) boundary = next;
  return boundary;
}

void cEditItem::MoveCaret(int offset, bool bExtend) {
  m_nCaret = offset;
  if (!bExtend) m_nAnchor = offset;
  ScrollToCaret();
  m_dialog.Invalidate();
}

RECT cEditItem::TextArea() const {
  // The text starts 3 pixels in with a border (2 for the edge, 1 of padding), 1 pixel in without.
  const int inset = (m_dwStyle & DIS_BORDER) ? 3 : 1;
  return RECT{m_rc.left + inset, m_rc.top + inset, m_rc.right - inset, m_rc.bottom - inset};
}

void cEditItem::ScrollToCaret() {
  const RECT area = TextArea();
  const int width = area.right - area.left;
  const int caretX = DialogTextWidth(std::string_view(m_strText).substr(0, static_cast<std::size_t>(m_nCaret)));
  // For example, with a width of 40, a caret at pixel 50 and no scroll, the scroll becomes 11,
  // putting the caret on the last visible pixel.
  if (caretX - m_nScroll > width - 1) m_nScroll = caretX - (width - 1);
  if (caretX < m_nScroll) m_nScroll = caretX;
  m_nScroll = std::max(0, m_nScroll);
}

int cEditItem::OffsetAt(int x) const {
  const int target = x - TextArea().left + m_nScroll;
  int offset = 0, left = 0;
  while (offset < static_cast<int>(m_strText.size())) {
    const int next = NextBoundary(offset);
    const int right = DialogTextWidth(std::string_view(m_strText).substr(0, static_cast<std::size_t>(next)));
    // The caret goes before a character when the point falls left of its middle. For a character
    // spanning pixels 10 to 16, target 12 stops before it and target 13 passes it.
    if (target < (left + right) / 2) break;
    offset = next;
    left = right;
  }
  return offset;
}

void cEditItem::ReplaceSelection(const cString& text) {
  int start = 0, end = 0;
  GetSel(start, end);
  m_strText.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
  // The inserted text's bytes move the caret; with an empty text this is just deleting the
  // selection.
  m_nAnchor = m_nCaret = start + static_cast<int>(text.size());
  ScrollToCaret();
  m_dialog.Invalidate();
  Notify(EN_UPDATE);
}

void cEditItem::Copy() const {
  int start = 0, end = 0;
  GetSel(start, end);
  if (start < end) SetClipboardUtf8(SjisToUtf8(m_strText.substr(static_cast<std::size_t>(start), end - start)));
}

void cEditItem::Paste() {
  std::string utf8 = GetClipboardUtf8();
  // Only the clipboard's first line is taken, since the edit has one line.
  utf8 = utf8.substr(0, utf8.find_first_of("\r\n"));
  const auto sjis = Utf8ToSjisExact(utf8);
  // A failed conversion or an empty result leaves the text and selection unchanged.
  if (!sjis || sjis->empty()) return;
  ReplaceSelection(*sjis);
}

bool cEditItem::OnKeyDown(int vk) {
  const bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL);
  int start = 0, end = 0;
  GetSel(start, end);
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an existing selection collapses to its start (or, for the right arrow, its
      // end) instead of moving by one character.
      MoveCaret(!shift && start != end ? start : PrevBoundary(m_nCaret), shift);
      return true;
    case VK_RIGHT:
      MoveCaret(!shift && start != end ? end : NextBoundary(m_nCaret), shift);
      return true;
    case VK_HOME: MoveCaret(0, shift); return true;
    case VK_END: MoveCaret(static_cast<int>(m_strText.size()), shift); return true;
    case VK_BACK:
      if (start == end) {
        if (start == 0) return true;
        // A line break goes as one.
        const int prev = start >= 2 && m_strText.compare(static_cast<std::size_t>(start - 2), 2, "\r\n") == 0
                             ? start - 2
                             : PrevBoundary(start);
        // Turning the one character into a selection lets ReplaceSelection remove it and send
        // EN_UPDATE like any other edit.
        m_nAnchor = prev;
        m_nCaret = start;
      }
      ReplaceSelection("");
      return true;
    case VK_DELETE:
      if (start == end) {
        if (end >= static_cast<int>(m_strText.size())) return true;
        m_nAnchor = start;
        // A "\r\n" pair after the caret is deleted together, as Backspace does before it.
        const bool lineBreak = m_strText.compare(static_cast<std::size_t>(start), 2, "\r\n") == 0;
        m_nCaret = lineBreak ? start + 2 : NextBoundary(start);
      }
      ReplaceSelection("");
      return true;
    default: break;
  }
  if (!control) return false;
  switch (vk) {
    case 'A': SetSel(0, -1); return true;
    case 'C': Copy(); return true;
    case 'X':
      Copy();
      // Cut copies and then deletes only a non-empty selection; with none, the clipboard is left
      // to Copy's own rule.
      if (start != end) ReplaceSelection("");
      return true;
    case 'V': Paste(); return true;
    default: return false;
  }
}

void cEditItem::OnChar(WPARAM code) {
  cString text;
  // A code above 0xFF holds a double-byte character, lead byte in bits 8 to 15 and written first.
  // 0x8140 gives 0x81 then 0x40.
  if (code > 0xFF) text += static_cast<char>((code >> 8) & 0xFF);
  text += static_cast<char>(code & 0xFF);
  ReplaceSelection(text);
}

void cEditItem::OnComposition() { m_dialog.Invalidate(); }

void cEditItem::OnMouseDown(POINT pt, bool bDouble) {
  if (bDouble) {
    SetSel(0, -1);
    return;
  }
  // Shift-click keeps the anchor and extends the selection. Later moves extend it while the button
  // is held.
  MoveCaret(OffsetAt(pt.x), Held(VK_SHIFT));
  m_bDragging = true;
}

void cEditItem::OnMouseMove(POINT pt) {
  if (m_bDragging) MoveCaret(OffsetAt(pt.x), true);
}

void cEditItem::OnMouseUp(POINT) { m_bDragging = false; }

void cEditItem::OnFocus(bool bFocus) {
  m_bFocused = bFocus;
  // Text input is started with the control's rectangle converted to the owner's frame coordinates.
  if (bFocus) StartScreenTextInput(m_dialog.OwnerHandle(), m_dialog.ClientToFrame(m_rc));
  else StopScreenTextInput();
  m_dialog.Invalidate();
}

void cEditItem::Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const {
  const RECT r = ScreenRect(state);
  if (m_dwStyle & DIS_BORDER) canvas.Edge(r, false, 2);
  // The fill stays inside the 2-pixel edge; TextArea adds one more pixel of padding.
  const int inset = (m_dwStyle & DIS_BORDER) ? 2 : 0;
  canvas.Fill(RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset},
              m_bEnabled ? kDlgWindow : kDlgFace);
  const RECT area = TextArea();
  const RECT clip{area.left + state.ptOrigin.x, area.top + state.ptOrigin.y, area.right + state.ptOrigin.x,
                  area.bottom + state.ptOrigin.y};
  const int x0 = clip.left - m_nScroll;
  const int y = clip.top + (clip.bottom - clip.top - kDlgLineHeight) / 2;
  const std::string_view text = m_strText;
  int start = 0, end = 0;
  GetSel(start, end);
  const bool focused = state.bFocused;
  const std::uint32_t ink = m_bEnabled ? kDlgText : kDlgGrayText;
  // The text before the caret, the composition, then the rest; the selection shows while focused.
  int x = x0;
  const auto part = [&](std::size_t from, std::size_t to, bool selected) {
    if (to <= from) return;
    const std::string_view piece = text.substr(from, to - from);
    if (selected) {
      canvas.Fill(RECT{std::max<int>(x, clip.left), y, std::min<int>(x + DialogTextWidth(piece), clip.right),
                       y + kDlgLineHeight},
                  kDlgHighlight);
    }
    x = canvas.Text(x, y, piece, selected ? kDlgHighlightText : ink, clip);
  };
  const std::string composition = focused ? Utf8ToSjis(GetScreenComposition(nullptr)) : std::string();
  const bool selecting = focused && start != end;
  // While a composition is shown it is inserted at the caret and any selection is not drawn.
  if (!composition.empty()) {
    part(0, static_cast<std::size_t>(m_nCaret), false);
    const int compLeft = x;
    x = canvas.Text(x, y, composition, ink, clip);
    // Every second pixel along the line under the composition draws a dotted underline.
    for (int ux = compLeft; ux < x; ux += 2) canvas.Pixel(ux, y + kDlgLineHeight, ink);
    part(static_cast<std::size_t>(m_nCaret), text.size(), false);
    return;
  }
  part(0, static_cast<std::size_t>(start), false);
  part(static_cast<std::size_t>(start), static_cast<std::size_t>(end), selecting);
  part(static_cast<std::size_t>(end), text.size(), false);
  // The 1-pixel caret shows only when nothing is selected and it lies inside the clip.
  if (focused && start == end) {
    const int caretX = x0 + DialogTextWidth(text.substr(0, static_cast<std::size_t>(m_nCaret)));
    if (caretX >= clip.left && caretX < clip.right) canvas.Fill(RECT{caretX, y, caretX + 1, y + kDlgLineHeight}, ink);
  }
}
