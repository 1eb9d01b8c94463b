#pragma once

#include <QObject>

class T_Frm_Main;

// Picking controls: a left click with Ctrl held on a control of the main window that has no
// mouse-down handler of its own selects that control in the object selector and shows it in the
// object inspector, when the selector lists it (in GUI designer mode, the designable controls).
class TControlPicker : public QObject {
public:
    explicit TControlPicker(T_Frm_Main& main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    T_Frm_Main& main_;
};
