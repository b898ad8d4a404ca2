/*
 * Encodes interleaved float samples into an Ogg Vorbis file with libvorbis at a variable bit rate.
 * WriteOggVorbis sets up the encoder states held in ENCODER and writes the three header packets on
 * pages of their own. It then feeds the samples in chunks, splitting them into libvorbis's
 * per-channel buffers. Drain moves each finished block through the bit-rate stage into Ogg pages,
 * which go straight to the file. Any failed write ends the call with false and leaves the file as
 * written so far.
 */
#include "platform/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace {

// The flags record which states were set up, so the destructor clears only those, in reverse order
// of setup.
struct ENCODER {
  ENCODER() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ENCODER(const ENCODER&) = delete;
  ENCODER& operator=(const ENCODER&) = delete;
  ~ENCODER() {
    if (bStream) ogg_stream_clear(&stream);
    if (bBlock) vorbis_block_clear(&block);
    if (bDsp) vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool bDsp = false;
  bool bBlock = false;
  bool bStream = false;
};

// True only when both the page header and the body were written in full.
bool WritePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) == static_cast<std::size_t>(page.body_len);
}

// Takes the analysed blocks into pages and writes the full ones (all, when flushing).
bool Drain(ENCODER& enc, std::FILE* file) {
  // One analysed block may give several packets, and one packet may complete several pages.
  while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
    vorbis_analysis(&enc.block, nullptr);
    vorbis_bitrate_addblock(&enc.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
      ogg_stream_packetin(&enc.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&enc.stream, &page) != 0)
        if (!WritePage(file, page)) return false;
    }
  }
  return true;
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int rate,
                    float quality) {
  if (channels < 1 || rate <= 0) return false;
  ENCODER enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, rate, quality) != 0) return false;
  vorbis_analysis_init(&enc.dsp, &enc.info);
  enc.bDsp = true;
  vorbis_block_init(&enc.dsp, &enc.block);
  enc.bBlock = true;
  // The serial number 1 marks the single logical stream in the file.
  ogg_stream_init(&enc.stream, 1);
  enc.bStream = true;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;

  ogg_packet header;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  ogg_page page;
  // Flushing puts the header packets on pages of their own, so the audio starts on a fresh page as
  // Vorbis requires.
  while (ogg_stream_flush(&enc.stream, &page) != 0)
    if (!WritePage(file.get(), page)) return false;

  // A trailing partial frame is ignored. Example: 10001 samples in 2 channels give 5000 frames,
  // sent as chunks of 4096 and 904.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 4096;
  for (std::size_t start = 0; start < frames; start += kChunk) {
    const std::size_t count = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(start + i) * channels + c];
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
    if (!Drain(enc, file.get())) return false;
  }
  vorbis_analysis_wrote(&enc.dsp, 0);  // the end of the stream
  if (!Drain(enc, file.get())) return false;
  // Writes the last partial page, which pageout holds back.
  while (ogg_stream_flush(&enc.stream, &page) != 0)
    if (!WritePage(file.get(), page)) return false;
  // Flushing makes a write error held in stdio's buffer show in the result; the close in the
  // deleter is not checked.
  return std::fflush(file.get()) == 0;
}
