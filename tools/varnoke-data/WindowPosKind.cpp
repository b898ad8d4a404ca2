// "Window.dat": where the main window was when the program last closed.
#include <memory>

#include "DataFileKind.h"
#include "app/WindowPos.h"

namespace {

class cWindowPosKind : public cDataFileKind {
 public:
  const char* Name() const override { return "window placement"; }
  bool Matches(const std::string& fileName) const override { return fileName == "window.dat"; }

  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_pos.LoadFile(gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_pos.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n"
        << "position: " << m_pos.m_nX << "," << m_pos.m_nY << "\n"
        << "client size: " << m_pos.m_nWidth << "x" << m_pos.m_nHeight << "\n"
        << "maximized: " << m_pos.m_bMaximized << "\n";
  }

 private:
  cWindowPos m_pos;
  std::int32_t m_nVersion = 0;
};

const bool registered = RegisterDataFileKind([] { return std::make_unique<cWindowPosKind>(); });

}  // namespace
