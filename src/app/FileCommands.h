#pragma once

#include "app/CommandBinding.h"
#include "app/Documents.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class TMainShell;
class TReopenList;

// The File and Window menus' commands on the documents (new, open, save, close, next and
// previous graph), the Reopen submenu, and the dialogs and the question they ask.
class TFileCommands : public QObject {
public:
    TFileCommands(TMainShell& shell, TDocuments& documents, TReopenList& reopenList);

    QMenu* ReopenMenu() const { return reopenMenu_; }
    // The recently used files, projects first; left alone while a theme or project is read and
    // while the window closes.
    void RebuildReopenMenu();

    // Where the documents ask the user; tests replace them.
    std::function<TSaveAnswer(const QString& question)> OnAskSave;
    std::function<QString(bool project, const QString& proposed)> OnChooseSaveFile;

    TSaveAnswer AskSave(const QString& question);
    QString ChooseSaveFile(bool project, const QString& proposed);
    // The file dialogs open in the folder of `path`; the picture dialog in the project's.
    void PointDialogsAt(const QString& path);

private:
    void OpenWithDialog(bool projectsOnly);

    TMainShell& shell_;
    TDocuments& documents_;
    TReopenList& reopen_;
    QMenu* reopenMenu_ = nullptr;
    std::vector<TCommandBinding> bindings_;
};
