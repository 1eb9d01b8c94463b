/*
 * Resolves the background image's file name through the OnGetFullFileName handler and draws that
 * picture onto a white image the size of the surface, stretched to fit or at the top-left corner
 * at natural size, keeping it in background_.
 */
#include "graph/Graph.h"

#include "graph/Picture.h"

#include <QFileInfo>
#include <QPainter>

QString TkvCustomGE::FullFileName(const QString& name) const {
    const QString trimmed = name.trimmed();
    // With no handler or a blank name, the trimmed name itself is used.
    if (!OnGetFullFileName || trimmed.isEmpty()) return trimmed;
    QString fullName;
    bool found = false;
    OnGetFullFileName(trimmed, 0, fullName, found);
    // The handler reports through `found`; when it finds nothing the trimmed name stands.
    return found ? fullName : trimmed;
}

void TkvCustomGE::PrepareBackground(const QSize& surface) {
    // Cleared first, so every early return leaves no background.
    background_ = QImage();
    const QString fileName = FullFileName(view_.BackImageURL());
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || surface.isEmpty()) return;
    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (const Exception&) {
        // A picture that fails to load is passed over while the graph is loading, leaving no
        // background; at other times the error propagates.
        if (HasState(csLoading)) return;
        throw;
    }
    QImage prepared(surface, QImage::Format_RGB32);
    // White shows wherever the picture does not cover the surface.
    prepared.fill(Qt::white);
    QPainter painter(&prepared);
    if (view_.BackImageViewStyle() == gebivsStretch)
        painter.drawImage(QRect(QPoint(0, 0), surface), picture.Image());
    else
        painter.drawImage(0, 0, picture.Image());
    painter.end();
    background_ = prepared;
}
