#pragma once
// The databases that name media files: pictures ("Picture.dat"), sound effects ("Sound.dat")
// and music ("Bgm.dat"). Each entry is a name, a file relative to the project folder and a value
// that is kept and written but read by nothing; music adds its volume.
#include <cstdint>

#include "foundation/Record.h"

class cDbMediaFile : public cRecord {
 public:
  cDbMediaFile();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;

  cString m_strName;
  std::int32_t m_nValue = 0;
  cString m_strFile;
};

// An image that the picture command shows.
class cDbPicture : public cDbMediaFile {};

// A WAVE sound effect; entry n is played as sound n + 17, after the 18 system sounds.
class cDbSound : public cDbMediaFile {};

// A MIDI or Ogg piece of music.
class cDbBgm : public cDbMediaFile {
 public:
  cDbBgm();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nVolume = 100;  // per cent
};
