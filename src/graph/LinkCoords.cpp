/*
 * Converts points to and from "X:Y" text and streams a link's knees in that form. Lines and
 * SetLines map between the knee list and its text. Values wraps those lines in a string list for
 * the published property. DefineProperties stores them as the list property Items.
 */
#include "graph/LinkCoords.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/Filer.h"
#include "kernel/TextEscape.h"

namespace {

const QChar kSeparator = QLatin1Char(':');

int PartToInt(const QString& part) {
    bool ok = false;
    // Parses base 10 only: "-4" is accepted, while "0x10" or "1.5" raises.
    const int value = part.toInt(&ok, 10);
    // Control characters are escaped so the part stays readable in the error text.
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(EscapeControls(part)));
    return value;
}

}  // namespace

QString Point2Str(const QPoint& point) { return QStringLiteral("%1:%2").arg(point.x()).arg(point.y()); }

QPoint Str2Point(const QString& text) {
    // Splits at the first colon. For example, " 3 : -4 " gives (3, -4), while "1:2:3" leaves "2:3"
    // as Y, which fails as an integer.
    const int at = text.indexOf(kSeparator);
    if (at < 0)
        throw EConvertError(QStringLiteral("String to TPoint conversion error: separator \"%1\" not found! (Str2Point)")
                                .arg(kSeparator));
    const QString x = text.left(at).trimmed();
    const QString y = text.mid(at + 1).trimmed();
    if (x.isEmpty()) throw EConvertError(QStringLiteral("String to TPoint conversion error: X value not found! (Str2Point)"));
    if (y.isEmpty()) throw EConvertError(QStringLiteral("String to TPoint conversion error: Y value not found! (Str2Point)"));
    return {PartToInt(x), PartToInt(y)};
}

QStringList TGELinkCoords::Lines() const {
    QStringList lines;
    for (const QPoint& p : List()) lines << Point2Str(p);
    return lines;
}

void TGELinkCoords::SetLines(const QStringList& lines) {
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(lines.size()));
    // Every line is parsed before Clear, so a bad line raises with the knees untouched. On success
    // OnChange fires once for Clear and once per appended knee.
    for (const QString& line : lines) points.push_back(Str2Point(line));
    Clear();
    for (const QPoint& p : points) Append(p);
}

TStrings* TGELinkCoords::Values() const {
    // The member list is refilled from the current knees on every call and is returned by address.
    values_.SetStrings(Lines());
    return &values_;
}

// A null list clears all knees.
void TGELinkCoords::SetValues(TStrings* values) { SetLines(values ? values->ToStringList() : QStringList()); }

void TGELinkCoords::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        QStringLiteral("Items"),
        [this](TReader& reader) {
            QStringList lines;
            reader.ReadListBegin();
            while (!reader.EndOfList()) lines << reader.ReadString();
            reader.ReadListEnd();
            SetLines(lines);
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (const QString& line : Lines()) writer.WriteString(line);
            writer.WriteListEnd();
        },
        Count() > 0);
}

void RegisterLinkCoordsClasses() {
    // Values is not stored because Items already carries the knees.
    RegisterClass<TGELinkCoords, TPersistent>(QStringLiteral("TGELinkCoords"))
        .Property(QStringLiteral("Values"), TStrings::StaticClass()->TypeInfo(), &TGELinkCoords::Values,
                  &TGELinkCoords::SetValues)
        .Stored(false);
}
