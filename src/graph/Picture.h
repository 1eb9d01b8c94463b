#pragma once

#include "kernel/Exceptions.h"
#include "kernel/Persistent.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture data that no image reader understands, or a picture file that cannot be read.
VELMORA_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

// A picture of any kind the image readers know (bitmap, icon, JPEG, PNG, ...). It keeps the
// bytes of the file it came from beside the decoded image, so that a stored picture is written
// back exactly as it was read. Stored as the defined property "Data": the graphic kind as a short
// string followed by the file's own bytes.
class TPicture : public TPersistent {
    VELMORA_CLASS(TPicture)
public:
    // Graphic kinds of the common file formats; other formats are named "T" + format + "Image".
    static const QString kBitmap;
    static const QString kIcon;
    static const QString kJPEGImage;
    static const QString kPNGImage;

    // Picture files larger than this are not read.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    TPicture() = default;

    bool HasGraphic() const { return !image_.isNull(); }
    // The graphic kind ("TBitmap", "TIcon", ...); empty without a graphic.
    const QString& Kind() const { return kind_; }
    // The picture in its file format.
    const QByteArray& Data() const { return data_; }
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    void Clear();
    // Reads a picture file of any known format; an unreadable one raises EInvalidGraphic, one
    // larger than kMaxFileBytes EFileError, and the picture stays as it was.
    void LoadFromFile(const QString& fileName);
    // Takes the bytes of a picture file; the kind is kept as given. Unreadable bytes raise
    // EInvalidGraphic and leave the picture as it was.
    void LoadFromData(const QString& kind, const QByteArray& bytes);
    // Takes an image, stored from now on in the format of `kind` (kBitmap or kIcon).
    void SetImage(const QImage& image, const QString& kind);
    // Makes the picture a plain bitmap of its own size.
    void ConvertToBitmap();

    // The stored form of "Data": kind and file bytes; empty without a graphic.
    QByteArray StoredData() const;
    void LoadStoredData(const QByteArray& stored);

    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

private:
    QString kind_;
    QByteArray data_;
    QImage image_;
};

// Bounds the memory that the pictures decoded while it lives take together (a graph's read
// opens one): a picture whose decoded image would pass the bound raises EInvalidGraphic before
// it is decoded. Bounds nest; a picture counts against every bound open around it.
class TPictureMemoryBound {
public:
    // `owner` names whose pictures they are in the error: "The graph's pictures".
    TPictureMemoryBound(qint64 bytes, const QString& owner);
    ~TPictureMemoryBound();
    TPictureMemoryBound(const TPictureMemoryBound&) = delete;
    TPictureMemoryBound& operator=(const TPictureMemoryBound&) = delete;

    // Counts a decoded image of `bytes` against every open bound.
    static void Charge(qint64 bytes);

private:
    TPictureMemoryBound* outer_;
    qint64 bound_;
    qint64 left_;
    QString owner_;
};

void RegisterPictureClasses();
