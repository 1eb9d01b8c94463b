#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

// The "X:Y operation" dialog: two fields applied to the shown graph by "OK" or Enter, which
// leave it open; "Cancel" or Esc closes it. Modeless and above the main window.
class TFrm_DoXYOprtn : public QDialog {
public:
    enum TMode { xyWindowTo = 0, xySetScale = 1, xyRecalcScale = 2, xyFontSize = 3 };

    explicit TFrm_DoXYOprtn(QWidget* parent = nullptr);

    // Sets the mode with its caption and labels (and the presets of the modes that have them)
    // and shows the dialog; the first time at `firstPlace` (screen coordinates), later where
    // the user left it.
    void Open(TMode mode, const QPoint& firstPlace);
    TMode Mode() const { return mode_; }

    QLineEdit* Edt_X = nullptr;
    QLineEdit* Edt_Y = nullptr;
    QLabel* Lbl_X = nullptr;
    QLabel* Lbl_Y = nullptr;

    // Runs the mode on the two texts; errors go to the application's error handler.
    std::function<void(TMode mode, const QString& x, const QString& y)> OnApply;

    void Apply();

private:
    TMode mode_ = xyWindowTo;
    bool placed_ = false;
};

// The integer and real values of the dialog's fields, with messages that name the field.
int XYFieldInt(const QString& field, const QString& text);
double XYFieldReal(const QString& field, const QString& text);
