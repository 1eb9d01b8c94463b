#include "logic/SwiHandles.h"

namespace SwiText {

bool Get(term_t term, unsigned cvtFlags, QString& text) {
    size_t length = 0;
    char* chars = nullptr;
    if (!PL_get_nchars(term, &length, &chars, cvtFlags | REP_UTF8 | BUF_DISCARDABLE)) return false;
    text = QString::fromUtf8(chars, static_cast<qsizetype>(length));
    return true;
}

bool Unify(term_t term, int type, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PL_unify_chars(term, type | REP_UTF8, static_cast<size_t>(utf8.size()), utf8.constData());
}

bool PutAtom(term_t term, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PL_put_chars(term, PL_ATOM | REP_UTF8, static_cast<size_t>(utf8.size()), utf8.constData());
}

bool PutString(term_t term, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PL_put_chars(term, PL_STRING | REP_UTF8, static_cast<size_t>(utf8.size()), utf8.constData());
}

}  // namespace SwiText
