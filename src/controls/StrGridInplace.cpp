/*
 * Implements the in-place controls. The two frameless line edits put a child widget at their right
 * end on every resize and reserve its width in their right text margin. The combo box never adds
 * typed text to its list, and the arrow pair reports steps through a callback. TUpDownInplace
 * routes that callback and the Up and Down keys to Step, which parses the text, applies the
 * increment in 64-bit arithmetic and writes the result back.
 */
#include "controls/StrGridInplace.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kTextInset = 2;
constexpr int kUpDownWidth = 16;

}  // namespace

TEditInplace::TEditInplace(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this)) {
    setFrame(false);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    LayOut();
}

void TEditInplace::SetButtonVisible(bool visible) {
    buttonVisible_ = visible;
    LayOut();
}

void TEditInplace::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    LayOut();
}

// The button is square, as tall as the edit; the text keeps clear of it.
void TEditInplace::LayOut() {
    // A hidden button gets side 0, leaving the text the full width; a 20 px tall edit with the
    // button keeps a 22 px right margin.
    const int side = buttonVisible_ ? height() : 0;
    button_->setGeometry(width() - side, 0, side, height());
    button_->setVisible(buttonVisible_);
    setTextMargins(kTextInset, kTextInset, kTextInset + side, 0);
}

TComboInplace::TComboInplace(QWidget* parent) : QComboBox(parent) { setInsertPolicy(QComboBox::NoInsert); }

TInplaceUpDown::TInplaceUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, direction] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        // With an Ignored size policy the two buttons share the up-down's height even when it is
        // below their size hints.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, direction = direction] {
            if (OnStep) OnStep(direction);
        });
    }
}

TUpDownInplace::TUpDownInplace(QWidget* parent) : QLineEdit(parent), upDown_(new TInplaceUpDown(this)) {
    setFrame(false);
    upDown_->OnStep = [this](int direction) { Step(direction); };
}

int TUpDownInplace::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    // Empty or non-numeric text counts as 0, so stepping up from "abc" gives 1.
    return ok ? value : 0;
}

void TUpDownInplace::Step(int direction) {
    int value = Value();
    // Widening to 64 bits keeps a value near INT_MAX plus the increment from overflowing before
    // the range test.
    const qint64 next = static_cast<qint64>(value) + static_cast<qint64>(direction) * increment_;
    // Only the bound in the step's direction is tested: 9 stepped up by 5 with Max 10 stays 9, and
    // the text is rewritten as "9".
    if (direction > 0 ? next <= max_ : next >= min_) value = static_cast<int>(next);
    position_ = value;
    setText(QString::number(value));
}

void TUpDownInplace::keyPressEvent(QKeyEvent* event) {
    // The arrows are consumed here, so QLineEdit never treats them as cursor moves.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The up-down takes the right end, as tall as the edit; the text keeps clear of it.
void TUpDownInplace::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    upDown_->setGeometry(width() - kUpDownWidth, 0, kUpDownWidth, height());
    setTextMargins(kTextInset, kTextInset, kTextInset + kUpDownWidth, 0);
}
