#pragma once

#include "kernel/Component.h"
#include "kernel/ComponentRef.h"
#include "kernel/FreeWatcher.h"
#include "kernel/Method.h"
#include "kernel/PropInfo.h"

#include <QBuffer>
#include <QHash>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class TClassInfo;
class TReader;

// A typed value for SetPropValue: an ordinal, a float, a text or an event handler.
using TPropValue = std::variant<qint64, double, QString, TMethod>;

// Options byte of a processor.
enum TRTTIPrcssrOption : quint8 {
    // Every component a read creates enters design state.
    rpoDesignOnRead = 0x01,
};

// Reads and writes the published properties of one attached component by name, as typed values
// or as text, and carries the state its stream operations use. A processor is not re-entrant.
class TkvCustomRTTIPrcssr : public TComponent {
    VELMORA_CLASS(TkvCustomRTTIPrcssr)
public:
    // Controls live above the kernel; their layer installs how a read keeps the controls it
    // creates until their real parent is set.
    struct TControlHooks {
        // Creates the invisible holder control (under the main window), owned by `owner`.
        std::function<TComponent*(TComponent* owner)> CreateHiddenParent;
        // Parents `component` to `parent` when it is a control; other components are left alone.
        std::function<void(TComponent* component, TComponent* parent)> ParentIfControl;
    };
    static TControlHooks& ControlHooks();

    explicit TkvCustomRTTIPrcssr(TComponent* owner = nullptr);
    ~TkvCustomRTTIPrcssr() override;

    // Drops the previous property list; with a component, records it and builds its class's list.
    void Attach(TComponent* component);
    TComponent* Component() const { return component_; }
    const TClassInfo* ComponentClass() const { return componentClass_; }
    // The attached class's descriptors in NameIndex order.
    const std::vector<const TPropInfo*>& PropList() const { return propList_; }
    int PropCount() const { return static_cast<int>(propList_.size()); }

    // Descriptor by name, letter case ignored; nullptr when absent.
    const TPropInfo* FindPropInfo(const QString& name) const;
    // Kind code of the named property; 0 when absent.
    int PropKind(const QString& name) const;
    bool PropExists(const QString& name) const;
    // Values of properties; an absent name answers an empty text or 0.
    QString GetStrPropValue(const QString& name) const;
    qint64 GetOrdPropValue(const QString& name) const;
    // Stores an ordinal (Integer, Char, Enumeration), float, text (String, LString) or handler
    // (Method); answers 0, or -1 for other kinds and absent names.
    int SetPropValue(const QString& name, const TPropValue& value);
    // Answers 0, or -2 when there is no such property. Bad numbers raise EConvertError, bad
    // enumeration values EPropertyError "Invalid property value"; the value then stays.
    int SetPropFromText(const QString& name, const QString& text);
    // Answers 0 and the text, or -1 (text unchanged) when absent or the kind has no text form.
    int GetPropAsText(const QString& name, QString& text) const;
    // True when the attached component owns no component of that name.
    bool NameIsFree(const QString& name) const;

    // Stream operations over the binary and text component forms.
    // Writes the attached component's binary form into the buffer from position 0.
    void SaveToStream();
    void SaveToFile(const QString& fileName);
    // The attached component's text form; nothing when none is attached.
    void SaveToTextFile(const QString& fileName);
    TComponent* LoadFromFile(const QString& fileName);
    TComponent* LoadFromTextFile(const QString& fileName);
    // Reads the text form into the attached component (or a new one, which becomes attached).
    TComponent* LoadFromText(const QString& text);
    // Reads the buffer's root component into the attached component (or a new ownerless one)
    // and empties the buffer; nullptr when the buffer was never created.
    TComponent* ReadFromBuffer();
    // Reads a sequence of components, each owned by the attached component; `list` receives them.
    void ReadComponents(const QByteArray& data, std::vector<TComponent*>& list);

    // Numbers as text use this locale's decimal separator; the user's (system) locale by default.
    const QLocale& NumberLocale() const { return locale_; }
    void SetNumberLocale(const QLocale& locale) { locale_ = locale; }

    quint8 Options() const { return options_; }
    void SetOptions(quint8 options) { options_ = options; }

    // The memory buffer of the binary component form, created on first use.
    QBuffer& Buffer();
    bool HasBuffer() const { return buffer_ != nullptr; }
    // The holder of controls created by a read, created on first use; nullptr when no control
    // layer has installed its hooks.
    TComponent* HiddenParent();

    // Reader events; each, when assigned, replaces the processor's own handler. Each receives
    // the processor first; an invalid answer keeps what the reader would do:
    //   AncestorNotFound(name, class name) -> the existing component (TComponent*)
    //   CreateComponent(class name, owner) -> the new component (TComponent*)
    //   Error(message) -> true to skip the value and go on
    //   FindComponentClass(class name) -> the name of a registered class to use
    //   FindMethod(method name) -> the name under which the root publishes the handler
    //   ReferenceName(name) -> the name to resolve instead
    //   SetName(component, name) -> the name to give instead; a changed name is recorded so
    //     that references follow it
    //   ReadComponent(component) -> nothing; told of each component ReadComponents read
    // Design state (options bit 0) applies whichever SetName handler runs.
    TMethod OnReader_AncestorNotFound;
    TMethod OnReader_CreateComponent;
    TMethod OnReader_Error;
    TMethod OnReader_FindComponentClass;
    TMethod OnReader_FindMethod;
    TMethod OnReader_ReferenceName;
    TMethod OnReader_SetName;
    TMethod OnReader_ReadComponent;

protected:
    // Old name to new name of components renamed during a read (keys lower-cased); alive only
    // while a read is in progress.
    std::unique_ptr<QHash<QString, QString>> nameMap_;
    // Collects the components ReadComponents reads.
    std::vector<TComponent*>* readList_ = nullptr;

private:
    const TPropInfo* LastMatch(const QString& name) const;
    // Routes the reader's notifications to the published events or to the own handlers.
    void PrepareReader(TReader& reader);
    void SetNameOnRead(TComponent* component, QString& name);

    TComponent* component_ = nullptr;
    TFreeWatcher attachedWatch_;
    const TClassInfo* componentClass_ = nullptr;
    std::vector<const TPropInfo*> propList_;
    std::unique_ptr<QBuffer> buffer_;
    TComponentRef<TComponent> hiddenParent_;
    quint8 options_ = 0;
    QLocale locale_ = QLocale::system();
};

// The processor the application uses; adds nothing.
class TkvRTTIPrcssr : public TkvCustomRTTIPrcssr {
    VELMORA_CLASS(TkvRTTIPrcssr)
public:
    using TkvCustomRTTIPrcssr::TkvCustomRTTIPrcssr;
};

void RegisterRTTIPrcssrClasses();
