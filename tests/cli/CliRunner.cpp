#include "CliRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString CliPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-cli"); }

TCliResult Run(const QString& program, const QStringList& args) {
    QProcess process;
    // As on a machine without a display: the tool must choose its platform itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TCliResult RunCli(const QStringList& args) { return Run(CliPath(), args); }

// Qt hands a process its arguments as UTF-8; the shell's printf makes each one of its bytes.
TCliResult RunCliWithByteArgs(const QList<QByteArray>& args) {
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& arg : args) {
        script += QStringLiteral(" \"$(printf '");
        for (const char byte : arg) script += QStringLiteral("\\%1").arg(static_cast<uchar>(byte), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    return Run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, CliPath()});
}
