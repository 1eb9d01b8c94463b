#pragma once

#include "app/ObjectURLs.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QUrl>

class QWidget;
class TDocuments;
class TMainShell;
class TkvGE;
class TkvGECustomObj;

// Files and graph objects: a file dropped on the graph view, or named by the clipboard's text
// when a paste finds no objects, becomes a node of the current graph; an object's URL is followed
// when the user activates it, and made relative with its icon when the inspector changes it.
class TGraphObjectFiles : public QObject {
public:
    TGraphObjectFiles(TMainShell& shell, TDocuments& documents);

    // The user activated a graph object that carries this URL.
    void FollowURL(const QString& url);
    // Files dropped on the graph view at a point of the view: the first file becomes a node.
    void DropFiles(const QList<QUrl>& urls, QPoint at);
    // A file named by the clipboard's text becomes a node at the pointer (when it is over the
    // view); false when the text names no file.
    bool PasteFileName(TkvGE& graph);
    // The object inspector changed the URL of an object of the current graph.
    void ObjectURLChanged(TkvGECustomObj& object);

    // Where the window hands things to the desktop; tests replace it.
    TShellOpen OnShellOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainShell& shell_;
    TDocuments& documents_;
    QWidget* view_;
};
