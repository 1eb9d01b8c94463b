#include "graph/Picture.h"

#include "kernel/ClassInfo.h"
#include "kernel/Filer.h"

#include <QBuffer>
#include <QFile>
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
    return QLatin1Char('T') + QString::fromLatin1(f.toUpper()) + QStringLiteral("Image");
}

const char* WriteFormatOf(const QString& kind) {
    if (kind == TPicture::kIcon) return "ICO";
    if (kind == TPicture::kJPEGImage) return "JPEG";
    if (kind == TPicture::kPNGImage) return "PNG";
    return "BMP";
}

// Decodes picture file bytes, whatever their format; answers the format found.
QImage Decode(const QByteArray& bytes, QByteArray& format) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    format = reader.format();  // detected from the content, before reading moves past it
    const QImage image = reader.read();
    if (image.isNull()) throw EInvalidGraphic(reader.errorString());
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EFileError(QStringLiteral("Cannot open file %1").arg(fileName));
    const QByteArray bytes = file.readAll();
    QByteArray format;
    try {
        image_ = Decode(bytes, format);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(QStringLiteral("The picture file %1 cannot be read: %2").arg(fileName, e.Message()));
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
    kind_ = kind;
    data_ = bytes;
}

void TPicture::SetImage(const QImage& image, const QString& kind) {
    if (image.isNull()) {
        Clear();
        return;
    }
    data_ = Encode(image, WriteFormatOf(kind));
    kind_ = kind;
    image_ = image;
}

// Transparent parts become white, as on a fresh bitmap.
void TPicture::ConvertToBitmap() {
    if (!HasGraphic() || kind_ == kBitmap) return;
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
    if (length == 0 || 1 + length > stored.size()) throw EInvalidGraphic(QStringLiteral("Picture data without its graphic kind"));
    LoadFromData(QString::fromLatin1(stored.mid(1, length)), stored.mid(1 + length));
}

void TPicture::Assign(const TPersistent* source) {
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
    filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& stored) { LoadStoredData(stored); },
        [this] { return StoredData(); }, HasGraphic());
}

void RegisterPictureClasses() { RegisterClass<TPicture, TPersistent>(QStringLiteral("TPicture")); }
