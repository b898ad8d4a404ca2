/*
 * Reads and writes a control's text by id through the dialog's GetDlgItem. Reading copies whole
 * Shift-JIS characters only.
 */
#include "app/DlgItemText.h"

#include "app/Dialog.h"

void GetDlgItemString(const cDialog& dialog, int nId, cString& out, int nMaxCount) {
  out.clear();
  const cDlgItem* item = dialog.GetDlgItem(nId);
  if (!item || nMaxCount <= 1) return;
  const cString& text = item->Text();
  const std::size_t limit = static_cast<std::size_t>(nMaxCount - 1);
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + SjisCharBytes(text, end);
    // With nMaxCount 4 and text "ab" plus a double-byte character, the limit is 3. After "ab" the
    // pair would end at 4, so out is "ab".
    if (next > limit) break;
    end = next;
  }
  out.assign(text, 0, end);
}

void SetDlgItemString(cDialog& dialog, int nId, const cString& text) {
  if (cDlgItem* item = dialog.GetDlgItem(nId)) item->SetText(text);
}
