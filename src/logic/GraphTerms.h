#pragma once

// Prolog texts of graph objects: the re/5 and e/1 terms and the relation facts that the
// graph's Prolog file and the events carry.

#include <QString>

class TComponent;
class TkvGELink;

// The inside of a backquoted Prolog string that reads back as exactly `text`: every backslash
// and every backquote gets a backslash before it, and a character that Windows-1251 lacks is
// written as its \x<hex>\ escape so that the Prolog file keeps it.
QString BackquotedBody(const QString& text);
// `text` between backquotes, as above.
QString BackquotedText(const QString& text);

// re(Id, `Caption`, Type, Value, [Props]) of a node or a link; a link's list starts with
// e1:OutId, e2:InId and carries its AProps right after the in-node's Id. Empty for anything
// else. The caption is blank when empty, the type x when blank, the value `` when blank.
QString ReTerm(const TComponent* object);
// e(ReTerm), or empty when ReTerm is.
QString ETerm(const TComponent* object);

// The relation a link states between its end nodes. With a value of its own the link names the
// relation and both nodes' values are its arguments; without one the out-node's value names it
// and the in-node's value is its one argument. `fact` is empty when the link has no two ends, the
// name is not an atom or an argument is neither an atom nor a backquoted text.
struct TRelationFact {
    QString name;
    QString fact;
};
TRelationFact RelationFact(const TkvGELink* link);
