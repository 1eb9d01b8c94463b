/*
 * Turns files into graph nodes and handles object URLs for the shell. An event filter on the graph
 * view accepts URL drags only while a graph is current and sends drops to DropFiles, while
 * PasteFileName reads the clipboard text. Both pass through AddDroppedFile with the data module's
 * large and small icon lists, or nulls when no module exists, and then show the graph.
 */
#include "app/GraphObjectFiles.h"

#include "app/Documents.h"
#include "app/MainShell.h"
#include "app/NotThemedModule.h"
#include "app/PaintPanel.h"
#include "controls/ControlEvents.h"
#include "graph/Graph.h"
#include "graph/ImageList.h"

#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

// OnShellOpen starts as ShellOpen; the view is made to accept drops, and this object filters its
// events.
TGraphObjectFiles::TGraphObjectFiles(TMainShell& shell, TDocuments& documents)
    : OnShellOpen(ShellOpen), shell_(shell), documents_(documents), view_(shell.View().Widget()) {
    view_->setAcceptDrops(true);
    view_->installEventFilter(this);
}

void TGraphObjectFiles::FollowURL(const QString& url) {
    // Warnings from following the URL are shown as shell messages.
    FollowObjectURL(documents_, url, OnShellOpen, [this](const QString& warning) { shell_.ShowMsg(etWarning, warning); });
}

void TGraphObjectFiles::DropFiles(const QList<QUrl>& urls, QPoint at) {
    TkvGE* graph = documents_.CurrentGraph();
    if (!graph) return;
    // One node for a drop: the first file of several is taken.
    const auto file = std::find_if(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
    if (file == urls.cend()) return;
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    AddDroppedFile(*graph, documents_.ProjectFolder(), file->toLocalFile(), at,
                   module ? module->ImgLst_OSIcons_Large : nullptr, module ? module->ImgLst_OSIcons_Small : nullptr);
    shell_.ShowGraph(graph);
}

bool TGraphObjectFiles::PasteFileName(TkvGE& graph) {
    const QString path = QGuiApplication::clipboard()->text().trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    // The graph's last mouse position is the fallback; the pointer is used only while it lies
    // inside the view.
    QPoint at(graph.MouseX(), graph.MouseY());
    if (view_->rect().contains(view_->mapFromGlobal(QCursor::pos()))) at = view_->mapFromGlobal(QCursor::pos());
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    AddDroppedFile(graph, documents_.ProjectFolder(), path, at, module ? module->ImgLst_OSIcons_Large : nullptr,
                   module ? module->ImgLst_OSIcons_Small : nullptr);
    shell_.ShowGraph(&graph);
    return true;
}

void TGraphObjectFiles::ObjectURLChanged(TkvGECustomObj& object) {
    // Without a current graph the change is ignored.
    if (!documents_.CurrentGraph()) return;
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    NormalizeObjectURL(object, documents_.ProjectFolder(), module ? module->ImgLst_OSIcons_Large : nullptr,
                       module ? module->ImgLst_OSIcons_Small : nullptr);
}

bool TGraphObjectFiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    // Both DragEnter and DragMove must be accepted for the view to allow a drop; returning true
    // consumes them.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls() && documents_.CurrentGraph()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        const QPoint at = drop->position().toPoint();
        // The drop is always accepted and consumed, even when DropFiles adds nothing; RunGuarded
        // handles errors it raises.
        RunGuarded([&] { DropFiles(urls, at); });
        drop->acceptProposedAction();
        return true;
    }
    return false;
}
