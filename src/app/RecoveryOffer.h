#pragma once

#include "app/RecoveryStore.h"

#include <functional>
#include <vector>

class QWidget;
class TDocuments;
class TDocumentsHost;

// The user's answer to the offer of recovery copies; Later when the question went unanswered (the
// run was ended meanwhile), which keeps the copies for the next start.
enum class TRecoveryAnswer { Restore, Discard, Later };

// The recovery copies of the modified graphs: written once a period, kept when the run is ended
// from outside, and offered at the next start.
class TRecoveryOffer {
public:
    // Recovery copies are written this often.
    static constexpr qint64 kRecoveryPeriodMs = 60000;

    // The question is asked over `parent`.
    TRecoveryOffer(TDocumentsHost& host, TDocuments& documents, TRecoveryStore& store, QWidget& parent);

    // A timer tick: recovery copies once a period has passed; `now` writes them at once.
    void WriteRecoveryCopies(bool now);
    // Offers the copies that runs which ended left behind (never those of a run still going):
    // restored ones open as modified graphs and stay until those are saved, discarded ones go,
    // unanswered ones and ones that cannot be read stay to be offered again.
    void OfferRecovery();

    // The question; tests replace it.
    std::function<TRecoveryAnswer(const std::vector<TRecoveryStore::TEntry>&)> OnOfferRecovery;

private:
    TDocumentsHost& host_;
    TDocuments& documents_;
    TRecoveryStore& store_;
    qint64 lastWrite_ = 0;
};
