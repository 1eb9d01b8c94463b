/*
 * Implements the component tree: each component owns the components created with it as owner or
 * inserted into it, frees them when it is destroyed, and keeps their names unique among its
 * children while ignoring ASCII letter case. FreeNotification links two components both ways, so
 * whichever is destroyed first tells the other through Notification with opRemove. Components also
 * keep a table of published methods keyed by lower-cased name. RegisterComponentClasses puts
 * TPersistent and TComponent, with its Name and Tag properties, into the class registry.
 */
#include "kernel/Component.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/TextCompare.h"
#include "kernel/TextEscape.h"

#include <algorithm>

// A FreeNotification watch: tells its listener through Notification.
class TComponent::TNotifyLink final : public TFreeLink {
public:
    TNotifyLink(TComponent* listener, TComponent* watched) : listener_(listener) { Watch(watched); }
    using TFreeLink::Watched;

private:
    // Called from the watched component's destructor after this watch has been unlinked from it.
    void Freed(TComponent* component) override {
        TComponent* listener = listener_;
        listener->DropLink(this);  // frees this link: only locals from here on
        listener->Notification(component, TOperation::opRemove);
    }

    TComponent* listener_;
};

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

// The flag is set first so that code reached from the notifications below can tell the component
// is going away.
TComponent::~TComponent() {
    state_ |= csDestroying;
    // Each listener leaves the list before it is told, so it may watch or unwatch anything.
    while (TFreeLink* link = freeLinks_) {
        link->Unlink();
        link->Freed(this);
    }
    // Drops the watches this component holds on others, after its own watchers have been told.
    notifyLinks_.clear();
    DestroyComponents();
    // Leaving the owner last means the owner's Notification sees a component whose owned children
    // are already gone.
    if (owner_) owner_->RemoveComponent(this);
}

bool TComponent::IsValidIdent(QStringView name) {
    if (name.isEmpty()) return false;
    const auto isAlpha = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    // Only ASCII letters and underscore may start a name, with digits allowed after: _Edit1
    // passes, while 1Edit and names with accented letters fail.
    if (!isAlpha(name[0].unicode())) return false;
    return std::all_of(name.begin() + 1, name.end(), [&](QChar c) {
        return isAlpha(c.unicode()) || (c.unicode() >= u'0' && c.unicode() <= u'9');
    });
}

QString TComponent::NameTooLongText(QStringView name) {
    return QStringLiteral("Name %1 is longer than %2 characters").arg(EscapeControls(name)).arg(kMaxNameLength);
}

void TComponent::SetName(const QString& name) {
    // The exact comparison lets a change of letter case reach the owner's check, which accepts a
    // match with the component itself, so Button1 can become BUTTON1.
    if (name == name_) return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(EscapeControls(name)));
    // Refused here rather than when the component is saved.
    if (name.size() > kMaxNameLength) throw EComponentError(NameTooLongText(name));
    if (owner_) owner_->ValidateRename(this, name);
    name_ = name;
}

void TComponent::ValidateRename(TComponent* component, const QString& newName) const {
    if (newName.isEmpty()) return;
    const TComponent* other = FindComponent(newName);
    if (other && other != component)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::InsertComponent(TComponent* component) {
    if (component->owner_ == this) return;
    // The name is checked against the new owner before the component leaves the old one, so a
    // clash leaves its ownership unchanged.
    ValidateRename(component, component->name_);
    if (component->owner_) component->owner_->RemoveComponent(component);
    InsertEntry(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (component->owner_ != this) return;
    // Told before removal, while the component is still in components_ and still has this owner.
    Notification(component, TOperation::opRemove);
    RemoveEntry(component);
}

void TComponent::InsertEntry(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveEntry(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Clearing owner_ first keeps the child's destructor from calling RemoveComponent, so
        // owned components are freed last-first without opRemove notifications to this owner.
        RemoveEntry(last);
        delete last;
    }
}

TComponent* TComponent::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (TComponent* c : components_)
        if (AsciiSameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc) const {
    // Iterates a copy, so proc may add or free components of this owner; children with a
    // StoredParent() are left out.
    const std::vector<TComponent*> children = components_;
    for (TComponent* c : children)
        if (!c->StoredParent()) proc(c);
}

TComponent* TComponent::OwnerForStoredChild(const TClassInfo*) { return this; }

void TComponent::AdoptStoredChild(TComponent*) {}

void TComponent::SetStateFlag(TComponentStateFlag flag, bool on) {
    state_ = on ? (state_ | flag) : (state_ & ~static_cast<quint32>(flag));
}

void TComponent::SetDesigning(bool designing, bool setChildren) {
    SetStateFlag(csDesigning, designing);
    if (setChildren)
        for (TComponent* c : components_) c->SetDesigning(designing, true);
}

void TComponent::Loaded() { SetStateFlag(csLoading, false); }

void TComponent::FreeNotification(TComponent* component) {
    // Each side listens to the other, so the pair works whichever one is freed first; null and
    // self are ignored.
    if (!component || component == this) return;
    Listen(component);
    component->Listen(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    StopListening(component);
    component->StopListening(this);
}

void TComponent::Listen(TComponent* component) {
    // One watch per watched component, so repeated calls add nothing.
    for (const auto& link : notifyLinks_)
        if (link->Watched() == component) return;
    notifyLinks_.push_back(std::make_unique<TNotifyLink>(this, component));
}

void TComponent::StopListening(TComponent* component) {
    std::erase_if(notifyLinks_, [component](const auto& link) { return link->Watched() == component; });
}

void TComponent::DropLink(const TNotifyLink* link) {
    std::erase_if(notifyLinks_, [link](const auto& own) { return own.get() == link; });
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::PublishMethod(const QString& name, TMethodCode code) {
    // Keys are lower-cased, so publishing Click after click replaces the earlier entry, while
    // TMethod keeps the spelling given.
    methods_.insert(AsciiLower(name), TMethod{this, name, std::move(code)});
}

// An unknown name gives a default-constructed TMethod.
TMethod TComponent::MethodByName(const QString& name) const { return methods_.value(AsciiLower(name)); }

QStringList TComponent::MethodNames() const {
    QStringList names;
    for (const TMethod& m : methods_) names.append(m.Name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void RegisterComponentClasses() {
    RegisterClass<TPersistent, TPersistent>(QStringLiteral("TPersistent"));
    // Name is marked not stored, and Tag declares 0 as its default.
    RegisterClass<TComponent, TPersistent>(QStringLiteral("TComponent"))
        .Property(QStringLiteral("Name"), Types::ComponentName(), &TComponent::Name, &TComponent::SetName)
        .Stored(false)
        .Property(QStringLiteral("Tag"), Types::Integer(), &TComponent::Tag, &TComponent::SetTag)
        .Default(0);
}
