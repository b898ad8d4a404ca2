#include "platform/OggPlayer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <system_error>

#include "platform/AudioOutput.h"

struct cOggPlayer::DECODER {
  DECODER() = default;
  DECODER(const DECODER&) = delete;
  DECODER& operator=(const DECODER&) = delete;
  ~DECODER() {
    if (bOpen) ov_clear(&file);
  }
  OggVorbis_File file{};
  bool bOpen = false;
  long nRate = 0;
};

namespace {

constexpr int kDecodeFrames = 4096;
// The rates a sound buffer can play at; a file outside them is refused.
constexpr long kMinRate = 100;
constexpr long kMaxRate = 200000;
// A decode gives at least the half of the shortest Vorbis block, 32 frames, unless the stream
// is damaged or loops within a few frames; a render stops decoding after as many decodes as
// that many frames need (plus a few), so that one render's work stays bounded whatever the file.
constexpr double kLeastFramesPerDecode = 32;
constexpr int kSpareDecodes = 16;
// Played frames are dropped from the front once this many have gathered.
constexpr std::size_t kCompactFrames = 16384;

}  // namespace

cOggPlayer::cOggPlayer() : m_mixer(AcquireAudioOutput()) {
  if (m_mixer) m_mixer->AddStream(this);
}

cOggPlayer::~cOggPlayer() {
  if (m_mixer) m_mixer->RemoveStream(this);
}

bool cOggPlayer::Load(const std::filesystem::path& path) {
  std::lock_guard lock(m_mutex);
  CloseLocked();
  // A folder or a pipe of the name is no music file (a pipe would hold the open).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  auto decoder = std::make_unique<DECODER>();
  if (ov_fopen(path.c_str(), &decoder->file) != 0) return false;  // the library has cleaned up
  decoder->bOpen = true;
  const vorbis_info* info = ov_info(&decoder->file, -1);
  if (!info || info->channels < 1 || info->rate < kMinRate || info->rate > kMaxRate) return false;
  decoder->nRate = info->rate;
  m_pDecoder = std::move(decoder);
  return true;
}

void cOggPlayer::Play() {
  std::lock_guard lock(m_mutex);
  m_bPlaying = m_pDecoder != nullptr;
}

void cOggPlayer::Stop() {
  std::lock_guard lock(m_mutex);
  m_bPlaying = false;
}

void cOggPlayer::Close() {
  std::lock_guard lock(m_mutex);
  CloseLocked();
}

void cOggPlayer::CloseLocked() {
  m_pDecoder.reset();
  m_bPlaying = false;
  m_vFrames.clear();
  m_dPosition = 0;
  m_fVolume = 1.0f;
}

void cOggPlayer::SetLoopCount(std::int32_t count) {
  std::lock_guard lock(m_mutex);
  m_nLoop = count;
}

void cOggPlayer::SetVolume(float volume) {
  std::lock_guard lock(m_mutex);
  m_fVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool cOggPlayer::IsPlaying() const {
  std::lock_guard lock(m_mutex);
  return m_bPlaying;
}

bool cOggPlayer::Decode() {
  bool rewound = false;
  // A few tries: a hole in the stream is skipped, the end may start the music again once.
  for (int attempt = 0; attempt < 8; ++attempt) {
    float** pcm = nullptr;
    int section = 0;
    const long got = ov_read_float(&m_pDecoder->file, &pcm, kDecodeFrames, &section);
    if (got > 0) {
      const vorbis_info* info = ov_info(&m_pDecoder->file, -1);
      const int channels = info ? info->channels : 1;
      for (long i = 0; i < got; ++i) {
        m_vFrames.push_back(pcm[0][i]);
        m_vFrames.push_back(channels > 1 ? pcm[1][i] : pcm[0][i]);
      }
      return true;
    }
    if (got == OV_HOLE) continue;
    if (got < 0 || rewound || m_nLoop == 0) return false;
    if (m_nLoop != kOggLoopForever) --m_nLoop;
    if (ov_pcm_seek(&m_pDecoder->file, 0) != 0) return false;
    rewound = true;  // a stream that gives nothing after a rewind has nothing to loop
  }
  return false;
}

void cOggPlayer::Render(float* out, int frames, int rate) {
  std::lock_guard lock(m_mutex);
  if (!m_bPlaying || !m_pDecoder) return;
  const double step = static_cast<double>(m_pDecoder->nRate) / rate;
  int decodes = static_cast<int>(frames * step / kLeastFramesPerDecode) + kSpareDecodes;
  bool exhausted = false;
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<std::size_t>(m_dPosition);
    while (!exhausted && decodes > 0 && index + 1 >= m_vFrames.size() / 2) {
      exhausted = !Decode();
      --decodes;
    }
    const std::size_t available = m_vFrames.size() / 2;
    if (index >= available) {
      // Out of decodes, the rest of this render is silent and the next one goes on.
      if (exhausted) m_bPlaying = false;
      break;
    }
    const auto fraction = static_cast<float>(m_dPosition - static_cast<double>(index));
    const std::size_t next = index + 1 < available ? index + 1 : index;
    for (int channel = 0; channel < 2; ++channel) {
      const float a = m_vFrames[2 * index + channel];
      const float b = m_vFrames[2 * next + channel];
      out[2 * i + channel] += m_fVolume * (a + (b - a) * fraction);
    }
    m_dPosition += step;
  }
  const auto played = static_cast<std::size_t>(m_dPosition);
  if (played >= kCompactFrames && played <= m_vFrames.size() / 2) {
    m_vFrames.erase(m_vFrames.begin(), m_vFrames.begin() + static_cast<std::ptrdiff_t>(2 * played));
    m_dPosition -= static_cast<double>(played);
  }
}

std::unique_ptr<cOggPlayer> CreateVox() { return std::make_unique<cOggPlayer>(); }
