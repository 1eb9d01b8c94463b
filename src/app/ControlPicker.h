#pragma once

#include <QObject>

class QWidget;
class TControl;
class TMainInspector;

// Picking controls: a left click with Ctrl held on a control of the main window that has no
// mouse-down handler of its own selects that control in the object selector and shows it in the
// object inspector, when the selector lists it (in GUI designer mode, the designable controls).
class TControlPicker : public QObject {
public:
    // `view`, the graph view, handles its own clicks.
    TControlPicker(QWidget& window, TControl* view, TMainInspector& inspector);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    TControl* view_;
    TMainInspector& inspector_;
};
