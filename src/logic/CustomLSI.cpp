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
    if (OnResolvePath) return OnResolvePath(name);
    return QDir::current().absoluteFilePath(name);
}

void TkvCustomLSI::ExportGraph(TkvCustomGE* graph, const QString& fileName) {
    const auto handle = static_cast<qint32>(handles_.HandleOf(graph));
    WriteGraphPrologFile(*graph, handle, header_, fileName);
}

void TkvCustomLSI::DoCommand(const QString& text) {
    if (OnCommand) OnCommand(this, text);
}
