#pragma once

#include "kernel/ComponentRef.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class TCellEditor;
class TComponent;
class TFont;
class TXStringColumnItem;
class TXStringColumns;

// The "Column properties" dialog: a list of the grid's columns and, for the one selected, its
// caption, width, alignments, colours, fonts and cell editor. Every change applies to the column
// at once. The editor choices are the cell editors among the components the designer lists.
class TDlgProps : public QDialog {
public:
    explicit TDlgProps(const std::vector<TComponent*>& designerComponents, QWidget* parent = nullptr);

    // Lists the columns, selects the first and shows it.
    void Load(TXStringColumns* columns);
    // Load, then runs the dialog until it is closed.
    void Edit(TXStringColumns* columns);

private:
    struct TColorRow {
        QLineEdit* edit;
        QPushButton* pick;
    };
    struct TFontRow {
        QPushButton* choose;
        QLabel* sample;
    };

    TXStringColumnItem* Column() const;
    void ShowColumn();
    QString ListLine(int index) const;
    void SetWidthRange(int width);
    void CaptionEdited();
    void WidthMoved(int width);
    void ColorEdited(const TColorRow& row, bool header);
    void PickColor(const TColorRow& row, bool header);
    void ChooseFont(const TFontRow& row, bool header);
    void EditorChosen(int choice);
    TColorRow ColorRow(const QString& name);
    TFontRow FontRow(const QString& name);
    QComboBox* AlignmentChoice(const QString& name, bool header);

    TXStringColumns* columns_ = nullptr;
    std::vector<TComponentRef<TCellEditor>> editors_;
    bool showing_ = false;
    QListWidget* list_;
    QLineEdit* caption_;
    QLabel* widthLabel_;
    QSlider* width_;
    QComboBox* alignment_;
    QComboBox* headerAlignment_;
    TColorRow color_;
    TColorRow headerColor_;
    TFontRow font_;
    TFontRow headerFont_;
    QComboBox* editor_;
};

// Opens the dialog on a grid's columns; the inspector's columns property editor calls it with
// the components its designer lists.
void EditStringColumns(TXStringColumns* columns, const std::vector<TComponent*>& designerComponents,
                       QWidget* parent = nullptr);
