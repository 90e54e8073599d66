#pragma once

#include <QString>

// Copies the source file to the target path. The copy is written beside the
// target under a temporary name and renamed over it only when complete, so a
// failed copy never leaves a half-written or damaged target behind. The target
// gets the source's permissions. With failIfExists an existing target is an
// error, otherwise it is replaced.
// Throws ECopyFileException with the system's description of the error.
void CopyFileChecked(const QString& source, const QString& target, bool failIfExists);

// Whether the last CopyFileChecked failed, for callers that copy several files.
bool CopyFileFailed();

// The number of entries of any kind (files, folders, hidden ones) in a folder
// whose names match the wildcard mask of the path, ignoring letter case as
// Windows does; "*.*" matches names without a dot too. "." and ".." are not
// counted.
int CountFiles(const QString& pathWithMask);

// The folder path with "/" at its end unless it already ends in a delimiter.
// "/" is the folder delimiter inside the program on every system; Windows
// paths ending in "\" are accepted as they are.
QString WithTrailingDelimiter(const QString& folder);
