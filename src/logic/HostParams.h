#pragma once

// The parameters of a running host predicate, read and unified through the engine's library
// with every result code tested. A read that does not answer 0, or a unification that answers
// neither 0 nor 1, writes ": " + code + " " + the engine's error text on the console in orange
// and answers false, so that the predicate fails. A unification that answers 0 (the argument is
// bound to something else) answers false without a message.

#include "logic/LSTypes.h"

#include <QString>

class TkvCustomLSI;

// Text parameters and list elements are at most this long; a series label at most kLabelMax.
constexpr int kHostTextMax = kLSTextMax - 1;
constexpr int kHostLabelMax = 255;

class THostParams {
public:
    THostParams(TEngID eid, const TkvCustomLSI& lsi) : eid_(eid), lsi_(lsi) {}

    bool Int(int index, qint32& value);
    bool Real(int index, double& value);
    bool Text(int index, QString& text, int maxLength = kHostTextMax);
    bool Term(int index, TTerm& term);
    int Type(int index) const;

    bool UnifyInt(int index, qint32 value);
    bool UnifyText(int index, const QString& text);

    // List elements: each Pop reads the head and moves `list` on to the tail.
    bool PopInt(TTerm& list, qint32& value);
    bool PopText(TTerm& list, QString& text);
    bool PopTerm(TTerm& list, TTerm& head);
    // Type code of the list's head (pERR for the empty list).
    int HeadType(TTerm list) const;
    // Unifies the list's head with the text.
    bool UnifyHead(TTerm list, const QString& text);
    // The term as write/1 prints it.
    bool TermText(TTerm term, QString& text);

private:
    bool Read(int code);
    bool Unified(int code);
    void Report(int code);

    TEngID eid_;
    const TkvCustomLSI& lsi_;
};
