#pragma once
// The files of the sample project that its data refers to. The steps that write these files and
// the steps that write data naming them both take the names from here, so that every reference
// of the sample points at a file it ships. Paths are game paths relative to the project folder.

namespace sample {

// Sound effects (WAVE, 22050 Hz): the 18 system sounds that the system data names, then the
// entries of the Sound database.
inline constexpr const char* kSystemSounds[18] = {
    "wave\\System00.wav", "wave\\System01.wav", "wave\\System02.wav", "wave\\System03.wav",
    "wave\\System04.wav", "wave\\System05.wav", "wave\\System06.wav", "wave\\System07.wav",
    "wave\\System08.wav", "wave\\System09.wav", "wave\\System10.wav", "wave\\System11.wav",
    "wave\\System12.wav", "wave\\System13.wav", "wave\\System14.wav", "wave\\System15.wav",
    "wave\\System16.wav", "wave\\System17.wav",
};
inline constexpr const char* kSounds[] = {"wave\\Jump.wav", "wave\\Shot.wav", "wave\\Coin.wav"};

// Music: the title music under its default name, and the entries of the Bgm database.
inline constexpr const char* kTitleMusic = "bgm\\Title.mid";
inline constexpr const char* kMusic[] = {"bgm\\Title.mid", "bgm\\Stage1.mid", "bgm\\Stage2.ogg", "bgm\\WorldMap.mid"};

// Bitmaps named by the databases and stages, 8 bits per pixel on the project palette.
// Chara bitmaps (eBossGraphic): rows of 32x32 cells, 4 cells a row (128 pixels wide), 4 rows.
inline constexpr const char* kCharaSheets[] = {"bmp\\chara_sp\\Boss1.bmp", "bmp\\chara_sp\\Boss2.bmp"};
// Effect strips: 4 frames of 32x32 in one row (128x32).
inline constexpr const char* kEffectStrips[] = {"bmp\\effect\\Spark.bmp", "bmp\\effect\\Smoke.bmp"};
// Sword strips: 4 frames of 32x32 in one row (128x32), the sword facing right and facing left.
inline constexpr const char* kSwordStrips[] = {"bmp\\sword\\Sword1.bmp", "bmp\\sword\\Sword2.bmp"};
// Pictures: 160x120.
inline constexpr const char* kPictures[] = {"bmp\\picture\\Sign.bmp", "bmp\\picture\\Map.bmp"};
// Stage backgrounds: 640x480; the last one is drawn in front of the objects, mostly transparent.
inline constexpr const char* kBackgrounds[] = {"bmp\\back\\Sky.bmp", "bmp\\back\\Cave.bmp", "bmp\\back\\Vines.bmp"};
inline constexpr const char* kFrontBackground = kBackgrounds[2];

// Stage files, written under "default\stg4\" and copied to "data\stg4\" on the first start.
// Challenge stages follow the challenge name rule: "c", two digits, "-1", then the stage suffix.
inline constexpr const char* kFreeStages[] = {"Free01.stg4_001", "Free02.stg4_001", "Free03.stg4_001",
                                              "Free04.stg4_001", "Free05.stg4_001", "Free06.stg4_001",
                                              "Free07.stg4_001", "Free08.stg4_001", "Free10.stg4_001",
                                              "Free11.stg4_001", "Free12.stg4_001"};
// Free stages whose flows stop the game, and a free series of two parts.
inline constexpr const char* kStoppingStages[] = {"Free09.stg4_001", "Series-1.stg4_001", "Series-2.stg4_001"};
inline constexpr const char* kChallengeStages[] = {"c01-1.stg4_001", "c02-1.stg4_001", "c03-1.stg4_001"};
inline constexpr const char* kStoryStages[] = {"Story01.stg4_001", "Story02.stg4_001", "Story03.stg4_001"};
// A story series of three parts, which the world map names by its first part; each part's clear
// saves the story slot before the next part.
inline constexpr const char* kStorySeries[] = {"Tower-1.stg4_001", "Tower-2.stg4_001", "Tower-3.stg4_001"};

}  // namespace sample
