/*
 * Measures caption text for painting and hit testing, and places a caption's rectangle. Every
 * measure goes through one process-wide cache of QFontMetrics per font, fronted by the last font
 * asked for, with widths kept per text under each font. CaptionRect combines the line height and
 * first-line width with the view's font and axis scales.
 */
#include "graph/CaptionMetrics.h"

#include "graph/GraphCoords.h"
#include "graph/GraphFonts.h"
#include "graph/GraphObject.h"
#include "graph/GraphViewState.h"

#include <QFontMetrics>
#include <QHash>

#include <memory>

namespace {

// Texts measured per font before the font's widths are forgotten, so the cache stays bounded.
constexpr qsizetype kMaxCachedWidths = 1 << 16;

struct TFontMeasures {
    explicit TFontMeasures(const QFont& font) : metrics(font), lineHeight(metrics.height()) {}
    QFontMetrics metrics;
    int lineHeight;
    QHash<QString, int> widths;
};

TFontMeasures& MeasuresOf(const QFont& font) {
    // Kept to the end of the process: font metrics must not outlive the GUI module.
    static auto* cache = new QHash<QFont, std::shared_ptr<TFontMeasures>>;
    // Painting asks for one font many times in a row.
    static auto* lastFont = new QFont;
    // Points into an object held by a shared_ptr in the cache. Entries are never removed, so the
    // pointer stays valid after the hash grows.
    static TFontMeasures* last = nullptr;
    if (last && font == *lastFont) return *last;
    auto& entry = (*cache)[font];
    if (!entry) entry = std::make_shared<TFontMeasures>(font);
    *lastFont = font;
    last = entry.get();
    return *last;
}

QString FirstLine(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    return at < 0 ? text : text.left(at);
}

}  // namespace

QFont CaptionQFont(const TGEObjCaptionFont& font, int size) {
    QFont result = font.ToQFont();
    // Converts points to pixels with integer rounding, half up. At 96 per inch, 10 points give
    // (960 + 36) / 72 = 13.
    result.setPixelSize((size * TFont::kPixelsPerInch + 36) / 72);
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

int CaptionLineHeight(const QFont& font) { return MeasuresOf(font).lineHeight; }

int CaptionAscent(const QFont& font) { return MeasuresOf(font).metrics.ascent(); }

int CaptionFirstLineWidth(const QFont& font, const QString& text) {
    TFontMeasures& measures = MeasuresOf(font);
    // The cache is keyed by the whole text, though only its first line is measured.
    if (const auto it = measures.widths.constFind(text); it != measures.widths.cend()) return *it;
    // When the limit is reached, all widths cached for the font are dropped at once, not one by
    // one.
    if (measures.widths.size() >= kMaxCachedWidths) measures.widths.clear();
    const int width = measures.metrics.horizontalAdvance(FirstLine(text));
    measures.widths.insert(text, width);
    return width;
}

QRect CaptionRect(const TkvGECustomObj& object, const TGEViewState& view) {
    const TGEObjCaptionFont& font = *object.CaptionFont();
    const QFont qfont = CaptionQFont(font, font.Size());
    const double h = CaptionLineHeight(qfont) * view.ScaleFont() * view.ScaleByY();
    const double w = CaptionFirstLineWidth(qfont, object.Caption()) * view.ScaleFont() * view.ScaleByX();
    const QPoint centre = object.GetCentre(view.ScaleByX(), view.ScaleByY());
    const int left = centre.x() + object.CaptionDX();
    // The caption offset marks the bottom of the text; the rectangle rises one scaled line height
    // above it.
    const int top = centre.y() + object.CaptionDY() - RoundHalfEven(h);
    // QRect built from two corner points includes both, so the rectangle is one unit wider and
    // taller than the rounded sizes.
    return QRect(QPoint(left, top), QPoint(left + RoundHalfEven(w), top + RoundHalfEven(h)));
}
