/*
 * Declares the main window's commands once, as an X-macro list, and derives everything else from
 * it. From that list come an enum of ids, the number of commands and, in the table source, the
 * array of specs. Each user defines a macro that picks the arguments it needs, expands
 * VELMORA_MAIN_COMMANDS with it and undefines it at once. Because of that, the enum, the count and
 * the table all follow the list's order and keep the same length. An id's underlying value is its
 * position in the list and its index into MainCommandTable(). Adding, removing or moving an entry
 * therefore renumbers every later id. The action name, built from the id's spelling, stays as it
 * was.
 */
#pragma once

#include <QString>

#include <array>
#include <cstddef>

// Every command of the main window, in the order of its categories: its id, category, caption
// (the menu's, with "&" before the access key), shortcut in portable text, image and whether it
// carries a check mark. Its action is named "Actn_" and the id: the name that stored files, the
// tool bar customizer and the GUI designer see.
#define VELMORA_MAIN_COMMANDS(X) \
    X(FileNewProject, "New", "&Project", "", "new-project", false) \
    X(FileNewGraph, "New", "&Graph", "Ctrl+N", "new-graph", false) \
    X(FileOpen, "File", "&Open...", "Ctrl+O", "open", false) \
    X(OpenProject, "File", "O&pen Project...", "Ctrl+F11", "open-project", false) \
    X(FileSave, "File", "&Save", "Ctrl+S", "save", false) \
    X(FileSaveAs, "File", "S&ave as...", "", "save-as", false) \
    X(SaveProject, "File", "Sa&ve project", "", "save-project", false) \
    X(SaveProjectAs, "File", "Sav&e project as...", "", "save-project-as", false) \
    X(FileSaveAll, "File", "Save All", "", "save-all", false) \
    X(FileClose, "File", "&Close", "Ctrl+F4", "close", false) \
    X(CloseProject, "File", "C&lose Project", "", "close-project", false) \
    X(FileSaveThemeAs, "File", "Save &Theme As...", "", "save-theme", false) \
    X(FileLoadTheme, "File", "Loa&d Theme...", "", "load-theme", false) \
    X(ExportPicture, "File", "Export Pict&ure...", "", "export-picture", false) \
    X(Print, "File", "Pr&int...", "Ctrl+P", "print", false) \
    X(Exit, "File", "E&xit", "Alt+X", "exit", false) \
    X(JMGEDesign, "JobMode", "&Design Mode (GE)", "", "design-mode", true) \
    X(JMAdjstToGrd, "JobMode", "&Adjust to Grid (GE)", "", "adjust-mode", true) \
    X(JMScaleObjCaps, "JobMode", "&Scale Objects Captions (GE)", "", "scale-captions", true) \
    X(JMScaleObjsCapsImgs, "JobMode", "S&cale Objects Caption Images (GE)", "", "scale-caption-images", true) \
    X(JMScaleObjsImgs, "JobMode", "Sca&le Objects Images (GE)", "", "scale-images", true) \
    X(JMGUIDesigner, "JobMode", "&GUI Designer Mode", "", "gui-designer", true) \
    X(JMLocalizer, "JobMode", "L&ocalizer Mode", "", "localizer", true) \
    X(JMAutoloadTheme, "JobMode", "A&utoload Theme", "", "autoload-theme", true) \
    X(GEAddObj, "Edit", "&Add Object", "Ins", "add-object", false) \
    X(Cut, "Edit", "&Cut", "", "cut", false) \
    X(Copy, "Edit", "C&opy", "", "copy", false) \
    X(Paste, "Edit", "&Paste", "", "paste", false) \
    X(GEDelete, "Edit", "&Delete (Ctrl+Del)", "", "delete", false) \
    X(GEObjectImage, "Edit", "&Set Object Image...", "", "object-image", false) \
    X(GESetBackImage, "Edit", "Se&t Background Image...", "", "back-image", false) \
    X(PutGEObjToPack, "Edit", "P&ut GE Object to Objects Pack...", "", "to-pack", false) \
    X(EditObjsPackItem, "Edit", "&Edit Objects Pack's Item...", "", "edit-pack-item", false) \
    X(LoadObjsPackGEObjToOI, "Edit", "&Load Pack's Object to OI", "", "pack-item-to-oi", false) \
    X(GEViewGrid, "View", "&Grid", "", "view-grid", true) \
    X(GEViewBackImage, "View", "&Back Image", "", "view-back-image", true) \
    X(GEViewObjsCapsImgs, "View", "Ob&jects Captions Images", "", "view-caption-images", true) \
    X(GEViewLinks, "View", "&Links", "", "view-links", true) \
    X(GEViewObjsCaps, "View", "Objects &Captions", "", "view-captions", true) \
    X(ViewOI, "View", "&Object Inspector", "F11", "view-inspector", true) \
    X(GE, "View", "G&raph Editor", "Shift+Alt+F11", "graph-editor", true) \
    X(LSI, "View", "Logic Ser&ver Interface", "Shift+Alt+F12", "logic-server", true) \
    X(ViewMotivationWin, "View", "Motivatio&n Window", "", "motivation", true) \
    X(GUIViewToolBar, "View", "&Tool Bar", "", "", true) \
    X(GUIViewMainMenu, "View", "Main &Menu", "", "", true) \
    X(GUIViewWinAttrs, "View", "&Window Attributes", "", "", true) \
    X(GUIViewStatusBar, "View", "St&atus Bar", "", "", true) \
    X(GUIViewMsgWin, "View", "M&essage Window", "", "", true) \
    X(GUIFullScrnTrigger, "View", "&Full Screen", "Shift+Ctrl+F12", "full-screen", true) \
    X(GUIViewCapsInTlBr, "View", "Ca&ptions in ToolBar", "", "", true) \
    X(GERecalcCoordinateOriginToZero, "GE Functions", "&Recalc Coordinate Origin to Zero", "", "origin-to-zero", false) \
    X(GEWindowToZero, "GE Functions", "&Window to Zero", "Ctrl+Z", "window-to-zero", false) \
    X(GEWindowToXY, "GE Functions", "W&indow to X:Y...", "", "window-to-xy", false) \
    X(GEAdjustToGrid, "GE Functions", "&Adjust to Grid", "", "adjust-to-grid", false) \
    X(GEScaleToUnity, "GE Functions", "&Scale to Unity", "Ctrl+U", "scale-to-unity", false) \
    X(GESetXYScaleTo, "GE Functions", "S&et X:Y-Scale to...", "", "set-scale", false) \
    X(GERecalcScaleTo, "GE Functions", "Re&calc Scale to...", "", "recalc-scale", false) \
    X(GEInvertAllLinks, "GE Functions", "I&nvert All Links", "", "invert-all-links", false) \
    X(GEInvertNodeLinks, "GE Functions", "In&vert Node's Links", "", "invert-node-links", false) \
    X(GEDelNodeLinks, "GE Functions", "&Delete Nod's Links", "", "delete-node-links", false) \
    X(GEDelLinkKnee, "GE Functions", "De&lete Link's knee", "", "delete-knee", false) \
    X(GEFindObject, "GE Functions", "&Find an Object", "", "find-object", false) \
    X(GESelectAllNodes, "GE Functions", "Selec&t All Nodes", "Shift+Ctrl+N", "select-nodes", false) \
    X(GESelectAllLinks, "GE Functions", "Select All Lin&ks", "Shift+Ctrl+L", "select-links", false) \
    X(GESelectAllGObjs, "GE Functions", "Select All Drawn O&bjects", "Shift+Ctrl+G", "select-drawn", false) \
    X(GESelectAll, "GE Functions", "Select All", "Shift+Ctrl+A", "select-all", false) \
    X(GERecalcObjsIds, "GE Functions", "Recalc &Objects IDs", "", "recalc-ids", false) \
    X(GESetImgsNamesByImgsIndexes, "GE Functions", "Set I&mages Names", "", "image-names", false) \
    X(ChangeObjsFontSize, "GE Functions", "C&hange Objects Font Size...", "", "font-size", false) \
    X(GEArrangeLayered, "GE Functions", "Arrange &Layered", "", "arrange-layered", false) \
    X(GEArrangeForceDirected, "GE Functions", "Arrange &Force-Directed", "", "arrange-force-directed", false) \
    X(GEArrangeCircular, "GE Functions", "Arrange &Circular", "", "arrange-circular", false) \
    X(GEArrangeRadial, "GE Functions", "Arrange &Radial", "", "arrange-radial", false) \
    X(PropsDescrsEdtr, "Tools", "&Classes Properties Descriptors Editor...", "", "descriptors", false) \
    X(GUICustomizer, "Tools", "&User Interface Customizer...", "", "customizer", false) \
    X(Run, "Run", "&Run ELP", "F9", "run", true) \
    X(LOPFinish, "Run", "&Stop ELP", "Ctrl+F2", "stop", false) \
    X(LOPReset, "Run", "R&eset ELP", "", "reset", false) \
    X(ReconsultGELMs, "Run", "Re&consult Graph ELMs", "Ctrl+R", "reconsult-graph", false) \
    X(ReconsultAppELMs, "Run", "Reco&nsult VELMORA ELMs", "", "reconsult-app", false) \
    X(RunBannerWin, "Run", "R&un Motivation Window", "", "run-motivation", false) \
    X(StopBannerWin, "Run", "St&op Motivation Window", "", "stop-motivation", false) \
    X(NextDoc, "Window", "&Next Document", "Ctrl+Tab", "next-document", false) \
    X(PrevDoc, "Window", "&Previous Document", "Shift+Ctrl+Tab", "previous-document", false) \
    X(HelpUG, "Help", "&User's Guide and Reference", "", "help", false) \
    X(HelpVisitVELMORAWebSite, "Help", "&Visit VELMORA Web Site...", "", "web-site", false) \
    X(HelpAbout, "Help", "&About...", "", "about", false) \
    X(LoadLanguage, "", "Load Language", "", "", false) \
    X(ShowMainWin_Tray, "", "Show Main Window", "", "", false) \
    X(Tray_HideMainWin, "", "Hide Main Window", "", "", false) \
    X(Exit_Tray, "", "Exit", "", "exit", false)

// A command of the main window as code names it: a name the table lacks does not compile.
enum class TCommandId {
// Keeps only the first argument, the variadic part swallowing the other five. Each entry becomes
// "FileNewProject," and so on, and the trailing comma after the last enumerator is allowed.
#define VELMORA_COMMAND_ID(id, ...) id,
    // Enumerators count up from 0 in list order: FileNewProject is 0, FileNewGraph 1, FileOpen 2.
    VELMORA_MAIN_COMMANDS(VELMORA_COMMAND_ID)
#undef VELMORA_COMMAND_ID
};

// Each entry expands to "+1" after the 0, so a list of three entries would read 0 +1 +1 +1 = 3;
// the count always equals the number of enumerators.
inline constexpr std::size_t kCommandCount = 0
#define VELMORA_COMMAND_COUNT(...) +1
    VELMORA_MAIN_COMMANDS(VELMORA_COMMAND_COUNT)
#undef VELMORA_COMMAND_COUNT
    ;

// One command of the main window as it is made.
struct TCommandSpec {
    // Equals the spec's own index in the table, which CommandName relies on when it indexes by id.
    TCommandId id;
    // The literal "Actn_" #id joined by the compiler, e.g. "Actn_FileOpen". As a string literal it
    // has static storage, so the pointer stays valid for the whole run.
    const char* name;
    // Empty for the last four entries, LoadLanguage to Exit_Tray, which fall in none of the named
    // categories.
    const char* category;
    // Menu text with "&" before the access key, so "&Open..." marks O. GEDelete spells its
    // Ctrl+Del key inside the caption while its shortcut field stays empty.
    const char* caption;
    // Empty when the command has no shortcut, as for FileNewProject and FileSaveAs.
    const char* shortcut;
    // Empty for most GUIView entries and the first three tray and language entries; Exit and
    // Exit_Tray share "exit".
    const char* image;
    // True exactly for the JobMode and View commands and for Run; every other command is false.
    bool toggle;
};

// Every command of the main window, in the order of TCommandId.
const std::array<TCommandSpec, kCommandCount>& MainCommandTable();
// The name of the command's action ("Actn_FileOpen").
QString CommandName(TCommandId id);
