#pragma once

#include "graph/GraphDesigner.h"
#include "kernel/Exceptions.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QEvent;
class QWidget;
class TClassInfo;
class TComponent;
class TControl;
class TForm;
class TPersistent;

VELMORA_DECLARE_EXCEPTION(EkvMiniDesigner, Exception)

// The design-time hook of the program: input aimed at a control in design state is first offered
// to OnDesignMsg, and a design message never reaches the control. The engine decides nothing
// itself; its owner answers (the main window asks the current graph). It watches the controls it
// is given through an event filter on their widgets and their widgets' children, and acts only
// while it is active and attached to a window. It also proposes unique component names.
class TkvMiniDsgnrEng : public QObject, public TGEComponentDesigner {
public:
    TkvMiniDsgnrEng();
    ~TkvMiniDsgnrEng() override;

    TForm* Form() const { return form_; }
    // Attaches to a form, or detaches with none; anything that is not a form changes nothing.
    void SetForm(TComponent* window);
    bool Active() const { return active_; }
    void SetActive(bool active) override;
    // Whether the attached window holds the hook now.
    bool Hooked() const { return form_ && active_; }

    // --- Hook requests
    TForm* DesignedForm() const { return form_; }
    // The designed form is the window the engine is attached to; it cannot be changed this way.
    [[noreturn]] void SetDesignedForm(TForm* form);
    bool IsDesignMsg(TControl* control, QEvent* event) const;
    // OnUniqueName's proposal, else a fresh name from the base within the attached window.
    QString UniqueName(const QString& baseName);

    // --- The graph's designer
    void AttachContainer(TComponent* container) override { container_ = container; }
    TComponent* Container() const { return container_; }
    void SetDesigning(TComponent* component, bool on) override;

    // (control, input) -> a design message
    std::function<bool(TControl*, QEvent*)> OnDesignMsg;
    // (base name, var name): a proposal, or the name left empty
    std::function<void(const QString& baseName, QString& name)> OnUniqueName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm* form_ = nullptr;
    bool active_ = false;
    TComponent* container_ = nullptr;
};

// Design state of a component, with or without the components it owns; a control's widget and
// its child widgets then offer their input to `engine` (none: the state alone changes).
void SetDesignState(TComponent* component, bool on, bool withChildren, TkvMiniDsgnrEng* engine = nullptr);
// Design state of every component the container owns, children included.
void SetDesigningAll(TComponent* container, bool on, TkvMiniDsgnrEng* engine = nullptr);

// The names of the components the containers own (in order) that are of class `cls` and have a
// name. With the same-owner check, no names unless objects are inspected and share one owner.
QStringList ComponentNamesOfClass(const TClassInfo* cls, const std::vector<TPersistent*>& inspected,
                                  const std::vector<const TComponent*>& containers, bool sameOwnerCheck);
