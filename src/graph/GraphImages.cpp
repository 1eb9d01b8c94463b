// The graph's image packs, default node picture and platform file icons.
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "graph/PlatformIcons.h"
#include "kernel/StoredPaths.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool Exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// The file or folder a URL command names ("open" and the blanks around it dropped), through
// the host's resolvers, then, for a bare name, on the program search path; empty when none.
QString UrlTarget(const TkvCustomGE& graph, const QString& url) {
    QString target = url.trimmed();
    if (target.startsWith(QStringLiteral("open"))) target = target.mid(4).trimmed();
    if (target.isEmpty()) return {};
    for (const TGEGetFullFileNameEvent* resolver : {&graph.OnGetFullFileName, &graph.OnGetFullFileName2}) {
        if (!*resolver) continue;
        QString fullName;
        bool found = false;
        (*resolver)(target, 0, fullName, found);
        if (found && Exists(fullName)) return fullName;
    }
    if (Exists(target)) return target;
    return IsBareName(target) ? FindProgramOnPath(target) : QString();
}

}  // namespace

void TkvCustomGE::SetImagesPack(TkvImageList* pack) {
    imagesPack_ = pack;
    ResolveImageNames();
}

void TkvCustomGE::SetDefaultNodePicture(const TPicture* picture) { defaultNodePicture_->Assign(picture); }

void TkvCustomGE::ResolveImageNames() {
    if (!imagesPack_ && !imagesPackL_) return;
    for (TkvGECustomObj* object : Objects()) {
        if (object->ImageName().isEmpty()) continue;
        if (const TkvImageList* pack = object->ImagePack())
            object->SetImageIndex(std::max(pack->IndexOfName(object->ImageName()), 0));
    }
}

void TkvCustomGE::AssignPlatformIcons() {
    if (!imagesOSLarge_) return;
    for (TkvGECustomObj* object : Objects()) {
        if (object->URL().isEmpty()) continue;
        const QString target = UrlTarget(*this, object->URL());
        if (target.isEmpty()) continue;
        const int index = PlatformIconIndex(PlatformFileInfo(target), *imagesOSLarge_, imagesOSSmall_);
        if (index >= 0) object->SetImageIndex_OS(index);
    }
}
