#pragma once

#include "kernel/Exceptions.h"

#include <QString>

#include <mutex>

struct GVC_s;
struct Agraph_s;

// What Graphviz refused: a DOT text it cannot parse (with the parser's line) or a layout it
// could not make.
VELMORA_DECLARE_EXCEPTION(EGraphvizError, Exception)

// Graphviz keeps global state (its parser, its error sink, its layout context), so one thread at
// a time works with it: a session holds the lock while it lives and takes Graphviz's messages
// instead of letting them print.
class TGraphvizSession {
public:
    TGraphvizSession();
    ~TGraphvizSession();
    TGraphvizSession(const TGraphvizSession&) = delete;
    TGraphvizSession& operator=(const TGraphvizSession&) = delete;

    // The layout context, made once for the process.
    GVC_s* Context();
    // The messages Graphviz gave since the session began, one line each.
    QString Messages() const;
    // Raises EGraphvizError with `what` and the messages.
    [[noreturn]] void Fail(const QString& what) const;

private:
    std::unique_lock<std::mutex> lock_;
};

// Frees a graph of Graphviz's when the holder goes; the session must outlive it.
class TGraphvizGraph {
public:
    explicit TGraphvizGraph(Agraph_s* graph) : graph_(graph) {}
    ~TGraphvizGraph();
    TGraphvizGraph(const TGraphvizGraph&) = delete;
    TGraphvizGraph& operator=(const TGraphvizGraph&) = delete;

    Agraph_s* Get() const { return graph_; }

private:
    Agraph_s* graph_;
};
