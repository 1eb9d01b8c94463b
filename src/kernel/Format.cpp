/*
 * Expands printf-like directives from QVariant arguments, using one argument per directive, in
 * order. Each directive is read as an optional "-", width and precision, then a conversion letter
 * in either case. A malformed directive, a missing argument, or an argument that will not convert
 * raises through FormatError.
 */
#include "kernel/Format.h"

#include "kernel/Exceptions.h"

namespace {

[[noreturn]] void FormatError(const QString& format) {
    throw EConvertError(QStringLiteral("Format \"%1\" invalid or incompatible with argument").arg(format));
}

}  // namespace

QString Format(const QString& format, const QVariantList& args) {
    QString out;
    int next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // A lone "%" at the end of the format is an error.
        if (++i >= n) FormatError(format);
        if (format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        bool left = false;
        if (format[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < n && format[i].isDigit()) width = width * 10 + format[i++].digitValue();
        int precision = -1;
        if (i < n && format[i] == QLatin1Char('.')) {
            precision = 0;
            ++i;
            while (i < n && format[i].isDigit()) precision = precision * 10 + format[i++].digitValue();
        }
        // "%d %d" with one argument fails here, at the second directive.
        if (i >= n || next >= args.size()) FormatError(format);
        const QVariant& arg = args.at(next++);
        QString piece;
        bool ok = true;
        // Precision matters only for s, f and g; for d, u and x it is read and then ignored.
        switch (format[i].toLower().unicode()) {
        case u's':
            piece = arg.toString();
            if (precision >= 0) piece.truncate(precision);
            break;
        case u'd':
            piece = QString::number(arg.toLongLong(&ok));
            break;
        case u'u':
            piece = QString::number(arg.toULongLong(&ok));
            break;
        case u'x':
            piece = QString::number(arg.toULongLong(&ok), 16).toUpper();
            break;
        case u'f':
            piece = QString::number(arg.toDouble(&ok), 'f', precision < 0 ? 2 : precision);
            break;
        case u'g':
            piece = QString::number(arg.toDouble(&ok), 'g', precision < 0 ? 15 : precision);
            break;
        default:
            FormatError(format);
        }
        if (!ok) FormatError(format);
        // Width pads but never cuts: "%-5d" with 42 gives "42" followed by three spaces.
        out += left ? piece.leftJustified(width) : piece.rightJustified(width);
    }
    return out;
}
