#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/ProgramEntry.h"
#include "app/Session.h"
#include "controls/GuardedQApplication.h"

int main(int argc, char** argv) {
    TGuardedQApplication qtApp(argc, argv);
    TSessionOptions options;
    options.Arguments = QCoreApplication::arguments().mid(1);
    InstallDocumentHooks(options.Hooks);
    InstallConsoleHooks(options.Hooks);
    return RunVelmora(SessionShellHooks(std::move(options)));
}
