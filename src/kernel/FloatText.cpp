/*
 * Formats a double by taking Qt's scientific form rounded to 15 significant digits, then
 * rebuilding fixed or exponent text from its digits and exponent. NAN, infinities and zero have
 * fixed spellings, and the sign is added last.
 */
#include "kernel/FloatText.h"

#include <cmath>

namespace {

constexpr int kDigits = 15;

}  // namespace

QString GeneralFloatText(double value, const QLocale& locale) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0) return QStringLiteral("0");
    // "d.dddddddddddddde±x": the digits and the exponent after rounding to 15 significant digits.
    const QString scientific = QString::number(std::fabs(value), 'e', kDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    // The digits without the point or trailing zeros: 123.45 gives "12345" with exponent 2.
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);

    const QString point = locale.decimalPoint();
    QString text;
    // 123.45 takes the last branch, giving "123" + point + "45"; 0.00012 has exponent -4 and gives
    // "0" + point + "000" + "12".
    if (exponent >= -5 && exponent < kDigits) {
        if (exponent < 0) {
            text = QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (digits.size() <= exponent + 1) {
            text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            text = digits.left(exponent + 1) + point + digits.mid(exponent + 1);
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1) text += point + digits.mid(1);
        text += QStringLiteral("E") + QString::number(exponent);
    }
    return value < 0 ? QStringLiteral("-") + text : text;
}
