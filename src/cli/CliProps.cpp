/*
 * Implements the props command: looks up the registered class by name and prints one line per
 * property, turning the default and the stored rule into text.
 */
#include "cli/CliProps.h"

#include "cli/CliCommands.h"
#include "kernel/ClassInfo.h"

namespace {

// A predicate prints fn whatever the constant holds; any other stored kind prints the constant as
// true or false.
QString StoredText(const TPropInfo& p) {
    if (p.StoredKind == TStoredKind::Predicate) return QStringLiteral("fn");
    return p.StoredConstant ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

int CliProps(const QStringList& args, QTextStream& out, QTextStream&) {
    RequireArgs(args, 1, QStringLiteral("props CLASS"));
    const TClassInfo* cls = ClassRegistry::Get(args.at(0));
    for (const TPropInfo& p : cls->Props()) {
        // Only a property that has a default prints it, as a decimal number; the others print a
        // dash.
        const QString defaultText = p.HasDefault() ? QString::number(p.Default) : QStringLiteral("-");
        out << p.Name << '\t' << static_cast<int>(p.Kind()) << '\t' << p.PropType->Name << '\t' << defaultText
            << '\t' << StoredText(p) << '\n';
    }
    return 0;
}
