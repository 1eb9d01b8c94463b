#pragma once

// Prolog texts of graph objects: the re/5 and e/1 terms and the relation facts that the
// graph's Prolog file and the events carry.

#include <QString>
#include <QStringList>

#include <functional>

class TComponent;
class TkvGECustomObj;
class TkvGELink;

// The inside of a backquoted Prolog string that reads back as exactly `text`: every backslash
// and every backquote gets a backslash before it, and a character that Windows-1251 lacks is
// written as its \x<hex>\ escape so that the Prolog file keeps it.
QString BackquotedBody(const QString& text);
// `text` between backquotes, as above.
QString BackquotedText(const QString& text);

// Tells whether a text reads as exactly one Prolog term where an argument of a term stands.
// The engine's own reader decides, so that what passes reads back the same when it is loaded.
using TArgumentCheck = std::function<bool(const QString& text)>;

// The relation a link states between its end nodes. With a value of its own the link names the
// relation and both nodes' values are its arguments; without one the out-node's value names it
// and the in-node's value is its one argument. `fact` is empty when the link has no two ends, the
// name is not an atom or an argument is neither an atom nor a backquoted text that is one term.
struct TRelationFact {
    QString name;
    QString fact;
};

// Builds the texts of graph objects. The semantic texts (AType, AValue, AProps) go into them
// unchanged when each is exactly one Prolog argument; one that is not (an unclosed quote, a
// second term, a directive) is written as a backquoted string instead, so that it can neither
// run nor swallow the texts after it, and a warning names the object.
class TGraphTerms {
public:
    explicit TGraphTerms(TArgumentCheck isArgument);

    // re(Id, `Caption`, Type, Value, [Props]) of a node or a link; a link's list starts with
    // e1:OutId, e2:InId and carries its AProps right after the in-node's Id. Empty for anything
    // else. The caption is blank when empty, the type x when blank, the value `` when blank.
    QString ReTerm(const TComponent* object);
    // e(ReTerm), or empty when ReTerm is.
    QString ETerm(const TComponent* object);
    TRelationFact RelationFact(const TkvGELink* link);

    // The warnings so far, one line per text that was written otherwise; taking them clears them.
    QStringList TakeWarnings();

private:
    // True when `text`, the object's property as it stands in the term, is one argument; else a
    // warning names the object and the property.
    bool IsArgument(const TkvGECustomObj* object, const char* property, const QString& text);
    QString Term(const TkvGECustomObj* object, const QString& props);
    bool IsArgumentValue(const QString& value);

    TArgumentCheck isArgument_;
    QStringList warnings_;
};
