#include "app/ProgramEntry.h"
#include "controls/GuardedQApplication.h"

int main(int argc, char** argv) {
    TGuardedQApplication qtApp(argc, argv);
    return RunVelmora(TShellHooks{});
}
