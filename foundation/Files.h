#pragma once
// Files and folders named by game paths: existence and time stamps, listing a folder, finding the
// newest of a series of numbered files, creating and deleting folders. Every operation reports
// failure by 0 and writes nothing to the report file.
#include "foundation/String.h"
#include "foundation/Vector.h"
#include "platform/WinTypes.h"

// A time stamp as Windows keeps it: 100-nanosecond intervals since 1601-01-01 (UTC).
struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};

// 1 when the path names an existing file or folder.
int FileExists(const char* path);
// The creation, last access and last write times of a file that can be opened for reading; each
// output may be null. The creation time is the last write time where the file system keeps none.
int GetFileTimes(const char* path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
// Deletes the folder with everything in it, entries in name order. A file without write permission
// (read-only) stops the deletion: 0, and what was deleted stays deleted.
int DeleteFolderTree(const char* folder);
// Appends folder (with a '\' added when it ends without a separator) + name for every file or
// folder whose name matches "*." + ext, in name order without regard to case; the list is not
// cleared. 0 when nothing matches.
int ListFiles(cVector<cString>& list, const char* folder, const char* ext);
// Of the names path-with-extension-ext + "_999" down to "_000", the first that exists; 0 (dst
// unchanged) when none does.
int FindNewestNumbered(cString& dst, const char* path, const char* ext);
// The same in place.
int FindNewestNumberedStr(cString& path, const char* ext);
// Creates one folder (its parent must exist); 0 when it exists already or cannot be made.
int CreateFolder(const char* path);
