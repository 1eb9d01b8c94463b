#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

// The controls that cell editors show over a grid cell. Each is a plain Qt widget owned by its
// cell editor; the parts a control owns sit at its right end and go with it.

// A borderless single-line edit, optionally with a small button at its right end.
class TEditInplace : public QLineEdit {
public:
    explicit TEditInplace(QWidget* parent = nullptr);

    QToolButton* Button() const { return button_; }
    void SetButtonVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QToolButton* button_;
    bool buttonVisible_ = false;
};

// A combo box whose style the cell editor chooses.
class TComboInplace : public QComboBox {
public:
    explicit TComboInplace(QWidget* parent = nullptr);
};

// Two arrow buttons stacked, stepping a value up and down.
class TInplaceUpDown : public QWidget {
public:
    explicit TInplaceUpDown(QWidget* parent = nullptr);

    // Called with +1 for the upper button and -1 for the lower one.
    std::function<void(int direction)> OnStep;
};

// A borderless edit holding an integer, with an up-down at its right end; the Up and Down arrow
// keys step it as the buttons do.
class TUpDownInplace : public QLineEdit {
public:
    explicit TUpDownInplace(QWidget* parent = nullptr);

    TInplaceUpDown* UpDown() const { return upDown_; }
    int Min() const { return min_; }
    void SetMin(int min) { min_ = min; }
    int Max() const { return max_; }
    void SetMax(int max) { max_ = max; }
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    // The text as an integer; 0 when it is none.
    int Value() const;
    // Adds the increment (direction +1) or takes it away (-1) when the result stays within Max
    // and Min; the position and the text take the value, changed or not.
    void Step(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TInplaceUpDown* upDown_;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    int position_ = 0;
};
