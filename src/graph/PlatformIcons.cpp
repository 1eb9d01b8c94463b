/*
 * Builds what the desktop shows for a file and keeps one icon per file type in image lists.
 * PlatformFileInfo asks the platform icon provider first, then the icon theme by the MIME type's
 * icon name and then its generic one, and turns the MIME name into a key. PlatformIconIndex uses
 * that key as the image name, so a type's icon is added to the large list only once; the small
 * list gets a bitmap copy under the same name.
 */
#include "graph/PlatformIcons.h"

#include "graph/ImageList.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

// Every character other than an ASCII letter or digit becomes an underscore, so "text/plain" gives
// "text_plain".
QString TypeKeyOf(const QString& mimeName) {
    QString key = mimeName;
    for (QChar& c : key)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) c = u'_';
    return key;
}

// The icon is first stored in icon format; for kBitmap it is converted afterwards, so both lists
// take their images through the same SetImage call.
std::unique_ptr<TkvGEImage> IconImage(const QString& name, const QImage& icon, const QString& kind) {
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(name);
    image->Picture()->SetImage(icon, TPicture::kIcon);
    if (kind == TPicture::kBitmap) image->Picture()->ConvertToBitmap();
    return image;
}

}  // namespace

TPlatformFileInfo PlatformFileInfo(const QString& path) {
    const QFileInfo file(path);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file);
    QIcon icon = QAbstractFileIconProvider().icon(file);
    if (icon.isNull()) icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    TPlatformFileInfo info;
    info.TypeKey = TypeKeyOf(mime.name());
    // A path such as "/" has an empty file name, so the absolute path is shown instead.
    info.DisplayName = file.fileName().isEmpty() ? file.absoluteFilePath() : file.fileName();
    if (!icon.isNull()) {
        info.LargeIcon = icon.pixmap(kLargeIconSize).toImage();
        info.SmallIcon = icon.pixmap(kSmallIconSize).toImage();
    }
    return info;
}

QString FindProgramOnPath(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    // The first lookup's result stands when it found something or when the name already has an
    // extension ("tool.sh"); only a bare name gets a second try with ".exe".
    if (!found.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return found;
    return QStandardPaths::findExecutable(name + QStringLiteral(".exe"));
}

int PlatformIconIndex(const TPlatformFileInfo& info, TkvImageList& large, TkvImageList* small) {
    if (info.LargeIcon.isNull()) return -1;
    // Only the large list is searched; the small list is assumed to grow alongside it, so the same
    // index addresses both.
    const int known = large.IndexOfName(info.TypeKey);
    if (known >= 0) return known;
    large.Add(IconImage(info.TypeKey, info.LargeIcon, TPicture::kIcon));
    if (small) small->Add(IconImage(info.TypeKey, info.SmallIcon, TPicture::kBitmap));
    // The new image was appended last, so its index is the last one.
    return large.Count() - 1;
}
