/*
 * Program entry: creates the guarded Qt application, then runs the program with hooks built from
 * the arguments after the program name.
 */
#include "app/MainWindowHooks.h"
#include "app/ProgramEntry.h"
#include "app/Session.h"
#include "controls/GuardedQApplication.h"

int main(int argc, char** argv) {
    TGuardedQApplication qtApp(argc, argv);
    return RunVelmora(SessionShellHooks(ProgramSessionOptions(QCoreApplication::arguments().mid(1))));
}
