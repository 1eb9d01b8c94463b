#pragma once

// The shown main window with its documents, a started engine and the console bound to both,
// without a session; graphs' Prolog files go to a temporary folder.

#include "app/AppPaths.h"
#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/NotThemedModule.h"
#include "app/PaintPanel.h"
#include "app/ProgramEntry.h"
#include "app/ReopenList.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "graph/Graph.h"
#include "kernel/Format.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "registry/LibraryClasses.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartMainUnit();
        RegisterLibraryClasses();
        qputenv("XDG_STATE_HOME", tmp.path().toLocal8Bit());
        const QString library = ResolveAppPath(QStringLiteral("vllib.blm"));
        lsi.LSEngine().Init(library);
        lsi.Init(library);
        lsi.SetPrologFolder(tmp.path());
        lsi.OnFileNotFound = [this](const QString& file) {
            main.ShowMsg(etWarning, Format(main.AppMsg(TAppMsg::Msg_FileNotFound), {file}));
        };
        main.SetDocuments(std::make_unique<TMainFormDocuments>(main, reopen));
        main.Documents()->OnAskSave = [](const QString&) { return TSaveAnswer::DontSave; };
        Docs().SetLogicServer(&lsi, nullptr);
        lsi.OnResolvePath = [this](const QString& name) { return Docs().ResolvePath(name); };
        main.SetConsole(std::make_unique<TMainFormConsole>(main));
        Console().AttachLogicServer(lsi);
        Console().BindDocuments(*main.Documents());
        main.SetClientWidth(800);
        main.SetClientHeight(600);
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override { Docs().CloseProject(); }

    TDocuments& Docs() { return main.Documents()->Documents(); }
    TMainFormConsole& Console() { return *main.Console(); }
    TLSIConsolePage& Page() { return Console().Page(); }
    QAction* Action(const char* name) { return Console().Action(QLatin1String(name)); }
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

    QTemporaryDir tmp;
    TdmNotThemed_ module;
    TReopenList reopen;
    // Outlives the window, whose documents tell it of the graphs they close.
    TkvAmziLSI lsi;
    T_Frm_Main main;
};
