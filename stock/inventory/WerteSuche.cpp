/*
 * Finds the value definition that serves a search code, and turns a search by values into a
 * readable text and a test on an item's row. FindWerteDefinition leaves the table on the record
 * that werteDefinition then reads, so the two are called in that order. Typed and shown numbers go
 * through one German number format, so a bound is displayed the way it is entered.
 */
#include "stock/inventory/WerteSuche.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QLocale>

namespace vx::stock {

namespace {

// Widens both bounds: for 10 to 20, the values 9.9995 and 20.0005 still pass, 9.999 and 20.001 do
// not.
constexpr double kToleranz = 0.0009;

// Decimal comma and no thousands separator: "7,5" reads as 7.5, while "1.234" is refused instead
// of being taken for 1234.
QLocale zahlFormat() {
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return de;
}

QString zahlText(double v) {
    return zahlFormat().toString(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

QString FindWerteDefinition(db::Table& werte, const QString& code) {
    QString c = code;
    while (!c.isEmpty()) {
        if (werte.findKey({c}))
            return c;
        // The cut is at the first hyphen, so A-B is not tried for A-B-C. A code without a hyphen
        // becomes empty, which ends the loop.
        const qsizetype strich = c.indexOf(u'-');
        c = strich < 0 ? QString() : c.left(strich);
    }
    return {};
}

WerteDefinition werteDefinition(db::Table& werte) {
    WerteDefinition d;
    for (int i = 0; i < 4; ++i) {
        d.wert[size_t(i)] = werte.fieldByName(QStringLiteral("Wert%1").arg(i + 1)).asString();
        d.einheit[size_t(i)] = werte.fieldByName(QStringLiteral("Einheit%1").arg(i + 1)).asString();
    }
    d.text = werte.fieldByName("Text").asString();
    QString auswahl = werte.fieldByName("Auswahl").asString();
    // Without this step the texts split at the line feed would keep a carriage return at their
    // end.
    auswahl.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    d.auswahl = auswahl.split(u'\n', Qt::SkipEmptyParts);
    return d;
}

QString werteFilterText(const WerteFilter& filter, const WerteDefinition& definition) {
    QString text;
    for (size_t i = 0; i < 4; ++i) {
        const bool von = grenzeGesetzt(filter.von[i]);
        const bool bis = grenzeGesetzt(filter.bis[i]);
        if (!von && !bis)
            continue;
        const QString& name = definition.wert[i];
        text += QStringLiteral(" + ");
        if (von && bis && filter.von[i] == filter.bis[i]) {
            text += name + u'=' + zahlText(filter.von[i]);
            continue;
        }
        if (von)
            text += zahlText(filter.von[i]) + QStringLiteral("<=");
        text += name;
        if (bis)
            text += QStringLiteral("<=") + zahlText(filter.bis[i]);
    }
    if (!filter.text.isEmpty())
        text += QStringLiteral(" + ") + definition.text + u'=' + filter.text;
    return text;
}

bool werteFilterNimmt(const WerteFilter& filter, db::Table& t) {
    // The padding gives a code that equals the filter's a character at position n to test: WZ
    // takes WZ and WZ-2, but not WZ1.
    const QString code = t.fieldByName("SuchCode").asString() + QString(16, u' ');
    const qsizetype n = filter.suchCode.size();
    if (!code.startsWith(filter.suchCode) || (code.at(n) != u' ' && code.at(n) != u'-'))
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const double wert = t.fieldByName(QStringLiteral("Wert%1").arg(i + 1)).asFloat();
        if (grenzeGesetzt(filter.von[i]) && wert <= filter.von[i] - kToleranz)
            return false;
        if (grenzeGesetzt(filter.bis[i]) && wert >= filter.bis[i] + kToleranz)
            return false;
    }
    return filter.text.isEmpty() || t.fieldByName("WertText").asString() == filter.text;
}

std::optional<double> leseZahl(const QString& text) {
    bool ok = false;
    const double v = zahlFormat().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> leseGrenze(const QString& text) {
    if (text.trimmed().isEmpty())
        return kKeineGrenze;
    return leseZahl(text);
}

QString keineWerteDefinitionText(const QString& code) {
    return QStringLiteral("Zum Such-Code \"") + code +
           QStringLiteral("\" existiert kein Eintrag für Dynamische Werte!");
}

}  // namespace vx::stock
