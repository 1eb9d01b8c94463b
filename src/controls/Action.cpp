/*
 * Wraps one QAction as a designer component: most properties read and write the QAction directly,
 * while the category, the image name and the program's own enabled flag are kept here. Triggering
 * the QAction from a menu, a tool bar, a shortcut or Execute runs the OnExecute handler through
 * RunGuarded. UpdateEnabled sets the QAction's enabled state from both the flag and whether a
 * handler is assigned, so every setter that changes either of them calls it.
 */
#include "controls/Action.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QKeySequence>

// Action images are SVG files in the program's resources, named after the image name.
QString ActionImagePath(const QString& imageName) {
    return QStringLiteral(":/velmora/actions/%1.svg").arg(imageName);
}

// With a window shortcut context, a shortcut fires only while the window that holds the action is
// active.
TAction::TAction(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    action_->setShortcutContext(Qt::WindowShortcut);
    // The handler receives the sender as its only argument.
    QObject::connect(action_.get(), &QAction::triggered, [this] { RunGuarded([this] { onExecute_({SenderArg(this)}); }); });
    // No handler is assigned yet, so a new action starts disabled.
    UpdateEnabled();
}

TAction::~TAction() = default;

QString TAction::Caption() const { return action_->text(); }

void TAction::SetCaption(const QString& caption) { action_->setText(caption); }

QString TAction::ShortCut() const { return action_->shortcut().toString(QKeySequence::PortableText); }

// Empty or blank text clears the shortcut. Text in which Qt cannot name a key raises, and the
// shortcut already set stays.
void TAction::SetShortCut(const QString& text) {
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    bool known = !sequence.isEmpty();
    for (int i = 0; i < sequence.count(); ++i) known = known && sequence[i].key() != Qt::Key_unknown;
    if (!text.trimmed().isEmpty() && !known)
        throw EPropertyError(QStringLiteral("\"%1\" is not a shortcut").arg(text));
    action_->setShortcut(sequence);
}

QString TAction::Hint() const { return action_->toolTip(); }

void TAction::SetHint(const QString& hint) { action_->setToolTip(hint); }

// The resource is checked before anything is stored, so a bad name leaves both the name and the
// icon unchanged; an empty name removes the icon.
void TAction::SetImageName(const QString& name) {
    if (!name.isEmpty() && !QFile::exists(ActionImagePath(name)))
        throw EPropertyError(QStringLiteral("The program has no action image \"%1\"").arg(name));
    imageName_ = name;
    action_->setIcon(name.isEmpty() ? QIcon() : QIcon(ActionImagePath(name)));
}

bool TAction::AutoCheck() const { return action_->isCheckable(); }

void TAction::SetAutoCheck(bool autoCheck) { action_->setCheckable(autoCheck); }

bool TAction::Checked() const { return action_->isChecked(); }

// Qt checks only checkable actions, so checking one makes it checkable first; unchecking leaves it
// checkable.
void TAction::SetChecked(bool checked) {
    if (checked && !action_->isCheckable()) action_->setCheckable(true);
    action_->setChecked(checked);
}

void TAction::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateEnabled();
}

bool TAction::Visible() const { return action_->isVisible(); }

void TAction::SetVisible(bool visible) { action_->setVisible(visible); }

// Assigning or clearing the handler can change whether the action is usable.
void TAction::SetOnExecute(const TMethod& handler) {
    onExecute_ = handler;
    UpdateEnabled();
}

// The code handler is stored as a method with no object and no name, which ignores its arguments
// and answers an empty value.
void TAction::Bind(std::function<void()> run) {
    SetOnExecute(TMethod{nullptr, QString(), [run = std::move(run)](const QVariantList&) {
                             run();
                             return QVariant();
                         }});
}

// A disabled action does nothing; otherwise trigger flips a checkable action's mark and emits
// triggered, which reaches the handler through the connection made in the constructor.
void TAction::Execute() {
    if (action_->isEnabled()) action_->trigger();
}

// Usable only when the program allows it and a handler is assigned.
void TAction::UpdateEnabled() { action_->setEnabled(enabled_ && onExecute_.Assigned()); }

// The defaults of AutoCheck and Checked are 0 (false) and those of Enabled and Visible are 1
// (true), so only values that differ from them need storing.
void RegisterActionClass() {
    RegisterClass<TAction, TComponent>(QStringLiteral("TAction"))
        .Property(QStringLiteral("Category"), Types::String(), &TAction::Category, &TAction::SetCategory)
        .Property(QStringLiteral("Caption"), Types::String(), &TAction::Caption, &TAction::SetCaption)
        .Property(QStringLiteral("ShortCut"), Types::String(), &TAction::ShortCut, &TAction::SetShortCut)
        .Property(QStringLiteral("Hint"), Types::String(), &TAction::Hint, &TAction::SetHint)
        .Property(QStringLiteral("ImageName"), Types::String(), &TAction::ImageName, &TAction::SetImageName)
        .Property(QStringLiteral("AutoCheck"), Types::Boolean(), &TAction::AutoCheck, &TAction::SetAutoCheck)
        .Default(0)
        .Property(QStringLiteral("Checked"), Types::Boolean(), &TAction::Checked, &TAction::SetChecked)
        .Default(0)
        .Property(QStringLiteral("Enabled"), Types::Boolean(), &TAction::Enabled, &TAction::SetEnabled)
        .Default(1)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &TAction::Visible, &TAction::SetVisible)
        .Default(1)
        .Property(QStringLiteral("OnExecute"), Types::Method(), &TAction::OnExecute, &TAction::SetOnExecute);
}
