/*
 * Both conversion subcommands share one path. It checks for two arguments and two distinct files,
 * reads the whole input under the text-file size limit, converts it in memory, and only then
 * writes the output. A read or conversion failure therefore leaves OUT untouched.
 */
#include "cli/CliConvert.h"

#include "cli/CliCommands.h"
#include "cli/CliOutputFile.h"
#include "kernel/Encoding.h"
#include "kernel/TextEscape.h"
#include "kernel/TextForm.h"
#include "kernel/WholeFile.h"

#include <functional>

namespace {

int Convert(const QStringList& args, const QString& synopsis, const std::function<QByteArray(const QByteArray&)>& convert) {
    RequireArgs(args, 2, synopsis);
    const QString in = args.at(0);
    RequireOutputIsNotInput(in, args.at(1));
    QByteArray result;
    // Reader and encoding errors are raised again with the input's escaped name in front, giving
    // one line such as "in.txt: message".
    try {
        result = convert(ReadWholeFile(in, kMaxTextFileBytes));
    } catch (const EFilerError& e) {
        throw Exception(QStringLiteral("%1: %2").arg(EscapeControls(in), e.Message()));
    } catch (const EEncodingError& e) {
        throw Exception(QStringLiteral("%1: %2").arg(EscapeControls(in), e.Message()));
    }
    WriteWholeFile(args.at(1), result);
    return 0;
}

}  // namespace

int CliText2Bin(const QStringList& args, QTextStream&, QTextStream&) {
    return Convert(args, QStringLiteral("text2bin IN OUT"),
                   [](const QByteArray& text) { return TextToBinary(DecodeSingleByte(text)); });
}

int CliBin2Text(const QStringList& args, QTextStream&, QTextStream&) {
    return Convert(args, QStringLiteral("bin2text IN OUT"),
                   [](const QByteArray& binary) { return EncodeSingleByte(BinaryToText(binary)); });
}
