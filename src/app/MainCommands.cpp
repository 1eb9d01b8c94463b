/*
 * Builds the main window's commands from the command table: one action per entry, kept in an array
 * indexed by command id. It then builds a menu bar, a tool bar and a popup menu that all hold
 * those same QActions, so a check or enable state shows in every place at once. The constructor's
 * order matters. The actions must exist before any menu looks them up, and the menu bar must come
 * before the tool bar and the popup, which borrow its menus. Bind gives an action its handler and
 * stamps the command with a serial, so releasing an old binding cannot clear a newer handler.
 */
#include "app/MainCommands.h"

#include "app/BarScroller.h"
#include "app/MainCommandTable.h"
#include "controls/Action.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "kernel/Exceptions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace {
// Controls and actions the GUI designer offers carry bit 0 of their Tag; Exit also bit 1.
constexpr int kDesignableTag = 1;
// The value 3 sets both bit 0 and bit 1, so Exit is offered by the designer like the others and
// carries the extra bit as well.
constexpr int kExitTag = 3;
// An empty TMenuItem; AddItems turns each one into a menu separator.
constexpr std::nullopt_t kSeparator = std::nullopt;
}  // namespace

TMainCommands::TMainCommands(TForm& window, TPanel* menuBand, TPanel* toolBand)
    : window_(window), menuBand_(menuBand), toolBand_(toolBand) {
    // Must run first: the builders below dereference the stored action pointers through QtAction.
    MakeActions();
    BuildMenuBar();
    // After the menu bar, because the tool bar fetches Mn_JobMode and Mn_GEFunctions through Menu,
    // which returns null for names not yet registered.
    BuildToolBar();
    // Last, because it re-lists the menu bar's top-level menus.
    BuildPopupMenu();
}

TMainCommands::~TMainCommands() = default;

void TMainCommands::MakeActions() {
    // Each entry fills the slot of its own id, and at() throws std::out_of_range for an id at or
    // past kCommandCount. An id listed twice keeps the action made last, and an id the table never
    // lists leaves its slot null.
    for (const TCommandSpec& spec : MainCommandTable()) {
        auto* action = new TAction(&window_);
        // The same Latin-1 name goes to the TAction and to its QAction's object name, so either
        // can be found by it.
        const QString name = QString::fromLatin1(spec.name);
        action->SetName(name);
        action->SetTag(spec.id == TCommandId::Exit ? kExitTag : kDesignableTag);
        action->SetCategory(QString::fromLatin1(spec.category));
        action->SetCaption(QString::fromLatin1(spec.caption));
        action->SetShortCut(QString::fromLatin1(spec.shortcut));
        action->SetImageName(QString::fromLatin1(spec.image));
        action->SetAutoCheck(spec.toggle);
        action->Action()->setObjectName(name);
        // Adding the QAction to the window lets its shortcut fire while the window is active, even
        // where no menu or bar shows the action.
        window_.addAction(action->Action());
        actions_.at(static_cast<std::size_t>(spec.id)) = action;
    }
}

// The id's numeric value indexes the array; at() throws for an index past the end.
TAction& TMainCommands::Action(TCommandId id) const { return *actions_.at(static_cast<std::size_t>(id)); }

QAction* TMainCommands::QtAction(TCommandId id) const { return Action(id).Action(); }

// The returned TCommandBinding carries the serial it is given here. For example, a first Bind gets
// serial 1 and a rebind gets 2; releasing the first binding passes 1, which no longer matches, so
// the second handler stays. Serials are pre-incremented from 0, so 0 never names a live binding.
TCommandBinding TMainCommands::Bind(TCommandId id, std::function<void()> run) {
    Action(id).Bind(std::move(run));
    const std::uint64_t serial = ++lastSerial_;
    bindingSerials_.at(static_cast<std::size_t>(id)) = serial;
    return TCommandBinding(*this, id, serial);
}

void TMainCommands::Unbind(TCommandId id, std::uint64_t serial) {
    std::uint64_t& current = bindingSerials_.at(static_cast<std::size_t>(id));
    // A stale serial means the command was rebound since, so the newer handler is left alone.
    if (current != serial) return;
    current = 0;
    Action(id).SetOnExecute({});
}

// Returns null for a name that AddMenu never registered.
QMenu* TMainCommands::Menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

// A null parent puts the menu on the bar itself. A repeated name overwrites the map entry, so Menu
// then finds the later menu.
QMenu* TMainCommands::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar_->addMenu(caption);
    menu->setObjectName(name);
    menus_[name] = menu;
    return menu;
}

void TMainCommands::AddItems(QMenu* menu, std::initializer_list<TMenuItem> items) {
    for (const TMenuItem& item : items) {
        // The shared QAction itself is appended, not a copy.
        if (item)
            menu->addAction(QtAction(*item));
        else
            menu->addSeparator();
    }
}

void TMainCommands::BuildMenuBar() {
    using enum TCommandId;
    // Created without a parent; the splitter takes it below.
    menuBar_ = new QMenuBar;
    menuBar_->setObjectName(QStringLiteral("_ActnMnMnuBr_Menu"));
    // Keeps the bar inside the window even on platforms with a global menu bar, so it can sit in
    // the splitter.
    menuBar_->setNativeMenuBar(false);
    // The graph selector bar comes right of the splitter with the documents.
    menuSplitter_ = new QSplitter(Qt::Horizontal);
    menuSplitter_->setObjectName(QStringLiteral("Spltr_MainMenu_GEsSlctr"));
    // Neither side can be dragged down to nothing.
    menuSplitter_->setChildrenCollapsible(false);
    menuSplitter_->setHandleWidth(3);
    // The splitter may also shrink the menu bar, whose extension button then offers the rest.
    menuBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    menuSplitter_->addWidget(menuBar_);
    // Factor 0 means extra width never goes to the menu bar; PlaceSelectorBar later gives the
    // selector bar factor 1.
    menuSplitter_->setStretchFactor(0, 0);
    // The splitter fills the whole band panel, with no margins.
    auto* layout = new QHBoxLayout(menuBand_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menuSplitter_);

    QMenu* file = AddMenu(nullptr, QStringLiteral("Mn_File"), QStringLiteral("&File"));
    AddItems(AddMenu(file, QStringLiteral("Mn_New"), QStringLiteral("&New")), {FileNewProject, FileNewGraph});
    QMenu* reopen = AddMenu(file, QStringLiteral("Mn_Reopen"), QStringLiteral("&Reopen"));
    // Reopen gets no command from the table. Its only item is a hidden, empty action, which can be
    // found by its object name.
    QAction* reopenFake = reopen->addAction(QString());
    reopenFake->setObjectName(QStringLiteral("Actn_ReopenFake"));
    reopenFake->setVisible(false);
    AddItems(file, {FileOpen, OpenProject, FileSave, FileSaveAs, SaveProject, SaveProjectAs, FileSaveAll, FileClose,
                    CloseProject, FileSaveThemeAs, FileLoadTheme, ExportPicture, Print, Exit});

    QMenu* edit = AddMenu(nullptr, QStringLiteral("Mn_Edit"), QStringLiteral("&Edit"));
    AddItems(AddMenu(edit, QStringLiteral("Mn_JobMode"), QStringLiteral("&JobMode")),
             {JMGEDesign, JMAdjstToGrd, JMScaleObjCaps, JMScaleObjsCapsImgs, JMScaleObjsImgs, JMGUIDesigner,
              JMLocalizer, JMAutoloadTheme});
    // The leading separator divides the JobMode submenu, added just above, from the plain items.
    AddItems(edit, {kSeparator, GEAddObj, kSeparator, Cut, Copy, Paste, GEDelete, kSeparator, GEObjectImage,
                    GESetBackImage, kSeparator, PutGEObjToPack, EditObjsPackItem, LoadObjsPackGEObjToOI});

    QMenu* view = AddMenu(nullptr, QStringLiteral("Mn_View"), QStringLiteral("&View"));
    AddItems(view, {GEViewGrid, GEViewBackImage, GEViewObjsCapsImgs, GEViewLinks, GEViewObjsCaps, kSeparator, ViewOI,
                    GE, LSI, ViewMotivationWin, kSeparator, GUIViewToolBar, GUIViewMainMenu, GUIViewWinAttrs,
                    GUIViewStatusBar, GUIViewMsgWin, kSeparator, GUIFullScrnTrigger, kSeparator, GUIViewCapsInTlBr});

    QMenu* run = AddMenu(nullptr, QStringLiteral("Mn_Run"), QStringLiteral("&Run"));
    QMenu* functions = AddMenu(run, QStringLiteral("Mn_GEFunctions"), QStringLiteral("&GE Functions"));
    AddItems(functions,
             {GERecalcCoordinateOriginToZero, GEWindowToZero, GEWindowToXY, GEAdjustToGrid, GEScaleToUnity,
              GESetXYScaleTo, GERecalcScaleTo, GEInvertAllLinks, GEInvertNodeLinks, GEDelNodeLinks, GEDelLinkKnee,
              GEFindObject, GESelectAllNodes, GESelectAllLinks, GESelectAllGObjs, GESelectAll, GERecalcObjsIds,
              GESetImgsNamesByImgsIndexes, ChangeObjsFontSize, kSeparator});
    // Appended after the list's trailing separator, so Arrange ends up below a separator at the
    // bottom of GE Functions.
    QMenu* arrange = AddMenu(functions, QStringLiteral("Mn_GEArrange"), QStringLiteral("A&rrange"));
    // A submenu has no table action, so its icon is set on the menu directly.
    arrange->setIcon(QIcon(ActionImagePath(QStringLiteral("arrange"))));
    AddItems(arrange, {GEArrangeLayered, GEArrangeForceDirected, GEArrangeCircular, GEArrangeRadial});
    AddItems(AddMenu(run, QStringLiteral("Mn_Tools"), QStringLiteral("&Tools")), {PropsDescrsEdtr, GUICustomizer});
    AddItems(run, {kSeparator, Run, LOPFinish, LOPReset, kSeparator, ReconsultGELMs, ReconsultAppELMs, kSeparator,
                   RunBannerWin, StopBannerWin});

    AddItems(AddMenu(nullptr, QStringLiteral("Mn_Window"), QStringLiteral("&Window")), {NextDoc, PrevDoc});
    AddItems(AddMenu(nullptr, QStringLiteral("Mn_Help"), QStringLiteral("&Help")),
             {HelpUG, kSeparator, HelpVisitVELMORAWebSite, kSeparator, HelpAbout});
}

// The title's '&' marks a mnemonic, so the tooltip drops it: "&GE Functions" shows as "GE
// Functions". InstantPopup opens the menu on any click of the button.
QToolButton* TMainCommands::AddDropDown(QMenu* menu, const QString& name, const QString& image) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(menu->title());
    button->setIcon(QIcon(ActionImagePath(image)));
    button->setToolTip(QString(menu->title()).remove(QLatin1Char('&')));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // Copies the bar's present style; the connection below only covers later changes, such as
    // those made by SetCaptionsInToolBar.
    button->setToolButtonStyle(toolBar_->toolButtonStyle());
    QObject::connect(toolBar_, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    toolBar_->addWidget(button);
    return button;
}

void TMainCommands::BuildToolBar() {
    using enum TCommandId;
    toolBar_ = new QToolBar(QStringLiteral("Tool Bar"));
    toolBar_->setObjectName(QStringLiteral("_ActnTlBr_ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    const auto add = [this](std::initializer_list<TCommandId> ids) {
        for (const TCommandId id : ids) toolBar_->addAction(QtAction(id));
    };
    add({Exit, FileNewProject, FileNewGraph, OpenProject, FileOpen, SaveProject, FileSave, Copy, GEDelete,
         GEObjectImage, GESetBackImage, PutGEObjToPack, Run, LOPFinish, JMGEDesign});
    // This is the same QMenu the Edit menu shows, so the drop-down and the submenu always list the
    // same items.
    AddDropDown(Menu(QStringLiteral("Mn_JobMode")), QStringLiteral("TlBtn_JobMode"), QStringLiteral("job-mode"));
    add({GEViewGrid, GEViewBackImage, GEViewObjsCapsImgs, GEViewLinks, GEViewObjsCaps});
    // The tool bar's GE Functions leave out the two the menu keeps for the keyboard user.
    auto* functions = new QMenu(QStringLiteral("&GE Functions"), toolBar_);
    functions->setObjectName(QStringLiteral("Mn_TlBrGEFunctions"));
    // QMenu::actions() also returns the separator and the Arrange submenu's action, so both carry
    // over. Only the two named commands are skipped, and the actions are shared, not copied.
    for (QAction* action : Menu(QStringLiteral("Mn_GEFunctions"))->actions())
        if (action != QtAction(GEDelLinkKnee) && action != QtAction(GESelectAll))
            functions->addAction(action);
    AddDropDown(functions, QStringLiteral("TlBtn_GEFunctions"), QStringLiteral("ge-functions"));
    add({HelpAbout});
    // The bar starts with images only; the GUIViewCapsInTlBr handler switches captions later.
    SetCaptionsInToolBar(false);

    auto* layout = new QHBoxLayout(toolBand_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 lets the scroller take the band's whole width.
    layout->addWidget(new TBarScroller(toolBar_, QStringLiteral("UpDwn_TlBrScroller")), 1);
}

void TMainCommands::SetCaptionsInToolBar(bool captions) {
    toolBar_->setToolButtonStyle(captions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

// Each top-level menu action of the bar is added, so the popup opens the very same File, Edit …
// Help menus. A separator goes between each pair: the six menus get five separators, none at
// either end.
void TMainCommands::BuildPopupMenu() {
    popup_ = new TPopupMenu(&window_);
    popup_->SetName(QStringLiteral("PppMnu_Main_NS"));
    popup_->SetTag(kDesignableTag);
    QMenu* menu = popup_->Menu();
    bool first = true;
    for (QAction* top : menuBar_->actions()) {
        if (!first) menu->addSeparator();
        first = false;
        menu->addAction(top);
    }
}
