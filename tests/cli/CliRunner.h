#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Runs velmora-cli from the application folder and collects what it printed.
struct TCliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

TCliResult RunCli(const QStringList& args);
// The same with arguments given as bytes, which need not be UTF-8 (file names).
TCliResult RunCliWithByteArgs(const QList<QByteArray>& args);
