/*
 * Runs Prolog goals, echoes their solutions to the console and keeps the engine's database
 * matching the graph that is current in the editor. It does this by writing the graph to a Prolog
 * file, clearing the database and consulting that file. Graph events become goals. Host predicates
 * find objects through integer handles kept in handles_, and they read and write properties as
 * text through one shared property processor.
 */
#include "logic/CustomLSI.h"

#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "logic/GraphTerms.h"
#include "logic/HostParams.h"
#include "logic/LSIConsole.h"

#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// A component owned by one of the components placed on a graph (a chart's series), by its name
// (letter case ignored); the first found in the order the components were placed.
TComponent* FindInsidePlaced(const TComponent* container, const QString& name) {
    // Only the children of each placed component are searched, in index order, and the first match
    // wins.
    for (int i = 0; i < container->ComponentCount(); ++i)
        if (TComponent* inner = container->Components(i)->FindComponent(name)) return inner;
    return nullptr;
}

}  // namespace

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
    // The terms builder asks the engine-specific IsArgument override whether a text needs no
    // quoting.
    return TGraphTerms([this](const QString& text) { return IsArgument(text); });
}

void TkvCustomLSI::WriteWarnings(TGraphTerms& terms) const {
    // Warnings gathered while terms were built are printed after the terms are done.
    for (const QString& warning : terms.TakeWarnings()) WriteLine(warning, kLSIOrange);
}

void TkvCustomLSI::ExportGraph(TkvCustomGE* graph, const QString& fileName) {
    // The graph's handle is the one HostGetObjRef and HostDoTarget accept as its owner.
    const auto handle = static_cast<qint32>(handles_.HandleOf(graph));
    TGraphTerms terms = Terms();
    WriteGraphPrologFile(*graph, handle, header_, terms, fileName);
    WriteWarnings(terms);
}

void TkvCustomLSI::DoCommand(const QString& text) {
    if (OnCommand) OnCommand(this, text);
}

// ---- the query runner and the goals that keep the engine's database

int TkvCustomLSI::Query(const QString& text, bool exec) {
    // Goals nest while a host predicate lets events run; "busy" only makes that visible.
    if (queryDepth_ > 0) WriteLine(QStringLiteral("busy"), kLSIOrange);
    ++queryDepth_;
    // The guard restores the depth even when RunGoal raises.
    const auto leave = qScopeGuard([this] { --queryDepth_; });
    if (console_) console_->ArmFirstOutput();
    int solutions = 0;
    // A std::exception is printed, not passed on; solutions then holds the count reached before
    // the error.
    try {
        RunGoal(text, exec, solutions);
    } catch (const std::exception& e) {
        WriteLine(ErrorText(e), kLSIOrange);
    }
    // The goal enters the history once, whether or not it succeeded.
    if (console_ && !console_->HasHistoryItem(text)) console_->InsertHistoryItem(text);
    return solutions;
}

void TkvCustomLSI::RunGoal(const QString& text, bool exec, int& solutions) {
    const QString echo = QStringLiteral("?- ") + text;
    TTerm term = 0;
    bool found = false;
    try {
        // exec takes the first solution only; a call keeps its solutions open for Redo.
        found = exec ? engine_->ExecStr(term, text) : engine_->CallStr(term, text);
    } catch (...) {
        WriteLine(echo, kLSILime);  // the echo follows whatever the goal printed, error or not
        throw;
    }
    WriteLine(echo, kLSILime);
    // Only a goal without a solution is also handed to OnCommand.
    if (!found) {
        WriteLine(QStringLiteral("no"), kLSIYellow);
        DoCommand(text);
        return;
    }
    solutions = 1;
    // A call with three solutions prints each of them, and Redo fails after the third, leaving
    // solutions at 3; with exec the loop does not run and the count stays 1.
    while (!exec && found) {
        QString solution;
        try {
            solution = engine_->TermToStr(term);
        } catch (...) {
            engine_->ClearCall();  // the call would otherwise stay open under later goals
            throw;
        }
        // A ground goal prints itself as its solution, and that line is not repeated.
        if (solution != text) WriteLine(solution, kLSILime);
        found = engine_->Redo();
        if (found) ++solutions;
    }
    WriteLine(QStringLiteral("yes"), kLSIYellow);
}

int TkvCustomLSI::ClearDatabase() {
    Query(QStringLiteral("abolish(graphID/1)"), false);
    Query(QStringLiteral("abolish(e/1)"), false);
    // Run as a call, so each further solution that Redo finds retracts another clause.
    Query(QStringLiteral("clause(H,_),retract(H)"), false);
    // One rule predicate goes per run.
    int solutions = 0;
    // The loop stops at the first run that finds no solution.
    do {
        solutions = Query(QStringLiteral("clause(H,_),!,abolish(H)"), false);
    } while (solutions > 0);
    return solutions;
}

void TkvCustomLSI::Consult(const QString& fileName) {
    // BackquotedText puts the file name into the goal as one quoted argument.
    Query(QStringLiteral("consult_facts(%1)").arg(BackquotedText(fileName)), true);
}

void TkvCustomLSI::Reconsult(const QString& fileName) {
    Query(QStringLiteral("reconsult(%1)").arg(BackquotedText(fileName)), true);
}

// ---- keeping the database in step with the graph that is current in the editor

QString TkvCustomLSI::PrologFileOf(const TkvCustomGE* graph) const {
    const QString besideGraph = ResolvePath(PrologFileNameOf(graph->MyURL()));
    // With a Prolog folder set, only the file name of the path beside the graph is kept, and the
    // file goes into that folder.
    if (prologFolder_.isEmpty()) return besideGraph;
    return QDir(prologFolder_).filePath(QFileInfo(besideGraph).fileName());
}

void TkvCustomLSI::RefreshDatabase(TkvCustomGE* graph) {
    const QString prologFile = PrologFileOf(graph);
    // The file is written before the database is cleared, and it is consulted only after the
    // clearing.
    ExportGraph(graph, prologFile);
    ClearDatabase();
    Consult(prologFile);
}

void TkvCustomLSI::GraphBecameCurrent(TkvCustomGE* graph, const TStrings& appELMs) {
    RefreshDatabase(graph);
    // The application's ELM files go before the graph's own; GraphELMsChanged reconsults only the
    // graph's.
    ReconsultELMs(appELMs);
    if (graph->AELMs()) ReconsultELMs(*graph->AELMs());
}

void TkvCustomLSI::GraphELMsChanged(TkvCustomGE* graph) {
    RefreshDatabase(graph);
    if (graph->AELMs()) ReconsultELMs(*graph->AELMs());
}

void TkvCustomLSI::GraphClosed(const TkvCustomGE* graph) {
    const QString prologFile = PrologFileOf(graph);
    // Removes the Prolog file that RefreshDatabase wrote for the graph.
    if (QFileInfo::exists(prologFile)) QFile::remove(prologFile);
}

void TkvCustomLSI::ReconsultELMs(const TStrings& files) {
    for (int i = 0; i < files.Count(); ++i) {
        const QString resolved = ResolvePath(files[i]);
        // A name that is missing or is not a regular file goes to OnFileNotFound, if set, in its
        // resolved form.
        if (QFileInfo(resolved).isFile())
            Reconsult(resolved);
        else if (OnFileNotFound)
            OnFileNotFound(resolved);
    }
}

// ---- event goals: what happens to graph objects and to components placed on a graph

void TkvCustomLSI::SendRun(qint32 id) { Query(QStringLiteral("eRun(%1)").arg(id), false); }

void TkvCustomLSI::SendAssert(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ETerm(object);
    WriteWarnings(terms);
    // An empty term asserts nothing.
    if (!term.isEmpty()) Query(QStringLiteral("asserta(%1)").arg(term), true);
}

void TkvCustomLSI::SendModify(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ReTerm(object);
    WriteWarnings(terms);
    if (!term.isEmpty()) Query(QStringLiteral("eModify(%1)").arg(term), true);
}

void TkvCustomLSI::SendDeleting(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ReTerm(object);
    WriteWarnings(terms);
    // The retract below runs even when the term is empty.
    if (!term.isEmpty()) Query(QStringLiteral("eDeleting(%1)").arg(term), true);
    // The fact goes even when the object has no term of its own.
    if (const auto* graphObject = dynamic_cast<const TkvGECustomObj*>(object))
        Query(QStringLiteral("retract(e(re(%1, _, _, _, _)))").arg(graphObject->Id()), false);
}

void TkvCustomLSI::SendEvent(TComponent* component, const QString& eventName) {
    const quint32 handle = handles_.HandleOf(component);
    // A null component still sends its handle, with an empty backquoted name.
    const QString name = component ? BackquotedText(component->Name()) : QStringLiteral("``");
    Query(QStringLiteral("%1(%2,%3)").arg(eventName, QString::number(handle), name), true);
}

void TkvCustomLSI::SendAdded(const TGEItemList& objects) {
    // Every object is asserted before any is modified, so each eModify goal finds all the new
    // facts.
    for (TComponent* object : objects) SendAssert(object);
    for (TComponent* object : objects) SendModify(object);
}

void TkvCustomLSI::GraphChanged(TkvCustomGE*, const TGEItemList* list, int code, TComponent* object) {
    // While quiet, graph changes reach Prolog not at all.
    if (Quiet()) return;
    if (code == gecObjectAdded) {
        // New nodes and newly placed components come without object: nothing is sent for them.
        if (list)
            SendAdded(*list);
        else if (object)
            SendAdded({object});
    } else if (code == gecObjectDeleting && object) {
        SendDeleting(object);
    }
}

void TkvCustomLSI::ObjectsModified(const TGEItemList& objects) {
    if (Quiet()) return;
    for (TComponent* object : objects) SendModify(object);
    // Only a change to exactly one graph object also runs eRun for it.
    if (objects.size() != 1) return;
    if (const auto* graphObject = dynamic_cast<const TkvGECustomObj*>(objects.front())) SendRun(graphObject->Id());
}

// ---- the host predicates that read and write objects: objects found by name, properties
// read and written as text through the property processor

bool TkvCustomLSI::HostGetObjRef(TEngID eid) {
    THostParams params(eid, *this);
    qint32 owner = 0;
    QString name;
    if (!params.Int(1, owner) || !params.Text(2, name)) return false;
    TComponent* found = nullptr;
    // Owner 0 looks among the application's components through OnFindAppComponent; any other owner
    // must be the handle of a graph.
    if (owner == 0) {
        if (OnFindAppComponent) found = OnFindAppComponent(name);
    } else {
        const auto* graph = handles_.ObjectAs<TkvCustomGE>(static_cast<quint32>(owner));
        if (!graph) return false;
        found = graph->FindObjectByName(name);
        // A name not found among the graph's objects is looked up inside the components placed on
        // the graph.
        if (!found) found = FindInsidePlaced(graph->Components().Container(), name);
    }
    // Even a null result is turned into a handle and unified.
    return params.UnifyInt(3, static_cast<qint32>(handles_.HandleOf(found)));
}

bool TkvCustomLSI::HostGetObjProp(TEngID eid) {
    THostParams params(eid, *this);
    qint32 handle = 0;
    QString prop;
    if (!params.Int(1, handle) || !params.Text(2, prop)) return false;
    TComponent* object = handles_.ObjectOf(static_cast<quint32>(handle));
    QString text;
    if (!object || !PropText(object, prop, text)) return false;
    return params.UnifyText(3, text);
}

bool TkvCustomLSI::PropText(TComponent* object, const QString& prop, QString& text) {
    // The processor is shared, so it is attached to the object on each access.
    processor_->Attach(object);
    return processor_->GetPropAsText(prop, text) == 0;
}

bool TkvCustomLSI::HostSetObjProp(TEngID eid) {
    THostParams params(eid, *this);
    qint32 handle = 0;
    QString prop;
    QString value;
    if (!params.Int(1, handle) || !params.Text(2, prop) || !params.Text(3, value)) return false;
    TComponent* object = handles_.ObjectOf(static_cast<quint32>(handle));
    if (!object) return false;
    const int result = SetPropFromText(object, prop, value);
    // -2 is reported as a missing property; any other nonzero result fails without a message.
    if (result == -2)
        WriteLine(QStringLiteral("Property %1 does not exist in object %2").arg(prop, object->ClassName()), kLSIOrange);
    return result == 0;
}

int TkvCustomLSI::SetPropFromText(TComponent* object, const QString& prop, const QString& value) {
    processor_->Attach(object);
    try {
        return processor_->SetPropFromText(prop, value);
    } catch (const Exception& e) {
        // A value that does not fit the property is the program's mistake: it fails, and says why.
        WriteLine(e.Message(), kLSIOrange);
        // 1 makes every caller treat the value as a failure.
        return 1;
    }
}

bool TkvCustomLSI::HostDoTarget(THostParams& params, TTerm& list, TComponent*& target, QString& prop) {
    qint32 graphHandle = 0;
    qint32 id = 0;
    // Parameter 2 must be a list of the form [GraphHandle, Id, Prop, ...]; [5, 5, ...] targets the
    // graph itself, and [5, 12, ...] targets the model's object with id 12.
    if (params.Type(2) != pLIST || !params.Term(2, list) || !params.PopInt(list, graphHandle)) return false;
    auto* graph = handles_.ObjectAs<TkvCustomGE>(static_cast<quint32>(graphHandle));
    if (!graph || !params.PopInt(list, id)) return false;
    if (id == graphHandle)
        target = graph;
    else
        target = graph->Model().ObjectWithId(id);
    return target && params.PopText(list, prop);
}

bool TkvCustomLSI::HostSetProp(TEngID eid) {
    THostParams params(eid, *this);
    TTerm list = 0;
    TComponent* target = nullptr;
    QString prop;
    if (!HostDoTarget(params, list, target, prop)) return false;
    QString value;
    // An unbound head is taken as a term and turned into text, so a variable can also serve as the
    // value.
    if (params.HeadType(list) == pVAR) {
        TTerm variable = 0;
        if (!params.PopTerm(list, variable) || !params.TermText(variable, value)) return false;
    } else if (!params.PopText(list, value)) {
        return false;
    }
    return SetPropFromText(target, prop, value) == 0;
}

bool TkvCustomLSI::HostGetProp(TEngID eid) {
    THostParams params(eid, *this);
    TTerm list = 0;
    TComponent* target = nullptr;
    QString prop;
    QString text;
    // The element after the property must be an unbound variable, which is unified with the text.
    if (!HostDoTarget(params, list, target, prop) || params.HeadType(list) != pVAR || !PropText(target, prop, text))
        return false;
    return params.UnifyHead(list, text);
}
