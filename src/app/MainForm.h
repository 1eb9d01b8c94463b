#pragma once

#include "Form.h"
#include "ShellHooks.h"

class TPanel;
class TSplitter;

// The main window: the application's only top-level working window. Its regions, top to
// bottom: the menu band, the tool band, the working area (left dock, splitter, right dock),
// the message window with its splitter and the status bar.
class T_Frm_Main : public TForm {
    VELMORA_CLASS(T_Frm_Main)
public:
    explicit T_Frm_Main(TComponent* owner = nullptr, TShellHooks hooks = {});

    TPanel* Pnl_Top_Menu = nullptr;
    TPanel* Pnl_TlBr = nullptr;
    TPanel* Pnl_Middle = nullptr;
    TPanel* Pnl_DockLeft = nullptr;
    TSplitter* Spltr_OI_GE = nullptr;
    TPanel* Pnl_DockRight = nullptr;
    TSplitter* Spltr_MsgWin_GE = nullptr;
    TPanel* Pnl_Msgs = nullptr;
    TPanel* Pnl_StatusBar = nullptr;

    // Handlers of the window's own events (published, so stored forms name them).
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();

private:
    void BuildRegions();
    TPanel* AddPanel(const QString& name, TControl* parent, const QRect& bounds, TAlign align);
    TSplitter* AddSplitter(const QString& name, TControl* parent, const QRect& bounds, TAlign align);

    TShellHooks hooks_;
    bool stage2Done_ = false;
    bool shutDown_ = false;
};

void RegisterMainFormClass();
