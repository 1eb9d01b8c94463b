#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <QSet>

#include <vector>

int TkvCustomGE::IndexOfObject(const TkvGECustomObj* object) const {
    return objects_.IndexOf(const_cast<TkvGECustomObj*>(object));
}

void TkvCustomGE::BringToFront(TkvGECustomObj* object) {
    const int index = IndexOfObject(object);
    if (index >= 0) objects_.Move(index, objects_.Count() - 1);
}

void TkvCustomGE::SendToBack(TkvGECustomObj* object) {
    const int index = IndexOfObject(object);
    if (index >= 0) objects_.Move(index, 0);
}

qint32 TkvCustomGE::NextFreeId(const TObjectList& list) {
    // Ids above Count + 1 cannot hide the smallest free one, so a mark per candidate is enough.
    const int count = list.Count();
    std::vector<bool> taken(static_cast<size_t>(count) + 2, false);
    for (const TkvGECustomObj* object : list)
        if (object->Id() > 0 && object->Id() <= count + 1) taken[static_cast<size_t>(object->Id())] = true;
    qint32 id = 1;
    while (taken[static_cast<size_t>(id)]) ++id;
    return id;
}

int TkvCustomGE::FindObjectById(const TObjectList& list, qint32 id) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id) return i;
    return -1;
}

int TkvCustomGE::FindNodalById(const TObjectList& list, qint32 id) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id && dynamic_cast<const TkvGECustomNodal*>(list[i])) return i;
    return -1;
}

int TkvCustomGE::FindByImageName(const TObjectList& list, const QString& imageName) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->ImageName() == imageName) return i;
    return -1;
}

void TkvCustomGE::RecalcObjectsIds() {
    qint32 next = 1;
    for (TkvGECustomObj* object : objects_)
        if (dynamic_cast<TkvGECustomNodal*>(object)) object->SetId(next++);
    for (TkvGECustomObj* object : objects_)
        if (!dynamic_cast<TkvGECustomNodal*>(object)) object->SetId(next++);
    for (TkvGECustomObj* object : objects_)
        if (auto* link = dynamic_cast<TkvGELink*>(object)) link->RefreshEndIds();
}

TComponent* TkvCustomGE::FindObjectByName(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (TkvGECustomObj* object : objects_)
        if (object->Name() == name) return object;
    return container_->FindComponent(name);
}

namespace {

QString NameBase(const TComponent* object) {
    if (dynamic_cast<const TkvGECustomNode*>(object)) return QStringLiteral("Node");
    if (dynamic_cast<const TkvGELink*>(object)) return QStringLiteral("Link");
    QString base = object->ClassName().mid(1);
    if (base.size() >= 2 && (base[0] == QLatin1Char('T') || base[0] == QLatin1Char('t'))) base.remove(0, 1);
    return base;
}

}  // namespace

QString TkvCustomGE::UniqueName(const TComponent* object) const {
    const QString base = NameBase(object);
    // Gather the counters already used with this base once instead of searching per candidate.
    QSet<qint64> used;
    const auto collect = [&](const QString& name, Qt::CaseSensitivity cs) {
        if (name.size() <= base.size() || !name.startsWith(base, cs)) return;
        const QString suffix = name.mid(base.size());
        bool ok = false;
        const qint64 counter = suffix.toLongLong(&ok);
        if (ok && counter > 0 && QString::number(counter) == suffix) used.insert(counter);
    };
    for (const TkvGECustomObj* o : objects_) collect(o->Name(), Qt::CaseSensitive);
    for (int i = 0; i < container_->ComponentCount(); ++i)
        collect(container_->Components(i)->Name(), Qt::CaseInsensitive);
    qint64 counter = 1;
    while (used.contains(counter) || FindObjectByName(base + QString::number(counter))) ++counter;
    return base + QString::number(counter);
}
