#pragma once

#include "app/CommandBinding.h"
#include "app/ELPControl.h"
#include "app/EnvCommands.h"
#include "app/LSIConsolePage.h"
#include "kernel/Strings.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class TMainFormDocuments;
class TMainShell;
class TkvCustomLSI;
class TkvGE;

// The main window's logic server side: the LSI page with its console and query box, the
// environment commands, the actions that run, stop, reset and reconsult ELPs and switch between
// the graph editor and the LSI page.
class TMainFormConsole {
public:
    // How long a program may hold the window without letting it answer.
    static constexpr int kKeepAliveMs = 100;

    // The LSI page shares the graph view's dock with it.
    explicit TMainFormConsole(TMainShell& shell);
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

    // Stop ELP asked the graph's ELP to stop, while the window is neither closing nor reading a
    // project (what shows the graph may show its flags anew).
    std::function<void(TkvGE&)> OnELPStopped;

    // Whether any open graph runs an ELP, and asking every one of them to stop.
    bool AnyELPRunning() const;
    void FinishELPs();

private:
    // Gives the window's run and page commands their work.
    void BindActions();
    TMainShell& shell_;
    TLSIConsolePage page_;
    TEnvCommands commands_;
    TStringList appELMs_;
    std::unique_ptr<TELPControl> elp_;
    TMainFormDocuments* documents_ = nullptr;
    // First to go: no command reaches the console while it goes.
    std::vector<TCommandBinding> bindings_;
};
