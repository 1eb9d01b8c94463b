/*
 * Loads the built-in default node picture from the program's resources on first use and keeps it
 * for the whole process.
 */
#include "graph/DefaultNodePicture.h"

#include "graph/Picture.h"

#include <QFile>

const TPicture& ProgramDefaultNodePicture() {
    static const TPicture* picture = [] {
        auto* loaded = new TPicture;
        QFile file(QStringLiteral(":/velmora/DefaultNode.png"));
        // A throw leaves the static uninitialised, so the next call tries again.
        if (!file.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("The default node picture is missing from the program"));
        loaded->LoadFromData(TPicture::kPNGImage, file.readAll());
        return loaded;
    }();
    return *picture;
}
