/*
 * Draws the property inspector as a two-column grid of fixed-height rows supplied by the model. A
 * draggable splitter separates names from values, a scroll bar appears only when rows overflow,
 * and an in-place editor sits over the current row's value cell. The model's OnLayout hook calls
 * Relayout, which recomputes the scroll range and top row so the current row stays visible, then
 * repositions the editor. The destructor clears that hook. Mouse and key handlers change the
 * current row or toggle items through Guarded, so an exception is shown through OnError or a
 * message box instead of leaving the event handler.
 */
#include "props/PropsPage.h"

#include "kernel/Exceptions.h"
#include "props/PropsPageInplaceEdit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The narrowest either column may get when the splitter is dragged or the page shrinks.
constexpr int kMinColumn = 40;
// Width in pixels, after the level indent, where a click toggles expansion; the name text starts
// after it.
constexpr int kExpandZone = 13;
// Pixels of indent per item level.
constexpr int kLevelIndent = 10;
// Side of the colour swatch square drawn before a value.
constexpr int kSwatch = 12;

}  // namespace

TkvCustomPropsPage::TkvCustomPropsPage(TComponent* owner, std::unique_ptr<TkvPropsPageModel> model)
    : TWidgetControl<QWidget>(owner),
      model_(std::move(model)),
      inplace_(new TkvPropsPageInplaceEdit(this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_->hide();
    // SetTopRow's own setValue does not loop back, because the repeated call finds topRow_ already
    // equal and returns.
    QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { SetTopRow(value); });
    // Cleared in the destructor, so the model stops calling back into this page.
    model_->OnLayout = [this] { Relayout(); };
    SetBounds(0, 0, 188, 193);
    // Sets the font and derives the row height from it before the layout is computed.
    AppearanceChanged();
    Relayout();
}

TkvCustomPropsPage::~TkvCustomPropsPage() {
    model_->OnLayout = nullptr;
    inplace_->PageClosing();
}

void TkvCustomPropsPage::SetSplitter(int width) {
    // Clamped only once the page has a width; e.g. a width of 200 allows 40..160, and a page
    // narrower than 80 pins the splitter at 40.
    if (this->width() > 0) width = std::clamp(width, kMinColumn, std::max(kMinColumn, this->width() - kMinColumn));
    if (splitter_ == width) return;
    splitter_ = width;
    PlaceEditor();
    update();
}

void TkvCustomPropsPage::SetTopRow(int row) {
    // The highest top row puts the last row at the bottom; e.g. 30 rows with 10 visible allows
    // 0..20.
    row = std::clamp(row, 0, std::max(0, model_->RowCount() - VisibleRows()));
    if (topRow_ == row) return;
    topRow_ = row;
    scrollBar_->setValue(row);
    PlaceEditor();
    update();
}

// At least 1, so a page shorter than one row still scrolls and clamps by whole rows.
int TkvCustomPropsPage::VisibleRows() const { return std::max(1, height() / rowHeight_); }

QRect TkvCustomPropsPage::CellRect(int row, bool values) const {
    // y is relative to the top row, so rows above it get a negative y.
    const int y = (row - topRow_) * rowHeight_;
    // The value column stops short of the scroll bar while the bar is shown.
    const int right = scrollBar_->isVisible() ? width() - scrollBar_->width() : width();
    return values ? QRect(splitter_, y, right - splitter_, rowHeight_) : QRect(0, y, splitter_, rowHeight_);
}

void TkvCustomPropsPage::SetNamesColColor(TColor color) {
    namesColColor_ = color;
    update();
}

void TkvCustomPropsPage::SetValuesColColor(TColor color) {
    valuesColColor_ = color;
    // The in-place editor follows the value colours, so it is synced here, unlike in
    // SetNamesColColor.
    inplace_->Sync();
    update();
}

void TkvCustomPropsPage::SetValuesColor(TColor color) {
    valuesColor_ = color;
    inplace_->Sync();
    update();
}

void TkvCustomPropsPage::ShowError(const std::exception& error) {
    // A set OnError handler replaces the message box entirely.
    if (OnError) {
        OnError(error);
        return;
    }
    QMessageBox::critical(this, windowTitle(), ErrorText(error));
}

void TkvCustomPropsPage::Guarded(const std::function<void()>& action) {
    // Catches only std::exception; anything else thrown passes on.
    try {
        action();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

// Defaults for subclasses: names in the font colour, no swatch, no pick list and no measuring.
TColor TkvCustomPropsPage::NameColor(const TkvPropsPageItem*) const { return Font()->Color(); }

QColor TkvCustomPropsPage::ValueSwatch(const TkvPropsPageItem*) const { return {}; }

QStringList TkvCustomPropsPage::PickList(const TkvPropsPageItem*) const { return {}; }

void TkvCustomPropsPage::MeasureListItem(const TkvPropsPageItem*, const QString&, const QFontMetrics&, int&, int&) const {}

void TkvCustomPropsPage::DrawListItem(const TkvPropsPageItem*, const QString& value, QPainter& painter,
                                      const QRect& rect, bool) const {
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
}

// By default, a click on a value does nothing beyond what mousePressEvent does itself.
void TkvCustomPropsPage::ValueClicked(TkvPropsPageItem*) {}

void TkvCustomPropsPage::Relayout() {
    const int rows = model_->RowCount();
    const int visible = VisibleRows();
    scrollBar_->setVisible(rows > visible);
    scrollBar_->setGeometry(width() - scrollBar_->sizeHint().width(), 0, scrollBar_->sizeHint().width(), height());
    scrollBar_->setRange(0, std::max(0, rows - visible));
    scrollBar_->setPageStep(visible);
    // Space left below the last row moves the top row up.
    topRow_ = std::clamp(topRow_, 0, std::max(0, rows - visible));
    // The current row is then pulled into view; e.g. with 10 visible rows and current row 15, the
    // top row becomes 6.
    const int current = model_->CurrentRow();
    if (current >= 0 && current < topRow_) topRow_ = current;
    if (current >= topRow_ + visible) topRow_ = current - visible + 1;
    // Setting the bar may emit valueChanged, which reaches SetTopRow with the same value and
    // returns early.
    scrollBar_->setValue(topRow_);
    PlaceEditor();
    update();
}

void TkvCustomPropsPage::PlaceEditor() {
    const int current = model_->CurrentRow();
    // The editor is hidden when the current row is scrolled out of view or there is no current
    // item.
    if (current < topRow_ || current >= topRow_ + VisibleRows() || !model_->CurrentItem()) {
        inplace_->hide();
        return;
    }
    // Inset by one pixel so the row's border lines stay visible around the editor.
    inplace_->setGeometry(CellRect(current, true).adjusted(1, 1, 0, -1));
    inplace_->Sync();
}

int TkvCustomPropsPage::RowAt(int y) const {
    // e.g. with top row 4 and a row height of 18, y = 40 gives row 6; rows past the model's end
    // give -1.
    const int row = topRow_ + y / rowHeight_;
    return row < model_->RowCount() ? row : -1;
}

bool TkvCustomPropsPage::InExpandZone(const TkvPropsPageItem* item, int x) const {
    // e.g. at level 2, x from 20 to 33 is the expand zone.
    const int left = kLevelIndent * item->Level();
    return x >= left && x <= left + kExpandZone;
}

void TkvCustomPropsPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ResolveColor(valuesColColor_));
    painter.fillRect(0, 0, splitter_, height(), ResolveColor(namesColColor_));
    painter.setFont(font());
    // Stops at the first row starting below the bottom edge, so a partly visible last row is still
    // drawn.
    for (int row = topRow_; row < model_->RowCount() && (row - topRow_) * rowHeight_ < height(); ++row)
        DrawRow(painter, row);
    // Two lines, dark and then light, form the splitter's raised edge just left of splitter_.
    const int right = splitter_ - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(right - 1, 0, right - 1, height());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(right, 0, right, height());
}

void TkvCustomPropsPage::DrawRow(QPainter& painter, int row) {
    const TkvPropsPageItem* item = model_->RowItem(row);
    if (!item) return;
    const QRect names = CellRect(row, false);
    const QRect values = CellRect(row, true);
    painter.fillRect(names, ResolveColor(namesColColor_));
    painter.fillRect(values, ResolveColor(valuesColColor_));

    const int indent = kLevelIndent * item->Level();
    if (item->CanExpand()) {
        // An 8-pixel box with a minus always drawn; a vertical stroke is added while collapsed to
        // make a plus.
        const QRect box(names.left() + indent + 2, names.top() + 3, 8, 8);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.drawLine(box.left() + 2, box.top() + 4, box.left() + 6, box.top() + 4);
        if (!item->Expanded()) painter.drawLine(box.left() + 4, box.top() + 2, box.left() + 4, box.top() + 6);
    }
    painter.setPen(ResolveColor(NameColor(item)));
    painter.drawText(names.adjusted(indent + kExpandZone, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     item->ShownName());

    QRect text = values.adjusted(1, 0, 0, 0);
    const QColor swatch = ValueSwatch(item);
    // A swatch appears only for a valid colour and a non-empty value, and the text shifts right
    // past it.
    if (swatch.isValid() && !item->DisplayValue().isEmpty()) {
        painter.setPen(Qt::black);
        painter.setBrush(swatch);
        painter.drawRect(values.left() + 1, values.top() + 3, kSwatch - 1, kSwatch - 1);
        text.adjust(kSwatch + 2, 0, 0, 0);
    }
    painter.setPen(ResolveColor(valuesColor_));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, item->DisplayValue());

    const QRect whole = names.united(values);
    // The current row gets a shadow line on top and a light line below; other rows get only a
    // mid-tone separator.
    if (row == model_->CurrentRow()) {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawLine(whole.topLeft(), whole.topRight());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(whole.bottomLeft(), whole.bottomRight());
    } else {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(whole.bottomLeft(), whole.bottomRight());
    }
}

void TkvCustomPropsPage::mousePressEvent(QMouseEvent* event) {
    TWidgetControl<QWidget>::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int x = event->position().toPoint().x();
    // A 3-pixel band ending at splitter_ grabs the splitter; dragOffset_ keeps the grab point, so
    // the splitter does not jump on the first move.
    if (x >= splitter_ - 2 && x <= splitter_) {
        dragging_ = true;
        dragOffset_ = x - splitter_;
        return;
    }
    const int row = RowAt(event->position().toPoint().y());
    if (row < 0) return;
    // Errors from changing the row or toggling the item are shown rather than thrown out of the
    // event handler.
    Guarded([&] {
        model_->SetCurrentRow(row);
        TkvPropsPageItem* item = model_->RowItem(row);
        if (!item) return;
        // In the names column, only a click inside the expand zone toggles; elsewhere the click
        // just selects the row.
        if (x < splitter_) {
            if (item->CanExpand() && InExpandZone(item, x)) item->Toggle();
        } else {
            ValueClicked(item);
            // A click on a value starts editing it.
            if (inplace_->isVisible()) inplace_->Edit()->setFocus(Qt::MouseFocusReason);
        }
    });
}

void TkvCustomPropsPage::mouseMoveEvent(QMouseEvent* event) {
    TWidgetControl<QWidget>::mouseMoveEvent(event);
    const int x = event->position().toPoint().x();
    if (dragging_) SetSplitter(x - dragOffset_);
    setCursor(dragging_ || (x >= splitter_ - 2 && x <= splitter_) ? Qt::SplitHCursor : Qt::ArrowCursor);
    // Hover is reported only while not dragging; the second argument is true over the value
    // column.
    if (!dragging_) PointerOver(RowAt(event->position().toPoint().y()), x >= splitter_);
}

void TkvCustomPropsPage::leaveEvent(QEvent* event) {
    TWidgetControl<QWidget>::leaveEvent(event);
    PointerLeft();
}

void TkvCustomPropsPage::mouseReleaseEvent(QMouseEvent* event) {
    TWidgetControl<QWidget>::mouseReleaseEvent(event);
    dragging_ = false;
}

void TkvCustomPropsPage::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = RowAt(at.y());
    if (row < 0 || at.x() >= splitter_) return;
    TkvPropsPageItem* item = model_->RowItem(row);
    // Toggles only outside the expand zone, because inside it the first press already toggled, and
    // a second toggle would undo it.
    if (item && item->CanExpand() && !InExpandZone(item, at.x())) Guarded([item] { item->Toggle(); });
}

void TkvCustomPropsPage::wheelEvent(QWheelEvent* event) {
    // One notch of 120 eighths of a degree scrolls one row; smaller deltas round to 0 and do not
    // scroll.
    const int notches = event->angleDelta().y() / 120;
    SetTopRow(topRow_ - notches);
    event->accept();
}

void TkvCustomPropsPage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Up and Down are consumed here and move by one row; other keys go to the base class.
        Guarded([&] { model_->SetCurrentRow(model_->CurrentRow() + (key == Qt::Key_Up ? -1 : 1)); });
        event->accept();
        return;
    }
    TWidgetControl<QWidget>::keyPressEvent(event);
}

void TkvCustomPropsPage::resizeEvent(QResizeEvent* event) {
    TWidgetControl<QWidget>::resizeEvent(event);
    // Reclamps the splitter to the new width before the rows are laid out.
    SetSplitter(splitter_);
    Relayout();
}

void TkvCustomPropsPage::AppearanceChanged() {
    setFont(Font()->ToQFont());
    // The height of the "Wg" box plus 3 pixels covers both ascenders and descenders; e.g. a
    // 15-pixel box gives rows of 18.
    rowHeight_ = QFontMetrics(font()).boundingRect(QStringLiteral("Wg")).height() + 3;
    Relayout();
}
