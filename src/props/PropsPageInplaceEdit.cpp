/*
 * Builds the value editor a property page places over its current row: a frameless line edit, a
 * side button and a popup value list. Typed text goes to the page's model as edit text through the
 * page's Guarded wrapper, so errors are shown instead of escaping Qt's signal handlers. Enter, a
 * list choice, or focus leaving the grid applies the text to the current item. The widget does not
 * follow the model by itself: Sync must run after the current item or its value changes, and it
 * pulls text, read-only state and button style from the model. Keys reach HandleKey through event
 * filters on the line edit and on the list.
 */
#include "props/PropsPageInplaceEdit.h"

#include "props/PropsPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Lets the page measure and draw the items of an owner-drawn value list.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawDelegate(TkvCustomPropsPage* page, QObject* parent) : QStyledItemDelegate(parent), page_(page) {}
    // The cell background is filled here, so the page's DrawListItem only draws the content; the
    // item passed is the model's current item, whose values the list shows.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        page_->DrawListItem(page_->Model().CurrentItem(), index.data().toString(), *painter, option.rect, selected);
    }
    // Starts from the text's own width and font height; the page's MeasureListItem may change both
    // through its reference parameters.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int width = option.fontMetrics.horizontalAdvance(index.data().toString());
        int height = option.fontMetrics.height();
        page_->MeasureListItem(page_->Model().CurrentItem(), index.data().toString(), option.fontMetrics, width, height);
        return {width, height};
    }

private:
    TkvCustomPropsPage* page_;
};

}  // namespace

TkvPropsPageInplaceEdit::TkvPropsPageInplaceEdit(TkvCustomPropsPage* page)
    : QWidget(page), page_(page), edit_(new QLineEdit(this)), button_(new QToolButton(this)), list_(new QListWidget(this)) {
    edit_->setFrame(false);
    edit_->installEventFilter(this);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    // As a popup the list is a separate top-level window, so it can reach past the grid's edges.
    list_->setWindowFlags(Qt::Popup);
    list_->installEventFilter(this);
    list_->hide();
    // textEdited fires only for user typing, not for the setText in Sync, so syncing never writes
    // back into the model.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        page_->Guarded([&] { page_->Model().SetEditText(text); });
    });
    connect(button_, &QToolButton::clicked, this, [this] {
        TkvPropsPageItem* item = page_->Model().CurrentItem();
        if (!item) return;
        if (item->EditStyle() == TkvEditStyle::esPickList)
            OpenDropDown();
        else
            page_->Guarded([item] { item->ButtonAction(); });
    });
    // A click closes the list and accepts it, taking the list's current row as the value.
    connect(list_, &QListWidget::itemClicked, this, [this] { CloseDropDown(true); });
}

void TkvPropsPageInplaceEdit::Sync() {
    TkvPropsPageItem* item = page_->Model().CurrentItem();
    setVisible(item != nullptr);
    if (!item) return;
    // Text is replaced only when it differs, so syncing does not reset the cursor or selection of
    // unchanged text.
    if (edit_->text() != page_->Model().EditText()) {
        edit_->setText(page_->Model().EditText());
        // A long value shows its beginning.
        edit_->setCursorPosition(0);
    }
    edit_->setReadOnly(item->ReadOnly());
    QPalette palette = edit_->palette();
    // A read-only value takes the grid's values-column colours so it looks like a plain cell; an
    // editable one takes the application's default edit colours.
    if (item->ReadOnly()) {
        palette.setColor(QPalette::Base, ResolveColor(page_->ValuesColColor()));
        palette.setColor(QPalette::Text, ResolveColor(page_->ValuesColor()));
    } else {
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    }
    edit_->setPalette(palette);
    const TkvEditStyle style = item->EditStyle();
    button_->setVisible(style != TkvEditStyle::esSimple);
    button_->setText(style == TkvEditStyle::esEllipsis ? QStringLiteral("...") : QString());
    button_->setArrowType(style == TkvEditStyle::esPickList ? Qt::DownArrow : Qt::NoArrow);
    // Button visibility may have changed without a size change, so the layout is redone directly;
    // resizeEvent ignores its argument.
    resizeEvent(nullptr);
}

void TkvPropsPageInplaceEdit::resizeEvent(QResizeEvent*) {
    // Example: width 120 with the button shown gives an edit 104 wide and a 16-pixel button at x
    // 104.
    const int buttonWidth = button_->isVisible() ? kButtonWidth : 0;
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    button_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

void TkvPropsPageInplaceEdit::OpenDropDown() {
    TkvPropsPageItem* item = page_->Model().CurrentItem();
    if (!item) return;
    list_->clear();
    const QStringList values = page_->PickList(item);
    list_->addItems(values);
    const bool ownerDraw = item->OwnerDrawValues();
    list_->setItemDelegate(ownerDraw ? new TOwnerDrawDelegate(page_, list_) : new QStyledItemDelegate(list_));
    const QFontMetrics metrics(list_->font());
    int height = 20;
    // Starting from the editor's width keeps the list at least as wide as the editor.
    int widest = width();
    if (!values.isEmpty()) {
        const int itemHeight = metrics.height();
        height = 4;
        for (int i = 0; i < values.size(); ++i) {
            int w = metrics.horizontalAdvance(values.at(i)) + 8;
            int h = itemHeight;
            if (ownerDraw) page_->MeasureListItem(item, values.at(i), metrics, w, h);
            widest = std::max(widest, w);
            // A plain list counts only its first kDropDownRows rows; an owner-drawn one adds every
            // measured height and is then capped. With itemHeight 14 and 20 plain values the
            // height is 4 + 8 × 14 = 116; 20 owner-drawn values measured at 20 give 404, capped to
            // 4 + 8 × 16 = 132.
            if (ownerDraw || i < kDropDownRows) height += ownerDraw ? h : itemHeight;
        }
        if (ownerDraw) height = std::min(height, 4 + kDropDownRows * (itemHeight + 2));
    }
    // Preselects the entry equal to the editor's text; with no match the list has no current row.
    const int current = values.indexOf(edit_->text());
    if (current >= 0) list_->setCurrentRow(current);
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    // Coordinates are global because the list is a top-level popup; if it would pass the screen
    // bottom, it opens above the editor instead.
    if (const QScreen* screen = this->screen(); screen && at.y() + height > screen->geometry().bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    list_->setGeometry(at.x(), at.y(), widest, height);
    list_->show();
    // Focus moves to the list so that its event filter receives Enter and Escape.
    list_->setFocus();
}

void TkvPropsPageInplaceEdit::CloseDropDown(bool accept) {
    // The current entry is read before hiding; a cancel or an empty selection only closes the
    // list.
    const QListWidgetItem* chosen = list_->currentItem();
    list_->hide();
    edit_->setFocus();
    if (!accept || !chosen) return;
    const QString value = chosen->text();
    // Setting and applying run in one guarded action, so a failing SetEditText skips the apply.
    page_->Guarded([&] {
        page_->Model().SetEditText(value);
        page_->Model().ApplyEditText();
    });
    Sync();
}

void TkvPropsPageInplaceEdit::Apply() {
    page_->Guarded([this] { page_->Model().ApplyEditText(); });
    // Sync runs even after a failed apply, so the editor shows whatever text the model kept.
    Sync();
}

bool TkvPropsPageInplaceEdit::HandleKey(QKeyEvent* key) {
    TkvPropsPageModel& model = page_->Model();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Apply();
        // Ctrl+Enter also runs the item's double-click action. The item is fetched after Apply,
        // because applying can relay the rows and change the current item.
        if (key->modifiers() & Qt::ControlModifier) {
            if (TkvPropsPageItem* item = model.CurrentItem()) page_->Guarded([item] { item->DblClickAction(); });
            Sync();
            edit_->selectAll();
        }
        return true;
    case Qt::Key_Escape:
        model.CancelEdit();
        Sync();
        edit_->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Up or Alt+Down opens the list whatever the item's edit style.
        if (key->modifiers() & Qt::AltModifier) {
            OpenDropDown();
            return true;
        }
        // The model applies the edit text before moving and ignores rows out of range, so at the
        // first or last row the key does nothing.
        page_->Guarded([&] { model.SetCurrentRow(model.CurrentRow() + (key->key() == Qt::Key_Up ? -1 : 1)); });
        return true;
    default: return false;
    }
}

bool TkvPropsPageInplaceEdit::eventFilter(QObject* watched, QEvent* event) {
    // After PageClosing, events pass through untouched.
    if (!page_) return false;
    if (watched == list_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                CloseDropDown(key != Qt::Key_Escape);
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
    // Returning true consumes the double click, so the line edit does not select a word.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (TkvPropsPageItem* item = page_->Model().CurrentItem()) page_->Guarded([item] { item->DblClickAction(); });
        Sync();
        return true;
    }
    // Opening the list takes the focus, hence the visibility check; and text equal to the item's
    // value is not stored again.
    if (event->type() == QEvent::FocusOut && !list_->isVisible() && QApplication::focusWidget() != page_) {
        // Leaving the grid applies what was typed; a click into the grid applies it itself.
        if (TkvPropsPageItem* item = page_->Model().CurrentItem(); item && page_->Model().EditText() != item->DisplayValue())
            Apply();
    }
    return false;
}
