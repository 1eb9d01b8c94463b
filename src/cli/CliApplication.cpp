#include "cli/CliApplication.h"

#include <QApplication>
#include <QScopeGuard>

#include <cstdio>

namespace {

char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

// What Qt says while the platform starts concerns the desktop session (a missing runtime
// folder, say), which the tool never uses, so it stays off stderr, where each line is the
// tool's own; a critical or fatal message still goes there.
void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

TCliApplication::TCliApplication(char* program, bool widgets) {
    argv_[argc_++] = program;
    if (widgets) {
        argv_[argc_++] = kPlatformOption;
        argv_[argc_++] = kOffscreen;
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessage);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    if (widgets)
        app_ = std::make_unique<QApplication>(argc_, argv_);
    else
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
}
