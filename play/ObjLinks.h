#pragma once
// Back-links: a chara records every pointer that another object holds to it, so that when it
// goes it can clear them all.
#include <cstdint>

class cChara;
class cShot;

// Slots of a chara's pointers to another chara: targets 1-4, then the parent.
constexpr std::int32_t kTargetSlots = 4;
constexpr std::int32_t kParentSlot = 4;
// Kinds of a shot's pointers to a chara.
constexpr std::int32_t kShotLinkTarget = 0;
constexpr std::int32_t kShotLinkOwner = 4;

// {chara, slot}: that chara's target (slot 0-3) or parent (slot 4) is the chara holding the link.
struct TARGETLINK {
  cChara* pChara;
  std::int32_t nSlot;
  bool operator==(const TARGETLINK&) const = default;
};

// {shot, kind}: that shot's target (kind 0) or owner (kind 4) is the chara holding the link.
struct SHOTLINK {
  cShot* pShot;
  std::int32_t nKind;
  bool operator==(const SHOTLINK&) const = default;
};

