/*
 * Converts property values to and from text for real-number, string, font-name, 64-bit integer and
 * date/time editors. Numbers and dates go through the shared PropEditorLocale. Text that does not
 * parse throws EConvertError and leaves the value unset.
 */
#include "props/ValueEditors.h"

#include "kernel/TypeInfo.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;

QLocale PlainNumbers() {
    QLocale locale = PropEditorLocale();
    // Group separators are left out on output and refused on input.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

int SignificantDigits(TFloatType type) {
    switch (type) {
    case TFloatType::ftSingle: return 7;
    case TFloatType::ftDouble: return 15;
    default: return 18;
    }
}

QDateTime FromDays(double days) {
    // Rounds to whole milliseconds. For example, 1.5 days is 129600000 ms, which is 1899-12-31
    // 12:00.
    const qint64 ms = std::llround(days * kMsPerDay);
    return QDateTime(kDayZero, QTime(0, 0)).addMSecs(ms);
}

double ToDays(const QDateTime& moment) {
    return static_cast<double>(QDateTime(kDayZero, QTime(0, 0)).msecsTo(moment)) / kMsPerDay;
}

// The locale's long time format (with seconds) without its time zone.
QString TimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes every 't' in the format, the time-zone field, and trims the space this leaves.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString DateTimeFormat(const QLocale& locale) {
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + TimeFormat(locale);
}

}  // namespace

QLocale& PropEditorLocale() {
    static QLocale locale = QLocale::system();
    return locale;
}

QString TkvFloatPropEditor::GetValue() const {
    return PlainNumbers().toString(GetFloatValue(), 'g', SignificantDigits(PropType()->FloatType));
}

void TkvFloatPropEditor::SetValue(const QString& text) {
    bool ok = false;
    // The text is trimmed before parsing, but the error quotes it as typed.
    const double value = PlainNumbers().toDouble(text.trimmed(), &ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    SetFloatValue(value);
}

bool TkvFloatPropEditor::AllEqual() const {
    return AllPairs([this](int a, int b) { return GetFloatValue(a) == GetFloatValue(b); });
}

bool TkvStringPropEditor::AllEqual() const {
    return AllPairs([this](int a, int b) { return GetStrValue(a) == GetStrValue(b); });
}

void TkvFontNamePropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    for (const QString& family : QFontDatabase::families()) add(family);
}

void TkvInt64PropEditor::SetValue(const QString& text) {
    bool ok = false;
    // Base 10 with no locale, so separators and "0x" prefixes are refused.
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    SetInt64Value(value);
}

QString TkvDateTimePropEditor::GetValue() const {
    const double days = GetFloatValue();
    // Exactly 0 shows empty, so midnight of day zero cannot be shown as a date.
    if (days == 0) return {};
    const QDateTime moment = FromDays(days);
    const QLocale& locale = PropEditorLocale();
    switch (Part()) {
    case TPart::Date: return locale.toString(moment.date(), QLocale::ShortFormat);
    case TPart::Time: return locale.toString(moment.time(), TimeFormat(locale));
    default: return locale.toString(moment, DateTimeFormat(locale));
    }
}

void TkvDateTimePropEditor::SetValue(const QString& text) {
    if (text.trimmed().isEmpty()) return SetFloatValue(0);
    const QLocale& locale = PropEditorLocale();
    const QString trimmed = text.trimmed();
    QDateTime moment;
    switch (Part()) {
    case TPart::Date: moment = QDateTime(locale.toDate(trimmed, QLocale::ShortFormat), QTime(0, 0)); break;
    case TPart::Time: {
        QTime time = locale.toTime(trimmed, TimeFormat(locale));
        // Falls back to the short format, without seconds. The time is put on kDayZero, so only
        // the fraction is stored: 06:00 becomes 0.25.
        if (!time.isValid()) time = locale.toTime(trimmed, QLocale::ShortFormat);
        if (time.isValid()) moment = QDateTime(kDayZero, time);
        break;
    }
    default:
        moment = locale.toDateTime(trimmed, DateTimeFormat(locale));
        // Date-only text is still accepted and gives midnight.
        if (!moment.isValid()) moment = QDateTime(locale.toDate(trimmed, QLocale::ShortFormat), QTime(0, 0));
        break;
    }
    if (!moment.isValid()) throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    SetFloatValue(ToDays(moment));
}
