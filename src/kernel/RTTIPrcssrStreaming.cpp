// The processor's stream operations and the routing of reader notifications to its events.
#include "kernel/RTTIPrcssrStreaming.h"

#include "kernel/ClassInfo.h"
#include "kernel/ComponentNames.h"
#include "kernel/Encoding.h"
#include "kernel/Filer.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/TextCompare.h"
#include "kernel/TextForm.h"
#include "kernel/TextFormOutput.h"
#include "kernel/WholeFile.h"

namespace {

// Writes the component's binary form into a fresh array; the writer's root is the lookup root or,
// when none is given, the component itself.
QByteArray BinaryOf(const TComponent* component, TComponent* lookupRoot) {
    QByteArray bytes;
    TWriter writer(bytes);
    writer.SetRoot(lookupRoot ? lookupRoot : const_cast<TComponent*>(component));
    writer.WriteRootComponent(const_cast<TComponent*>(component));
    return bytes;
}

// Wraps a component pointer for the variant argument lists the event handlers receive.
QVariant Arg(TComponent* component) { return QVariant::fromValue<TComponent*>(component); }

// Empties the buffer and drops the name map when a read ends, also by an error.
class TReadCleanup {
public:
    // Constructing the guard starts a fresh, empty name map, so renames from an earlier read
    // cannot carry over. The destructor clears the buffer and the map however the read ends.
    TReadCleanup(QBuffer& buffer, std::unique_ptr<QHash<QString, QString>>& map) : buffer_(buffer), map_(map) {
        map_ = std::make_unique<QHash<QString, QString>>();
    }
    ~TReadCleanup() {
        buffer_.close();
        buffer_.setData(QByteArray());
        map_.reset();
    }
    TReadCleanup(const TReadCleanup&) = delete;
    TReadCleanup& operator=(const TReadCleanup&) = delete;

private:
    QBuffer& buffer_;
    std::unique_ptr<QHash<QString, QString>>& map_;
};

}  // namespace

void TkvCustomRTTIPrcssr::SaveToStream() {
    if (!Component()) throw EComponentError(QStringLiteral("No component is attached to the processor"));
    const QByteArray bytes = BinaryOf(Component(), Component());
    // The buffer is closed first because QBuffer::setData does nothing while the buffer is open.
    Buffer().close();
    Buffer().setData(bytes);
}

void TkvCustomRTTIPrcssr::SaveToFile(const QString& fileName) {
    SaveToStream();
    WriteWholeFile(fileName, Buffer().data());
}

void TkvCustomRTTIPrcssr::SaveToTextFile(const QString& fileName) {
    if (!Component()) return;
    WriteWholeFile(fileName, EncodeSingleByte(ComponentToText(Component())));
}

TComponent* TkvCustomRTTIPrcssr::LoadFromFile(const QString& fileName) {
    const QByteArray bytes = ReadWholeFile(fileName);
    Buffer().close();
    Buffer().setData(bytes);
    return ReadFromBuffer();
}

TComponent* TkvCustomRTTIPrcssr::LoadFromTextFile(const QString& fileName) {
    // The text form is converted to binary first, so one reader path serves both file forms.
    const QByteArray binary = TextToBinary(DecodeSingleByte(ReadWholeFile(fileName)));
    Buffer().close();
    Buffer().setData(binary);
    return ReadFromBuffer();
}

TComponent* TkvCustomRTTIPrcssr::LoadFromText(const QString& text) {
    Buffer().close();
    try {
        Buffer().setData(TextToBinary(text));
    } catch (...) {
        Buffer().setData(QByteArray());
        throw;
    }
    const bool wasAttached = Component() != nullptr;
    TComponent* component = ReadFromBuffer();
    // A component created by the read is attached only when nothing was attached before; a read
    // into an attached component keeps that component.
    if (!wasAttached && component) Attach(component);
    return component;
}

TComponent* TkvCustomRTTIPrcssr::ReadFromBuffer() {
    if (!HasBuffer()) return nullptr;
    // The guard is set up before the reader, so the buffer is emptied and the name map dropped
    // even when reading throws.
    TReadCleanup cleanup(Buffer(), nameMap_);
    TReader reader(Buffer().data());
    PrepareReader(reader);
    return reader.ReadRootComponent(Component());
}

void TkvCustomRTTIPrcssr::ReadComponents(const QByteArray& data, std::vector<TComponent*>& list) {
    list.clear();
    TReadCleanup cleanup(Buffer(), nameMap_);
    TReader reader(data);
    PrepareReader(reader);
    // readList_ is set only while the read runs and is cleared on both the normal and the throwing
    // path.
    readList_ = &list;
    try {
        // Each component is recorded first, then the ReadComponent event receives the processor
        // and the component.
        reader.ReadComponents(Component(), [this](TComponent* c) {
            readList_->push_back(c);
            if (OnReader_ReadComponent.Assigned()) OnReader_ReadComponent({Arg(this), Arg(c)});
        });
    } catch (...) {
        readList_ = nullptr;
        throw;
    }
    readList_ = nullptr;
}

// The own set-name handler: an existing component of the attached object with the incoming
// name makes way for the incoming one; if the name is still taken, the incoming component gets
// a fresh name.
void TkvCustomRTTIPrcssr::SetNameOnRead(TComponent* component, QString& name) {
    TComponent* root = Component();
    // Only components owned directly by the attached component and given a non-empty name are
    // handled; any other keeps the name as read.
    if (!root || name.isEmpty() || component->Owner() != root) return;
    TComponent* existing = root->FindComponent(name);
    // The incoming component itself, the processor and the hidden holder are never deleted to free
    // a name. After a delete, the name is looked up again in case another owned component still
    // carries it.
    if (existing && existing != component && existing != this && existing != hiddenParent_) {
        delete existing;
        existing = root->FindComponent(name);
    }
    // When the name is still taken, for example by the processor or the holder, a fresh name is
    // generated from the class name.
    if (existing && existing != component) name = UniqueComponentName(component->ClassName(), {}, {}, root);
}

void TkvCustomRTTIPrcssr::PrepareReader(TReader& reader) {
    reader.OnSetName = [this](TReader&, TComponent* component, QString& name) {
        if (options_ & rpoDesignOnRead) component->SetDesigning(true, false);
        const QString original = name;
        if (OnReader_SetName.Assigned()) {
            const QVariant answer = OnReader_SetName({Arg(this), Arg(component), name});
            if (answer.isValid()) name = answer.toString();
        } else {
            SetNameOnRead(component, name);
        }
        // A rename is recorded under the lower-cased old name: if "Button1" is renamed "Button2",
        // the map holds "button1" -> "Button2". The map exists only inside a read guard.
        if (nameMap_ && !original.isEmpty() && name != original) nameMap_->insert(AsciiLower(original), name);
    };
    reader.OnReferenceName = [this](TReader&, QString& name) {
        if (OnReader_ReferenceName.Assigned()) {
            const QVariant answer = OnReader_ReferenceName({Arg(this), name});
            if (answer.isValid()) name = answer.toString();
            return;
        }
        if (!nameMap_) return;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        // Only the part before the first dot is mapped, so with button1 -> Button2, "Button1.Font"
        // becomes "Button2.Font".
        const QString first = dot < 0 ? name : name.left(dot);
        const auto it = nameMap_->constFind(AsciiLower(first));
        if (it != nameMap_->constEnd()) name = it.value() + (dot < 0 ? QString() : name.mid(dot));
    };
    reader.OnCreateComponent = [this](TReader& r, const TClassInfo* cls, TComponent* owner) -> TComponent* {
        if (OnReader_CreateComponent.Assigned()) {
            const QVariant answer = OnReader_CreateComponent({Arg(this), cls->Name(), Arg(owner)});
            // The event's answer is used as given; an invalid or non-component answer becomes
            // nullptr.
            return answer.value<TComponent*>();
        }
        // The unique_ptr frees the new component if parenting it throws; ownership passes to the
        // reader only on return.
        std::unique_ptr<TComponent> component(r.NewComponent(cls, owner));
        if (ControlHooks().ParentIfControl)
            if (TComponent* parent = HiddenParent()) ControlHooks().ParentIfControl(component.get(), parent);
        return component.release();
    };
    // The remaining events are installed only when assigned, so otherwise the reader keeps its own
    // behaviour.
    if (OnReader_Error.Assigned())
        reader.OnError = [this](TReader&, const QString& message) {
            return OnReader_Error({Arg(this), message}).toBool();
        };
    if (OnReader_FindComponentClass.Assigned())
        reader.OnFindComponentClass = [this](TReader&, const QString& className) -> const TClassInfo* {
            const QVariant answer = OnReader_FindComponentClass({Arg(this), className});
            return answer.isValid() ? ClassRegistry::Find(answer.toString()) : nullptr;
        };
    if (OnReader_FindMethod.Assigned())
        reader.OnFindMethod = [this](TReader& r, const QString& methodName) -> TMethod {
            const QVariant answer = OnReader_FindMethod({Arg(this), methodName});
            // No answer or no root gives an empty handler; otherwise the handler is looked up by
            // name on the reader's root.
            if (!answer.isValid() || !r.Root()) return {};
            return r.Root()->MethodByName(answer.toString());
        };
    if (OnReader_AncestorNotFound.Assigned())
        reader.OnAncestorNotFound = [this](TReader&, const QString& name, const TClassInfo* cls) -> TComponent* {
            const QVariant answer =
                OnReader_AncestorNotFound({Arg(this), name, cls ? cls->Name() : QString()});
            return answer.value<TComponent*>();
        };
}

// Each component is written as its own root, with the attached component as the writer's root when
// there is one; a single list end closes the sequence.
void WriteComponents(TkvCustomRTTIPrcssr& processor, const std::vector<TComponent*>& list, QByteArray& out) {
    TWriter writer(out);
    for (TComponent* component : list) {
        writer.SetRoot(processor.Component() ? processor.Component() : component);
        writer.WriteRootComponent(component);
    }
    writer.WriteListEnd();
}

// Written straight into the text form: what BinaryToText would make of the binary form.
QString ComponentToText(const TComponent* component, TComponent* lookupRoot) {
    if (!component) return {};
    TTextFormOutput text({}, 1024);
    TWriter writer(text);
    writer.SetRoot(lookupRoot ? lookupRoot : const_cast<TComponent*>(component));
    writer.WriteRootComponent(const_cast<TComponent*>(component));
    return text.Take();
}

TComponent* ComponentFromText(const QString& text, TComponent* instance) {
    // A bare reader is used, so neither the processor's events nor its rename handling apply here.
    TReader reader(TextToBinary(text));
    return reader.ReadRootComponent(instance);
}
