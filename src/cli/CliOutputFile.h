#pragma once

#include <QString>

// Raises when the output file is the input file, however it is reached: the same name, another
// spelling of its path, a symbolic link or a hard link. Writing there would replace the input.
// Raises too when the output is a folder, a device or a pipe, which no writer replaces.
void RequireOutputIsNotInput(const QString& input, const QString& output);
