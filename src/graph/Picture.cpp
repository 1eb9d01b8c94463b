/*
 * Keeps a picture as three values set together: its kind name, the bytes it was loaded from, and
 * the decoded image. Loading decodes the bytes and keeps them as given; SetImage encodes an image
 * into bytes instead. The stored form is one length byte, the kind in Latin-1, then the bytes.
 * Memory bounds nest as a chain through one global pointer, newest first, and every decode charges
 * each open bound in the chain.
 */
#include "graph/Picture.h"

#include "graph/ImageReaderMessages.h"
#include "kernel/ClassInfo.h"
#include "kernel/Filer.h"
#include "kernel/TextEscape.h"
#include "kernel/WholeFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

const QString TPicture::kBitmap = QStringLiteral("TBitmap");
const QString TPicture::kIcon = QStringLiteral("TIcon");
const QString TPicture::kJPEGImage = QStringLiteral("TJPEGImage");
const QString TPicture::kPNGImage = QStringLiteral("TPNGImage");

namespace {

QString KindOfFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    if (f == "bmp") return TPicture::kBitmap;
    if (f == "ico" || f == "cur") return TPicture::kIcon;
    if (f == "jpeg" || f == "jpg") return TPicture::kJPEGImage;
    if (f == "png") return TPicture::kPNGImage;
    // An unlisted format gets a built name: "gif" becomes "TGIFImage".
    return QLatin1Char('T') + QString::fromLatin1(f.toUpper()) + QStringLiteral("Image");
}

// Every kind without its own format here, TBitmap and built names included, is written as BMP.
const char* WriteFormatOf(const QString& kind) {
    if (kind == TPicture::kIcon) return "ICO";
    if (kind == TPicture::kJPEGImage) return "JPEG";
    if (kind == TPicture::kPNGImage) return "PNG";
    return "BMP";
}

TPictureMemoryBound* g_innermostBound = nullptr;

// Example: 100 by 50 at 24 bits gives (2400 + 7) / 8 = 300 bytes a row, 15000 in all. An unknown
// pixel format is counted at 32 bits.
qint64 DecodedBytes(const QSize& size, QImage::Format format) {
    const qint64 bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return (size.width() * bits + 7) / 8 * size.height();
}

// Decodes picture file bytes, whatever their format; answers the format found. The decoded
// size is counted against the open memory bounds before the image is made, when the reader
// knows it from the header.
QImage Decode(const QByteArray& bytes, QByteArray& format) {
    TImageReaderMessages messages;
    // QBuffer needs a modifiable array, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    format = reader.format();  // detected from the content, before reading moves past it
    const QSize size = reader.size();
    // Charging from the header size makes an oversized picture throw before its pixels are
    // allocated; without a header size it is charged after decoding.
    if (size.isValid()) TPictureMemoryBound::Charge(DecodedBytes(size, reader.imageFormat()));
    const QImage image = reader.read();
    if (image.isNull()) throw EInvalidGraphic(messages.Explain(reader.errorString()));
    if (!size.isValid()) TPictureMemoryBound::Charge(image.sizeInBytes());
    return image;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw EInvalidGraphic(QStringLiteral("The picture cannot be written as %1").arg(QLatin1String(format)));
    return bytes;
}

}  // namespace

void TPicture::Clear() {
    kind_.clear();
    data_.clear();
    image_ = QImage();
}

void TPicture::LoadFromFile(const QString& fileName) {
    const QByteArray bytes = ReadWholeFile(fileName, kMaxFileBytes);
    QByteArray format;
    try {
        // The fields are assigned only after Decode succeeds, so a failed load leaves the picture
        // as it was.
        image_ = Decode(bytes, format);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(QStringLiteral("The picture file %1 cannot be read: %2").arg(EscapeControls(fileName), e.Message()));
    }
    kind_ = KindOfFormat(format);
    data_ = bytes;
}

void TPicture::LoadFromData(const QString& kind, const QByteArray& bytes) {
    QByteArray format;
    try {
        image_ = Decode(bytes, format);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(QStringLiteral("The %1 picture data cannot be read: %2").arg(kind, e.Message()));
    }
    // The kind is kept as given, not the format that decoding detected.
    kind_ = kind;
    data_ = bytes;
}

void TPicture::SetImage(const QImage& image, const QString& kind) {
    if (image.isNull()) {
        Clear();
        return;
    }
    // Encoding happens before any field changes, so a failed encode leaves the picture unchanged.
    data_ = Encode(image, WriteFormatOf(kind));
    kind_ = kind;
    image_ = image;
}

// Transparent parts become white, as on a fresh bitmap.
void TPicture::ConvertToBitmap() {
    if (!HasGraphic() || kind_ == kBitmap) return;
    // Painting over a white opaque image turns transparent areas white.
    QImage plain(image_.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    painter.drawImage(0, 0, image_);
    painter.end();
    SetImage(plain, kBitmap);
}

QByteArray TPicture::StoredData() const {
    if (!HasGraphic()) return {};
    const QByteArray kind = kind_.toLatin1();
    QByteArray stored;
    stored.reserve(1 + kind.size() + data_.size());
    // The kind's length goes in one leading byte; "TPNGImage" gives 9.
    stored.append(static_cast<char>(kind.size()));
    stored.append(kind);
    stored.append(data_);
    return stored;
}

void TPicture::LoadStoredData(const QByteArray& stored) {
    if (stored.isEmpty()) {
        Clear();
        return;
    }
    const int length = static_cast<quint8>(stored.at(0));
    // A zero length, or one reaching past the end, leaves no kind to read.
    if (length == 0 || 1 + length > stored.size()) throw EInvalidGraphic(QStringLiteral("Picture data without its graphic kind"));
    LoadFromData(QString::fromLatin1(stored.mid(1, length)), stored.mid(1 + length));
}

void TPicture::Assign(const TPersistent* source) {
    // Copying from another picture takes all three values without decoding again; a null source
    // clears, and any other source goes to the base class.
    if (const auto* other = dynamic_cast<const TPicture*>(source)) {
        kind_ = other->kind_;
        data_ = other->data_;
        image_ = other->image_;
        return;
    }
    if (!source) {
        Clear();
        return;
    }
    TPersistent::Assign(source);
}

void TPicture::DefineProperties(TFiler& filer) {
    // The property is written only when the picture holds a graphic.
    filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& stored) { LoadStoredData(stored); },
        [this] { return StoredData(); }, HasGraphic());
}

TPictureMemoryBound::TPictureMemoryBound(qint64 bytes, const QString& owner)
    : outer_(g_innermostBound), bound_(bytes), left_(bytes), owner_(owner) {
    // Bounds must be destroyed in the reverse order of their creation, since the destructor
    // restores the previous innermost bound.
    g_innermostBound = this;
}

TPictureMemoryBound::~TPictureMemoryBound() { g_innermostBound = outer_; }

void TPictureMemoryBound::Charge(qint64 bytes) {
    // Every bound is checked before any is charged, so a failed charge leaves all bounds
    // untouched. Example: with 30 bytes left in the inner bound and 100 in the outer, charging 50
    // throws for the inner and subtracts nothing.
    for (TPictureMemoryBound* b = g_innermostBound; b; b = b->outer_)
        if (bytes > b->left_)
            throw EInvalidGraphic(QStringLiteral("%1 take more than %2 MB of memory once decoded")
                                      .arg(b->owner_)
                                      .arg(b->bound_ / (1024 * 1024)));
    for (TPictureMemoryBound* b = g_innermostBound; b; b = b->outer_) b->left_ -= bytes;
}

// Registers TPicture under its name as a TPersistent class.
void RegisterPictureClasses() { RegisterClass<TPicture, TPersistent>(QStringLiteral("TPicture")); }
