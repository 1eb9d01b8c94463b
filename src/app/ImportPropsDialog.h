#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Import Properties from class": which class entry the selected class copies its descriptors from.
class TFrm_ImportProps : public QDialog {
public:
    // `target` is the selected class; `sources` the other class entries, the first preselected.
    TFrm_ImportProps(const QString& target, const QStringList& sources, QWidget* parent = nullptr);

    // The chosen class entry; empty when there is none.
    QString Source() const;

    QLineEdit* Edt_To = nullptr;
    QComboBox* CmbBx_From = nullptr;
};
