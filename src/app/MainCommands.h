#pragma once

#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QToolButton;
class T_Frm_Main;
class TAction;
class TPopupMenu;

// The main window's commands: one action per command of the command table, owned by the
// window, and what reaches them: the main menu bar, the tool bar and the graph view's popup
// menu, which is built from the menu bar. The parts of the window give the actions their
// handlers; an action nobody gave one stays disabled.
class TMainCommands {
public:
    explicit TMainCommands(T_Frm_Main& main);
    ~TMainCommands();

    // The action of that name; raises for a name the table does not have.
    TAction& Action(const QString& name) const;
    QAction* QtAction(const QString& name) const;
    void Bind(const QString& name, std::function<void()> run);
    // Takes the handler back: the part that did the command goes.
    void Unbind(const QString& name);

    QMenuBar* MenuBar() const { return menuBar_; }
    // The top band: the menu bar, a splitter, then the graph selector bar.
    QSplitter* MenuSplitter() const { return menuSplitter_; }
    // A menu of the bar by its name ("Mn_File", "Mn_New", "Mn_Reopen", "Mn_Edit", "Mn_JobMode",
    // "Mn_View", "Mn_Run", "Mn_GEFunctions", "Mn_Tools", "Mn_Window", "Mn_Help"); none for others.
    QMenu* Menu(const QString& name) const;
    QToolBar* ToolBar() const { return toolBar_; }
    TPopupMenu* PopupMenu() const { return popup_; }

    // Tool bar buttons show their captions beside their images, or images alone.
    void SetCaptionsInToolBar(bool captions);

private:
    void MakeActions();
    void BuildMenuBar();
    void BuildToolBar();
    void BuildPopupMenu();
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
    // Adds the listed actions to the menu; "-" adds a separator.
    void AddItems(QMenu* menu, std::initializer_list<const char*> items);
    QToolButton* AddDropDown(QMenu* menu, const QString& name, const QString& image);

    T_Frm_Main& main_;
    std::map<QString, TAction*> actions_;
    std::map<QString, QMenu*> menus_;
    QMenuBar* menuBar_ = nullptr;
    QSplitter* menuSplitter_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    TPopupMenu* popup_ = nullptr;
};
