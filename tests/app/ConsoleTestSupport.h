#pragma once

// The shown main window with its documents, a started engine and the console bound to both,
// without a session; graphs' Prolog files go to a temporary folder.

#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/PaintPanel.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "graph/Graph.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "support/ShownMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The logic server interface, made before the window and gone after it, whose documents tell it
// of the graphs they close.
struct LogicServerFirst {
    TkvAmziLSI lsi;
};

class ConsoleFixture : protected LogicServerFirst, public ShownMainWindowTest {
protected:
    void SetUp() override {
        StartProgram();
        const QString library = ResolveAppPath(QStringLiteral("vllib.blm"));
        lsi.LSEngine().Init(library);
        lsi.Init(library);
        lsi.SetPrologFolder(tmp.Path());
        lsi.OnFileNotFound = [this](const QString& file) {
            main.ShowMsg(etWarning, Format(main.AppMsg(TAppMsg::Msg_FileNotFound), {file}));
        };
        StartDocuments();
        Docs().SetLogicServer(&lsi, nullptr);
        lsi.OnResolvePath = [this](const QString& name) { return Docs().ResolvePath(name); };
        main.SetConsole(std::make_unique<TMainFormConsole>(main));
        Console().AttachLogicServer(lsi);
        Console().BindDocuments(*main.Documents());
        ShowWindow();
    }
    void TearDown() override { Docs().CloseProject(); }

    TMainFormConsole& Console() { return *main.Console(); }
    TLSIConsolePage& Page() { return Console().Page(); }
    QAction* Action(TCommandId command) { return Console().Action(command); }
    QStringList Lines() { return Page().Lines(); }
    // A new current graph with this run clause.
    TkvGE& NewGraph(const QString& runClause = QStringLiteral("main")) {
        TkvGE& graph = *Docs().NewGraph();
        graph.SetARunClause(runClause);
        return graph;
    }
    // Types the text into the query box, as the focused combo box takes it, and presses Enter.
    void TypeQuery(const QString& text) {
        QComboBox* box = Page().CmbBx_LSIQuery;
        box->lineEdit()->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Runs `work` once the event loop has run for `ms` milliseconds.
    static void After(int ms, const std::function<void()>& work) { QTimer::singleShot(ms, work); }
};
