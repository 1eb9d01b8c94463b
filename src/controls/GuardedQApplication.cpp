#include "GuardedQApplication.h"

#include "Application.h"
#include "Exceptions.h"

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
