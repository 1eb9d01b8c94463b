/*
 * Implements the shared graph object: it keeps its attributes, reports changes to the graph it was
 * added to, loads its pictures, and copies and streams itself. Notifications about id, name,
 * content, leaving and reordering go only to graph_, which is set when the object is added.
 * Picture files and image packs are looked up through HostGraph(), which also covers the graph an
 * object was only made for. Setters that alter what is drawn call Changed so the graph rebuilds
 * its spatial indexes before they are next queried.
 */
#include "graph/GraphObject.h"

#include "graph/GraphObjectHost.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "kernel/ClassInfo.h"
#include "kernel/Filer.h"
#include "kernel/TextEscape.h"

#include <QFileInfo>

#include <algorithm>

// A change to the caption font's attributes counts as a change of the object, like any other drawn
// attribute.
TkvGECustomObj::TkvGECustomObj() : captionFont_(std::make_unique<TGEObjCaptionFont>(this)) {
    captionFont_->OnChange = [this](TFont*) { Changed(); };
}

TkvGECustomObj::~TkvGECustomObj() {
    // The graph is told while the object is still whole, so it can drop it from focus, selection
    // and list.
    if (graph_) graph_->ObjectLeaving(this);
}

void TkvGECustomObj::SetId(qint32 id) {
    // An unchanged id returns early so the graph hears of no change; otherwise the previous id
    // travels with the notification.
    if (id == id_) return;
    const qint32 old = id_;
    id_ = id;
    if (graph_) graph_->ObjectIdChanged(this, old);
}

void TkvGECustomObj::SetName(const QString& name) {
    // The name is compared after the base setter runs, so the graph hears only of a name that
    // really changed, whatever the base did with the argument.
    const QString old = Name();
    TkvGEComponent::SetName(name);
    if (graph_ && Name() != old) graph_->ObjectNameChanged(this, old);
}

void TkvGECustomObj::SetCaptionFont(TGEObjCaptionFont* font) {
    // A null font is ignored; a given one is copied into the owned font, which stays the same
    // object.
    if (font) captionFont_->Assign(font);
}

void TkvGECustomObj::Changed() {
    if (graph_) graph_->ObjectChanged();
}

// Only the host reference is set; graph_ stays null until a graph adds the object.
void TkvGECustomObj::SetHostGraph(TGEObjectHost* graph) { hostGraph_ = graph; }

void TkvGECustomObj::BringToFront() {
    if (graph_) graph_->MoveObject(this, true);
}

void TkvGECustomObj::SendToBack() {
    if (graph_) graph_->MoveObject(this, false);
}

// ---- pictures: its own picture and caption picture loaded from files, its pack image, and the
// choice of what it shows

void TkvGECustomObj::SetImageURL(const QString& url) {
    imageURL_ = url;
    LoadPictureFile(url, picture_);
}

void TkvGECustomObj::SetCaptionImageURL(const QString& url) {
    captionImageURL_ = url;
    LoadPictureFile(url, captionPicture_);
}

void TkvGECustomObj::LoadPictureFile(const QString& url, std::unique_ptr<TPicture>& picture) {
    TGEObjectHost* graph = HostGraph();
    const QString fileName = graph ? graph->PictureFileName(url) : url.trimmed();
    // The old picture goes and the graph is told before any check, so an empty name, a refused
    // load or a missing file all leave the slot empty.
    picture.reset();
    Changed();
    if (fileName.isEmpty()) return;
    if (graph && !graph->ApprovePictureLoad(this, fileName)) return;
    if (!QFileInfo(fileName).isFile()) return;
    auto loaded = std::make_unique<TPicture>();
    // The slot is filled only after loading and conversion return, so a load that raises leaves it
    // empty.
    loaded->LoadFromFile(fileName);
    loaded->ConvertToBitmap();
    picture = std::move(loaded);
}

void TkvGECustomObj::SetImageName(const QString& name) {
    imageName_ = name;
    Changed();
    // With no pack the index keeps its value; with one, a negative IndexOfName result becomes 0.
    if (const TkvImageList* pack = ImagePack()) imageIndex_ = std::max(pack->IndexOfName(name), 0);
}

TkvImageList* TkvGECustomObj::ImagePack() const {
    const TGEObjectHost* graph = HostGraph();
    return graph ? graph->ObjectImagePack(imagesLocal_) : nullptr;
}

const TPicture* TkvGECustomObj::GetObjectImage() const {
    const TGEObjectHost* graph = HostGraph();
    // The first usable source wins; an index past a list's Count falls through, e.g. ImageIndex_OS
    // 5 with three platform icons moves on to the pack.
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

void TkvGECustomObj::Assign(const TPersistent* source) {
    const auto* src = dynamic_cast<const TkvGECustomObj*>(source);
    // Only another graph object supplies attributes; any other source goes to the base Assign.
    if (!src) {
        TkvGEComponent::Assign(source);
        return;
    }
    aType_ = src->aType_;
    aValue_ = src->aValue_;
    aProps_ = src->aProps_;
    caption_ = src->caption_;
    // Id and the two picture URLs go through setters, so the graph's index follows and the
    // pictures reload from their files; the other fields are copied raw and the single Changed at
    // the end covers them.
    SetId(src->id_);
    SetImageURL(src->imageURL_);
    captionImageDX_ = src->captionImageDX_;
    captionImageDY_ = src->captionImageDY_;
    captionURLColor_ = src->captionURLColor_;
    frameDX_ = src->frameDX_;
    frameDY_ = src->frameDY_;
    frameColors_ = src->frameColors_;
    penWidths_ = src->penWidths_;
    SetCaptionImageURL(src->captionImageURL_);
    // Copied as a number, with no lookup of a name in the pack.
    imageIndex_ = src->imageIndex_;
    imagesLocal_ = src->imagesLocal_;
    visible_ = src->visible_;
    url_ = src->url_;
    hint_ = src->hint_;
    captionFont_->Assign(src->captionFont_.get());
    captionDX_ = src->captionDX_;
    captionDY_ = src->captionDY_;
    frameKind_ = src->frameKind_;
    framePenMode_ = src->framePenMode_;
    framePenStyle_ = src->framePenStyle_;
    framePenWidths_ = src->framePenWidths_;
    imageIndexOS_ = src->imageIndexOS_;
    Changed();
}

void TkvGECustomObj::DefineProperties(TFiler& filer) {
    TkvGEComponent::DefineProperties(filer);
    filer.DefineProperty(
        QStringLiteral("Id"),
        [this](TReader& reader) {
            // The Id is streamed as decimal text; text that is not a whole number is reported
            // through reader.Error, with control characters escaped in the message.
            const QString text = reader.ReadString();
            bool ok = false;
            const qint32 id = text.toInt(&ok);
            if (!ok) reader.Error(QStringLiteral("Invalid object identifier '%1'").arg(EscapeControls(text)));
            SetId(id);
        },
        [this](TWriter& writer) { writer.WriteString(QString::number(id_)); }, true);
}

void RegisterGraphObjectClasses() {
    RegisterClass<TkvGEComponent, TComponent>(QStringLiteral("TkvGEComponent"));
    // ImageIndex_OS is marked not stored, so the platform icon index stays out of streamed output.
    RegisterClass<TkvGECustomObj, TkvGEComponent>(QStringLiteral("TkvGECustomObj"))
        .Property(QStringLiteral("ImageIndex_OS"), Types::Integer(), &TkvGECustomObj::ImageIndex_OS,
                  &TkvGECustomObj::SetImageIndex_OS)
        .Stored(false);
}
