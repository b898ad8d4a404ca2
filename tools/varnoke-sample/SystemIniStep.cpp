// The sample's "System.ini": Direct3D in a window at the desktop depth, no vertical sync, no
// frame-rate display (it would cover the bottom-right corner of every screen).
#include <cstdio>
#include <string_view>

#include "SampleStep.h"
#include "foundation/FileIO.h"

namespace {

constexpr std::string_view kSystemIni =
    "Direct3D=1\n"
    "WindowMode=1\n"
    "Bpp=0\n"
    "VSync=0\n"
    "ShowFps=0\n"
    "Exit\n";

bool WriteSystemIni(const SAMPLECONTEXT& context) {
  const std::filesystem::path path = context.root / "System.ini";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(kSystemIni.data());
  if (WriteFileAtomic(path, {bytes, kSystemIni.size()})) return true;
  std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
  return false;
}

const bool systemIniStepRegistered = RegisterSampleStep({31, "system settings", WriteSystemIni});

}  // namespace
