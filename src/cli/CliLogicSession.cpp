#include "cli/CliLogicSession.h"

#include "cli/CliEscape.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/GraphFile.h"
#include "kernel/Colors.h"
#include "kernel/Format.h"
#include "kernel/Strings.h"
#include "logic/LSEngine.h"
#include "services/AppMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString Msg(TAppMsg msg) { return AppMsg(TStringList(DefaultAppMessages()), msg); }

[[noreturn]] void Usage(const QString& synopsis) {
    throw Exception(QStringLiteral("usage: velmora-cli %1").arg(synopsis));
}

int ParseForMs(const QString& text, const QString& synopsis) {
    bool ok = false;
    const int ms = text.toInt(&ok);
    if (!ok || ms < 0) Usage(synopsis);
    return ms;
}

}  // namespace

// Prints the console lines that were not printed yet.
class TCliConsolePrinter {
public:
    TCliConsolePrinter(const TLSIConsoleBuffer& console, QTextStream& out, bool color)
        : console_(console), out_(out), color_(color) {}

    void PrintNew() {
        const auto& lines = console_.Lines();
        for (; printed_ < lines.size(); ++printed_) {
            const TLSIConsoleLine& line = lines[printed_];
            if (color_) {
                const QColor rgb = ColorToQColor(line.color);
                out_ << QStringLiteral("\x1b[38;2;%1;%2;%3m").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue())
                     << EscapeControls(line.text) << "\x1b[0m\n";
            } else
                out_ << EscapeControls(line.text) << '\n';
        }
        out_.flush();
    }

private:
    const TLSIConsoleBuffer& console_;
    QTextStream& out_;
    bool color_;
    size_t printed_ = 0;
};

TGEPrologFileHeader CliPrologFileHeader() {
    return {Msg(TAppMsg::Title_GEEntitiesPrologFile), Msg(TAppMsg::Msg_DontModifyThis)};
}

TCliLogicArgs ParseCliLogicArgs(const QStringList& args, const QString& synopsis, const QStringList& options,
                                bool goals) {
    TCliLogicArgs parsed;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!options.contains(arg)) {
            positional << arg;
            continue;
        }
        if (arg == QStringLiteral("--color")) {
            parsed.color = true;
            continue;
        }
        if (++i == args.size()) Usage(synopsis);
        const QString& value = args.at(i);
        if (arg == QStringLiteral("--elm"))
            parsed.elms << value;
        else if (arg == QStringLiteral("--timeout"))
            parsed.timeoutSeconds = ParseTimeoutSeconds(value, synopsis);
        else if (arg == QStringLiteral("--save"))
            parsed.saveFile = value;
        else if (arg == QStringLiteral("--for"))
            parsed.forMs = ParseForMs(value, synopsis);
    }
    if (positional.isEmpty() || (goals ? positional.size() < 2 : positional.size() != 1)) Usage(synopsis);
    parsed.graphFile = positional.takeFirst();
    parsed.goals = positional;
    return parsed;
}

TCliLogicSession::TCliLogicSession(const TCliLogicArgs& args, QTextStream& out, QTextStream& err)
    : args_(args), err_(err), watch_(args.timeoutSeconds),
      printer_(std::make_unique<TCliConsolePrinter>(console_, out, args.color)) {
    if (!args.saveFile.isEmpty()) RequireOutputIsNotInput(args.graphFile, args.saveFile);
    // Loaded under its full file name, against which its logic modules resolve.
    LoadGraph(args.graphFile, graph_, err);
    graph_.OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
    graph_.SetMyURL(QFileInfo(args.graphFile).absoluteFilePath());

    // The graph's Prolog file goes to a folder of our own, never beside the graph.
    if (!prologFolder_.isValid())
        throw EFileError(QStringLiteral("Cannot make a temporary folder: %1").arg(prologFolder_.errorString()));
    lsi_.SetConsole(&console_);
    lsi_.SetPrologFileHeader(CliPrologFileHeader());
    lsi_.SetPrologFolder(prologFolder_.path());
    lsi_.OnFileNotFound = [this](const QString& name) {
        err_ << "warning: " << Format(Msg(TAppMsg::Msg_FileNotFound), {name}) << "\n";
        err_.flush();
    };
    lsi_.LSEngine().Init(QString());
}

TCliLogicSession::~TCliLogicSession() { printer_->PrintNew(); }

void TCliLogicSession::MakeGraphCurrent() {
    lsi_.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));
    TStringList appELMs;
    appELMs.SetStrings(args_.elms);
    watch_.Run([&] { lsi_.GraphBecameCurrent(&graph_, appELMs); }, true);
}

void TCliLogicSession::Run(const std::function<void()>& step) {
    printer_->PrintNew();
    watch_.Run(step, true);
}

void TCliLogicSession::SaveGraph() {
    if (!args_.saveFile.isEmpty()) SaveGraphFile(args_.saveFile, graph_);
}
