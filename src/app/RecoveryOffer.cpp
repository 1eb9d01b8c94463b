/*
 * Ties the documents to the recovery store over time. Timer ticks write recovery copies at most
 * once per period, and an immediate request writes them and keeps them. At start the copies left
 * by ended runs are offered in a dialog. The answer applies to all listed copies at once: each is
 * restored into a graph and adopted by the store, or each is deleted, or all are left for later.
 */
#include "app/RecoveryOffer.h"

#include "app/Documents.h"
#include "controls/ControlEvents.h"
#include "kernel/Strings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The offer of the recovery copies. However many there are, the dialog keeps to the screen with
// its buttons in reach: the copies stand in a list that scrolls. A graph never saved is named by
// its file name and `notSavedYet`.
TRecoveryAnswer AskToRestore(QWidget* parent, const std::vector<TRecoveryStore::TEntry>& entries,
                             const QString& notSavedYet) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Velmora"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Unsaved changes of these graphs were kept when Velmora last ended:")));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("LstBx_RecoveryCopies"));
    const QLocale locale = QLocale::system();
    for (const TRecoveryStore::TEntry& entry : entries) {
        // A graph never saved shows its file name and the given marker, as "a.vgr (X)" for marker
        // X; a saved one shows its full original path.
        const QString name = entry.Unnamed ? QFileInfo(entry.OriginalPath).fileName() + QStringLiteral(" (") +
                                                 notSavedYet + QLatin1Char(')')
                                           : entry.OriginalPath;
        list->addItem(name + QStringLiteral(", ") + locale.toString(entry.Time, QLocale::ShortFormat) +
                      QStringLiteral(", ") + locale.formattedDataSize(entry.Size));
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox;
    QAbstractButton* restore = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::AcceptRole);
    QAbstractButton* discard = buttons->addButton(QStringLiteral("Discard"), QDialogButtonBox::DestructiveRole);
    buttons->addButton(QStringLiteral("Later"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // clicked stays null when the dialog is closed without a button, which falls through to Later.
    QAbstractButton* clicked = nullptr;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        clicked = button;
        dialog.accept();
    });
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) dialog.setMaximumSize(screen->availableGeometry().size());
    dialog.exec();
    if (clicked == restore) return TRecoveryAnswer::Restore;
    return clicked == discard ? TRecoveryAnswer::Discard : TRecoveryAnswer::Later;
}

}  // namespace

TRecoveryOffer::TRecoveryOffer(TDocumentsHost& host, TDocuments& documents, TRecoveryStore& store, QWidget& parent)
    : host_(host), documents_(documents), store_(store) {
    // The default question goes over parent with the host's not-saved-yet message; assigning
    // OnOfferRecovery replaces the dialog.
    OnOfferRecovery = [this, &parent](const std::vector<TRecoveryStore::TEntry>& entries) {
        return AskToRestore(&parent, entries, AppMsg(host_.MessageTable(), TAppMsg::Msg_NotSavedYet));
    };
}

void TRecoveryOffer::WriteRecoveryCopies(bool now) {
    // An immediate write neither waits for nor resets the period.
    if (now) {
        documents_.WriteRecoveryCopies();
        documents_.KeepRecoveryCopies();
        return;
    }
    // Example: a last write at 10000 ms and a tick at 65000 ms gives 55000 < 60000, so nothing is
    // written; a tick at 70000 writes and records 70000. Since lastWrite_ starts at 0, the first
    // write comes once Now() reaches the period.
    if (host_.Now() - lastWrite_ < kRecoveryPeriodMs) return;
    lastWrite_ = host_.Now();
    documents_.WriteRecoveryCopies();
}

void TRecoveryOffer::OfferRecovery() {
    // A run that is ending asks nothing more: the copies wait for the next start.
    if (host_.Ending()) return;
    const std::vector<TRecoveryStore::TEntry> entries = store_.LeftBehind();
    if (entries.empty()) return;
    const TRecoveryAnswer answer = OnOfferRecovery(entries);
    if (answer == TRecoveryAnswer::Later) return;
    for (const TRecoveryStore::TEntry& entry : entries) {
        if (answer == TRecoveryAnswer::Discard) {
            TRecoveryStore::Discard(entry);
            continue;
        }
        // A graph that cannot be restored leaves its copy in place to be offered again; adoption
        // runs through RunGuarded.
        if (TkvGE* graph = documents_.RestoreGraph(entry.CopyFile, entry.OriginalPath, entry.Unnamed))
            RunGuarded([&] { store_.Adopt(entry, *graph); });
    }
}
