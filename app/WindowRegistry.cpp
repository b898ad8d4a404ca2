/*
 * Holds pointers to the open modeless dialogs in wrMain, in the order they were added; it never
 * deletes them.
 */
#include "app/WindowRegistry.h"

#include <algorithm>

#include "foundation/ErrorBox.h"

cWindowRegistry wrMain;

void cWindowRegistry::AddModeless(cDialog* dialog) { m_vModeless.push_back(dialog); }

void cWindowRegistry::RemoveModeless(cDialog* dialog) {
  const auto it = std::find(m_vModeless.begin(), m_vModeless.end(), dialog);
  if (it == m_vModeless.end()) {
    ErrorBox("ウインドウの破棄に失敗！");
    return;
  }
  m_vModeless.erase(it);
}
