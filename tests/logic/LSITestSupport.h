#pragma once

// Shared fixture of the logic server interface tests: an interface whose engine is started
// on the Prolog library of the application folder, writing to a console kept in memory.

#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsoleBuffer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

class LSITest : public ::testing::Test {
protected:
    void SetUp() override {
        lsi.LSEngine().Init(QString());
        lsi.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));
        lsi.SetConsole(&console);
        lsi.OnCommand = [this](TkvCustomLSI*, const QString& text) { commands << text; };
    }
    void TearDown() override { lsi.LSEngine().Close(); }

    // The console's lines from `from` on.
    QStringList LinesFrom(int from) const { return console.Texts().mid(from); }
    int LineCount() const { return static_cast<int>(console.Lines().size()); }

    TLSIConsoleBuffer console;
    TkvAmziLSI lsi;
    QStringList commands;
};
