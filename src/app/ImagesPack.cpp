/*
 * Converts between two image lists: the box of 9 by 9 images, whose entry 0 stands for hidden
 * picture boxes, and the named images pack. FillDefaultIPBox paints the built-in pixel art into
 * the box. FillDefaultImagesPack names the box's entries after the first into a pack. RebuildIPBox
 * goes the other way: it keeps entry 0 and scales each pack image into the box.
 */
#include "app/ImagesPack.h"

#include "graph/GraphFile.h"
#include "graph/ImageList.h"
#include "kernel/XmlDocument.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Each picture is 9 rows of 9 pixels; a character picks the pixel's colour, "." is transparent.
using TPixelArt = std::array<const char*, kIPBoxImageSize>;

// Eleven pictures in box order. Entry 0 is the hidden picture box, and entries 1 to 10 pair with
// kDefaultNames[0] to [9], which FillDefaultImagesPack reads as box entry i+1 for name i.
const TPixelArt kDefaultArt[] = {
    // hidden picture box
    {"kkkkkkkkk", "klllllllk", "kl.....lk", "kl.....lk", "kl..k..lk", "kl.....lk", "kl.....lk", "klllllllk",
     "kkkkkkkkk"},
    // qstn
    {"..kkkkk..", ".kk...kk.", ".kk...kk.", ".....kk..", "....kk...", "....kk...", ".........", "....kk...",
     "....kk..."},
    // blu
    {"...bbb...", ".bbbbbbb.", ".bwwbbbb.", "bbwbbbbbb", "bbbbbbbbb", "bbbbbbbbb", ".bbbbbbb.", ".bbbbbbb.",
     "...bbb..."},
    // dblu
    {"...BBB...", ".BBBBBBB.", ".BwwBBBB.", "BBwBBBBBB", "BBBBBBBBB", "BBBBBBBBB", ".BBBBBBB.", ".BBBBBBB.",
     "...BBB..."},
    // red
    {"...rrr...", ".rrrrrrr.", ".rwwrrrr.", "rrwrrrrrr", "rrrrrrrrr", "rrrrrrrrr", ".rrrrrrr.", ".rrrrrrr.",
     "...rrr..."},
    // dred
    {"...RRR...", ".RRRRRRR.", ".RwwRRRR.", "RRwRRRRRR", "RRRRRRRRR", "RRRRRRRRR", ".RRRRRRR.", ".RRRRRRR.",
     "...RRR..."},
    // ttl: a total sign
    {"kkkkkkkk.", "kk.....k.", ".kk......", "..kk.....", "...kk....", "..kk.....", ".kk......", "kk.....k.",
     "kkkkkkkk."},
    // prmd: a pyramid
    {"....k....", "...kyk...", "...kyk...", "..kyyok..", "..kyyok..", ".kyyyook.", ".kyyyook.", "kyyyyoook",
     "kkkkkkkkk"},
    // bgl: a ring
    {"...ooo...", ".ooooooo.", ".oo...oo.", "oo.....oo", "oo.....oo", "oo.....oo", ".oo...oo.", ".ooooooo.",
     "...ooo..."},
    // url: a globe
    {"...ccc...", ".cc.c.cc.", ".c..c..c.", "ccccccccc", "c...c...c", "ccccccccc", ".c..c..c.", ".cc.c.cc.",
     "...ccc..."},
    // tick
    {".........", ".......gg", "......gg.", ".....gg..", "gg..gg...", ".gggg....", "..gg.....", ".........",
     "........."},
};

const QString kDefaultNames[] = {
    QStringLiteral("qstn"), QStringLiteral("blu"), QStringLiteral("dblu"), QStringLiteral("red"),
    QStringLiteral("dred"), QStringLiteral("ttl"), QStringLiteral("prmd"), QStringLiteral("bgl"),
    QStringLiteral("url"),  QStringLiteral("tick"),
};

QColor ArtColor(char code) {
    static const QHash<char, QColor> colors = {
        {'k', QColor(0, 0, 0)},       {'l', QColor(192, 192, 192)}, {'w', QColor(255, 255, 255)},
        {'b', QColor(0, 0, 255)},     {'B', QColor(0, 0, 128)},     {'r', QColor(255, 0, 0)},
        {'R', QColor(128, 0, 0)},     {'y', QColor(255, 215, 0)},   {'o', QColor(205, 133, 0)},
        {'c', QColor(0, 128, 128)},   {'g', QColor(0, 160, 0)},
    };
    // Any code missing from the table, '.' included, falls back to fully transparent.
    return colors.value(code, Qt::transparent);
}

QImage ImageOf(const TPixelArt& art) {
    // Reads art[y][x], row then column, so each of the nine strings needs at least nine
    // characters; ARGB32 keeps the alpha of transparent pixels.
    QImage image(kIPBoxImageSize, kIPBoxImageSize, QImage::Format_ARGB32);
    for (int y = 0; y < kIPBoxImageSize; ++y)
        for (int x = 0; x < kIPBoxImageSize; ++x) image.setPixelColor(x, y, ArtColor(art[y][x]));
    return image;
}

std::unique_ptr<TkvGEImage> NewImage(const QString& name, const QImage& image) {
    auto entry = std::make_unique<TkvGEImage>();
    entry->SetName(name);
    entry->Picture()->SetImage(image, TPicture::kIcon);
    return entry;
}

}  // namespace

void FillDefaultIPBox(TkvImageList& ipBox) {
    // Cleared first, so a second call gives the same eleven entries instead of adding more.
    ipBox.Clear();
    for (const TPixelArt& art : kDefaultArt) ipBox.Add(NewImage({}, ImageOf(art)));
}

bool ReadImagesPackFile(TXmlDocument& document, const QString& fileName, TkvImageList& pack) {
    // A missing path or a directory answers false before the document is loaded; a file without
    // the element answers false after loading, with the pack left as it was.
    if (!QFileInfo(fileName).isFile()) return false;
    document.LoadFromFile(fileName);
    const TXmlNode images = document.DocumentElement().FirstChild(PluralOf(QStringLiteral("image")));
    if (!images) return false;
    ReadImagesElement(images, pack);
    return true;
}

void FillDefaultImagesPack(const TkvImageList& ipBox, TkvImageList& pack) {
    pack.BeginUpdate();
    // Ends the update on every way out of the function, an exception included.
    const auto endUpdate = qScopeGuard([&] { pack.EndUpdate(); });
    // Entry 0 is skipped and extra entries find no name. The default box of 11 gives min(10, 10) =
    // 10 images and a box of 4 gives 3. An empty box gives -1, so the loop runs no times.
    const int count = std::min(ipBox.Count() - 1, static_cast<int>(std::size(kDefaultNames)));
    for (int i = 0; i < count; ++i) {
        auto image = std::make_unique<TkvGEImage>();
        image->Assign(ipBox.ImageAt(i + 1));
        image->SetName(kDefaultNames[i]);
        pack.Add(std::move(image));
    }
}

void RebuildIPBox(TkvImageList& ipBox, const TkvImageList& pack) {
    ipBox.BeginUpdate();
    // After the guard, the delete loop trims from the end down to one entry, keeping entry 0; an
    // empty box stays empty, so pack images then start at entry 0.
    const auto endUpdate = qScopeGuard([&] { ipBox.EndUpdate(); });
    while (ipBox.Count() > 1) ipBox.Delete(ipBox.Count() - 1);
    for (int i = 0; i < pack.Count(); ++i) {
        const TkvGEImage* image = pack.ImageAt(i);
        QImage stretched(kIPBoxImageSize, kIPBoxImageSize, QImage::Format_ARGB32);
        // A new QImage's pixels are uninitialized, so the canvas is cleared, and parts the source
        // leaves transparent stay transparent.
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing into the whole rect scales any source size to 9 by 9 without keeping the aspect
        // ratio; smooth transform filters rather than picking nearest pixels.
        painter.drawImage(stretched.rect(), image->Picture()->Image());
        painter.end();
        ipBox.Add(NewImage(image->Name(), stretched));
    }
}
