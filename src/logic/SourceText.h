#pragma once

// Prolog source files that users write: read as UTF-8 when their bytes are valid UTF-8
// (a leading byte-order mark is dropped), else as Windows-1251. A graph's Prolog file is always
// Windows-1251: the program writes it so.

#include <QByteArray>
#include <QString>

QString DecodePrologSource(const QByteArray& bytes);

// Registers vllib:vl_read_source(+File, -Text), which consult/1 and reconsult/1 use to read a
// file as a string by the rule above, and vllib:vl_read_graph_file(+File, -Text), which reads a
// graph's Prolog file. Needs the Prolog system running; false when it refuses either.
bool RegisterSourceReaders();
