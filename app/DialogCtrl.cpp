#include "app/DialogCtrl.h"

#include <algorithm>

#include "app/Dialog.h"
#include "app/DlgItemText.h"
#include "app/EditItem.h"
#include "foundation/FatalError.h"
#include "platform/KeyState.h"

namespace {

// The length of text[from, to): characters, a pair as one and a line feed as none, with
// bPairs; bytes otherwise.
int Length(const cString& text, std::size_t from, std::size_t to, bool bPairs) {
  if (!bPairs) return static_cast<int>(to - from);
  int count = 0;
  for (std::size_t i = from; i < to;) {
    const int bytes = SjisCharBytes(text, i);
    if (bytes == 2 || text[i] != '\n') ++count;
    i += static_cast<std::size_t>(bytes);
  }
  return count;
}

int LineFeeds(const cString& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Line n: from its start to its "\r\n" or the text's end; false when the text has fewer lines.
bool FindLine(const cString& text, int n, std::size_t& start, std::size_t& end) {
  start = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t lineBreak = text.find("\r\n", start);
    if (lineBreak == cString::npos) return false;
    start = lineBreak + 2;
  }
  end = std::min(text.find("\r\n", start), text.size());
  return true;
}

// The end of the longest head of text[from, to) within nMax characters.
std::size_t FittingEnd(const cString& text, std::size_t from, std::size_t to, int nMax, bool bPairs) {
  std::size_t end = from;
  while (end < to) {
    const std::size_t next = end + static_cast<std::size_t>(SjisCharBytes(text, end));
    if (Length(text, from, next, bPairs) > nMax) break;
    end = next;
  }
  return end;
}

cButtonItem* ButtonOf(cDlgItem* item) { return dynamic_cast<cButtonItem*>(item); }

}  // namespace

void cCtrl::Attach(cDialog& dialog, int nId) {
  m_pDialog = &dialog;
  m_nId = nId;
  m_pItem = dialog.GetDlgItem(nId);
  if (!m_pItem) {
    FatalErrorPath();
    return;
  }
  dialog.AddCtrl(this);
}

void cCtrl::Enable(bool bEnable) {
  if (m_pItem) m_pItem->Enable(bEnable);
}

void cCheckCtrl::Load() {
  if (cButtonItem* button = ButtonOf(m_pItem)) button->SetCheck(*m_pValue != 0 ? 1 : 0);
}

void cCheckCtrl::Store() {
  if (m_pDialog->IsLoading()) return;
  if (cButtonItem* button = ButtonOf(m_pItem)) *m_pValue = button->GetCheck();
}

void cRadioCtrl::Load() {
  if (cButtonItem* button = ButtonOf(m_pItem)) button->SetCheck(*m_pValue == m_nValue ? 1 : 0);
}

void cRadioCtrl::Store() {
  if (m_pDialog->IsLoading()) return;
  if (cButtonItem* button = ButtonOf(m_pItem); button && button->GetCheck()) *m_pValue = m_nValue;
}

void cEditCtrl::Attach(cDialog& dialog, int nId) {
  cCtrl::Attach(dialog, nId);
  Limit(true);
}

void cEditCtrl::Load() {
  if (m_pString) SetDlgItemString(*m_pDialog, m_nId, *m_pString);
}

void cEditCtrl::Store() {
  if (m_pDialog->IsLoading() || !m_pString) return;
  GetDlgItemString(*m_pDialog, m_nId, *m_pString, ReadCount());
}

void cEditCtrl::OnChange() { Limit(false); }

int cEditCtrl::ReadCount() const { return m_bDoubleByteAsOne ? m_nBufferSize * 2 - 1 : m_nBufferSize; }

void cEditCtrl::Limit(bool bAttach) {
  auto* edit = dynamic_cast<cEditItem*>(m_pItem);
  if (m_bInLimit || !edit) return;
  m_bInLimit = true;
  const bool pairs = m_bDoubleByteAsOne != 0;
  cString text;
  GetDlgItemString(*m_pDialog, m_nId, text, ReadCount());
  int selStart = 0, selEnd = 0;
  edit->GetSel(selStart, selEnd);
  const int keptStart = selStart, keptEnd = selEnd;
  // At the attach check the text found in the control stands for the previous one.
  const cString previous = bAttach ? text : m_strPrev;

  bool limited = m_nMaxLines > 0 || m_nMaxChars > 0;
  // A line break deleted with Backspace joins two lines only when the first has room.
  if (limited && !bAttach && m_nMaxChars > 0 && (GetAsyncKeyState(VK_BACK) & 0x8000) && selStart == selEnd &&
      text.size() + 2 == previous.size() && LineFeeds(text) < LineFeeds(previous)) {
    const std::size_t caret = std::min(static_cast<std::size_t>(selStart), previous.size());
    const std::size_t lineFeed = caret == 0 ? cString::npos : previous.rfind('\n', caret - 1);
    const std::size_t from = lineFeed == cString::npos ? 0 : lineFeed + 1;
    if (Length(previous, from, caret, pairs) >= m_nMaxChars) {
      text = previous;
      limited = false;
    }
  }
  if (limited) {
    // Wrap: the part of a line past the limit runs on into the next line.
    for (int line = 0; m_nMaxChars > 0 && (m_nMaxLines <= 0 || line < m_nMaxLines); ++line) {
      std::size_t start = 0, end = 0;
      if (!FindLine(text, line, start, end)) break;
      if (Length(text, start, end, pairs) <= m_nMaxChars) continue;
      const std::size_t cut = FittingEnd(text, start, end, m_nMaxChars, pairs);
      text.insert(cut, "\r\n");
      if (selStart >= static_cast<int>(cut)) selStart += 2;
      if (selEnd >= static_cast<int>(cut)) selEnd += 2;
      if (text.compare(end + 2, 2, "\r\n") == 0) text.erase(end + 2, 2);
    }
    if (m_nMaxLines > 0 && LineFeeds(text) + 1 > m_nMaxLines) {
      text = previous;
      if (bAttach) {
        if (m_nMaxChars > 0) text.resize(FittingEnd(text, 0, text.size(), m_nMaxChars, pairs));
      } else {
        selStart = keptStart;
        selEnd = keptEnd;
      }
    }
    if (!bAttach) {
      // Never between the two bytes of a line break, never past the end.
      for (int* sel : {&selStart, &selEnd}) {
        if (*sel > 0 && *sel < static_cast<int>(text.size()) && text[static_cast<std::size_t>(*sel)] == '\n' &&
            text[static_cast<std::size_t>(*sel) - 1] == '\r')
          ++*sel;
        *sel = std::min(*sel, static_cast<int>(text.size()));
      }
    }
  }
  edit->SetText(text);
  if (!bAttach) edit->SetSel(selStart, selEnd);
  m_strPrev = text;
  m_bInLimit = false;
}
