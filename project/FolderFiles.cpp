/*
 * Lists a folder's files that match an extension prefix, and pairs each found path with its bare
 * file name.
 */
#include "project/FolderFiles.h"

#include "foundation/Files.h"
#include "foundation/PathName.h"

cVector<FOLDERFILE> ListFolderFiles(ePath folder, eExt ext) {
  cVector<cString> paths;
  ListFiles(paths, strPath[folder].c_str(), (strExt[ext] + "*").c_str());
  cVector<FOLDERFILE> files;
  for (const cString& path : paths) {
    FOLDERFILE file{path, path};
    // strName starts as the whole path; stripping the folder leaves the file name.
    StripFolderStr(file.strName);
    files.push_back(file);
  }
  return files;
}
