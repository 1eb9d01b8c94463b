/*
 * A modeless tool dialog with two labelled fields that stays above other windows. Open sets the
 * title and labels from the mode, fills in preset values in two of the modes, positions the dialog
 * the first time only and shows it active. OK passes the raw texts to OnApply and leaves the
 * dialog open; Cancel rejects. XYFieldInt and XYFieldReal parse those texts and throw an exception
 * that names the field.
 */
#include "app/XYOperationDialog.h"

#include "controls/ControlEvents.h"
#include "kernel/Exceptions.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

TFrm_DoXYOprtn::TFrm_DoXYOprtn(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Frm_DoXYOprtn"));
    setModal(false);
    Lbl_X = new QLabel(QStringLiteral("X "));
    Lbl_Y = new QLabel(QStringLiteral("Y "));
    Edt_X = new QLineEdit;
    Edt_Y = new QLineEdit;
    Edt_X->setObjectName(QStringLiteral("Edt_X"));
    Edt_Y->setObjectName(QStringLiteral("Edt_Y"));
    auto* buttons = new QDialogButtonBox;
    // ApplyRole rather than AcceptRole, so OK runs Apply without closing the dialog.
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ApplyRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // As the default button, OK is what Enter presses.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFrm_DoXYOprtn::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Lbl_X, 0, 0);
    layout->addWidget(Edt_X, 0, 1);
    layout->addWidget(Lbl_Y, 1, 0);
    layout->addWidget(Edt_Y, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

void TFrm_DoXYOprtn::Open(TMode mode, const QPoint& firstPlace) {
    mode_ = mode;
    // Indexed by the mode, so the captions must follow the enum's order 0..3.
    static const char* const captions[] = {"Window to X:Y", "Set X:Y-Scale to", "Recalc Scale to", "Change Font Size"};
    setWindowTitle(QString::fromLatin1(captions[mode]));
    const bool font = mode == xyFontSize;
    Lbl_X->setText(font ? QStringLiteral("Old") : QStringLiteral("X "));
    Lbl_Y->setText(font ? QStringLiteral("New") : QStringLiteral("Y "));
    // Only these two modes preset the fields; the others keep what the user typed last.
    if (mode == xyRecalcScale) {
        Edt_X->setText(QStringLiteral("1"));
        Edt_Y->setText(QStringLiteral("1"));
    } else if (font) {
        Edt_X->setText(QStringLiteral("7"));
        Edt_Y->setText(QStringLiteral("8"));
    }
    // Positioned only on the first opening; later openings keep where the user left the dialog.
    if (!placed_) {
        move(firstPlace);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TFrm_DoXYOprtn::Apply() {
    RunGuarded([this] {
        if (OnApply) OnApply(mode_, Edt_X->text(), Edt_Y->text());
    });
}

int XYFieldInt(const QString& field, const QString& text) {
    bool ok = false;
    // Surrounding whitespace is ignored; anything else that is not a whole number fails.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("%1: \"%2\" is not an integer").arg(field, text));
    return value;
}

double XYFieldReal(const QString& field, const QString& text) {
    bool ok = false;
    // The system locale is tried first, so "1,5" reads as 1.5 under a comma locale; failing that,
    // the C form with a dot is tried.
    double value = QLocale::system().toDouble(text.trimmed(), &ok);
    if (!ok) value = text.trimmed().toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("%1: \"%2\" is not a number").arg(field, text));
    return value;
}
