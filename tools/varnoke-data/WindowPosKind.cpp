// "Window.dat": where the main window was when the program last closed.
#include <memory>

#include "DataFileKind.h"
#include "app/WindowPos.h"

namespace {

// Loading and saving come from cRecordFileKind; this kind only names the file and prints the
// fields held in m_record.
class cWindowPosKind : public cRecordFileKind<cWindowPos> {
 public:
  const char* Name() const override { return "window placement"; }
  // The comparison is exact, so only the lowercase name "window.dat" selects this kind.
  bool Matches(const std::string& fileName) const override { return fileName == "window.dat"; }

 protected:
  void PrintFields(std::ostream& out) override {
    out << "position: " << m_record.m_nX << "," << m_record.m_nY << "\n"
        << "client size: " << m_record.m_nWidth << "x" << m_record.m_nHeight << "\n"
        << "maximized: " << m_record.m_bMaximized << "\n";
  }
};

// Initialising this constant runs the registration before main starts.
const bool windowPosKindRegistered = RegisterDataFileKind([] { return std::make_unique<cWindowPosKind>(); });

}  // namespace
