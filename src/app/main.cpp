#include "GuardedQApplication.h"
#include "ProgramEntry.h"

int main(int argc, char** argv) {
    TGuardedQApplication qtApp(argc, argv);
    return RunVelmora(TShellHooks{});
}
