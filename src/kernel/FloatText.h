#pragma once

#include <QLocale>
#include <QString>

// A real number as users and Prolog programs read it: at most 15 significant digits, no trailing
// zeros, no decimal separator for whole numbers, the locale's decimal separator. Fixed notation
// while the integer part has at most 15 digits and the magnitude is at least 0.00001 (and for
// zero); otherwise mantissa, "E" and exponent ("1E20", "-2.5E-7").
QString GeneralFloatText(double value, const QLocale& locale);
