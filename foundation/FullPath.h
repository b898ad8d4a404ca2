#pragma once
// Absolute and relative forms of game paths. There are no drives here: an absolute game path
// starts at the root ('\'), and the current folder reads as one, "\home\user\game" for
// /home/user/game, its names in Shift-JIS. A path on a Windows drive ("C:\...") counts as
// absolute but lies on another drive than the current folder.
#include "foundation/PathName.h"
#include "foundation/String.h"

// The current folder as a game path; 0 when it cannot be read or not be written as one.
int GetCurrentFolderGamePath(cString& out);

// A relative path is completed against the current folder, "." and ".." resolved and '/' made
// '\'; an absolute one is left as it is (1). 0 (unchanged) when the current folder cannot be
// read; the buffer form also when the result does not fit.
int MakeAbsolutePath(char (&path)[kMaxPath]);
int MakeAbsolutePathStr(cString& path);

// An absolute path becomes relative to the current folder (".\data\x" or "..\other\x"), names
// compared without regard to case; with bStripDotSlash a leading ".\" is removed. A relative path
// is left as it is (1). 0 (unchanged) for a path on a drive or when the current folder cannot be
// read; the buffer form also when the result does not fit.
int MakeRelativePath(char (&path)[kMaxPath], int bStripDotSlash);
int MakeRelativePathStr(cString& path, int bStripDotSlash);
