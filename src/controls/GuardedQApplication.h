#pragma once

#include <QApplication>

// The program's Qt application: an error that escapes an event handler or a slot ends in the
// application object's error handler (HandleException) instead of unwinding into the event
// loop, so no error can end the program.
class TGuardedQApplication : public QApplication {
public:
    TGuardedQApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
