#pragma once

#include "graph/Picture.h"
#include "kernel/Component.h"

#include <functional>
#include <memory>
#include <vector>

class TReader;
class TWriter;

// One named picture of an image pack.
class TkvGEImage : public TComponent {
    VELMORA_CLASS(TkvGEImage)
public:
    explicit TkvGEImage(TComponent* owner = nullptr);

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* picture) { picture_->Assign(picture); }

    // Copies the name and the picture.
    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TPicture> picture_;
};

// An image pack: an ordered list of named pictures that objects refer to by index, and resolve
// to by name. The images are owned by the pack, not through the component tree, so that names
// may repeat. Stored through the defined property "Images", one text form per image, unless
// StoreDataToStream is off (a graph's own pack, whose images the graph file keeps).
class TkvImageList : public TComponent {
    VELMORA_CLASS(TkvImageList)
public:
    explicit TkvImageList(TComponent* owner = nullptr);
    ~TkvImageList() override;

    int Count() const { return static_cast<int>(images_.size()); }
    // The count always follows the images; a stored count is read and dropped, so that a file
    // cannot make the pack reserve room for images it does not hold.
    void IgnoreCountWrite(int) {}
    TkvGEImage* ImageAt(int index) const;
    // First image whose name equals exactly (letter case counts); -1 when none.
    int IndexOfName(const QString& name) const;

    // Appends an image; the pack takes it.
    void Add(std::unique_ptr<TkvGEImage> image);
    void Delete(int index);
    void Clear();

    // Clamped: at or above the count it becomes the last index, below 0 it becomes -1. A valid
    // index copies that image into CurrentImage.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // The image the image pack editor shows and edits.
    TkvGEImage* CurrentImage() const { return currentImage_.get(); }

    bool StoreDataToStream() const { return storeDataToStream_; }
    void SetStoreDataToStream(bool store) { storeDataToStream_ = store; }

    // Change notification is raised when the first BeginUpdate and the last EndUpdate happen,
    // and for every change made outside an update.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    std::function<void(TkvImageList*)> OnChange;

    // Writes the text forms of all images one after another (Windows-1251, CR LF).
    void SaveImagesToFile(const QString& fileName) const;

    // Copies every image of another pack.
    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

private:
    void Changed();
    void ReadImages(TReader& reader);
    void WriteImages(TWriter& writer) const;

    std::vector<std::unique_ptr<TkvGEImage>> images_;
    int imageIndex_ = -1;
    std::unique_ptr<TkvGEImage> currentImage_;
    bool storeDataToStream_ = true;
    int updateCount_ = 0;
};

void RegisterImageListClasses();
