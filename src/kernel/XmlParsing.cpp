/*
 * Makes libxml2 refuse every entity declaration, feeds it file bytes through a read callback and
 * turns a failed parse into one exception. The SAX handlers reach the parse's TXmlParseState
 * through the parser context's _private. The read callback keeps its exception in the
 * TXmlFileSource, and RaiseParseError rethrows it once libxml2 has returned.
 */
#include "kernel/XmlParsing.h"

#include "kernel/XmlDocument.h"

#include <libxml/SAX2.h>

namespace {

void RefuseEntity(void* context, const xmlChar* name) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    // The context's _private must point to the TXmlParseState of this parse; Refuse marks the
    // capture refused even when an earlier error already holds the kept message.
    static_cast<TXmlParseState*>(ctxt->_private)
        ->errors.Refuse(QStringLiteral("the document declares the entity %1; entity declarations are not accepted")
                            .arg(QString::fromUtf8(reinterpret_cast<const char*>(name))),
                        xmlSAX2GetLineNumber(ctxt));
    // Stopping here ends the parse at the declaration itself, before any later reference to the
    // entity is reached.
    xmlStopParser(ctxt);
}

void RefuseEntityDecl(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    RefuseEntity(context, name);
}

void RefuseUnparsedEntityDecl(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, const xmlChar*) {
    RefuseEntity(context, name);
}

}  // namespace

void RefuseEntityDeclarations(xmlSAXHandler* sax) {
    sax->entityDecl = RefuseEntityDecl;
    sax->unparsedEntityDecl = RefuseUnparsedEntityDecl;
}

int TXmlFileSource::Read(void* context, char* buffer, int size) {
    auto* source = static_cast<TXmlFileSource*>(context);
    try {
        return static_cast<int>(source->reader.Read(buffer, size));
    } catch (...) {
        // An exception must not unwind through libxml2's C frames, so it is kept and -1 reports
        // the failed read to the parser.
        source->error = std::current_exception();
        return -1;
    }
}

void RaiseParseError(const TXmlParseState& state, const TXmlFileSource* source) {
    // The read error comes first, then a callback's failure, and only then libxml2's first
    // message, with "no root element" when libxml2 reported nothing.
    if (source && source->error) std::rethrow_exception(source->error);
    if (state.failure) std::rethrow_exception(state.failure);
    throw EXmlError(state.errors.Text(QStringLiteral("no root element")));
}
