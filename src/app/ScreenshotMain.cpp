// velmora-screenshot PROJECT PICTURE [GRAPH]: runs the program offscreen with the project, shows
// the graph (the project's current one when none is named), runs its ELP for a moment and saves
// a picture of the main window. What the program writes beside itself goes to a temporary
// folder, and nothing of the project is saved, so the run leaves the user's files as they were.

#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/MainWindowHooks.h"
#include "app/ProgramEntry.h"
#include "app/Session.h"
#include "controls/GuardedQApplication.h"
#include "graph/Graph.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// How long the ELP runs before the picture is taken.
constexpr int kRunMs = 1500;

void Fail(const QString& text) { std::fprintf(stderr, "velmora-screenshot: %s\n", qPrintable(text)); }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedQApplication qtApp(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2 || arguments.size() > 3) {
        Fail(QStringLiteral("usage: velmora-screenshot PROJECT.vpr PICTURE.png [GRAPH]"));
        return 1;
    }
    const QString project = QFileInfo(arguments.at(0)).absoluteFilePath();
    const QString picture = QFileInfo(arguments.at(1)).absoluteFilePath();
    const QString graphName = arguments.value(2);
    if (!QFileInfo(project).isFile()) {
        Fail(QStringLiteral("%1 is not a file").arg(project));
        return 1;
    }

    QTemporaryDir settings;
    qputenv("XDG_STATE_HOME", settings.filePath(QStringLiteral("state")).toLocal8Bit());
    TSessionOptions options = ProgramSessionOptions({project});
    options.SettingsDir = settings.path() + QLatin1Char('/');
    options.DataHome = settings.filePath(QStringLiteral("data"));
    options.SplashWaitMs = 0;
    options.RouteTerminationSignals = false;
    bool saved = false;
    options.OnStarted = [&](T_Frm_Main& main) {
        TMainFormDocuments& documents = *main.Documents();
        documents.FileCommands().OnAskSave = [](const QString&) { return TSaveAnswer::DontSave; };
        if (!graphName.isEmpty()) {
            TkvGE* graph = documents.Documents().FindGraphNamed(graphName);
            if (!graph) {
                Fail(QStringLiteral("the project has no graph %1").arg(graphName));
                main.Close();
                return;
            }
            documents.Selector().Button(graph)->trigger();
        }
        // Run ELP returns only when the program ends; the picture is taken while it runs.
        QTimer::singleShot(kRunMs, &main, [&main, &picture, &saved] {
            saved = main.grab().save(picture);
            if (!saved) Fail(QStringLiteral("cannot write %1").arg(picture));
            main.Commands().QtAction(TCommandId::LOPFinish)->trigger();
            main.Close();
        });
        main.Commands().QtAction(TCommandId::Run)->trigger();
    };
    RunVelmora(SessionShellHooks(options));
    return saved ? 0 : 1;
}
