#pragma once

#include "kernel/FreeLink.h"
#include "kernel/Method.h"
#include "kernel/Persistent.h"

#include <QHash>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

enum TComponentStateFlag : quint32 {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
    csDesigning = 0x10,
};
using TComponentState = quint32;

enum class TOperation { opInsert, opRemove };

// A named object with one owner. The owner frees what it still owns; a component leaving
// (destroyed or removed) tells its owner, and a component being freed tells every listener
// watching it (free-notification links: guarded references, watchers, other components).
class TClassInfo;

class TComponent : public TPersistent {
    VELMORA_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    // Names are stored as short strings: at most this many characters.
    static constexpr int kMaxNameLength = 255;
    // The error text of a name too long to be stored.
    static QString NameTooLongText(QStringView name);

    const QString& Name() const { return name_; }
    // Empty or a valid identifier of at most kMaxNameLength characters that no other component
    // of the owner holds (letter case ignored).
    virtual void SetName(const QString& name);

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    int ComponentIndex() const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, the newest first.
    void DestroyComponents();
    // Owned component by name, letter case ignored; nullptr when none.
    TComponent* FindComponent(const QString& name) const;
    // The components stored as this one's children, in order: by default every owned component
    // in creation order that is not stored inside another component's block. Classes that keep
    // owned components out of their stored form override it.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc) const;
    // The component inside whose stored block this one is written although that one does not own
    // it (a control placed on another control of the same owner); none by default.
    virtual TComponent* StoredParent() const { return nullptr; }
    // Who owns a component of `childClass` read inside this one's block: this one by default.
    virtual TComponent* OwnerForStoredChild(const TClassInfo* childClass);
    // Takes a component read inside this one's block that another component owns.
    virtual void AdoptStoredChild(TComponent* child);

    qint32 Tag() const { return tag_; }
    void SetTag(qint32 tag) { tag_ = tag; }

    // A sub-component is owned by the object that publishes it through a property (a graph's
    // image pack) and is stored as that property's dotted lines rather than as a child block.
    bool IsSubComponent() const { return subComponent_; }
    void SetSubComponent(bool value) { subComponent_ = value; }

    TComponentState ComponentState() const { return state_; }
    bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    // Design state of this component and every component it owns.
    virtual void SetDesigning(bool designing, bool setChildren = true);
    void SetStateFlag(TComponentStateFlag flag, bool on);
    // Called after all properties of a read component are set.
    virtual void Loaded();

    // Asks to be told (Notification opRemove) when `component` goes; the link is mutual. Fields
    // that only refer to a component are TComponentRef instead, reactions to a free TFreeWatcher.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Handlers published by name, so stored forms can name them and find them again.
    void PublishMethod(const QString& name, TMethodCode code);
    TMethod MethodByName(const QString& name) const;
    QStringList MethodNames() const;

    TPersistent* GetOwner() const override { return owner_; }
    QString GetNamePath() const override { return name_; }

    static bool IsValidIdent(QStringView name);

protected:
    // Told when an owned component arrives or leaves and when a watched component goes.
    virtual void Notification(TComponent* component, TOperation operation);
    void ValidateRename(TComponent* component, const QString& newName) const;

private:
    friend class TFreeLink;
    class TNotifyLink;

    void InsertEntry(TComponent* component);
    void RemoveEntry(TComponent* component);
    // This component's own watch on `component` (one at most), added or dropped.
    void Listen(TComponent* component);
    void StopListening(TComponent* component);
    void DropLink(const TNotifyLink* link);

    QString name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    TFreeLink* freeLinks_ = nullptr;                      // listeners watching this component
    std::vector<std::unique_ptr<TNotifyLink>> notifyLinks_;  // FreeNotification watches of this one
    qint32 tag_ = 0;
    TComponentState state_ = 0;
    bool subComponent_ = false;
    QHash<QString, TMethod> methods_;  // key: lower-cased name
};

// Event handlers receive the sender first: QVariant::fromValue<TComponent*>(sender).
Q_DECLARE_METATYPE(TComponent*)

void RegisterComponentClasses();
