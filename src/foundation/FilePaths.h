#pragma once
// Path pieces over the window library's path object: split, join, extension,
// search along a path list, delete, move and the current folder.

#include "foundation/DynString.h"

namespace modelyard {

// The folder part and the file-name part.
void splitPath(const DynString& path, DynString& folder, DynString& name);
void joinPath(DynString& path, const char* folder, const char* name);
DynString joinPathChars(const char* folder, const char* name);
// The path with its extension replaced (or added) after a full stop.
DynString replaceExtension(const char* path, const char* extension);
// The full name of the first file of that name along a ';'-separated list of
// folders; empty when none holds it.
DynString findFileOnPath(const char* name, const char* searchPath);
bool setCurrentDirectory(const char* path);
// True when the file is gone.
bool deleteFile(const char* name);
// Moves `from` over `to` in one step; 0 on success, non-zero on failure.
int renameFile(const char* from, const char* to);

}  // namespace modelyard
