/*
 * Stands in for the window behind TDocuments so that document tests run without a screen.
 * TRecordingHost writes each message into lines as "kind text" and later appends a step's outcome
 * to that same line. Save questions and chosen files come from queues that the test fills
 * beforehand, and the clock moves only through ProcessEvents. TRecordingLSI keeps a list of the
 * engine calls it receives, each with a bare file name. DocumentsFixture builds a temporary
 * folder, the host, a reopen list and the documents over them, and MakeGraphFile prepares saved
 * graph files before a test's own steps begin.
 */
#pragma once

// A headless host for the documents: it records what they tell the window, answers their
// questions from a script, and runs a clock that moves only when events are processed.

#include "app/Documents.h"
#include "app/MainForm.h"
#include "app/ReopenList.h"
#include "graph/Graph.h"
#include "kernel/Strings.h"
#include "logic/CustomLSI.h"
#include "registry/LibraryClasses.h"
#include "services/AppMessages.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

class TRecordingHost : public TDocumentsHost {
public:
    const TStrings& MessageTable() const override { return table; }
    // Returns the index of the new line, which EndStep later uses to append the outcome, so a
    // finished step reads like "process x -> Warnings".
    int Message(TMsgTypeEnm kind, const QString& text) override {
        lines << QStringLiteral("%1 %2").arg(KindName(kind), text);
        return static_cast<int>(lines.size() - 1);
    }
    void EndStep(int line, TStepOutcome outcome) override {
        // The outcome's integer value picks the name: 0 gives OK, 1 gives Warnings and 2 gives
        // Errors.
        static const char* const names[] = {"OK", "Warnings", "Errors"};
        lines[line] += QStringLiteral(" -> ") + QLatin1String(names[static_cast<int>(outcome)]);
    }
    TAppState State() const override { return state; }
    void SetState(TAppState value) override { state = value; }
    qint64 Now() const override { return clock; }
    // Each call moves the clock by 50, so code that waits on Now() for 300 ms needs six calls;
    // without ProcessEvents the clock stays where it is.
    void ProcessEvents() override { clock += 50; }
    void SetTimerInterval(int ms) override { timerMs = ms; }
    TSaveAnswer AskSave(const QString& question) override {
        questions << question;
        // Once the scripted answers run out, every further question is answered Cancel; the
        // question text is recorded either way.
        if (answers.empty()) return TSaveAnswer::Cancel;
        const TSaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ChooseSaveFile(bool, const QString& proposed) override {
        proposals << proposed;
        // The first argument is ignored, and an empty result stands for no file chosen once the
        // queue is empty.
        if (saveFiles.empty()) return {};
        const QString file = saveFiles.front();
        saveFiles.pop_front();
        return file;
    }

    static QString KindName(TMsgTypeEnm kind) {
        switch (kind) {
            case etProcess:
                return QStringLiteral("process");
            case etInfo:
                return QStringLiteral("info");
            case etWarning:
                return QStringLiteral("warning");
            case etError:
                return QStringLiteral("error");
            default:
                return QStringLiteral("other");
        }
    }
    // The lines of a kind, without the kind.
    QStringList LinesOf(TMsgTypeEnm kind) const {
        QStringList found;
        const QString prefix = KindName(kind) + QLatin1Char(' ');
        // A line that EndStep extended keeps its " -> outcome" suffix in the result.
        for (const QString& line : lines)
            if (line.startsWith(prefix)) found << line.mid(prefix.size());
        return found;
    }

    TStringList table{DefaultAppMessages()};
    QStringList lines;
    QStringList questions;
    QStringList proposals;
    std::deque<TSaveAnswer> answers;
    std::deque<QString> saveFiles;
    TAppState state = asInitialized;
    qint64 clock = 0;
    int timerMs = 0;
};

// A logic server that only records what the documents ask of it.
class TRecordingLSI : public TkvCustomLSI {
public:
    TRecordingLSI() {
        // Records a missing file by its name alone, so expectations don't depend on the temporary
        // folder's path.
        OnFileNotFound = [this](const QString& file) { calls << "not found " + QFileInfo(file).fileName(); };
    }
    void Init(const QString&) override {}
    bool IsArgument(const QString&) override { return true; }
    bool ReadObjectFacts(qint32, TGEObjectFacts&) override { return false; }
    void ExportGraph(TkvCustomGE*, const QString& fileName) override {
        calls << "export " + QFileInfo(fileName).fileName();
    }
    int ClearDatabase() override {
        calls << QStringLiteral("clear");
        return 0;
    }
    void Consult(const QString& fileName) override { calls << "consult " + QFileInfo(fileName).fileName(); }
    void Reconsult(const QString& fileName) override { calls << "reconsult " + QFileInfo(fileName).fileName(); }

    QStringList calls;
};

// Documents over a recording host in a temporary folder.
class DocumentsFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterLibraryClasses(); }

    QString Path(const QString& name) const { return dir.Path(name); }
    QStringList Names() const {
        QStringList names;
        for (const TkvGE* graph : docs.Graphs()) names << TDocuments::GraphName(*graph);
        return names;
    }
    // "-" marks that no graph is current.
    QString CurrentName() const { return docs.CurrentGraph() ? TDocuments::GraphName(*docs.CurrentGraph()) : "-"; }
    // A graph file with `nodes` nodes, saved by the documents and closed again.
    QString MakeGraphFile(const QString& name, int nodes = 1) {
        TkvGE* graph = docs.NewGraph();
        // Nodes are spaced 40 apart along y=10, so three nodes sit at x 10, 50 and 90.
        for (int i = 0; i < nodes; ++i) graph->AddNode(10 + 40 * i, 10, nullptr, -1);
        const QString file = Path(name);
        EXPECT_TRUE(docs.SaveGraphAs(graph, file));
        // Closing leaves no document open, and clearing the host's lines drops the save messages,
        // so a test starts from an empty window.
        docs.CloseProject();
        host.lines.clear();
        return file;
    }
    void WriteText(const QString& name, const QByteArray& text) const { dir.Write(name, text); }

    TTempFolder dir;
    TRecordingHost host;
    TReopenList reopen;
    // Declared after host and reopen, so it is built after them and destroyed before them while
    // the references it holds are still valid.
    TDocuments docs{host, reopen};
};
