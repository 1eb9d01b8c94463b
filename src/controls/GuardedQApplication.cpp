#include "controls/GuardedQApplication.h"

#include "controls/Application.h"
#include "kernel/Exceptions.h"

TGuardedQApplication::TGuardedQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedQApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}
