#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TChart;
class TComponent;
class TXStringColumns;

// The dialogs editors open. Each answers true when the user confirms, with the value changed in
// place. Qt's colour, font and file dialogs and the string list dialog by default; tests and
// other hosts may replace them.
struct TkvPropDialogs {
    std::function<bool(QColor& color)> PickColor;
    std::function<bool(QFont& font)> PickFont;
    // `picture` asks for a picture-open dialog with a preview; the file need not exist.
    std::function<bool(QString& fileName, const QString& filter, const QString& folder, bool picture)> PickFile;
    std::function<bool(QStringList& lines)> EditStrings;
    // Edits a string grid's columns in place; `cellEditors` are the editors a column may choose.
    std::function<void(TXStringColumns& columns, const std::vector<TComponent*>& cellEditors)> EditColumns;
    // Edits a chart in place in the "TChart Editor" dialog.
    std::function<void(TChart& chart)> EditChart;
};

// The process's dialogs.
TkvPropDialogs& PropDialogs();
