/*
 * Answers the environment's console commands on a logic server interface. Run lower-cases the
 * text, compares it with each command word and writes its answer to the console in lime; cls
 * writes nothing and calls OnClear when one is set.
 */
#include "app/EnvCommands.h"

#include "app/ProductInfo.h"
#include "logic/CustomLSI.h"
#include "logic/LSIConsole.h"

const QStringList& TEnvCommands::Words() {
    static const QStringList words = {QStringLiteral("help"), QStringLiteral("lsver"), QStringLiteral("envver"),
                                      QStringLiteral("getlangterms"), QStringLiteral("cls")};
    return words;
}

bool TEnvCommands::Run(TkvCustomLSI& lsi, const QString& text) const {
    // The whole text is compared, so "help me" or surrounding spaces name no command and Run
    // answers false.
    const QString word = text.toLower();
    if (word == QLatin1String("help")) {
        lsi.WriteLine(QStringLiteral("Environment commands list:"), kLSILime);
        for (const QString& command : Words()) lsi.WriteLine(QStringLiteral("   ") + command, kLSILime);
    } else if (word == QLatin1String("lsver")) {
        lsi.WriteLine(lsi.Engine()->GetVersion(), kLSILime);
    } else if (word == QLatin1String("envver")) {
        lsi.WriteLine(QStringLiteral("Velmora ") + FourPartVersion(QStringLiteral(VELMORA_VERSION)), kLSILime);
    } else if (word == QLatin1String("getlangterms")) {
        lsi.WriteLine(QStringLiteral("done"), kLSILime);
    } else if (word == QLatin1String("cls")) {
        if (OnClear) OnClear();
    } else {
        return false;
    }
    return true;
}
