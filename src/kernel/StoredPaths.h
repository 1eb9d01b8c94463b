#pragma once

#include <QString>

// Paths as the program's files store them and as they are resolved again. Stored paths may use
// "\" or "/" as separator and are read with both; paths are written with "/", so files made on
// either system open on the other. Paths compare ignoring letter case. Folders end with "/".

// The path lower-cased, Cyrillic letters included, for comparisons.
QString LowerPath(const QString& path);
// The path with every "\" turned into "/".
QString SlashedPath(const QString& path);
// Whether the path starts with "/" or has ":" as its second character (a drive prefix such as
// "C:"); a stored path starting with "\" is not. Names against the application folder use it.
bool IsAbsolutePath(const QString& path);
// Whether the path holds a ":" anywhere: a drive or an address, never joined to the project
// folder. Names against the project folder use it.
bool HasDriveMark(const QString& path);
// Whether the name has no folder part, with either separator.
bool IsBareName(const QString& path);

// The folder with one "/" at its end.
QString WithTrailingSeparator(const QString& folder);
// The folder of a file with "/" separators, ending with "/"; empty for a bare name.
QString FolderOf(const QString& fileName);
// The name under the folder: one separator between them, none when the folder is empty.
QString JoinPath(const QString& folder, const QString& name);

// The folder of the program file, ending with "/".
QString AppDirectory();
// Empty stays empty; an absolute path stays; any other path is put under the application folder.
// `exists` tells whether the result names an existing file.
QString ResolveAppPath(const QString& path, bool* exists = nullptr);
// The path without the application folder in front, when it starts with that folder.
QString MakeAppRelative(const QString& path);

// The project folder is the folder of the project file (empty when no project is open).
// A name that names an existing file as it stands (relative to the current folder) stays.
// Otherwise it is joined to the project folder (the home folder when no project is open) with
// one separator between, unless it has a drive mark or is an absolute name whose folder exists
// while the joined name's folder does not. With `keepIfMissing` the given name is
// answered when the joined path names no existing file. `exists` tells whether the answer
// names an existing file.
QString ResolveProjectPath(const QString& projectFolder, const QString& name, bool keepIfMissing,
                           bool* exists = nullptr);
// Inside the project folder the folder is taken off; a file in a sub-folder keeps one separator
// in front ("/sub/plant.vgr"), a file directly in the folder none ("plant.vgr").
QString MakeProjectRelative(const QString& projectFolder, const QString& path);
// The project folder without its last separator followed by the name, when that folder exists;
// otherwise the name unchanged. `exists` tells which.
QString ResolveProjectSubdir(const QString& projectFolder, const QString& name, bool* exists = nullptr);
