#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

// The string list dialog: the lines in a plain-text editor and their count below it.
class TkvStringsEditorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TkvStringsEditorDlg(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    QPlainTextEdit* Memo() const { return memo_; }
    QLabel* LineCount() const { return lineCount_; }

    // Opens the dialog on a copy of the lines; on OK they are replaced by the edited ones.
    static bool Execute(QStringList& lines, QWidget* parent = nullptr);

private:
    void CountLines();
    QPlainTextEdit* memo_;
    QLabel* lineCount_;
};
