#include "app/ProgramEntry.h"
#include "app/Session.h"
#include "controls/GuardedQApplication.h"

int main(int argc, char** argv) {
    TGuardedQApplication qtApp(argc, argv);
    TSessionOptions options;
    options.Arguments = QCoreApplication::arguments().mid(1);
    return RunVelmora(SessionShellHooks(std::move(options)));
}
