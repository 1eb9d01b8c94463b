/*
 * Supplies the process-wide TkvPropDialogs, filling each slot with a Qt dialog or an editor
 * function parented to whichever window is active at call time. The colour, font and file pickers
 * return false on cancel and leave the caller's value untouched. On confirm, they write the choice
 * back through the reference. When a picture preview is asked for, the file picker switches to
 * Qt's own dialog so a preview label can be added to its grid layout. The slots are filled once,
 * on the first call of PropDialogs, and since a non-const reference is returned, callers may
 * overwrite them afterwards.
 */
#include "props/PropDialogs.h"

#include "controls/ChartEditorDialog.h"
#include "controls/StrGridColumnsDialog.h"
#include "props/StringsEditorDlg.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {

// Side of the square preview label in pixels; pictures are scaled to fit inside it, keeping their
// aspect ratio.
constexpr int kPreviewSize = 160;

// Shows the picture of the file under the cursor beside the file list.
void AddPicturePreview(QFileDialog& dialog) {
    // When the dialog's layout is not a grid, no preview is added and the dialog goes on without
    // one.
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    if (!layout) return;
    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(kPreviewSize, kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // Placed in a new column at the right of row 1, beside whatever the grid already holds there.
    layout->addWidget(preview, 1, layout->columnCount(), 1, 1);
    // The label is the receiver, so the connection ends when the label goes; a path that does not
    // load as a picture, such as a folder, clears the preview.
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        const QPixmap picture(path);
        if (picture.isNull()) {
            preview->clear();
            return;
        }
        preview->setPixmap(picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

bool PickColorWithQt(QColor& color) {
    // An invalid colour means the user cancelled, so `color` stays as it was.
    const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
}

bool PickFontWithQt(QFont& font) {
    bool ok = false;
    // `font` seeds the dialog and is replaced only when ok comes back true.
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    if (ok) font = chosen;
    return ok;
}

bool PickFileWithQt(QString& fileName, const QString& filter, const QString& folder, bool picture) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, filter);
    // AnyFile lets a name that does not exist yet be accepted; the title is left empty.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (picture) {
        // The preview is added to the dialog's own layout, so Qt's built-in dialog is used rather
        // than the platform one.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        AddPicturePreview(dialog);
    }
    // Preselects the current value so the dialog opens on it.
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // A cancelled dialog, or one accepted with no selection, leaves `fileName` unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

}  // namespace

TkvPropDialogs& PropDialogs() {
    // Built once on first use; the lambdas look up the active window at each call, not at
    // construction.
    static TkvPropDialogs dialogs{PickColorWithQt, PickFontWithQt, PickFileWithQt,
                                  [](QStringList& lines) { return TkvStringsEditorDlg::Execute(lines, QApplication::activeWindow()); },
                                  [](TXStringColumns& columns, const std::vector<TComponent*>& cellEditors) {
                                      EditStringColumns(&columns, cellEditors, QApplication::activeWindow());
                                  },
                                  [](TChart& chart) { EditChart(&chart, QApplication::activeWindow()); }};
    return dialogs;
}
