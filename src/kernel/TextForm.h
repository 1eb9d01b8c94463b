#pragma once

#include "kernel/Filer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A malformed component text form; the message names the line.
VELMORA_DECLARE_EXCEPTION(EParserError, EFilerError)

struct TIdentSubstitution {
    QString Search;
    QString Replacement;
};

struct TTextFormOptions {
    // Replaces every occurrence of Search in identifier values.
    std::optional<TIdentSubstitution> Substitution;
    // Cyrillic letters of 16-bit strings are written as letters (otherwise as #codes).
    bool LiteralCyrillic = true;
};

// The text form of the object that the binary form in `binary` holds (signature and object),
// with CR LF line ends. Corrupt data raises EReadError; nothing partial is returned.
QString BinaryToText(const QByteArray& binary, const TTextFormOptions& options = {});

// Parses the text form of one object into its binary form (signature and object). Syntax errors
// raise EParserError naming the line. Numbers always use "." whatever the locale.
QByteArray TextToBinary(const QString& text);
