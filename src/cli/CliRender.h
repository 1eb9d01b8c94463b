#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli render GRAPH.vgr OUT [--size WxH] [--origin X:Y] [--scale S]: paints the graph as
// its view does into a PNG image, an SVG drawing or a PDF page, chosen by OUT's extension.
int CliRender(const QStringList& args, QTextStream& out, QTextStream& err);
