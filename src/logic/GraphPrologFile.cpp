/*
 * Builds the graph's Prolog file text line by line and writes it. GraphPrologText emits the header
 * and the handle, then walks the graph's objects three times for node, link and relation facts,
 * with TGraphTerms building each term and collecting warnings. WriteGraphPrologFile encodes the
 * whole text to a single byte per character before writing it.
 */
#include "logic/GraphPrologFile.h"

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "logic/GraphTerms.h"

#include "kernel/Encoding.h"
#include "kernel/Exceptions.h"
#include "kernel/StoredPaths.h"
#include "kernel/WholeFile.h"
#include "kernel/XmlDocument.h"

#include <QSet>

namespace {

const QString kPrologExtension = QStringLiteral(".vge");

// Ends every line with CR LF, the last one included.
class TLines {
public:
    void Add(const QString& line) {
        text_ += line;
        text_ += QStringLiteral("\r\n");
    }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

void AddTerms(TLines& lines, const TkvCustomGE& graph, TGraphTerms& terms, bool links) {
    for (const TkvGECustomObj* object : graph.Objects()) {
        // Anything that is not a link counts as a node here; ReTerm gives empty text for an object
        // that is neither, and that line is skipped.
        const bool isLink = dynamic_cast<const TkvGELink*>(object) != nullptr;
        if (isLink != links) continue;
        const QString term = terms.ETerm(object);
        if (!term.isEmpty()) lines.Add(term + QLatin1Char('.'));
    }
}

void AddRelations(TLines& lines, const TkvCustomGE& graph, TGraphTerms& terms) {
    QSet<QString> written;
    QString lastName;
    for (const TkvGECustomObj* object : graph.Objects()) {
        const auto* link = dynamic_cast<const TkvGELink*>(object);
        // Only links whose type is exactly lowercase r carry relations.
        if (!link || link->AType() != QStringLiteral("r")) continue;
        const TRelationFact relation = terms.RelationFact(link);
        if (relation.fact.isEmpty()) continue;
        const QString key = relation.fact.toLower();
        // Facts that differ only in letter case are written once, the first one seen.
        if (written.contains(key)) continue;
        // A blank line separates runs of different names, never before the first fact; names in
        // the order a, b, a give three groups.
        if (!written.isEmpty() && relation.name != lastName) lines.Add(QString());
        lines.Add(relation.fact + QLatin1Char('.'));
        written.insert(key);
        lastName = relation.name;
    }
}

}  // namespace

QString GraphPrologText(const TkvCustomGE& graph, qint32 handle, const TGEPrologFileHeader& header,
                        TGraphTerms& terms) {
    TLines lines;
    lines.Add(QLatin1Char('%') + header.title);
    lines.Add(QLatin1Char('%') + header.notice);
    lines.Add(QString());
    lines.Add(QStringLiteral("%graph Id"));
    lines.Add(QStringLiteral("graphID(%1).").arg(handle));
    lines.Add(QString());
    lines.Add(QLatin1Char('%') + PluralOf(QStringLiteral("node")));
    AddTerms(lines, graph, terms, false);
    lines.Add(QString());
    lines.Add(QLatin1Char('%') + PluralOf(QStringLiteral("link")));
    AddTerms(lines, graph, terms, true);
    lines.Add(QString());
    lines.Add(QLatin1Char('%') + PluralOf(QStringLiteral("relation")));
    AddRelations(lines, graph, terms);
    return lines.Text();
}

void WriteGraphPrologFile(const TkvCustomGE& graph, qint32 handle, const TGEPrologFileHeader& header,
                          TGraphTerms& terms, const QString& fileName) {
    QByteArray bytes;
    try {
        bytes = EncodeSingleByte(GraphPrologText(graph, handle, header, terms));
    } catch (const EEncodingError& e) {
        // The file name goes into the message; nothing is written in this case.
        throw EEncodingError(QStringLiteral("%1: %2").arg(fileName, e.Message()));
    }
    WriteWholeFile(fileName, bytes);
}

QString PrologFileNameOf(const QString& graphFile) {
    const qsizetype dot = graphFile.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name is no extension.
    const bool hasExtension = dot >= FolderOf(graphFile).size();
    // Compared without letter case: g.VGE becomes g.VGE.vge, while g.gr becomes g.vge.
    if (hasExtension && graphFile.mid(dot).compare(kPrologExtension, Qt::CaseInsensitive) == 0)
        return graphFile + kPrologExtension;
    return (hasExtension ? graphFile.left(dot) : graphFile) + kPrologExtension;
}
