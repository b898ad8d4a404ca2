#pragma once
// Control records: each binds one control of a dialog to a variable of the program. Load puts
// the variable into the control, store takes the control's state back (not while the dialog is
// loading); the edit's record also keeps its text within a number of lines and characters.
#include <cstdint>

#include "foundation/String.h"

class cDialog;
class cDlgItem;

class cCtrl {
 public:
  cCtrl() = default;
  virtual ~cCtrl() = default;
  cCtrl(const cCtrl&) = delete;
  cCtrl& operator=(const cCtrl&) = delete;

  // Finds the control with GetDlgItem and joins the dialog's record list. A control the dialog
  // lacks takes the fatal-error path.
  virtual void Attach(cDialog& dialog, int nId);
  virtual void Enable(bool bEnable);
  virtual void Load() {}
  virtual void Store() {}
  // The bound control announced a change.
  virtual void OnChange() {}
  int Id() const { return m_nId; }

 protected:
  cDialog* m_pDialog = nullptr;
  cDlgItem* m_pItem = nullptr;
  int m_nId = 0;
};

// Static text and push buttons: nothing bound.
class cTextCtrl : public cCtrl {};
class cButtonCtrl : public cCtrl {};

class cCheckCtrl : public cCtrl {
 public:
  explicit cCheckCtrl(std::int32_t* pValue) : m_pValue(pValue) {}
  // Ticked when the value is not 0; the value becomes the tick (0 or 1).
  void Load() override;
  void Store() override;

 private:
  std::int32_t* m_pValue;
};

class cRadioCtrl : public cCtrl {
 public:
  cRadioCtrl(std::int32_t* pValue, std::int32_t nValue) : m_pValue(pValue), m_nValue(nValue) {}
  // Set when the bound value is this button's; a set button writes its value.
  void Load() override;
  void Store() override;

 private:
  std::int32_t* m_pValue;
  std::int32_t m_nValue;
};

class cEditCtrl : public cCtrl {
 public:
  // The string (null: none bound), the text buffer (with its NUL), characters per line and lines
  // (0 or less: no limit of that kind), and whether a double-byte pair counts as one character
  // (and line feeds as none) rather than counting bytes.
  explicit cEditCtrl(cString* pString, int nBufferSize = 4096, int nMaxChars = 1024, int nMaxLines = 32,
                     int bDoubleByteAsOne = 0)
      : m_pString(pString),
        m_nBufferSize(nBufferSize),
        m_nMaxChars(nMaxChars),
        m_nMaxLines(nMaxLines),
        m_bDoubleByteAsOne(bDoubleByteAsOne) {}
  // Attaching runs the limiter once on the control's text (the attach check).
  void Attach(cDialog& dialog, int nId) override;
  void Load() override;
  void Store() override;
  // The limiter, on every change of the edit's text.
  void OnChange() override;

 private:
  void Limit(bool bAttach);
  // The bytes read from the control: the buffer, doubled less one when pairs count as one.
  int ReadCount() const;

  cString* m_pString;
  int m_nBufferSize;
  int m_nMaxChars;
  int m_nMaxLines;
  int m_bDoubleByteAsOne;
  cString m_strPrev;  // the text as the limiter left it last
  bool m_bInLimit = false;
};
