#pragma once

#include "app/CommandBinding.h"
#include "app/ELPControl.h"
#include "app/EnvCommands.h"
#include "app/LSIConsolePage.h"
#include "kernel/Strings.h"

#include <memory>
#include <vector>

class QAction;
class T_Frm_Main;
class TMainFormDocuments;
class TkvCustomLSI;
class TkvGE;
struct TSessionHooks;

// The main window's logic server side: the LSI page with its console and query box, the
// environment commands, the actions that run, stop, reset and reconsult ELPs and switch between
// the graph editor and the LSI page.
class TMainFormConsole {
public:
    // How long a program may hold the window without letting it answer.
    static constexpr int kKeepAliveMs = 100;

    explicit TMainFormConsole(T_Frm_Main& main);
    ~TMainFormConsole();

    TLSIConsolePage& Page() { return page_; }
    TEnvCommands& Commands() { return commands_; }
    // None until the documents are bound.
    TELPControl* ELP() const { return elp_.get(); }
    // The application's own logic modules, reconsulted before a graph's whenever a graph
    // becomes current.
    TStringList& AppELMs() { return appELMs_; }
    QAction* Action(TCommandId command) const;

    // The console shows everything the interface writes; goals without solution reach the
    // environment commands.
    void AttachLogicServer(TkvCustomLSI& lsi);
    // The actions work on the documents' current graph; their menu joins the window's menu bar.
    void BindDocuments(TMainFormDocuments& documents);

    // Whether any open graph runs an ELP, and asking every one of them to stop.
    bool AnyELPRunning() const;
    void FinishELPs();

private:
    // Gives the window's run and page commands their work.
    void BindActions();
    // Shows the graph's flags anew when the inspector shows that graph alone.
    void RefreshInspectorOf(TkvGE& graph);

    T_Frm_Main& main_;
    TLSIConsolePage page_;
    TEnvCommands commands_;
    TStringList appELMs_;
    std::unique_ptr<TELPControl> elp_;
    TMainFormDocuments* documents_ = nullptr;
    // First to go: no command reaches the console while it goes.
    std::vector<TCommandBinding> bindings_;
};

// Fills the session's hooks that the console answers: it is attached with the engine, bound to
// the documents once they are prepared, and focused at the end of start-up.
void InstallConsoleHooks(TSessionHooks& hooks);
