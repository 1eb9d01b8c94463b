// The pictures of a graph object: its own picture and caption picture loaded from files, its
// pack image, and the choice of what it shows.
#include "graph/GraphObject.h"
#include "graph/GraphObjectHost.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"

#include <QFileInfo>

#include <algorithm>

void TkvGECustomObj::SetImageURL(const QString& url) {
    imageURL_ = url;
    LoadPictureFile(url, picture_);
}

// Same loading rules as the object's own picture, into the caption slot.
void TkvGECustomObj::SetCaptionImageURL(const QString& url) {
    captionImageURL_ = url;
    LoadPictureFile(url, captionPicture_);
}

// Resolves the name through the host graph, or only trims it without one, and clears the slot
// before checking anything; only an approved file that exists is loaded.
void TkvGECustomObj::LoadPictureFile(const QString& url, std::unique_ptr<TPicture>& picture) {
    TGEObjectHost* graph = HostGraph();
    const QString fileName = graph ? graph->PictureFileName(url) : url.trimmed();
    picture.reset();
    Changed();
    if (fileName.isEmpty()) return;
    if (graph && !graph->ApprovePictureLoad(this, fileName)) return;
    if (!QFileInfo(fileName).isFile()) return;
    auto loaded = std::make_unique<TPicture>();
    loaded->LoadFromFile(fileName);
    loaded->ConvertToBitmap();
    // Assigned only once loading and bitmap conversion have returned.
    picture = std::move(loaded);
}

void TkvGECustomObj::SetImageName(const QString& name) {
    imageName_ = name;
    Changed();
    // IndexOfName results below zero become 0; without a pack the index is left as it was.
    if (const TkvImageList* pack = ImagePack()) imageIndex_ = std::max(pack->IndexOfName(name), 0);
}

TkvImageList* TkvGECustomObj::ImagePack() const {
    const TGEObjectHost* graph = HostGraph();
    return graph ? graph->ObjectImagePack(imagesLocal_) : nullptr;
}

const TPicture* TkvGECustomObj::GetObjectImage() const {
    const TGEObjectHost* graph = HostGraph();
    // Sources are tried in turn: platform icon, pack image, own picture, then the graph's
    // fallback; out-of-range indexes fall through to the next.
    if (graph && imageIndexOS_ >= 0) {
        const TkvImageList* icons = graph->PlatformIcons();
        if (icons && imageIndexOS_ < icons->Count()) return icons->ImageAt(imageIndexOS_)->Picture();
    }
    if (const TkvImageList* pack = ImagePack(); pack && imageIndex_ >= 0 && imageIndex_ < pack->Count())
        return pack->ImageAt(imageIndex_)->Picture();
    if (picture_ && picture_->HasGraphic()) return picture_.get();
    if (graph && graph->FallbackPicture()->HasGraphic()) return graph->FallbackPicture();
    return nullptr;
}
