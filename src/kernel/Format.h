#pragma once

#include <QString>
#include <QVariantList>

// printf-style formatting of message texts: %s, %d, %u, %x, %f, %g and %% with optional "-",
// width and precision ("%-35s", "%4d", "%.2f"). A directive without a matching argument, or an
// unknown one, raises EConvertError naming the format, so a broken translation is reported.
QString Format(const QString& format, const QVariantList& args);
