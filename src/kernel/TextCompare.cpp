/*
 * Compares, hashes, orders and lower-cases texts with only the ASCII letters folded; every other
 * UTF-16 unit keeps its exact value. AsciiSameText and AsciiFoldedHash fold through AsciiUpper, so
 * texts that compare the same also hash the same, while AsciiFoldedCompare instead clears bit 0x20
 * on every unit.
 */
#include "kernel/TextCompare.h"

namespace {
// Subtracting 32 maps a..z onto A..Z; non-ASCII letters pass through unchanged.
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
}  // namespace

bool AsciiSameText(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode())) return false;
    return true;
}

bool AsciiSameText(QStringView a, QLatin1StringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i].unicode()) != AsciiUpper(static_cast<unsigned char>(b[i].toLatin1()))) return false;
    return true;
}

size_t AsciiFoldedHash(QStringView text) {
    size_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const QChar c : text) hash = (hash ^ AsciiUpper(c.unicode())) * 1099511628211ULL;
    return hash;
}

int AsciiFoldedCompare(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Clearing 0x20 folds non-letters too, e.g. '@' (0x40) and '`' (0x60) match; "Abc" against
        // "abd" gives 0x43 - 0x44 = -1.
        const int x = a[i].unicode() & ~0x20;
        const int y = b[i].unicode() & ~0x20;
        if (x != y) return x - y;
    }
    // A shared prefix decides by length: "Ab" against "Abc" gives 2 - 3 = -1.
    return static_cast<int>(a.size() - b.size());
}

QString AsciiLower(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
    return out;
}
