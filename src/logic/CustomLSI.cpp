#include "logic/CustomLSI.h"

#include "graph/Graph.h"
#include "logic/LSIConsole.h"

#include "kernel/RTTIPrcssr.h"

#include <QDir>

TkvCustomLSI::TkvCustomLSI() : processor_(std::make_unique<TkvRTTIPrcssr>()) {}

TkvCustomLSI::~TkvCustomLSI() = default;

void TkvCustomLSI::WriteLine(const QString& text, TColor color) const {
    if (console_) console_->WriteLine(text, color);
}

QString TkvCustomLSI::ResolvePath(const QString& name) const {
    // The engine keeps a working folder of its own, which a change of the process's current
    // folder does not reach: it gets absolute names only.
    return QDir::current().absoluteFilePath(OnResolvePath ? OnResolvePath(name) : name);
}

TGraphTerms TkvCustomLSI::Terms() {
    return TGraphTerms([this](const QString& text) { return IsArgument(text); });
}

void TkvCustomLSI::WriteWarnings(TGraphTerms& terms) const {
    for (const QString& warning : terms.TakeWarnings()) WriteLine(warning, kLSIOrange);
}

void TkvCustomLSI::ExportGraph(TkvCustomGE* graph, const QString& fileName) {
    const auto handle = static_cast<qint32>(handles_.HandleOf(graph));
    TGraphTerms terms = Terms();
    WriteGraphPrologFile(*graph, handle, header_, terms, fileName);
    WriteWarnings(terms);
}

void TkvCustomLSI::DoCommand(const QString& text) {
    if (OnCommand) OnCommand(this, text);
}
