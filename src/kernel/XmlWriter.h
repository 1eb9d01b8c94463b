#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// The encoding every XML document of the program is saved in.
inline constexpr char kXmlSavedEncoding[] = "WINDOWS-1251";

// Writes an XML document element by element into the very bytes that TXmlDocument::SaveToBytes
// gives for the same elements and attributes: WINDOWS-1251 behind the declaration line, two
// spaces of indent per level, an element without children closed in its start tag, characters
// outside Windows-1251 as character references. For documents too large to build as a tree
// first, such as graph files. Misuse and text that XML cannot carry raise EXmlError; the
// document is then incomplete.
class TXmlWriter {
public:
    TXmlWriter();

    // Opens an element inside the open one; the first one opened is the root.
    void StartElement(const QString& name);
    // An attribute of the element just started, before anything is put inside it.
    void Attribute(const QString& name, QStringView value);
    void EndElement();

    // The document, once the root is closed.
    const QByteArray& Bytes() const;
    // Writes Bytes() through the atomic file writer.
    void SaveToFile(const QString& fileName) const;

private:
    void Indent();
    // Encodes into Windows-1251, escaping what an attribute value cannot hold.
    void AppendEscaped(QStringView text);

    QByteArray out_;
    std::vector<QString> open_;
    bool startTagOpen_ = false;
    bool rootWritten_ = false;
};
