#pragma once

#include <QString>

#include <vector>

class TComponent;
class TkvCustomGE;

// One entry of the inspector's object selector: its text and the object it inspects (none for a
// group heading).
struct TOIObjectEntry {
    QString Text;
    TComponent* Object = nullptr;
};

// A group heading: the title padded with "_" to 60 characters, after `prefix`.
QString OIGroupHeading(const QString& title, const QString& prefix = {});
// The entries of the graph group: the heading, the graph, its objects in order, its components.
std::vector<TOIObjectEntry> OIGraphEntries(const TkvCustomGE* graph, const QString& title);
// The GUI designer group: the heading "__" and the title, then the main window and each of its
// components whose tag has bit 0 set, as name and class name, sorted.
std::vector<TOIObjectEntry> OIDesignerEntries(TComponent* form, const QString& title);
// The entry appended for a selected object that the selector does not list: "Node", "Link" or
// the class name without its first letter, "[", the number of entries before it, "]", and the
// trimmed caption in parentheses when there is one.
QString OISelectedEntryText(const TComponent* object, int entriesBefore);
