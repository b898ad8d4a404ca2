/*
 * Loads a RIFF WAVE file whole into memory, finds its WAVE form and then the "fmt " chunk inside
 * it, copies at most a WAVEFORMATEX of that chunk and checks it, and finally copies the "data"
 * chunk's bytes. The caller's WAVEDATA is written only after every check has passed, and
 * DS_FreeWaveData releases its sample memory.
 */
#include "media/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "foundation/FileIO.h"
#include "foundation/Report.h"
#include "platform/RiffReader.h"

bool DS_LoadWaveFile(const char* path, WAVEDATA& wave) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeGameFile(path, bytes)) return false;
  const cRiffReader riff(bytes);

  RIFFCHUNK form;
  if (!riff.FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form)) {
    ReportPrintfDebug("%s の読み込みに失敗しました…\n不正なファイルです。", path);
    return false;
  }
  RIFFCHUNK fmt;
  if (!riff.FindChunk(form, MakeFourCC('f', 'm', 't', ' '), fmt)) return false;

  WAVEFORMATEX format{};
  // A chunk shorter than WAVEFORMATEX fills only its first cksize bytes and leaves the rest zero.
  // A 16-byte PCM chunk therefore reads with cbSize 0.
  const std::size_t wanted = std::min<std::size_t>(fmt.cksize, sizeof format);
  const auto fmtBytes = riff.Data(fmt);
  const bool readWhole = fmtBytes.size() >= wanted;
  if (!fmtBytes.empty()) std::memcpy(&format, fmtBytes.data(), std::min(wanted, fmtBytes.size()));
  if (fmt.cksize < 14 || !readWhole || format.cbSize != 0 || !IsPlayableWaveFormat(format)) {
    ReportPrintfDebug(
        "%s の読み込みに失敗しました…。対応していない形式か、不正なwavファイルです。本ソフトではWave拡張フォーマットが無効かつ非圧縮のPCM形式のみ再生できます。",
        path);
    return false;
  }

  RIFFCHUNK data;
  if (!riff.FindChunk(form, MakeFourCC('d', 'a', 't', 'a'), data) || data.cksize == 0) return false;
  const auto samples = riff.Data(data);
  if (samples.empty()) return false;
  wave.vData.assign(samples.begin(), samples.end());
  wave.format = format;
  return true;
}

void DS_FreeWaveData(WAVEDATA& wave) {
  wave.vData.clear();
  wave.vData.shrink_to_fit();
}
