#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QToolButton;
class TkvCustomPropsPage;

// The editor over the current row's value: a line edit, and a button that drops down the value
// list or opens the property's dialog.
class TkvPropsPageInplaceEdit : public QWidget {
public:
    static constexpr int kDropDownRows = 8;
    static constexpr int kButtonWidth = 16;

    explicit TkvPropsPageInplaceEdit(TkvCustomPropsPage* page);

    QLineEdit* Edit() const { return edit_; }
    QToolButton* Button() const { return button_; }
    QListWidget* DropDown() const { return list_; }

    // Shows the current item's edit text, style and read-only state.
    void Sync();
    void OpenDropDown();
    void CloseDropDown(bool accept);
    // The page is being destroyed: events its children still send (focus leaving them) reach
    // nothing of it.
    void PageClosing() { page_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Apply();
    bool HandleKey(QKeyEvent* key);

    TkvCustomPropsPage* page_;
    QLineEdit* edit_;
    QToolButton* button_;
    QListWidget* list_;
};
