/*
 * Builds a dialog with the target class shown read-only, a combo box of source class entries and
 * OK and Cancel buttons; Source reads the combo box's current text.
 */
#include "app/ImportPropsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFrm_ImportProps::TFrm_ImportProps(const QString& target, const QStringList& sources, QWidget* parent)
    : QDialog(parent), Edt_To(new QLineEdit(target, this)), CmbBx_From(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Import Properties from class"));
    resize(261, 140);
    Edt_To->setReadOnly(true);
    // Adding items to an empty combo box makes the first current, so it is preselected; with no
    // sources the current text stays empty.
    CmbBx_From->addItems(sources);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("to"), Edt_To);
    fields->addRow(QStringLiteral("Import from"), CmbBx_From);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

QString TFrm_ImportProps::Source() const { return CmbBx_From->currentText(); }
