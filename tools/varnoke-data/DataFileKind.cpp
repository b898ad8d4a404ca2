/*
 * Holds the registry of file-kind factories and picks the kind for a file name by asking a fresh
 * instance of each kind, in registration order.
 */
#include "DataFileKind.h"

#include <algorithm>
#include <vector>

#include "foundation/Record.h"

namespace {

// A function-local static is built on first call, so registrations from other files' initialisers
// find it ready whatever their order.
std::vector<DATAFILEKINDFACTORY>& Factories() {
  static std::vector<DATAFILEKINDFACTORY> factories;
  return factories;
}

}  // namespace

bool RegisterDataFileKind(DATAFILEKINDFACTORY factory) {
  Factories().push_back(std::move(factory));
  return true;
}

std::unique_ptr<cDataFileKind> FindDataFileKind(const std::string& fileName) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  for (const auto& factory : Factories()) {
    auto kind = factory();
    if (kind->Matches(lower)) return kind;
  }
  return nullptr;
}

std::string StandardLoadFailure(const std::string& gamePath) {
  std::string message = gamePath + " の読み込みに失敗しました！";
  if (bFileTooNew) message += "\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。";
  return message;
}
