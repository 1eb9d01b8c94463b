#include "app/OIObjectEntries.h"

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kHeadingWidth = 60;
constexpr int kCaptionWidth = 80;

QString NameOrUnknown(const TComponent* object) {
    // Unnamed objects still get visible text, so their entries are never just ": class".
    return object->Name().isEmpty() ? QStringLiteral("???") : object->Name();
}

QString ObjectText(const TComponent* object) { return NameOrUnknown(object) + QStringLiteral(": ") + object->ClassName(); }

// The caption on one line, cut to 80 characters.
QString ShortCaption(const QString& caption) {
    QString line = caption;
    // CRLF is replaced first, so a Windows line break becomes one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line = line.trimmed();
    // A 100-character caption becomes its first 80 characters plus "....", 84 in all; 80 or fewer
    // stay whole.
    if (line.size() > kCaptionWidth) line = line.left(kCaptionWidth) + QStringLiteral("....");
    return line;
}

}  // namespace

QString OIGroupHeading(const QString& title, const QString& prefix) {
    // leftJustified pads but never cuts, so "Graph" gains 55 underscores, and a text already over
    // 60 characters stays as it is.
    return (prefix + title).leftJustified(kHeadingWidth, QLatin1Char('_'));
}

std::vector<TOIObjectEntry> OIGraphEntries(const TkvCustomGE* graph, const QString& title) {
    // The heading is always present, even for a null graph, which yields the heading alone.
    std::vector<TOIObjectEntry> entries{{OIGroupHeading(title), nullptr}};
    if (!graph) return entries;
    // The graph entry shows its URL's file name without the last extension, e.g. "maps/city.vgr"
    // gives "(city)".
    const QString file = QFileInfo(graph->MyURL()).completeBaseName();
    entries.push_back({graph->Name() + QStringLiteral(": ") + graph->ClassName() + QStringLiteral(" (") + file +
                           QLatin1Char(')'),
                       const_cast<TkvCustomGE*>(graph)});
    for (TkvGECustomObj* object : graph->Objects()) {
        QString text = ObjectText(object);
        if (!object->Caption().isEmpty()) text += QStringLiteral(" (") + ShortCaption(object->Caption()) + QLatin1Char(')');
        entries.push_back({text, object});
    }
    // The container's components come last, after every graph object, and show no caption.
    if (const TComponent* container = graph->Components().Container())
        for (int i = 0; i < container->ComponentCount(); ++i)
            entries.push_back({ObjectText(container->Components(i)), container->Components(i)});
    return entries;
}

std::vector<TOIObjectEntry> OIDesignerEntries(TComponent* form, const QString& title) {
    // The form itself is listed whether or not its tag has bit 0 set, and it is sorted along with
    // its components.
    std::vector<TOIObjectEntry> objects{{ObjectText(form), form}};
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (TComponent* component = form->Components(i); component->Tag() & 1)
            objects.push_back({ObjectText(component), component});
    std::sort(objects.begin(), objects.end(),
              [](const TOIObjectEntry& a, const TOIObjectEntry& b) { return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0; });
    // The heading goes in after sorting, so it stays first whatever its text.
    objects.insert(objects.begin(), {OIGroupHeading(title, QStringLiteral("__")), nullptr});
    return objects;
}

QString OISelectedEntryText(const TComponent* object, int entriesBefore) {
    QString text;
    // A node is tested before a link; any other class loses its first letter, e.g. "TkvGEText"
    // gives "kvGEText".
    if (dynamic_cast<const TkvGENode*>(object))
        text = QStringLiteral("Node");
    else if (dynamic_cast<const TkvGELink*>(object))
        text = QStringLiteral("Link");
    else
        text = object->ClassName().mid(1);
    // With 7 entries before it, a node reads "Node[7]".
    text += QStringLiteral("[%1]").arg(entriesBefore);
    const auto* graphObject = dynamic_cast<const TkvGECustomObj*>(object);
    if (graphObject && !graphObject->Caption().trimmed().isEmpty())
        text += QStringLiteral(" (") + graphObject->Caption().trimmed() + QLatin1Char(')');
    return text;
}
