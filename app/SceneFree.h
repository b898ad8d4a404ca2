#pragma once
// The free stage list, scene 4: every stage file of the stage folder; the chosen one starts in
// the game scene. The row chosen last is kept in flFree ("user_data\Free.dat").
#include <cstdint>

#include "app/FrontEndScene.h"

class cSceneFree : public cFrontEndScene {
 public:
  cSceneFree();

  int Top() const { return m_nTop; }
  int Count() const { return m_nCount; }
  int Rows() const { return m_nRows; }

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  void List();
  void Choose(int nRow);

  std::int32_t m_nTop = 0;
  std::int32_t m_nCount = 0;
  std::int32_t m_nRows = 0;
};
