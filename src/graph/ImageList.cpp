/*
 * Implements named images and the pack that owns them in a vector. ImageIndex stays clamped to the
 * list, and the image it selects is copied into a separate CurrentImage. Every structural change
 * reports through Changed, which is held back while a BeginUpdate/EndUpdate count is open. Images
 * are stored as one text form each under the defined property Images. They are read into a side
 * list before the pack is replaced.
 */
#include "graph/ImageList.h"

#include "kernel/ClassInfo.h"
#include "kernel/Encoding.h"
#include "kernel/Filer.h"
#include "kernel/PropList.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/WholeFile.h"

TkvGEImage::TkvGEImage(TComponent* owner) : TComponent(owner), picture_(std::make_unique<TPicture>()) {}

void TkvGEImage::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TkvGEImage*>(source)) {
        SetName(other->Name());
        // The name is set first; AssignDeclaredProps then copies the declared properties, which
        // include Picture.
        AssignDeclaredProps(other, this, StaticClass());
        return;
    }
    TComponent::Assign(source);
}

TkvImageList::TkvImageList(TComponent* owner) : TComponent(owner), currentImage_(std::make_unique<TkvGEImage>()) {}

TkvImageList::~TkvImageList() = default;

TkvGEImage* TkvImageList::ImageAt(int index) const {
    if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return images_[static_cast<size_t>(index)].get();
}

int TkvImageList::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (images_[static_cast<size_t>(i)]->Name() == name) return i;
    return -1;
}

void TkvImageList::Add(std::unique_ptr<TkvGEImage> image) {
    images_.push_back(std::move(image));
    Changed();
}

void TkvImageList::Delete(int index) {
    // Called only for its bounds check, so an invalid index raises EListError before anything is
    // erased.
    ImageAt(index);
    images_.erase(images_.begin() + index);
    // Keeps the index inside the shorter list. For example, with 3 images and index 2, deleting
    // any image leaves index 1; deleting the only image leaves -1. CurrentImage is not re-copied
    // here.
    if (imageIndex_ >= Count()) imageIndex_ = Count() - 1;
    Changed();
}

void TkvImageList::Clear() {
    images_.clear();
    imageIndex_ = -1;
    Changed();
}

void TkvImageList::SetImageIndex(int index) {
    if (index >= Count()) index = Count() - 1;
    if (index < 0) index = -1;
    imageIndex_ = index;
    // Index -1 leaves CurrentImage holding whatever it held before.
    if (index >= 0) currentImage_->Assign(images_[static_cast<size_t>(index)].get());
}

void TkvImageList::BeginUpdate() {
    // Notifies only on the step from 0 to 1, so nested BeginUpdate calls report once.
    if (updateCount_++ == 0 && OnChange) OnChange(this);
}

void TkvImageList::EndUpdate() {
    // An EndUpdate with no open update does nothing, so the count never goes below 0.
    if (updateCount_ > 0 && --updateCount_ == 0 && OnChange) OnChange(this);
}

void TkvImageList::Changed() {
    // Changes inside an update are silent; the closing EndUpdate reports them together.
    if (updateCount_ == 0 && OnChange) OnChange(this);
}

void TkvImageList::SaveImagesToFile(const QString& fileName) const {
    QString text;
    for (const auto& image : images_) text += ComponentToText(image.get());
    WriteWholeFile(fileName, EncodeSingleByte(text));
}

void TkvImageList::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TkvImageList*>(source)) {
        if (other == this) return;
        // All copies are built first, so if an Assign raises, the pack keeps its old images.
        std::vector<std::unique_ptr<TkvGEImage>> copies;
        copies.reserve(other->images_.size());
        for (const auto& image : other->images_) {
            copies.push_back(std::make_unique<TkvGEImage>());
            copies.back()->Assign(image.get());
        }
        images_ = std::move(copies);
        // The index is reset while CurrentImage keeps its last copy.
        imageIndex_ = -1;
        Changed();
        return;
    }
    TComponent::Assign(source);
}

void TkvImageList::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    filer.DefineProperty(
        QStringLiteral("Images"), [this](TReader& reader) { ReadImages(reader); },
        [this](TWriter& writer) { WriteImages(writer); }, storeDataToStream_ && Count() > 0);
}

// The pack is replaced only when every image has been read.
void TkvImageList::ReadImages(TReader& reader) {
    std::vector<std::unique_ptr<TkvGEImage>> read;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        auto image = std::make_unique<TkvGEImage>();
        ComponentFromText(reader.ReadString(), image.get());
        read.push_back(std::move(image));
    }
    reader.ReadListEnd();
    // The old images stay in place until every stored image has parsed. The update bracket then
    // gives one notification before the swap and one after it.
    BeginUpdate();
    images_.clear();
    imageIndex_ = -1;
    for (auto& image : read) images_.push_back(std::move(image));
    EndUpdate();
}

void TkvImageList::WriteImages(TWriter& writer) const {
    writer.WriteListBegin();
    for (const auto& image : images_) writer.WriteString(ComponentToText(image.get()));
    writer.WriteListEnd();
}

void RegisterImageListClasses() {
    // Picture classes are registered first because TkvGEImage's Picture property refers to
    // TPicture's type info.
    RegisterPictureClasses();
    RegisterClass<TkvGEImage, TComponent>(QStringLiteral("TkvGEImage"))
        .Property(QStringLiteral("Picture"), TPicture::StaticClass()->TypeInfo(), &TkvGEImage::Picture,
                  &TkvGEImage::SetPicture);
    RegisterClass<TkvImageList, TComponent>(QStringLiteral("TkvImageList"))
        .Property(QStringLiteral("Count"), Types::Integer(), &TkvImageList::Count, &TkvImageList::IgnoreCountWrite)
        .Default(0)
        .Property(QStringLiteral("ImageIndex"), Types::Integer(), &TkvImageList::ImageIndex,
                  &TkvImageList::SetImageIndex)
        .Stored(false)
        .Property(QStringLiteral("StoreDataToStream"), Types::Boolean(), &TkvImageList::StoreDataToStream,
                  &TkvImageList::SetStoreDataToStream)
        .Default(1);
}
