#pragma once

#include "app/CommandBinding.h"
#include "app/MainCommandTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QToolButton;
class TAction;
class TForm;
class TPanel;
class TPopupMenu;

// The main window's commands: one action per command of the command table, owned by the
// window, and what reaches them: the main menu bar, the tool bar and the graph view's popup
// menu, which is built from the menu bar. The parts of the window bind the actions to their
// handlers for as long as they hold the binding; an action nobody bound stays disabled.
class TMainCommands {
public:
    // The actions belong to the window; the menu bar and the tool bar fill their bands.
    TMainCommands(TForm& window, TPanel* menuBand, TPanel* toolBand);
    ~TMainCommands();

    TAction& Action(TCommandId id) const;
    QAction* QtAction(TCommandId id) const;
    [[nodiscard]] TCommandBinding Bind(TCommandId id, std::function<void()> run);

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
    friend class TCommandBinding;
    // A menu item: a command, or a separator where there is none.
    using TMenuItem = std::optional<TCommandId>;

    // Takes the handler back, unless the command was bound again after that binding.
    void Unbind(TCommandId id, std::uint64_t serial);
    void MakeActions();
    void BuildMenuBar();
    void BuildToolBar();
    void BuildPopupMenu();
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
    void AddItems(QMenu* menu, std::initializer_list<TMenuItem> items);
    QToolButton* AddDropDown(QMenu* menu, const QString& name, const QString& image);

    TForm& window_;
    TPanel* menuBand_;
    TPanel* toolBand_;
    std::array<TAction*, kCommandCount> actions_{};
    // The serial of each command's binding now; 0 while unbound.
    std::array<std::uint64_t, kCommandCount> bindingSerials_{};
    std::uint64_t lastSerial_ = 0;
    std::map<QString, QMenu*> menus_;
    QMenuBar* menuBar_ = nullptr;
    QSplitter* menuSplitter_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    TPopupMenu* popup_ = nullptr;
};
