/*
 * Resolves game paths name by name against the disk and keeps one sorted listing per folder in a
 * process-wide cache, keyed by the absolute folder path. GamePathToDisk tries each name as UTF-8
 * and then through FindCaseless, which reads a folder's listing the first time it is needed.
 * ListDiskFolder always rereads a folder and replaces its kept listing, and NoteDiskChange drops
 * listings so that they are read again. Listings are shared as const objects, so a search runs
 * outside the cache lock.
 */
#include "foundation/GamePath.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "foundation/NameMatch.h"
#include "foundation/PathName.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

struct ENTRY {
  std::string strKey;  // the folded Shift-JIS name
  std::string strName;
  // The name as it stands on disk, which is the name used to build the resolved path.
  std::string strDisk;
  bool bUtf8 = false;  // the disk name is UTF-8 with a Shift-JIS form
  bool bFolder = false;
};
using LISTING = std::vector<ENTRY>;

struct LISTINGCACHE {
  std::mutex mutex;
  // Keyed by FolderKey; a listing, once stored, is never changed, only replaced or erased.
  std::unordered_map<std::string, std::shared_ptr<const LISTING>> folders;
};

// Never destroyed: other threads may still resolve paths while static objects are torn down.
LISTINGCACHE& Cache() {
  static LISTINGCACHE* cache = new LISTINGCACHE;
  return *cache;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below the two-byte least of 0x80, so it is not UTF-8.
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The Shift-JIS form of a UTF-8 name; nothing for other bytes or a name without one.
std::optional<std::string> Utf8NameToSjis(std::string_view name) {
  return IsValidUtf8(name) ? Utf8ToSjisExact(name) : std::nullopt;
}

// The absolute, normalised form of a disk path, as the key of its listing.
std::optional<std::string> FolderKey(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = folder.is_absolute() ? folder : fs::current_path(ec) / folder;
  if (ec) return std::nullopt;
  absolute = absolute.lexically_normal();
  // Drops a trailing separator so that "/a/b/" and "/a/b" share one key; the root "/" has no
  // relative part and stays as it is.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute.string();
}

bool EntryLess(const ENTRY& a, const ENTRY& b) {
  // Ties on the folded key are broken by the disk name, so the order is the same whatever order
  // the directory returns.
  return a.strKey != b.strKey ? a.strKey < b.strKey : a.strDisk < b.strDisk;
}

LISTING ReadListing(const fs::path& folder) {
  LISTING listing;
  std::error_code ec;
  // An unreadable folder gives an empty listing, and an error part way through ends it with the
  // entries read so far.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    ENTRY entry;
    entry.strDisk = it->path().filename().string();
    const std::optional<std::string> sjis = Utf8NameToSjis(entry.strDisk);
    entry.bUtf8 = sjis.has_value();
    entry.strName = sjis ? *sjis : entry.strDisk;
    entry.strKey = FoldName(entry.strName);
    std::error_code typeError;
    entry.bFolder = it->is_directory(typeError);
    listing.push_back(std::move(entry));
  }
  std::sort(listing.begin(), listing.end(), EntryLess);
  return listing;
}

// The disk name in folder that the Shift-JIS name matches without regard to case, UTF-8 names
// before raw ones; empty when none does.
std::string FindCaseless(const fs::path& folder, const std::string& sjisName) {
  const std::optional<std::string> key = FolderKey(folder);
  if (!key) return {};
  std::shared_ptr<const LISTING> listing;
  {
    LISTINGCACHE& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.folders[*key];
    // A missing key makes an empty slot, which the first lookup fills. The shared_ptr copy keeps
    // the listing alive after the lock is released, even if NoteDiskChange erases it.
    if (!slot) slot = std::make_shared<const LISTING>(ReadListing(folder));
    listing = slot;
  }
  ENTRY probe;
  probe.strKey = FoldName(sjisName);
  // equal_range compares keys only, which works because EntryLess sorts by key first.
  auto range = std::equal_range(listing->begin(), listing->end(), probe,
                                [](const ENTRY& a, const ENTRY& b) { return a.strKey < b.strKey; });
  if (range.first == range.second) return {};
  for (auto it = range.first; it != range.second; ++it)
    if (it->bUtf8) return it->strDisk;
  return range.first->strDisk;
}

}  // namespace

fs::path GamePathToDisk(std::string_view gamePath) {
  if (HasDrivePrefix(gamePath)) return {};
  const bool rooted = IsAbsoluteGamePath(gamePath);
  const std::vector<std::string> parts = NormalizeParts(SplitGamePath(gamePath), rooted);
  fs::path result = rooted ? fs::path("/") : fs::path();
  bool resolving = true;
  for (const std::string& part : parts) {
    const std::string utf8 = SjisToUtf8(part);
    // ".." is never looked up. Once a name matches nothing, resolving stops, since nothing can
    // exist below a missing folder, and the remaining names are converted as written.
    if (resolving && part != "..") {
      std::error_code ec;
      if (fs::exists(fs::symlink_status(result / utf8, ec))) {
        result /= utf8;
        continue;
      }
      const std::string found = FindCaseless(result, part);
      if (!found.empty()) {
        result /= found;
        continue;
      }
      resolving = false;
    }
    result /= utf8;
  }
  // A path whose names all normalise away, such as ".", yields an empty result, so "." keeps it
  // naming the current folder.
  if (result.empty() && !gamePath.empty()) result = ".";
  return result;
}

void NoteDiskChange(const fs::path& diskPath) {
  const std::optional<std::string> key = FolderKey(diskPath);
  if (!key) return;
  // The parent's listing holds the changed name. The prefix key + "/" catches every folder below
  // without matching a sibling, such as "/a/bc" for "/a/b".
  const std::string parent = fs::path(*key).parent_path().string();
  const std::string below = *key + "/";
  LISTINGCACHE& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.folders.erase(parent);
  std::erase_if(cache.folders, [&](const auto& item) {
    return item.first == *key || item.first.compare(0, below.size(), below) == 0;
  });
}

std::string DiskNameToGame(std::string_view diskName) {
  return Utf8NameToSjis(diskName).value_or(std::string(diskName));
}

std::vector<DISKENTRY> ListDiskFolder(const fs::path& folder) {
  // Reads the folder afresh and replaces any kept listing, so a later lookup sees the same entries
  // as the caller.
  auto listing = std::make_shared<const LISTING>(ReadListing(folder));
  if (const std::optional<std::string> key = FolderKey(folder)) {
    LISTINGCACHE& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.folders[*key] = listing;
  }
  std::vector<DISKENTRY> entries;
  for (const ENTRY& entry : *listing) entries.push_back({entry.strName, entry.strDisk, entry.bFolder});
  return entries;
}
