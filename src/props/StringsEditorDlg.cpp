/*
 * A modal dialog that edits a string list as newline-joined text. A label under the editor
 * recounts the lines on every change. Execute copies the edited lines back only when the dialog is
 * accepted.
 */
#include "props/StringsEditorDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TkvStringsEditorDlg::TkvStringsEditorDlg(QWidget* parent)
    : QDialog(parent), memo_(new QPlainTextEdit(this)), lineCount_(new QLabel(tr("0 lines"), this)) {
    setWindowTitle(tr("String List Editor"));
    resize(431, 275);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addWidget(lineCount_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // setPlainText in SetLines also emits textChanged, so the count is right as soon as lines are
    // loaded.
    connect(memo_, &QPlainTextEdit::textChanged, this, &TkvStringsEditorDlg::CountLines);
}

// A list holding one empty string becomes empty text and so comes back from Lines as an empty
// list.
void TkvStringsEditorDlg::SetLines(const QStringList& lines) { memo_->setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList TkvStringsEditorDlg::Lines() const {
    const QString text = memo_->toPlainText();
    // Empty text means no lines, not one empty line. A trailing newline adds an empty last line:
    // "a\n" gives 2.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TkvStringsEditorDlg::CountLines() { lineCount_->setText(tr("%1 lines").arg(Lines().size())); }

bool TkvStringsEditorDlg::Execute(QStringList& lines, QWidget* parent) {
    TkvStringsEditorDlg dialog(parent);
    dialog.SetLines(lines);
    // On Cancel or close, `lines` keeps its old contents.
    if (dialog.exec() != QDialog::Accepted) return false;
    lines = dialog.Lines();
    return true;
}
