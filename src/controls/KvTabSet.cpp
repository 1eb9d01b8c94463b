/*
 * Implements a tab bar whose tabs mirror a string list, painted in its own selected and unselected
 * colours, with a tooltip that follows the tab under the mouse. Any change to the Tabs list
 * rebuilds every tab through the list's change handler and keeps the current index where it still
 * fits. Mouse moves choose a hint per tab from MultiHint, falling back to Hint, and re-show the
 * tooltip only when the tab under the mouse changes.
 */
#include "controls/KvTabSet.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/TypeInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TkvTabSet::TkvTabSet(TComponent* owner) : TTabBar(owner), tabs_(std::make_unique<TStringList>()) {
    // Tracking makes mouseMoveEvent arrive without a pressed button, which the per-tab hints
    // depend on.
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
    SetBounds(0, 0, 185, 21);
    // Every tab is removed and re-added on each change; the old index is clamped to the new last
    // tab, e.g. index 4 with three tabs left becomes 2, and with no tabs it becomes -1.
    tabs_->OnChange = [this](TStrings*) {
        const int current = currentIndex();
        while (count() > 0) removeTab(count() - 1);
        for (const QString& tab : tabs_->ToStringList()) addTab(tab);
        setCurrentIndex(std::min(current, count() - 1));
    };
}

void TkvTabSet::SetTabIndex(int index) {
    // -1 (no tab selected) is accepted; any other value must name an existing tab, otherwise
    // EPropertyError is thrown.
    if (index < -1 || index >= count())
        throw EPropertyError(QStringLiteral("Tab index out of bounds (%1)").arg(index));
    setCurrentIndex(index);
}

void TkvTabSet::SetSelectedColor(TColor color) {
    if (color == selectedColor_) return;
    selectedColor_ = color;
    update();
}

void TkvTabSet::SetUnselectedColor(TColor color) {
    if (color == unselectedColor_) return;
    unselectedColor_ = color;
    update();
}

void TkvTabSet::SetHint(const QString& hint) {
    // The fallback is kept apart because mouse moves overwrite TControl's hint with the hint of
    // the tab under the mouse.
    fallbackHint_ = hint;
    TControl::SetHint(hint);
}

QString TkvTabSet::HintForTab(int index) const {
    if (index < 0) return fallbackHint_;
    // Surrounding whitespace is trimmed and empty fields are dropped: typed as Open\Save\\Exit, it
    // gives Open, Save and Exit for tabs 0, 1 and 2.
    const QStringList fields = multiHint_.trimmed().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return index < fields.size() ? fields.at(index) : fallbackHint_;
}

void TkvTabSet::mouseMoveEvent(QMouseEvent* event) {
    TTabBar::mouseMoveEvent(event);
    // With ShowHint off or no MultiHint, the plain Hint stays as SetHint left it.
    if (!ShowHint() || multiHint_.isEmpty()) return;
    const int tab = tabAt(event->position().toPoint());
    TControl::SetHint(HintForTab(tab));
    // lastTab_ starts at -2, which tabAt never returns (off the tabs it returns -1), so the first
    // move always shows a tip.
    if (tab == lastTab_) return;
    lastTab_ = tab;
    // The old tip is hidden before the new one appears at the mouse; an empty hint leaves no tip
    // at all.
    QToolTip::hideText();
    if (!ShownHint().isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), ShownHint(), this);
}

void TkvTabSet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRect tab = tabRect(i);
        const QColor fill = ResolveColor(i == currentIndex() ? selectedColor_ : unselectedColor_);
        // A colour that does not resolve falls back to the palette's Button colour.
        painter.fillRect(tab, fill.isValid() ? fill : palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Dark));
        // Shrinking by one pixel on the right and bottom keeps the outline inside the tab's
        // rectangle.
        painter.drawRect(tab.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(tab, Qt::AlignCenter, tabText(i));
    }
}

void RegisterKvTabSetClass() {
    // These defaults match the field initialisers; Hint, MultiHint and Tabs are registered without
    // a default.
    RegisterClass<TkvTabSet, TTabBar>(QStringLiteral("TkvTabSet"))
        .Property(QStringLiteral("Hint"), Types::String(), &TkvTabSet::Hint, &TkvTabSet::SetHint)
        .Property(QStringLiteral("MultiHint"), Types::String(), &TkvTabSet::MultiHint, &TkvTabSet::SetMultiHint)
        .Property(QStringLiteral("SelectedColor"), Types::Color(), &TkvTabSet::SelectedColor,
                  &TkvTabSet::SetSelectedColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("Tabs"), TStrings::StaticClass()->TypeInfo(), &TkvTabSet::Tabs, &TkvTabSet::SetTabs)
        .Property(QStringLiteral("TabIndex"), Types::Integer(), &TkvTabSet::TabIndex, &TkvTabSet::SetTabIndex)
        .Default(-1)
        .Property(QStringLiteral("UnselectedColor"), Types::Color(), &TkvTabSet::UnselectedColor,
                  &TkvTabSet::SetUnselectedColor)
        .Default(clWindow);
}
