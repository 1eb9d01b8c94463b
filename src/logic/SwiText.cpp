#include "logic/SwiHandles.h"

#include <QScopeGuard>

namespace SwiText {

bool Get(term_t term, unsigned cvtFlags, QString& text) {
    // The engine keeps converted texts on a stack of buffers that only a mark releases; without
    // one, about a million conversions in one process end it ("Too many stacked strings").
    buf_mark_t mark;
    PL_mark_string_buffers(&mark);
    const auto release = qScopeGuard([&] { PL_release_string_buffers_from_mark(mark); });
    size_t length = 0;
    char* chars = nullptr;
    if (!PL_get_nchars(term, &length, &chars, cvtFlags | REP_UTF8 | BUF_STACK)) return false;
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
