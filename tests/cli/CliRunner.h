#pragma once

#include <QString>
#include <QStringList>

// Runs velmora-cli from the application folder and collects what it printed.
struct TCliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

TCliResult RunCli(const QStringList& args);
