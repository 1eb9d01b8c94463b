/*
 * Turns Graphviz HTML-like label markup into plain text. FlattenHtmlLabel wraps the markup in a
 * document, has libxml2 parse it, and hands the root element to AppendText. AppendText walks that
 * tree depth first, collecting text and CDATA content and adding a line end for each br element;
 * for example, "a<br/>b" gives "a\nb".
 */
#include "graph/HtmlLabel.h"

#include <libxml/HTMLparser.h>

#include <memory>

namespace {

// Walks the tree without recursion: markup may nest as deep as the file is long.
void AppendText(const xmlNode* root, QString& text) {
    const xmlNode* node = root;
    while (node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            text += QString::fromUtf8(reinterpret_cast<const char*>(node->content));
        else if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST "br") == 0)
            text += QLatin1Char('\n');
        // Only element nodes are descended into; any other node type is treated as a leaf.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next) node = node->parent;
        node = node && node != root ? node->next : nullptr;
    }
}

}  // namespace

QString FlattenHtmlLabel(const QByteArray& markup) {
    // HTML_PARSE_NOIMPLIED stops the parser adding html and body itself, so the wrapper gives
    // every fragment one root element to walk.
    const QByteArray wrapped = "<html><body>" + markup + "</body></html>";
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(wrapped.constData(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED),
        &xmlFreeDoc);
    QString text;
    // A failed parse leaves the text empty.
    if (doc) AppendText(xmlDocGetRootElement(doc.get()), text);
    return text.trimmed();
}
