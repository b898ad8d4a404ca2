/*
 * Records a play as direction and button word streams, each coded as distinct words with frame
 * runs, plus the menu rows chosen. Playback uses positions that are never stored. RecordFrame and
 * PlayFrame handle one word of each stream per frame, and PushMessageResult and NextMessageResult
 * do the same for menu choices. Read refuses run streams that playback could not step through.
 */
#include "project/Replay.h"

#include <algorithm>

#include "foundation/GlobalOrder.h"

namespace {

constexpr std::uint32_t kClearedFlagVersion = 931;
constexpr std::uint32_t kChoiceVersion = 974;

// One channel of a frame: the last word runs one frame longer, or a new word starts a run.
void RecordWord(cVector<std::int16_t>& words, cVector<std::int32_t>& runs, std::int16_t word) {
  if (!words.empty() && words.back() == word) {
    // Recording directions 5, 5, 5, 2 gives words {5, 2} and runs {3, 1}.
    runs.back() = runs.back() + 1;
    return;
  }
  words.push_back(word);
  runs.push_back(1);
}

std::int16_t PlayWord(const cVector<std::int16_t>& words, const cVector<std::int32_t>& runs, std::int32_t& pos,
                      std::int32_t& count) {
  const std::int16_t word = words[pos];
  // count holds the frames already given for the word at pos, and reaching that word's run moves
  // to the next word. With runs {3, 1}, three calls return the first word and the fourth call
  // returns the second.
  if (++count == runs[pos]) {
    count = 0;
    ++pos;
  }
  return word;
}

}  // namespace

cReplay rpNow GLOBAL_ORDER(GLOBAL_RP_NOW);
cReplay rpPrev GLOBAL_ORDER(GLOBAL_RP_PREV);

cReplay::cReplay() {
  DefineFields(kFormatVersion);
  Reset();
}

// Delegating to the default constructor sets up the fields and zeroes the playback positions,
// which the assignment then leaves alone.
cReplay::cReplay(const cReplay& other) : cReplay() { *this = other; }

cReplay& cReplay::operator=(const cReplay& other) {
  if (&other == this) return *this;
  m_vDir = other.m_vDir;
  m_vButton = other.m_vButton;
  m_vDirRun = other.m_vDirRun;
  m_vButtonRun = other.m_vButtonRun;
  m_vChoice = other.m_vChoice;
  m_nSeed = other.m_nSeed;
  m_bCleared = other.m_bCleared;
  m_nFileVersion = other.m_nFileVersion;
  return *this;
}

void cReplay::DefineFields(std::int32_t version) {
  ClearFields();
  AddField32(&m_nSeed);
  if (VersionAtLeast(version, kClearedFlagVersion)) AddField32(&m_bCleared);
}

void cReplay::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadValueVector(m_vDir, file);
  ReadValueVector(m_vButton, file);
  // Before 974 no choice stream is stored, and m_vChoice is left untouched.
  if (VersionAtLeast(nFileVersion, kChoiceVersion)) ReadValueVector(m_vChoice, file);
  ReadValueVector(m_vDirRun, file);
  ReadValueVector(m_vButtonRun, file);
  // Playback reads a run of at least one frame for every word.
  const auto runsFit = [](const cVector<std::int16_t>& words, const cVector<std::int32_t>& runs) {
    return runs.size() == words.size() && std::all_of(runs.begin(), runs.end(), [](std::int32_t run) { return run > 0; });
  };
  // A run of 0 would never equal ++count, so playback would stay on that word. A shorter run
  // stream would be indexed past its end.
  if (!runsFit(m_vDir, m_vDirRun) || !runsFit(m_vButton, m_vButtonRun)) file.Fail();
}

void cReplay::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteValueVector(m_vDir, file);
  WriteValueVector(m_vButton, file);
  WriteValueVector(m_vChoice, file);
  WriteValueVector(m_vDirRun, file);
  WriteValueVector(m_vButtonRun, file);
}

void cReplay::Reset() {
  Clear();
  m_vDir.clear();
  m_vButton.clear();
  m_vDirRun.clear();
  m_vButtonRun.clear();
  m_vChoice.clear();
  // A fresh replay counts as the current format version.
  m_nFileVersion = nVersion;
  m_nDirPos = m_nButtonPos = m_nChoicePos = 0;
  m_nDirCount = m_nButtonCount = 0;
}

void cReplay::RecordFrame(const std::int16_t words[2]) {
  RecordWord(m_vDir, m_vDirRun, words[0]);
  RecordWord(m_vButton, m_vButtonRun, words[1]);
}

int cReplay::PlayFrame(std::int16_t words[2]) {
  // Playback ends as soon as either stream runs out, even when the other still holds frames.
  if (m_nDirPos >= m_vDir.Count() || m_nButtonPos >= m_vButton.Count()) return 1;
  words[0] = PlayWord(m_vDir, m_vDirRun, m_nDirPos, m_nDirCount);
  words[1] = PlayWord(m_vButton, m_vButtonRun, m_nButtonPos, m_nButtonCount);
  return 0;
}

void cReplay::PushMessageResult(std::int32_t row) { m_vChoice.push_back(row); }

std::int32_t cReplay::NextMessageResult() {
  // Past the recorded choices, every menu answers row 0.
  if (m_nChoicePos >= m_vChoice.Count()) return 0;
  return m_vChoice[m_nChoicePos++];
}
