#pragma once

#include <QByteArray>
#include <QString>

// The text of a Graphviz HTML-like label (UTF-8 markup: tables, fonts, line breaks), its markup
// dropped and each <br/> a line end, read by libxml2's forgiving HTML parser, which neither
// fetches nor expands anything.
QString FlattenHtmlLabel(const QByteArray& markup);
