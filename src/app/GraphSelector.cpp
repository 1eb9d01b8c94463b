/*
 * Builds the graph selector toolbar and the graph items of the Window menu from the documents'
 * graph list, and lets the user drag a button along the bar to reorder the graphs. Each button is
 * a checkable action in one exclusive group that carries its graph as a raw pointer property,
 * which GraphOf reads back. The event filter follows press, move and release on the bar's tool
 * buttons. A finished drag computes a target with SelectorDropIndex and asks the documents to move
 * the graph on a later event-loop turn. The menu items copy the buttons' checked state and trigger
 * the buttons.
 */
#include "app/GraphSelector.h"

#include "app/AppStateWords.h"
#include "app/Documents.h"
#include "app/MainCommands.h"
#include "app/MainShell.h"
#include "controls/ControlEvents.h"
#include "graph/Graph.h"
#include "kernel/StoredPaths.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

namespace {

const char* const kGraphProperty = "graph";

// A null action gives null, and so does an action without the property, since value<void*>() of an
// empty QVariant is nullptr.
TkvGE* GraphOf(const QAction* action) {
    return action ? static_cast<TkvGE*>(action->property(kGraphProperty).value<void*>()) : nullptr;
}

}  // namespace

// Example with three buttons and from 0: a drop on the right half of button 1 gives target 0 and
// returns 1. A drop anywhere on button 2, the last, gives target 1 and returns 1, so the graph
// lands just before it. An empty list returns -1.
int SelectorDropIndex(const QList<QRect>& buttons, int from, QPoint drop) {
    const int last = static_cast<int>(buttons.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QRect& button = buttons.at(i);
        if (!button.contains(drop)) continue;
        if (i == from) return from;
        const bool after = i != last && drop.x() >= button.center().x();
        const int target = i > from ? i - 1 : i;  // its place once the dragged graph is out
        return after ? target + 1 : target;
    }
    return last;
}

TGraphSelector::TGraphSelector(TMainShell& shell, TDocuments& documents) : shell_(shell), documents_(documents) {
    windowMenu_ = shell.Commands().Menu(QStringLiteral("Mn_Window"));
    prevDoc_ = shell.Commands().QtAction(TCommandId::PrevDoc);
    bar_ = new QToolBar(QStringLiteral("Graphs Names"));
    bar_->setObjectName(QStringLiteral("_ActnTlBr_GEsSlctr"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar_->setMovable(false);
    // This hidden action is not in group_, so rebuilds leave it on the bar.
    QAction* fake = bar_->addAction(QString());
    fake->setObjectName(QStringLiteral("Actn_GESlctr_Fake"));
    fake->setVisible(false);
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    // The filter on the bar itself passes bar events through, because eventFilter handles only
    // tool buttons whose parent is the bar.
    bar_->installEventFilter(this);
}

QAction* TGraphSelector::Button(const TkvGE* graph) const {
    for (QAction* action : group_->actions())
        if (GraphOf(action) == graph) return action;
    return nullptr;
}

QString TGraphSelector::ButtonHint(const TkvGE& graph) const {
    const QString path = documents_.GraphPath(graph);
    // An empty or not yet written path is not a file, so the "not saved yet" message is shown.
    return QFileInfo(path).isFile() ? path : shell_.AppMsg(TAppMsg::Msg_NotSavedYet);
}

void TGraphSelector::RebuildBar() {
    // The drag state is reset because the pressed button's widget may be deleted below.
    pressed_ = nullptr;
    dragging_ = false;
    // Later: the button being pressed may be the one that asked for the rebuild.
    for (QAction* action : group_->actions()) {
        group_->removeAction(action);
        bar_->removeAction(action);
        action->deleteLater();
    }
    for (TkvGE* graph : documents_.Graphs()) {
        // Parented to group_, which owns the action.
        auto* button = new QAction(TDocuments::GraphName(*graph), group_);
        button->setProperty(kGraphProperty, QVariant::fromValue<void*>(graph));
        button->setCheckable(true);
        button->setChecked(graph == documents_.CurrentGraph());
        button->setToolTip(ButtonHint(*graph));
        button->setStatusTip(button->toolTip());
        connect(button, &QAction::triggered, this,
                [this, graph] { RunGuarded([&] { documents_.SetCurrentGraph(graph); }); });
        bar_->addAction(button);
        // Each button widget is filtered so that its mouse events reach ButtonEvent.
        bar_->widgetForAction(button)->installEventFilter(this);
    }
    RebuildWindowMenu();
}

void TGraphSelector::RebuildWindowMenu() {
    // Everything after the Previous item is cleared and rebuilt.
    const int keep = static_cast<int>(windowMenu_->actions().indexOf(prevDoc_)) + 1;
    const QList<QAction*> items = windowMenu_->actions();
    for (int i = keep; i < items.size(); ++i) {
        windowMenu_->removeAction(items.at(i));
        // Only items the menu owns, those made by addAction or addSeparator, are deleted; other
        // items are just removed.
        if (items.at(i)->parent() == windowMenu_) items.at(i)->deleteLater();
    }
    windowMenu_->addSeparator();
    const QString folder = documents_.ProjectFolder();
    for (QAction* button : group_->actions()) {
        const TkvGE* graph = GraphOf(button);
        const QString path = documents_.GraphPath(*graph);
        // The caption is the saved file path, or the graph's URL when it has no file. Inside the
        // project folder it is cut to the file name: with folder /p, "/p/a.vgr" becomes "a.vgr".
        QString caption = QFileInfo(path).isFile() ? path : graph->MyURL();
        if (!folder.isEmpty() && FolderOf(caption) == folder) caption = QFileInfo(caption).fileName();
        QAction* copy = windowMenu_->addAction(caption);
        copy->setCheckable(true);
        copy->setChecked(button->isChecked());
        // Triggering the copy triggers the button, which makes its graph current. The checked
        // state is copied only at build time, which is why CurrentGraphChanged rebuilds the menu.
        connect(copy, &QAction::triggered, button, &QAction::trigger);
    }
}

void TGraphSelector::GraphRemoved(TkvGE& graph) {
    if (QAction* button = Button(&graph)) {
        group_->removeAction(button);
        bar_->removeAction(button);
        button->deleteLater();
    }
    if (!shell_.StateWords().HasAppState(asProjectClosing | asClosing)) RebuildWindowMenu();
}

void TGraphSelector::CurrentGraphChanged() {
    // The exclusive group unchecks the previously current button.
    if (QAction* button = Button(documents_.CurrentGraph())) button->setChecked(true);
    RebuildWindowMenu();
}

bool TGraphSelector::eventFilter(QObject* watched, QEvent* event) {
    if (auto* button = qobject_cast<QToolButton*>(watched); button && button->parent() == bar_)
        return ButtonEvent(button, event);
    return false;
}

bool TGraphSelector::ButtonEvent(QWidget* button, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left press starts tracking. The press is passed on, so the button still
            // clicks normally.
            if (mouse->button() == Qt::LeftButton) {
                pressed_ = button;
                pressPos_ = mouse->position().toPoint();
                dragging_ = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only horizontal travel counts. Once dragging, moves are swallowed so the button does
            // not react to them.
            if (pressed_ == button && (mouse->buttons() & Qt::LeftButton) &&
                std::abs(mouse->position().toPoint().x() - pressPos_.x()) > kDragDistance)
                dragging_ = true;
            return dragging_;
        }
        case QEvent::MouseButtonRelease: {
            // A release without a drag passes through and works as a click.
            if (pressed_ != button || !dragging_) {
                pressed_ = nullptr;
                return false;
            }
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The drop point is mapped into bar coordinates, matching the button geometries
            // collected below.
            const QPoint drop = button->mapTo(bar_, mouse->position().toPoint());
            QList<QRect> rects;
            int from = -1;
            for (QAction* action : group_->actions()) {
                QWidget* widget = bar_->widgetForAction(action);
                // `from` is the pressed button's index in group order, which is the documents'
                // graph order the bar was built from.
                if (widget == button) from = static_cast<int>(rects.size());
                rects << (widget ? widget->geometry() : QRect());
            }
            pressed_ = nullptr;
            dragging_ = false;
            // The release is consumed, so the button is unpressed by hand.
            static_cast<QToolButton*>(button)->setDown(false);
            // value(from) gives null when the button was not found, where from stays -1.
            TkvGE* graph = GraphOf(group_->actions().value(from));
            const int to = SelectorDropIndex(rects, from, drop);
            // The bar is rebuilt after the event, since the button receiving it goes with it.
            QMetaObject::invokeMethod(
                this, [this, graph, to] { RunGuarded([&] { documents_.MoveGraph(graph, to); }); },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
    }
}
