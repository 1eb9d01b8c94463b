#pragma once

#include "MessageTestSupport.h"

#include "app/MainCommandTable.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class QAction;
class T_Frm_Main;
class TkvGE;
class TkvGECustomObj;

// Runs the real program through its entry on the offscreen platform: the files it writes beside
// itself (configuration, desktop, event log) go to a temporary application folder, the user's
// home and its configuration, data and state folders are temporary, and the demo project is a
// fresh copy. Every test starts as on a machine that has never run the program.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with the arguments and lets `user` act once start-up has ended. A run
    // that `user` left open is closed after it. Unless the test answers them (AnswerDialogs), a
    // dialog that shows fails the test (nobody would answer it) and is closed; so does a run that
    // does not end.
    void RunProgram(const QStringList& arguments, const std::function<void(T_Frm_Main&)>& user);
    // From now on the user answers the dialogs: a question that offers Discard is answered so,
    // any other dialog is cancelled. Each one's text (or title) is kept in Dialogs().
    void AnswerDialogs() { answerDialogs_ = true; }
    const QStringList& Dialogs() const { return dialogs_; }

    // The copy of the demo project's folder, ending with "/".
    QString DemoFolder() const { return demo_; }
    QString DemoProject() const { return demo_ + QStringLiteral("demo.vpr"); }
    // The configuration file in the folder where the program writes beside itself.
    QString ConfigFile() const { return app_ + QStringLiteral("Velmora.vif"); }
    // The event log's lines as "kind  text" ("i  START SESSION"), without date and time.
    QStringList EventLog() const;
    // The files left in the folder of the recovery copies.
    QStringList RecoveryFiles() const;

    // ---- acting as the user
    static QAction* Action(T_Frm_Main& main, TCommandId command);
    // The object of the graph with this caption; fails the test when there is none.
    static TkvGECustomObj* ObjectWithCaption(TkvGE& graph, const QString& caption);
    // Where an object's position shows on the graph view.
    static QPoint OnView(TkvGE& graph, const TkvGECustomObj& object);
    // Points at a spot of the graph view and clicks there with the left button.
    static void ClickView(T_Frm_Main& main, QPoint at);
    // Presses a button at `from`, moves a pixel and on to `to`, releases there.
    static void DragOnView(T_Frm_Main& main, Qt::MouseButton button, QPoint from, QPoint to);
    // Clicks the inspector's value cell of the property and types the text, then Enter.
    static void TypeIntoInspector(T_Frm_Main& main, const QString& property, const QString& text);
    // Types the goal into the console's query box and presses Enter.
    static void TypeQuery(T_Frm_Main& main, const QString& goal);
    // The console's lines, and those of them painted in the colour of errors.
    static QStringList ConsoleLines(T_Frm_Main& main);
    static QStringList ConsoleErrors(T_Frm_Main& main);

private:
    // Answers or closes the dialog that shows, if one does.
    void HandleDialog();

    bool answerDialogs_ = false;
    QStringList dialogs_;
    QTemporaryDir root_;
    QString app_;
    QString demo_;
    QString state_;
    QString startFolder_;
};
