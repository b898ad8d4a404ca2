// "KeyConfig.dat": the 108-byte key configuration, which has no version word.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "DataFileKind.h"
#include "foundation/FileIO.h"
#include "media/KeyConfig.h"

namespace {

// A raw KEYCONFIG image: Save writes the struct's bytes, sizeof m_config of them, exactly as they
// lie in memory, with no version word.
class cKeyConfigKind : public cDataFileKind {
 public:
  const char* Name() const override { return "key configuration"; }
  bool Matches(const std::string& fileName) const override { return fileName == "keyconfig.dat"; }

  bool Load(const std::string& gamePath, std::string& message) override {
    // The message never carries the too-new line, because the file has no version to refuse.
    if (!LoadKeyConfig(gamePath.c_str(), m_config)) {
      message = gamePath + " の読み込みに失敗しました！";
      return false;
    }
    return true;
  }

  bool Save(const std::string& gamePath) override {
    std::vector<std::uint8_t> bytes(sizeof m_config);
    std::memcpy(bytes.data(), &m_config, sizeof m_config);
    return WriteGameFileAtomic(gamePath, bytes);
  }

  void PrintInfo(std::ostream& out) override {
    // There is no version to report, so "none" is printed in its place.
    out << "version: none\n"
        << "bindings: " << m_config.nBindCount << "\n"
        << "players: " << m_config.nPlayerCount << "\n"
        << "enabled: " << m_config.bEnabled << "\n";
  }

 private:
  // Stays zeroed until Load fills it.
  KEYCONFIG m_config{};
};

const bool keyConfigKindRegistered = RegisterDataFileKind([] { return std::make_unique<cKeyConfigKind>(); });

}  // namespace
