#pragma once

// The logic server interface: it stands between the graph editor and the Prolog engine. It
// writes a graph as a Prolog file of facts and keeps the engine's database in step with the
// current graph, turns what happens to graph objects and components into event goals, and runs
// every goal of the system through its query runner, which reports on the console.

#include "graph/GraphTypes.h"
#include "logic/CustomLS.h"
#include "logic/GraphPrologFile.h"
#include "logic/GraphTerms.h"
#include "logic/LSHandles.h"

#include <QString>

#include <functional>
#include <memory>

class TComponent;
class THostParams;
class TLSIConsole;
class TStrings;
class TkvCustomGE;
class TkvRTTIPrcssr;

// What the engine holds about one graph object.
struct TGEObjectFacts {
    qint32 Id = 0;
    QString Caption;
    QString AType;
    QString AValue;
};

class TkvCustomLSI {
public:
    virtual ~TkvCustomLSI();
    TkvCustomLSI(const TkvCustomLSI&) = delete;
    TkvCustomLSI& operator=(const TkvCustomLSI&) = delete;

    TkvCustomLS* Engine() const { return engine_; }
    // Reads and writes published properties for the predicates that Prolog programs call.
    TkvRTTIPrcssr* PropProcessor() const { return processor_.get(); }
    TLSHandles& Handles() { return handles_; }
    // The console gets every line the interface writes; none means they are dropped.
    TLSIConsole* Console() const { return console_; }
    void SetConsole(TLSIConsole* console) { console_ = console; }
    // The two comment lines that open every graph's Prolog file.
    const TGEPrologFileHeader& PrologFileHeader() const { return header_; }
    void SetPrologFileHeader(const TGEPrologFileHeader& header) { header_ = header; }
    // True while a goal runs through Query.
    bool Busy() const { return queryDepth_ > 0; }
    // Adds a line to the console, when there is one.
    void WriteLine(const QString& text, TColor color) const;

    // --- Engine and database
    // Completes the engine's start after the engine's own Init with the same library path.
    virtual void Init(const QString& libraryFile) = 0;
    // Empties the database: the graph's facts, then every clause the logic modules added.
    // Answers the solution count of the last goal (0).
    virtual int ClearDatabase();
    // Writes the graph's Prolog file with the graph's handle. A semantic text that is not one
    // Prolog term goes as a string, with a warning on the console naming the object.
    virtual void ExportGraph(TkvCustomGE* graph, const QString& fileName);
    // True when the text reads as exactly one Prolog term where an argument of a term stands.
    virtual bool IsArgument(const QString& text) = 0;
    // Reads e(re(Id, Caption, Type, Value, _)) straight from the engine; false when there is none.
    virtual bool ReadObjectFacts(qint32 id, TGEObjectFacts& facts) = 0;
    // Runs a goal: exec mode to its first solution, call mode through all of them. Echoes the
    // goal and the answers on the console, hands a goal without solution to DoCommand, prints
    // errors instead of raising them, and keeps the goal in the query history. Answers the
    // number of solutions.
    virtual int Query(const QString& text, bool exec);
    // Loads the graph's Prolog file: its facts only (consult_facts/1).
    virtual void Consult(const QString& fileName);
    // Reconsults a logic module, which is ordinary Prolog.
    virtual void Reconsult(const QString& fileName);
    // A goal without solution may be a command of the environment: OnCommand decides.
    virtual void DoCommand(const QString& text);

    // --- Events
    // eRun(Id), all solutions.
    virtual void SendRun(qint32 id);
    // asserta(e(re(...))) of a graph object.
    virtual void SendAssert(TComponent* object);
    // eDeleting(re(...)), then the retract of the object's e/1 fact.
    virtual void SendDeleting(TComponent* object);
    // eModify(re(...)).
    virtual void SendModify(TComponent* object);
    // eventName(Handle,`Name`) of a component placed on a graph, e.g. onClick or onChange.
    virtual void SendEvent(TComponent* component, const QString& eventName);
    // Added objects: every one asserted first, then every one announced.
    void SendAdded(const TGEItemList& objects);

    // --- Host predicates (the engine's identifier, which each callback receives, comes first)
    // getOR(+Owner, +Name, -Obj): the handle of the object of that name: among the graph's
    // objects and then its components for a graph's handle, among the application's components
    // (OnFindAppComponent) for 0; 0 when nothing has the name. A handle of anything but a live
    // graph fails.
    virtual bool HostGetObjRef(TEngID eid);
    // getOP(+Obj, +Prop, -Value): the property as text.
    virtual bool HostGetObjProp(TEngID eid);
    // setOP(+Obj, +Prop, +Value): sets the property from text; a missing property or a value
    // that does not convert is told on the console.
    virtual bool HostSetObjProp(TEngID eid);
    // hostDo(1, [Graph, Obj, Prop, Value]): sets a property of the graph (Obj is its handle) or
    // of its object with the Id Obj; an unbound Value gives its printed form.
    virtual bool HostSetProp(TEngID eid);
    // hostDo(2, [Graph, Obj, Prop, Value]): unifies the unbound Value with the property's text.
    virtual bool HostGetProp(TEngID eid);

    // The application's own component of that name, for getOR(0, Name, Obj); none without it.
    std::function<TComponent*(const QString&)> OnFindAppComponent;

    // --- Keeping the database in step with the graphs
    // The Prolog file that belongs to the graph: beside its graph file, or in the Prolog folder
    // when one is set.
    QString PrologFileOf(const TkvCustomGE* graph) const;
    // A folder for every graph's Prolog file instead of the graphs' own folders; "" for those.
    void SetPrologFolder(const QString& folder) { prologFolder_ = folder; }
    // Export, clear, consult, then the application's and the graph's logic modules.
    void GraphBecameCurrent(TkvCustomGE* graph, const TStrings& appELMs);
    // Export, clear, consult, then the graph's logic modules.
    void GraphELMsChanged(TkvCustomGE* graph);
    // Deletes the graph's Prolog file.
    void GraphClosed(const TkvCustomGE* graph);
    // Reconsults every file that exists, in order; tells OnFileNotFound of the others.
    void ReconsultELMs(const TStrings& files);

    // --- What the host forwards (nothing while OnQuiet answers true)
    // The graph's OnChange: added objects and objects about to be deleted become events.
    void GraphChanged(TkvCustomGE* graph, const TGEItemList* list, int code, TComponent* object);
    // The object inspector changed these objects: each is announced, and a single graph object
    // is run.
    void ObjectsModified(const TGEItemList& objects);

    // (sender, goal text) of a goal without solution.
    std::function<void(TkvCustomLSI*, const QString&)> OnCommand;
    // A file name as the application resolves it (against the project's folder); without a
    // handler, against the current folder. A relative answer is taken against the current folder.
    std::function<QString(const QString&)> OnResolvePath;
    // A logic module file that does not exist, by its resolved name.
    std::function<void(const QString&)> OnFileNotFound;
    // True while the application starts, reads a project or opens a file: graph notifications
    // are then not forwarded.
    std::function<bool()> OnQuiet;

protected:
    TkvCustomLSI();

    // Set by the class that creates the engine.
    TkvCustomLS* engine_ = nullptr;

private:
    // Terms that check their semantic texts with IsArgument.
    TGraphTerms Terms();
    // The terms' warnings, as console lines.
    void WriteWarnings(TGraphTerms& terms) const;
    QString ResolvePath(const QString& name) const;
    void RefreshDatabase(TkvCustomGE* graph);
    bool Quiet() const { return OnQuiet && OnQuiet(); }
    // Runs the goal, writing its echo, its answers and "yes" or "no", and counts its
    // solutions; engine errors are raised.
    void RunGoal(const QString& text, bool exec, int& solutions);
    // hostDo's list (parameter 2) up to its value: the graph, the target (the graph or its object)
    // and the property name; `list` is left at the value.
    bool HostDoTarget(THostParams& params, TTerm& list, TComponent*& target, QString& prop);
    // The property's text; false when it has none.
    bool PropText(TComponent* object, const QString& prop, QString& text);
    // Sets the property from text: the processor's answer, or 1 when the text did not convert
    // (the reason is then on the console).
    int SetPropFromText(TComponent* object, const QString& prop, const QString& value);

    std::unique_ptr<TkvRTTIPrcssr> processor_;
    TLSHandles handles_;
    TLSIConsole* console_ = nullptr;
    TGEPrologFileHeader header_;
    QString prologFolder_;
    int queryDepth_ = 0;  // goals now running through Query, nested ones included
};
