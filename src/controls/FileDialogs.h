#pragma once

#include "kernel/Component.h"

#include <QString>

class QFileDialog;

// A file dialog kept as a component: its settings persist between runs of the dialog, and it
// records the folder the user navigated to last.
class TOpenDialog : public TComponent {
    VELMORA_CLASS(TOpenDialog)
public:
    explicit TOpenDialog(TComponent* owner = nullptr);

    // Alternating descriptions and patterns separated by "|": "Velmora's Graph (*.vgr)|*.vgr".
    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    // Added to a chosen name that has no extension ("vgr" or ".vgr").
    const QString& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& ext) { defaultExt_ = ext; }
    const QString& InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& dir) { initialDir_ = dir; }
    // The chosen file.
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    // The folder the dialog showed last; empty before the first run.
    const QString& LastNavigatedDir() const { return lastDir_; }

    // Shows the dialog modally; answers whether a file was chosen (then FileName names it).
    bool Execute();

protected:
    virtual bool Saving() const { return false; }

private:
    QString filter_;
    QString defaultExt_;
    QString initialDir_;
    QString fileName_;
    QString title_;
    QString lastDir_;
};

// Chooses a file to write: an existing file is confirmed before it is taken.
class TSaveDialog : public TOpenDialog {
    VELMORA_CLASS(TSaveDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool Saving() const override { return true; }
};

// Chooses a picture file.
class TOpenPictureDialog : public TOpenDialog {
    VELMORA_CLASS(TOpenPictureDialog)
public:
    explicit TOpenPictureDialog(TComponent* owner = nullptr);
};

// The Qt name filters of a filter text: "Velmora's Graph (*.vgr)|*.vgr" gives
// "Velmora's Graph (*.vgr)"; a description without its patterns in brackets gets them.
QStringList QtNameFilters(const QString& filter);

void RegisterFileDialogClasses();
