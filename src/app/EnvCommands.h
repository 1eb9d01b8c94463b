#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TkvCustomLSI;

// The commands of the environment that the console answers when a goal typed there has no
// solution: help, lsver, envver, getlangterms and cls. Everything they write is lime. The
// localizer has no term file writer yet, so getlangterms writes "done" alone.
class TEnvCommands {
public:
    // The command words, in the order help lists them.
    static const QStringList& Words();

    // Runs the command that the text names (ignoring letter case) on the interface's console;
    // false when the text names none, which is then ignored.
    bool Run(TkvCustomLSI& lsi, const QString& text) const;

    // Empties the console.
    std::function<void()> OnClear;
};
