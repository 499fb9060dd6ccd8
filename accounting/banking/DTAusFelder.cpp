#include "accounting/banking/DTAusFelder.h"

namespace vx::accounting::banking {

QString PadDTAusNumber(int width, qint64 value) {
    const QString digits = QString::number(value).rightJustified(width, QLatin1Char('0'));
    return digits.right(width);
}

DTAusZahl DTAusNumberField(const QString& value, int width) {
    QString v = value;
    v.remove(QLatin1Char(' '));
    DTAusZahl z;
    z.text = v.rightJustified(width, QLatin1Char('0')).right(width);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    const bool ziffern =
        !v.isEmpty() && !v.contains(QLatin1Char('+')) && !v.contains(QLatin1Char('-'));
    if (ok && ziffern)
        z.wert = n;
    else if (v.isEmpty())
        z.wert = 0;
    return z;
}

QString DTAusText(const QString& value, int width) {
    return value.left(width).leftJustified(width, QLatin1Char(' '));
}

}  // namespace vx::accounting::banking
