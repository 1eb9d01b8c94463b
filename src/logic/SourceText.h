#pragma once

// Prolog source files that users write: read as UTF-8 when their bytes are valid UTF-8
// (a leading byte-order mark is dropped), else as Windows-1251.

#include <QByteArray>
#include <QString>

QString DecodePrologSource(const QByteArray& bytes);

// Registers vllib:vl_read_source(+File, -Text), which consult/1 and reconsult/1 use to read
// a file as a string by the rule above. Needs the Prolog system running.
void RegisterSourceReader();
