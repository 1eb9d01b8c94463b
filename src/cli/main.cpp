#include "cli/CliCommands.h"
#include "kernel/Exceptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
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
