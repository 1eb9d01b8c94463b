#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// The encoding every XML document of the program is saved in.
inline constexpr char kXmlSavedEncoding[] = "WINDOWS-1251";

// Writes an XML document element by element into the very bytes that TXmlDocument::SaveToBytes
// gives for the same elements and attributes: WINDOWS-1251 behind the declaration line, two
// spaces of indent per level, an element without children closed in its start tag, characters
// outside Windows-1251 as character references. The bytes go to the sink in pieces as they are
// made, so a document as large as a graph file is never held whole. Misuse and text that XML
// cannot carry raise EXmlError; the document is then incomplete.
class TXmlWriter {
public:
    using TSink = std::function<void(QByteArrayView bytes)>;

    explicit TXmlWriter(TSink sink);

    // Opens an element inside the open one; the first one opened is the root.
    void StartElement(const QString& name);
    // An attribute of the element just started, before anything is put inside it.
    void Attribute(const QString& name, QStringView value);
    void EndElement();
    // Hands the rest of the document to the sink, once the root is closed.
    void Finish();

private:
    void Indent();
    // Encodes into Windows-1251, escaping what an attribute value cannot hold.
    void AppendEscaped(QStringView text);
    // Hands the bytes made so far to the sink once they fill a piece.
    void Spill();

    TSink sink_;
    QByteArray out_;
    std::vector<QString> open_;
    bool startTagOpen_ = false;
    bool rootWritten_ = false;
};
