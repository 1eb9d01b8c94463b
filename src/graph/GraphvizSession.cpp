#include "graph/GraphvizSession.h"

#include <QStringList>

#include <graphviz/gvc.h>

namespace {

std::mutex& GraphvizMutex() {
    static std::mutex mutex;
    return mutex;
}

// Filled while a session holds the lock.
QString& SessionMessages() {
    static QString messages;
    return messages;
}

int TakeMessage(char* text) {
    SessionMessages() += QString::fromUtf8(text);
    return 0;
}

}  // namespace

TGraphvizSession::TGraphvizSession() : lock_(GraphvizMutex()) {
    SessionMessages().clear();
    agseterrf(&TakeMessage);
    agseterr(AGWARN);
    // Making the context also gives every graph read afterwards Graphviz's default node label,
    // the node's name: the parser alone leaves unlabelled nodes empty.
    Context();
}

TGraphvizSession::~TGraphvizSession() { SessionMessages().clear(); }

GVC_t* TGraphvizSession::Context() {
    // The plugins are loaded once; the context lives as long as the process.
    static GVC_t* const context = gvContext();
    if (!context) Fail(QStringLiteral("Graphviz could not start"));
    return context;
}

QString TGraphvizSession::Messages() const {
    QStringList lines;
    for (const QString& line : SessionMessages().split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty()) lines << simplified;
    }
    return lines.join(QStringLiteral("; "));
}

void TGraphvizSession::Fail(const QString& what) const {
    const QString messages = Messages();
    throw EGraphvizError(messages.isEmpty() ? what : what + QStringLiteral(": ") + messages);
}

TGraphvizGraph::~TGraphvizGraph() {
    if (graph_) agclose(graph_);
}
