#pragma once
// A front-end scene that shows a scrolling list: the free stage list, the challenge select and
// the replay list. The scroll top, the items listed and the rows shown.
#include <cstdint>

#include "app/FrontEndScene.h"

class cFrontEndListScene : public cFrontEndScene {
 public:
  using cFrontEndScene::cFrontEndScene;

  int Top() const { return m_nTop; }
  int Count() const { return m_nCount; }
  int Rows() const { return m_nRows; }

 protected:
  std::int32_t m_nTop = 0;
  std::int32_t m_nCount = 0;
  std::int32_t m_nRows = 0;
};
