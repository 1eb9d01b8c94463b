#include "kernel/XmlWriter.h"

#include "kernel/Encoding.h"
#include "kernel/WholeFile.h"
#include "kernel/XmlDocument.h"

#include <algorithm>
#include <charconv>

namespace {

// The tree writer indents no deeper than 30 levels.
constexpr int kMaxIndentLevels = 30;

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

TXmlWriter::TXmlWriter() {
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
    CheckXmlText(value);
    out_ += ' ';
    AppendEscaped(name);
    out_ += "=\"";
    AppendEscaped(value);
    out_ += '"';
}

void TXmlWriter::EndElement() {
    if (open_.empty()) throw EXmlError(QStringLiteral("No element is open"));
    const QString name = std::move(open_.back());
    open_.pop_back();
    if (startTagOpen_) {
        out_ += "/>\n";
        startTagOpen_ = false;
        return;
    }
    Indent();
    out_ += "</";
    AppendEscaped(name);
    out_ += ">\n";
}

const QByteArray& TXmlWriter::Bytes() const {
    if (!rootWritten_ || !open_.empty())
        throw EXmlError(QStringLiteral("The XML document is not complete: its root element is not closed"));
    return out_;
}

void TXmlWriter::SaveToFile(const QString& fileName) const { WriteWholeFile(fileName, Bytes()); }

// Runs that Windows-1251 holds go in one piece; a character it lacks becomes "&#N;" with its
// code point, a pair of surrogates one reference.
void TXmlWriter::AppendEscaped(QStringView text) {
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && !EscapeOf(text[end].unicode())) ++end;
        const QStringView run = text.sliced(from, end - from);
        const qsizetype missing = AppendSingleByte(run, out_);
        if (missing >= 0) {
            AppendSingleByte(run.first(missing), out_);
            from += missing;
            const bool pair = text[from].isHighSurrogate() && from + 1 < text.size() && text[from + 1].isLowSurrogate();
            const char32_t code = pair ? QChar::surrogateToUcs4(text[from], text[from + 1]) : text[from].unicode();
            char reference[16] = "&#";
            char* last = std::to_chars(reference + 2, reference + sizeof reference - 1, static_cast<quint32>(code)).ptr;
            *last++ = ';';
            out_.append(reference, last - reference);
            from += pair ? 2 : 1;
            continue;
        }
        from = end;
        if (from < text.size()) {
            out_ += EscapeOf(text[from].unicode());
            ++from;
        }
    }
}
