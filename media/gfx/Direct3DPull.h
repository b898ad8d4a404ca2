#pragma once
// The Direct3D 32-bit colour change of a whole blit: every row pulled with the same colour, level
// and added colour (effect_rows::PullDirect3D32). Where the processor has AVX-512 VBMI and the
// blit is large enough to pay for them, the three colour bytes go through tables of the pull's
// 256 results, built once for the blit.
#include <array>
#include <cstdint>

namespace effect_rows {

// The pulled value of every byte value, per colour byte (blue, green, red).
struct PULLTABLES {
  alignas(64) std::array<std::uint8_t, 3 * 256> aBytes;
};
PULLTABLES MakePullTables(std::uint32_t color, int level, std::uint32_t add);
// A row through the tables, as PullDirect3D32 pulls it; called only with AVX-512 VBMI.
void PullByTables32Vbmi(std::uint32_t* dst, const std::uint32_t* src, int n, const PULLTABLES& tables, bool bKeyed);

class cDirect3DPull {
 public:
  cDirect3DPull(std::uint32_t color, int level, std::uint32_t add, bool bKeyed, std::int64_t nPixels);
  void Row(std::uint32_t* dst, const std::uint32_t* src, int n) const;

 private:
  std::uint32_t m_dwColor, m_dwAdd;
  int m_nLevel;
  bool m_bKeyed;
  bool m_bTables;
  PULLTABLES m_tables{};
};

}  // namespace effect_rows
