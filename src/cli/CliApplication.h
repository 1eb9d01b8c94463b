#pragma once

#include <QCoreApplication>

#include <memory>

// The Qt application of one run. A command that may create widgets (a graph's components are
// widgets) runs with a QApplication on the offscreen platform, whatever the environment names,
// so that no display is needed; the others with a QCoreApplication. Qt is given the program's
// name alone, so that no argument of the user's is taken for one of Qt's own options.
class TCliApplication {
public:
    TCliApplication(char* program, bool widgets);
    TCliApplication(const TCliApplication&) = delete;
    TCliApplication& operator=(const TCliApplication&) = delete;

private:
    int argc_ = 0;
    char* argv_[4] = {};
    std::unique_ptr<QCoreApplication> app_;
};
