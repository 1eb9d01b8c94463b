#include "logic/GraphTerms.h"

#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "logic/AtomRules.h"

#include "kernel/Encoding.h"

namespace {

const QChar kBackquote(u'`');
const QChar kBackslash(u'\\');

QString HexEscape(char32_t codePoint) { return QStringLiteral("\\x%1\\").arg(static_cast<uint>(codePoint), 0, 16); }

QString TypeText(const QString& type) { return type.trimmed().isEmpty() ? QStringLiteral("x") : type; }

QString ValueText(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("``") : trimmed;
}

QString CaptionText(const QString& caption) {
    const QString body = BackquotedBody(caption);
    return body.isEmpty() ? QStringLiteral(" ") : body;
}

QString Term(const TkvGECustomObj* object, const QString& props) {
    return QStringLiteral("re(%1, `%2`, %3, %4, [%5])")
        .arg(QString::number(object->Id()), CaptionText(object->Caption()), TypeText(object->AType()),
             ValueText(object->AValue()), props);
}

}  // namespace

QString BackquotedBody(const QString& text) {
    QString body;
    body.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == kBackslash || ch == kBackquote) {
            body += kBackslash;
            body += ch;
        } else if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            body += HexEscape(QChar::surrogateToUcs4(ch, text.at(i + 1)));
            ++i;
        } else if (!IsEncodable(ch)) {
            body += HexEscape(ch.unicode());
        } else {
            body += ch;
        }
    }
    return body;
}

QString BackquotedText(const QString& text) { return kBackquote + BackquotedBody(text) + kBackquote; }

QString ReTerm(const TComponent* object) {
    if (const auto* nodal = dynamic_cast<const TkvGECustomNodal*>(object))
        return Term(nodal, nodal->AProps());
    if (const auto* link = dynamic_cast<const TkvGELink*>(object)) {
        const QString ends = QStringLiteral("e1:%1, e2:%2").arg(link->OutId()).arg(link->InpId());
        return Term(link, ends + link->AProps());
    }
    return QString();
}

QString ETerm(const TComponent* object) {
    const QString term = ReTerm(object);
    return term.isEmpty() ? QString() : QStringLiteral("e(") + term + QLatin1Char(')');
}

TRelationFact RelationFact(const TkvGELink* link) {
    const TkvGECustomObj* out = link->OutObj();
    const TkvGECustomObj* in = link->InpObj();
    if (!out || !in) return {};
    TRelationFact relation;
    QString first;
    if (!link->AValue().isEmpty()) {
        relation.name = link->AValue();
        if (!IsAtomOrQuoted(out->AValue())) return relation;
        first = out->AValue() + QStringLiteral(", ");
    } else {
        relation.name = out->AValue();
    }
    if (IsAtom(relation.name) && IsAtomOrQuoted(in->AValue()))
        relation.fact = relation.name + QLatin1Char('(') + first + in->AValue() + QLatin1Char(')');
    return relation;
}
