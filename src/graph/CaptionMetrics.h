#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class TGEObjCaptionFont;
class TGEViewState;
class TkvGECustomObj;

// The Qt font of a caption font at `size` points (pixels at 96 per inch, as stored forms count
// them), without antialiasing so that drawn pixels follow the geometry exactly.
QFont CaptionQFont(const TGEObjCaptionFont& font, int size);

// Height of "H" in the font and width of the text's first line (up to the first line feed).
// Both are cached per font and text: painting and hit testing ask for them again and again.
int CaptionLineHeight(const QFont& font);
// The font's ascent, where a line's base lies below its top.
int CaptionAscent(const QFont& font);
int CaptionFirstLineWidth(const QFont& font, const QString& text);

// The rectangle of the object's caption in scaled units, measured in its caption font at the
// stored size and stretched by the graph's font and view scales.
QRect CaptionRect(const TkvGECustomObj& object, const TGEViewState& view);
