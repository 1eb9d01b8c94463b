#pragma once

#include <QStringList>
#include <QTextStream>

// `text2bin IN OUT`: the component text form file IN (Windows-1251) as the binary form in OUT.
int CliText2Bin(const QStringList& args, QTextStream& out, QTextStream& err);

// `bin2text IN OUT`: the binary form file IN as the text form in OUT (Windows-1251, CR LF).
// On invalid input both raise the reader's error (for text with its line); OUT is not written.
int CliBin2Text(const QStringList& args, QTextStream& out, QTextStream& err);
