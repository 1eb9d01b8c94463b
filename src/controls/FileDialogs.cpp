/*
 * Runs Qt file dialogs from settings kept in a component. Execute builds a fresh QFileDialog on
 * each call from the title, initial folder, filter, default extension and file name, switches to
 * save mode when Saving() answers true, and writes the chosen path back to FileName. QtNameFilters
 * turns the filter text into Qt name filters; the picture dialog builds its filter from the image
 * formats Qt can read.
 */
#include "controls/FileDialogs.h"

#include "kernel/ClassInfo.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
    // The active window becomes the parent, so the dialog is modal over it.
    QFileDialog dialog(QApplication::activeWindow(), title_, initialDir_);
    dialog.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Saving() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(filter_);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    QString suffix = defaultExt_;
    // Qt wants the suffix without a dot, so ".vgr" and "vgr" both become "vgr".
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    // An accepted dialog with no selected file counts as cancelled, and FileName keeps its earlier
    // value.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The folder is recorded whether or not a file was chosen, so a cancelled run still updates
    // LastNavigatedDir.
    lastDir_ = dialog.directory().absolutePath();
    if (chosen) fileName_ = dialog.selectedFiles().first();
    return chosen;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString all = patterns.join(QLatin1Char(';'));
    // The same pattern list fills both the description's brackets and the pattern part, joined
    // with ';' as the filter format expects.
    SetFilter(QStringLiteral("All pictures (%1)|%1|All files (*.*)|*.*").arg(all));
}

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, so a trailing description without patterns is dropped; "A|*.a|B"
    // yields only the A filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = parts[i];
        // Example: "Text|*.txt;*.log" becomes "Text (*.txt *.log)"; a description that already has
        // a '(' is kept unchanged.
        filters << (description.contains(QLatin1Char('(')) ? description
                                                            : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

void RegisterFileDialogClasses() {
    RegisterClass<TOpenDialog, TComponent>(QStringLiteral("TOpenDialog"))
        .Property(QStringLiteral("DefaultExt"), Types::String(), &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
        .Property(QStringLiteral("FileName"), Types::FileName(), &TOpenDialog::FileName, &TOpenDialog::SetFileName)
        .Property(QStringLiteral("Filter"), Types::String(), &TOpenDialog::Filter, &TOpenDialog::SetFilter)
        .Property(QStringLiteral("InitialDir"), Types::String(), &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
        .Property(QStringLiteral("Title"), Types::String(), &TOpenDialog::Title, &TOpenDialog::SetTitle);
    RegisterClass<TSaveDialog, TOpenDialog>(QStringLiteral("TSaveDialog"));
    RegisterClass<TOpenPictureDialog, TOpenDialog>(QStringLiteral("TOpenPictureDialog"));
}
