#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names keep their bytes. A name from the command line or the file system is UTF-8 as a
// rule, but any bytes other than "/" and NUL make a name; a byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80..U+DCFF of its value, and goes back to that byte when
// the name is used, so that such a file can be opened, written and named again.
QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(const QString& name);
// Whether name[i] stands for such a byte; its value is the character's less 0xDC00.
bool IsFileNameByte(QStringView name, qsizetype i);

// What a name reaches, with symbolic links followed.
enum class TFileKind { Missing, Regular, Folder, Other };
TFileKind FileKindOf(const QString& name);
