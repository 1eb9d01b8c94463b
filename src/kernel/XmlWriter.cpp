#include "kernel/XmlWriter.h"

#include "kernel/Encoding.h"
#include "kernel/XmlDocument.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The tree writer indents no deeper than 30 levels.
constexpr int kMaxIndentLevels = 30;
constexpr qsizetype kPieceBytes = 64 * 1024;

// ASCII characters that stand for themselves in an attribute value.
constexpr auto kPlainAscii = [] {
    std::array<bool, 0x80> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '<' && c != '>' && c != '&';
    return plain;
}();

// What an attribute value cannot hold literally.
const char* EscapeOf(char16_t c) {
    switch (c) {
    case u'\n': return "&#10;";
    case u'\r': return "&#13;";
    case u'\t': return "&#9;";
    case u'"': return "&quot;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'&': return "&amp;";
    default: return nullptr;
    }
}

}  // namespace

TXmlWriter::TXmlWriter(TSink sink) : sink_(std::move(sink)) {
    out_.reserve(kPieceBytes + 4096);
    out_ += "<?xml version=\"1.0\" encoding=\"";
    out_ += kXmlSavedEncoding;
    out_ += "\"?>\n";
}

void TXmlWriter::Indent() {
    out_.append(2 * std::min<qsizetype>(static_cast<qsizetype>(open_.size()), kMaxIndentLevels), ' ');
}

void TXmlWriter::StartElement(const QString& name) {
    if (open_.empty() && rootWritten_) throw EXmlError(QStringLiteral("Element %1 would be a second root").arg(name));
    CheckXmlName(name);
    if (startTagOpen_) out_ += ">\n";
    Indent();
    out_ += '<';
    AppendEscaped(name);
    open_.push_back(name);
    startTagOpen_ = true;
    rootWritten_ = true;
}

void TXmlWriter::Attribute(const QString& name, QStringView value) {
    if (!startTagOpen_) throw EXmlError(QStringLiteral("Attribute %1 set on no element").arg(name));
    CheckXmlName(name);
    out_ += ' ';
    AppendEscaped(name);
    out_ += "=\"";
    AppendEscaped(value);
    out_ += '"';
    Spill();
}

void TXmlWriter::EndElement() {
    if (open_.empty()) throw EXmlError(QStringLiteral("No element is open"));
    const QString name = std::move(open_.back());
    open_.pop_back();
    if (startTagOpen_) {
        out_ += "/>\n";
        startTagOpen_ = false;
    } else {
        Indent();
        out_ += "</";
        AppendEscaped(name);
        out_ += ">\n";
    }
    Spill();
}

void TXmlWriter::Finish() {
    if (!rootWritten_ || !open_.empty())
        throw EXmlError(QStringLiteral("The XML document is not complete: its root element is not closed"));
    sink_(out_);
    out_.resize(0);
}

void TXmlWriter::Spill() {
    if (out_.size() < kPieceBytes) return;
    sink_(out_);
    out_.resize(0);
}

// Characters go through a buffer of their own into the document: Windows-1251 bytes, the
// escapes, "&#N;" with the code point of a character the code page lacks (a pair of surrogates
// being one). What XML cannot carry is refused as CheckXmlText refuses it.
void TXmlWriter::AppendEscaped(QStringView text) {
    // The text goes in blocks, each of which fits what is left of the buffer whatever it holds:
    // a character takes ten bytes at most ("&#1114111;").
    constexpr qsizetype kBlock = 512;
    constexpr qsizetype kMostPerCharacter = 10;
    const TSingleByteTable& bytes = SingleByteTable();
    char chunk[16384];
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (n > static_cast<qsizetype>(sizeof chunk) - kBlock * kMostPerCharacter) {
            out_.append(chunk, n);
            n = 0;
        }
        for (const qsizetype blockEnd = std::min(text.size(), i + kBlock); i < blockEnd; ++i) {
            const QChar c = text[i];
            const char16_t u = c.unicode();
            if (u < 0x80 && kPlainAscii[u]) {
                chunk[n++] = static_cast<char>(u);
                continue;
            }
            if (const char* escape = EscapeOf(u)) {
                while (*escape) chunk[n++] = *escape++;
                continue;
            }
            if (const unsigned char b = bytes[u]; b >= 0x20) {
                chunk[n++] = static_cast<char>(b);
                continue;
            }
            char32_t code = u;
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i]);
            else if (u < 0x20 || u > 0xFFFD || c.isSurrogate())
                NotXmlCharacter(text, i);
            chunk[n++] = '&';
            chunk[n++] = '#';
            n = std::to_chars(chunk + n, chunk + n + 7, static_cast<quint32>(code)).ptr - chunk;  // up to 1114111
            chunk[n++] = ';';
        }
    }
    out_.append(chunk, n);
}
