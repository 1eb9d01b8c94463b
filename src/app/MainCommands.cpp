#include "app/MainCommands.h"

#include "app/BarScroller.h"
#include "app/MainCommandTable.h"
#include "app/MainForm.h"
#include "controls/Action.h"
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
constexpr int kExitTag = 3;
}  // namespace

TMainCommands::TMainCommands(T_Frm_Main& main) : main_(main) {
    MakeActions();
    BuildMenuBar();
    BuildToolBar();
    BuildPopupMenu();
}

TMainCommands::~TMainCommands() = default;

void TMainCommands::MakeActions() {
    for (const TCommandSpec& spec : MainCommandTable()) {
        auto* action = new TAction(&main_);
        const QString name = QString::fromLatin1(spec.name);
        action->SetName(name);
        action->SetTag(name == QLatin1String("Actn_Exit") ? kExitTag : kDesignableTag);
        action->SetCategory(QString::fromLatin1(spec.category));
        action->SetCaption(QString::fromLatin1(spec.caption));
        action->SetShortCut(QString::fromLatin1(spec.shortcut));
        action->SetImageName(QString::fromLatin1(spec.image));
        action->SetAutoCheck(spec.toggle);
        action->Action()->setObjectName(name);
        main_.addAction(action->Action());
        actions_[name] = action;
    }
}

TAction& TMainCommands::Action(const QString& name) const {
    const auto found = actions_.find(name);
    if (found == actions_.end()) throw Exception(QStringLiteral("The main window has no command \"%1\"").arg(name));
    return *found->second;
}

QAction* TMainCommands::QtAction(const QString& name) const { return Action(name).Action(); }

void TMainCommands::Bind(const QString& name, std::function<void()> run) { Action(name).Bind(std::move(run)); }

void TMainCommands::Unbind(const QString& name) { Action(name).SetOnExecute({}); }

QMenu* TMainCommands::Menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

QMenu* TMainCommands::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar_->addMenu(caption);
    menu->setObjectName(name);
    menus_[name] = menu;
    return menu;
}

void TMainCommands::AddItems(QMenu* menu, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        if (qstrcmp(item, "-") == 0)
            menu->addSeparator();
        else
            menu->addAction(QtAction(QString::fromLatin1(item)));
    }
}

void TMainCommands::BuildMenuBar() {
    menuBar_ = new QMenuBar;
    menuBar_->setObjectName(QStringLiteral("_ActnMnMnuBr_Menu"));
    menuBar_->setNativeMenuBar(false);
    // The graph selector bar comes right of the splitter with the documents.
    menuSplitter_ = new QSplitter(Qt::Horizontal);
    menuSplitter_->setObjectName(QStringLiteral("Spltr_MainMenu_GEsSlctr"));
    menuSplitter_->setChildrenCollapsible(false);
    menuSplitter_->setHandleWidth(3);
    // The splitter may also shrink the menu bar, whose extension button then offers the rest.
    menuBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    menuSplitter_->addWidget(menuBar_);
    menuSplitter_->setStretchFactor(0, 0);
    auto* layout = new QHBoxLayout(main_.Pnl_Top_Menu);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menuSplitter_);

    QMenu* file = AddMenu(nullptr, QStringLiteral("Mn_File"), QStringLiteral("&File"));
    AddItems(AddMenu(file, QStringLiteral("Mn_New"), QStringLiteral("&New")),
             {"Actn_FileNewProject", "Actn_FileNewGraph"});
    QMenu* reopen = AddMenu(file, QStringLiteral("Mn_Reopen"), QStringLiteral("&Reopen"));
    QAction* reopenFake = reopen->addAction(QString());
    reopenFake->setObjectName(QStringLiteral("Actn_ReopenFake"));
    reopenFake->setVisible(false);
    AddItems(file, {"Actn_FileOpen", "Actn_OpenProject", "Actn_FileSave", "Actn_FileSaveAs", "Actn_SaveProject",
                    "Actn_SaveProjectAs", "Actn_FileSaveAll", "Actn_FileClose", "Actn_CloseProject",
                    "Actn_FileSaveThemeAs", "Actn_FileLoadTheme", "Actn_ExportPicture", "Actn_Print", "Actn_Exit"});

    QMenu* edit = AddMenu(nullptr, QStringLiteral("Mn_Edit"), QStringLiteral("&Edit"));
    AddItems(AddMenu(edit, QStringLiteral("Mn_JobMode"), QStringLiteral("&JobMode")),
             {"Actn_JMGEDesign", "Actn_JMAdjstToGrd", "Actn_JMScaleObjCaps", "Actn_JMScaleObjsCapsImgs",
              "Actn_JMScaleObjsImgs", "Actn_JMGUIDesigner", "Actn_JMLocalizer", "Actn_JMAutoloadTheme"});
    AddItems(edit, {"-", "Actn_GEAddObj", "-", "Actn_Cut", "Actn_Copy", "Actn_Paste", "Actn_GEDelete", "-",
                    "Actn_GEObjectImage", "Actn_GESetBackImage", "-", "Actn_PutGEObjToPack",
                    "Actn_EditObjsPackItem", "Actn_LoadObjsPackGEObjToOI"});

    QMenu* view = AddMenu(nullptr, QStringLiteral("Mn_View"), QStringLiteral("&View"));
    AddItems(view, {"Actn_GEViewGrid", "Actn_GEViewBackImage", "Actn_GEViewObjsCapsImgs", "Actn_GEViewLinks",
                    "Actn_GEViewObjsCaps", "-", "Actn_ViewOI", "Actn_GE", "Actn_LSI", "Actn_ViewMotivationWin", "-",
                    "Actn_GUIViewToolBar", "Actn_GUIViewMainMenu", "Actn_GUIViewWinAttrs", "Actn_GUIViewStatusBar",
                    "Actn_GUIViewMsgWin", "-", "Actn_GUIFullScrnTrigger", "-", "Actn_GUIViewCapsInTlBr"});

    QMenu* run = AddMenu(nullptr, QStringLiteral("Mn_Run"), QStringLiteral("&Run"));
    AddItems(AddMenu(run, QStringLiteral("Mn_GEFunctions"), QStringLiteral("&GE Functions")),
             {"Actn_GERecalcCoordinateOriginToZero", "Actn_GEWindowToZero", "Actn_GEWindowToXY",
              "Actn_GEAdjustToGrid", "Actn_GEScaleToUnity", "Actn_GESetXYScaleTo", "Actn_GERecalcScaleTo",
              "Actn_GEInvertAllLinks", "Actn_GEInvertNodeLinks", "Actn_GEDelNodeLinks", "Actn_GEDelLinkKnee",
              "Actn_GEFindObject", "Actn_GESelectAllNodes", "Actn_GESelectAllLinks", "Actn_GESelectAllGObjs",
              "Actn_GESelectAll", "Actn_GERecalcObjsIds", "Actn_GESetImgsNamesByImgsIndexes",
              "Actn_ChangeObjsFontSize"});
    AddItems(AddMenu(run, QStringLiteral("Mn_Tools"), QStringLiteral("&Tools")),
             {"Actn_PropsDescrsEdtr", "Actn_GUICustomizer"});
    AddItems(run, {"-", "Actn_Run", "Actn_LOPFinish", "Actn_LOPReset", "-", "Actn_ReconsultGELMs",
                   "Actn_ReconsultAppELMs", "-", "Actn_RunBannerWin", "Actn_StopBannerWin"});

    AddItems(AddMenu(nullptr, QStringLiteral("Mn_Window"), QStringLiteral("&Window")),
             {"Actn_NextDoc", "Actn_PrevDoc"});
    AddItems(AddMenu(nullptr, QStringLiteral("Mn_Help"), QStringLiteral("&Help")),
             {"Actn_HelpUG", "-", "Actn_HelpVisitVELMORAWebSite", "-", "Actn_HelpAbout"});
}

QToolButton* TMainCommands::AddDropDown(QMenu* menu, const QString& name, const QString& image) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(menu->title());
    button->setIcon(QIcon(ActionImagePath(image)));
    button->setToolTip(QString(menu->title()).remove(QLatin1Char('&')));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(toolBar_->toolButtonStyle());
    QObject::connect(toolBar_, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    toolBar_->addWidget(button);
    return button;
}

void TMainCommands::BuildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Tool Bar"));
    toolBar_->setObjectName(QStringLiteral("_ActnTlBr_ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    const auto add = [this](std::initializer_list<const char*> names) {
        for (const char* name : names) toolBar_->addAction(QtAction(QString::fromLatin1(name)));
    };
    add({"Actn_Exit", "Actn_FileNewProject", "Actn_FileNewGraph", "Actn_OpenProject", "Actn_FileOpen",
         "Actn_SaveProject", "Actn_FileSave", "Actn_Copy", "Actn_GEDelete", "Actn_GEObjectImage",
         "Actn_GESetBackImage", "Actn_PutGEObjToPack", "Actn_Run", "Actn_LOPFinish", "Actn_JMGEDesign"});
    AddDropDown(Menu(QStringLiteral("Mn_JobMode")), QStringLiteral("TlBtn_JobMode"), QStringLiteral("job-mode"));
    add({"Actn_GEViewGrid", "Actn_GEViewBackImage", "Actn_GEViewObjsCapsImgs", "Actn_GEViewLinks",
         "Actn_GEViewObjsCaps"});
    // The tool bar's GE Functions leave out the two the menu keeps for the keyboard user.
    auto* functions = new QMenu(QStringLiteral("&GE Functions"), toolBar_);
    functions->setObjectName(QStringLiteral("Mn_TlBrGEFunctions"));
    for (QAction* action : Menu(QStringLiteral("Mn_GEFunctions"))->actions())
        if (action->objectName() != QLatin1String("Actn_GEDelLinkKnee") &&
            action->objectName() != QLatin1String("Actn_GESelectAll"))
            functions->addAction(action);
    AddDropDown(functions, QStringLiteral("TlBtn_GEFunctions"), QStringLiteral("ge-functions"));
    add({"Actn_HelpAbout"});
    SetCaptionsInToolBar(false);

    auto* layout = new QHBoxLayout(main_.Pnl_TlBr);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TBarScroller(toolBar_, QStringLiteral("UpDwn_TlBrScroller")), 1);
}

void TMainCommands::SetCaptionsInToolBar(bool captions) {
    toolBar_->setToolButtonStyle(captions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void TMainCommands::BuildPopupMenu() {
    popup_ = new TPopupMenu(&main_);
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
