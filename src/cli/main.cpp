#include "cli/CliApplication.h"
#include "cli/CliCommands.h"
#include "kernel/Exceptions.h"
#include "kernel/FileNames.h"

#include <QTextStream>

int main(int argc, char** argv) {
    QStringList args;
    // Arguments keep their bytes, so that a file name that is not UTF-8 names its file.
    for (int i = 1; i < argc; ++i) args << DecodeFileName(argv[i]);
    const TCliCommand* command = FindCliCommand(args.value(0));
    const TCliApplication app(argv[0], command && command->needs == TCliNeeds::Widgets);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        return RunCliCommand(args, out, err);
    } catch (const Exception& e) {
        out.flush();
        err << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}
