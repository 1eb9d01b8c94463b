/*
 * Lists every property descriptor of a .vpd file as TAB-separated lines, class by class in the
 * file's class order and record by record within each class.
 */
#include "cli/CliDescriptors.h"

#include "cli/CliCommands.h"
#include "kernel/FileNames.h"
#include "kernel/Format.h"
#include "kernel/TextEscape.h"
#include "props/PropsDescrs.h"

int CliDescriptors(const QStringList& args, QTextStream& out, QTextStream&) {
    RequireArgs(args, 1, QStringLiteral("descriptors FILE.vpd"));
    const QString file = args.at(0);
    // Only a missing path is caught here; every other kind of file goes on to LoadFromFile.
    if (FileKindOf(file) == TFileKind::Missing)
        throw Exception(Format(CliMsg(TAppMsg::Msg_FileNotFound), {EscapeControls(file)}));
    TkvPropsDescrs descriptors;
    descriptors.LoadFromFile(file);
    for (int cls = 0; cls < descriptors.ClassCount(); ++cls) {
        for (int i = 0; i < descriptors.RecordCount(cls); ++i) {
            const TkvPropDescrRec& record = descriptors.Record(cls, i);
            // Text fields are escaped, and an empty alternative name prints as "-", so every line
            // keeps its five fields.
            out << EscapeControls(descriptors.ClassName(cls)) << '\t' << EscapeControls(record.Name) << '\t'
                << (record.AlterName.isEmpty() ? QStringLiteral("-") : EscapeControls(record.AlterName)) << '\t'
                << (record.Visible ? "shown" : "hidden") << '\t' << EscapeControls(record.Hint) << '\n';
        }
    }
    return 0;
}
