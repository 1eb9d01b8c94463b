/*
 * Turns graph objects into Prolog text. Term assembles re/5 from an object's id, escaped caption,
 * type, value and property list; ReTerm chooses the list for nodals and links, and ETerm wraps it
 * in e/1. Each semantic text is tried as a bare argument, first by the atom rules, then by the
 * injected engine check, and is otherwise backquoted with a warning kept until TakeWarnings.
 */
#include "logic/GraphTerms.h"

#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "logic/AtomRules.h"

#include "kernel/Encoding.h"

namespace {

const QChar kBackquote(u'`');
const QChar kBackslash(u'\\');

// The trailing backslash closes the escape: code point 0x1F600 becomes \x1f600\, in lowercase hex.
QString HexEscape(char32_t codePoint) { return QStringLiteral("\\x%1\\").arg(static_cast<uint>(codePoint), 0, 16); }

QString CaptionText(const QString& caption) {
    const QString body = BackquotedBody(caption);
    // An empty caption becomes a single space, so the caption string is never empty.
    return body.isEmpty() ? QStringLiteral(" ") : body;
}

// "node 12 (Pump)": how warnings name an object.
QString ObjectName(const TkvGECustomObj* object) {
    const QString kind = dynamic_cast<const TkvGELink*>(object) ? QStringLiteral("link") : QStringLiteral("node");
    const QString name = object->Name().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(object->Name());
    return QStringLiteral("%1 %2%3").arg(kind).arg(object->Id()).arg(name);
}

}  // namespace

QString BackquotedBody(const QString& text) {
    QString body;
    body.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // a`b becomes a\`b, and a\b becomes a\\b.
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

TGraphTerms::TGraphTerms(TArgumentCheck isArgument) : isArgument_(std::move(isArgument)) {}

bool TGraphTerms::IsArgument(const TkvGECustomObj* object, const char* property, const QString& text) {
    // A name needs no reading: it is one argument whatever the operators are.
    if (IsAtom(text) || isArgument_(text)) return true;
    warnings_ << QStringLiteral("%1: %2 is not one Prolog term and is written as a string")
                     .arg(ObjectName(object), QString::fromLatin1(property));
    return false;
}

QString TGraphTerms::Term(const TkvGECustomObj* object, const QString& props) {
    // A blank type becomes x, while a non-blank one is used untrimmed; the value below is trimmed.
    const QString type = object->AType().trimmed().isEmpty() ? QStringLiteral("x") : object->AType();
    const QString value = object->AValue().trimmed();
    const QString typeText = IsArgument(object, "AType", type) ? type : BackquotedText(type);
    QString valueText = QStringLiteral("``");
    // A blank value skips the check and gives `` with no warning.
    if (!value.isEmpty()) valueText = IsArgument(object, "AValue", value) ? value : BackquotedText(value);
    return QStringLiteral("re(%1, `%2`, %3, %4, [%5])")
        .arg(QString::number(object->Id()), CaptionText(object->Caption()), typeText, valueText, props);
}

QString TGraphTerms::ReTerm(const TComponent* object) {
    if (const auto* nodal = dynamic_cast<const TkvGECustomNodal*>(object)) {
        const QString props = nodal->AProps();
        // The props are checked inside brackets, as they stand in the term, so a:1, b:2 passes as
        // a list; empty props give [] and need no check.
        if (props.isEmpty() || IsArgument(nodal, "AProps", QLatin1Char('[') + props + QLatin1Char(']')))
            return Term(nodal, props);
        return Term(nodal, BackquotedText(props));
    }
    if (const auto* link = dynamic_cast<const TkvGELink*>(object)) {
        // For a link from 3 to 7 the ends are e1:3, e2:7 and AProps follows with no separator;
        // only when the whole list fails is ", " put before the backquoted props.
        const QString ends = QStringLiteral("e1:%1, e2:%2").arg(link->OutId()).arg(link->InpId());
        const QString props = link->AProps();
        if (props.isEmpty() || IsArgument(link, "AProps", QLatin1Char('[') + ends + props + QLatin1Char(']')))
            return Term(link, ends + props);
        return Term(link, ends + QStringLiteral(", ") + BackquotedText(props));
    }
    return QString();
}

QString TGraphTerms::ETerm(const TComponent* object) {
    const QString term = ReTerm(object);
    return term.isEmpty() ? QString() : QStringLiteral("e(") + term + QLatin1Char(')');
}

bool TGraphTerms::IsArgumentValue(const QString& value) {
    // A value must look like an atom or quoted text; an atom passes at once, anything else only
    // when the engine reads it as one argument.
    return IsAtomOrQuoted(value) && (IsAtom(value) || isArgument_(value));
}

TRelationFact TGraphTerms::RelationFact(const TkvGELink* link) {
    const TkvGECustomObj* out = link->OutObj();
    const TkvGECustomObj* in = link->InpObj();
    if (!out || !in) return {};
    TRelationFact relation;
    QString first;
    if (!link->AValue().isEmpty()) {
        relation.name = link->AValue();
        // With the link naming the relation, an out-node value that is not atom-like leaves the
        // fact empty, without a warning.
        if (!IsAtomOrQuoted(out->AValue())) return relation;
        first = out->AValue() + QStringLiteral(", ");
    } else {
        relation.name = out->AValue();
    }
    // Link value likes with end values ann and bob gives likes(ann, bob); with no link value, end
    // values parent and tom give parent(tom).
    if (!IsAtom(relation.name) || !IsAtomOrQuoted(in->AValue())) return relation;
    // In the second form the out-node's value is the name, already checked as an atom, so only the
    // in-node's value goes to the engine.
    const bool outArgument = first.isEmpty() || IsArgumentValue(out->AValue());
    if (!outArgument || !IsArgumentValue(in->AValue())) {
        warnings_ << QStringLiteral("%1: a value of its end nodes is not one Prolog term; no relation fact")
                         .arg(ObjectName(link));
        return relation;
    }
    relation.fact = relation.name + QLatin1Char('(') + first + in->AValue() + QLatin1Char(')');
    return relation;
}

QStringList TGraphTerms::TakeWarnings() { return std::exchange(warnings_, QStringList()); }
