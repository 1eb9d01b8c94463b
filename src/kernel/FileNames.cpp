/*
 * Maps file names between raw bytes and QString without loss. DecodeFileName copies each valid
 * UTF-8 sequence and turns every other byte into U+DC00 plus its value. EncodeFileName reverses
 * this: it UTF-8-encodes runs of ordinary text and writes each marked unit back as a single byte.
 * FileKindOf runs stat on the encoded name.
 */
#include "kernel/FileNames.h"

#include <sys/stat.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
int Utf8SequenceLength(QByteArrayView bytes, qsizetype at) {
    // Rejects overlong forms, surrogate code points and values above U+10FFFF, and each rejected
    // byte is then escaped alone. For example, C0 80 is an overlong U+0000 (a two-byte form must
    // be at least 0x80), so it decodes to U+DCC0 U+DC80.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else
        return 0;
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool IsFileNameByte(QStringView name, qsizetype i) {
    const char16_t ch = name[i].unicode();
    // Only U+DC80..U+DCFF count, since bytes below 0x80 always decode as themselves. A low
    // surrogate after a high one is half of a real pair and stays text.
    return ch >= kEscapeBase + 0x80 && ch <= kEscapeBase + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

QString DecodeFileName(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(at, length));
        at += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsFileNameByte(name, i)) continue;
        // Each run of ordinary text is encoded in one piece, so a surrogate pair inside it stays
        // together.
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

TFileKind FileKindOf(const QString& name) {
    struct stat status {};
    // An empty name and any stat failure both count as Missing.
    if (name.isEmpty() || ::stat(EncodeFileName(name).constData(), &status) != 0) return TFileKind::Missing;
    if (S_ISREG(status.st_mode)) return TFileKind::Regular;
    if (S_ISDIR(status.st_mode)) return TFileKind::Folder;
    return TFileKind::Other;
}
