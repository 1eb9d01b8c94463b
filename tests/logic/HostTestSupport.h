#pragma once

// Shared fixture of the host predicate tests: a started interface with a graph of two nodes,
// components placed on it and one component of the application, all known by handle.

#include "GraphBuilder.h"
#include "LSITestSupport.h"

#include <QHash>

#include <memory>

class HostTest : public LSITest {
protected:
    void SetUp() override {
        LSITest::SetUp();
        graph = std::make_unique<TkvGE>();
        pump = AddNode(*graph, 1, {QStringLiteral("Pump"), QStringLiteral("pump"), QStringLiteral("on"), QString()});
        pump->SetName(QStringLiteral("Pump1"));
        valve = AddNode(*graph, 2, {QStringLiteral("Valve"), QStringLiteral("valve"), QString(), QString()});
        valve->SetName(QStringLiteral("Twin"));
        button = new TComponent(graph->Components().Container());
        button->SetName(QStringLiteral("Button1"));
        auto* twin = new TComponent(graph->Components().Container());
        twin->SetName(QStringLiteral("Twin"));
        auto* appPanel = new TComponent(&appRoot);
        appPanel->SetName(QStringLiteral("Pnl_Msgs"));
        lsi.OnFindAppComponent = [this](const QString& name) { return appRoot.FindComponent(name); };
        auto* gone = new TComponent;
        handles[QStringLiteral("G")] = Handle(graph.get());
        handles[QStringLiteral("N")] = Handle(pump);
        handles[QStringLiteral("B")] = Handle(button);
        handles[QStringLiteral("A")] = Handle(appPanel);
        handles[QStringLiteral("X")] = Handle(gone);
        delete gone;
    }
    void TearDown() override {
        graph.reset();
        LSITest::TearDown();
    }

    qint32 Handle(TComponent* object) { return static_cast<qint32>(lsi.Handles().HandleOf(object)); }
    // The goal with {G} (the graph), {N} (node Pump1), {B} (component Button1 on the graph),
    // {A} (the application's Pnl_Msgs) and {X} (a freed component) put in as handles.
    QString Goal(const QString& text) const {
        QString goal = text;
        for (auto it = handles.cbegin(); it != handles.cend(); ++it)
            goal.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), QString::number(it.value()));
        return goal;
    }
    // Runs the goal straight through the engine, so that the console shows only what the host
    // predicates write.
    bool Holds(const QString& text) {
        TTerm term = 0;
        return lsi.Engine()->ExecStr(term, Goal(text));
    }

    std::unique_ptr<TkvGE> graph;
    TkvGENode* pump = nullptr;
    TkvGENode* valve = nullptr;
    TComponent* button = nullptr;
    TComponent appRoot;
    QHash<QString, qint32> handles;
};
