#pragma once

// The libxml2 parser as the kernel's XML readers run it: libxml2's messages taken instead of
// printed, entity declarations refused, files read piece by piece. For the kernel's XML files
// alone: no other header of ours names libxml2.

#include "kernel/WholeFile.h"

#include <QString>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstdio>
#include <exception>

// Large text is allowed (what the writer saves, the reader takes back); the network is not.
constexpr int kXmlParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE;

// Takes what libxml2 reports while it lives, instead of letting it print, and keeps the first
// error: it names the cause, where later errors only tell the parser's way out.
class TXmlErrorCapture {
public:
    TXmlErrorCapture()
        : oldStructured_(xmlStructuredError),
          oldStructuredContext_(xmlStructuredErrorContext),
          oldGeneric_(xmlGenericError),
          oldGenericContext_(xmlGenericErrorContext) {
        xmlSetStructuredErrorFunc(this, &TXmlErrorCapture::Structured);
        xmlSetGenericErrorFunc(this, &TXmlErrorCapture::Generic);
    }
    ~TXmlErrorCapture() {
        xmlSetStructuredErrorFunc(oldStructuredContext_, oldStructured_);
        xmlSetGenericErrorFunc(oldGenericContext_, oldGeneric_);
    }
    TXmlErrorCapture(const TXmlErrorCapture&) = delete;
    TXmlErrorCapture& operator=(const TXmlErrorCapture&) = delete;

    // An error of our own that stops the parser, such as a declared entity.
    void Refuse(const QString& message, int line) {
        refused_ = true;
        Keep(message, line);
    }
    bool Refused() const { return refused_; }

    // "Invalid XML on line 3: <the first error>", or `fallback` when nothing was reported.
    QString Text(const QString& fallback) const {
        const QString message = first_.isEmpty() ? fallback : first_;
        return line_ > 0 ? QStringLiteral("Invalid XML on line %1: %2").arg(line_).arg(message)
                         : QStringLiteral("Invalid XML: %1").arg(message);
    }

private:
    static void Structured(void* self, xmlErrorPtr error) {
        if (error && error->level >= XML_ERR_ERROR)
            static_cast<TXmlErrorCapture*>(self)->Keep(QString::fromUtf8(error->message), error->line);
    }

    static void Generic(void* self, const char* format, ...) {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        static_cast<TXmlErrorCapture*>(self)->Keep(QString::fromUtf8(text), 0);
    }

    // One line, whatever libxml2 put into it.
    void Keep(const QString& message, int line) {
        const QString simplified = message.simplified();
        if (!first_.isEmpty() || simplified.isEmpty()) return;
        first_ = simplified;
        line_ = line;
    }

    xmlStructuredErrorFunc oldStructured_;
    void* oldStructuredContext_;
    xmlGenericErrorFunc oldGeneric_;
    void* oldGenericContext_;
    QString first_;
    int line_ = 0;
    bool refused_ = false;
};

// What one parse's callbacks reach through the parser context's _private.
struct TXmlParseState {
    TXmlErrorCapture errors;
    // The state of a reader that takes the document through callbacks of its own.
    void* reader = nullptr;
    // An error of such a callback, which stopped the parser.
    std::exception_ptr failure;
};

// Our files use no entities. A document that declares one is refused before any reference to
// it could be expanded, so that reading costs no more than a small multiple of the file's size.
void RefuseEntityDeclarations(xmlSAXHandler* sax);

// A file that libxml2 reads piece by piece; a read error stops the parser and is kept to be
// raised once libxml2 has returned.
struct TXmlFileSource {
    TFileReader& reader;
    std::exception_ptr error;

    static int Read(void* context, char* buffer, int size);
};

// Raises what made the parse fail: the file's read error or a callback's error when there is
// one, otherwise "Invalid XML on line N: <libxml2's first message>".
[[noreturn]] void RaiseParseError(const TXmlParseState& state, const TXmlFileSource* source);
