/*
 * Resolves the variable names used in a print form to text. GetDruckVariable strips the mark and
 * upper-cases the rest, then tries the texts, the two dates, the minute values and finally the
 * numbers with rules of their own. ClearPrintValues resets what belongs to a single line, while
 * month totals and balances stay in the same struct.
 */
#include "worktime/DruckWerte.h"

#include "core/tools/DateTools.h"
#include "platform/ui/DialogService.h"
#include "worktime/SettleWalk.h"

#include <QLocale>
#include <QStringList>

namespace vx::worktime {

namespace {

const QStringList& textNames() {
    static const QStringList names{"ABRMONJAHR", "DRUCKCODE",   "DATUM",       "WOCHENTAG",
                                   "KOMMT",      "GEHT",        "AKOMMT",      "AGEHT",
                                   "PAUSE1G",    "PAUSE1BEZ",   "PAUSE1UNBEZ", "PAUSE2G",
                                   "PAUSE2BEZ",  "PAUSE2UNBEZ", "SOLL",        "IST",
                                   "GZAEND",     "GZSALDO",     "AZBEZ"};
    return names;
}

// Minutes as "h:mm", nothing for none.
QString orEmpty(int minutes) {
    // A zero duration leaves the cell blank instead of printing a zero time.
    return minutes == 0 ? QString() : core::MinutesToText(minutes);
}

}  // namespace

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives 0.3; with a German default
// locale 12.5 becomes "12,5".
QString DruckZahl(double v) {
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void DruckWerte::ClearPrintValues() {
    for (const QString& n : textNames())
        if (n != u"ABRMONJAHR")
            texte.remove(n);
    // The sums, such as summeIst and gzBez, are left alone because they run across lines.
    ustOhne = ustMit = ustMitInkl = ustSaldo = ustSumme = 0;
    ustProzent = 0;
}

QString DruckWerte::GetDruckVariable(const QString& name) const {
    const QString n = name.mid(1).toUpper();
    // A listed name that has no text yet gives an empty string here and never reaches the error
    // message below.
    if (textNames().contains(n))
        return texte.value(n);
    if (n == u"ABRDATUM")
        return DayText(abrDatum);
    if (n == u"ABRDATUMLETZT")
        return DayText(abrDatumLetzt);
    const struct {
        const char* name;
        int value;
    } minutes[] = {{"USTOHNE", ustOhne},   {"USTMIT", ustMit},     {"USTMITINKL", ustMitInkl},
                   {"USTSALDO", ustSaldo}, {"USTSUMME", ustSumme}, {"USTBEZ", ustBez},
                   {"USTGZ", ustGz},       {"GZBEZ", gzBez},       {"SUMMESOLL", summeSoll},
                   {"SUMMEIST", summeIst}, {"SUMMEBEZ", summeBez}, {"BEZGESAMT", gzBez + ustBez}};
    for (const auto& m : minutes)
        if (n == QLatin1String(m.name))
            return orEmpty(m.value);
    // gzAbr and ustAbr bypass orEmpty, so a zero is printed as a time.
    if (n == u"GZABR")
        return core::MinutesToText(gzAbr);
    if (n == u"USTABR")
        return core::MinutesToText(ustAbr);
    if (n == u"USTPROZENT")
        return ustMit > 0 ? DruckZahl(ustProzent) : QString();
    if (n == u"URLAUB")
        return QString::number(urlaub);
    if (n == u"URLAUBREST")
        return DruckZahl(urlaubRest);
    if (n == u"URLAUBVORJAHR")
        return DruckZahl(urlaubVorjahr);
    if (n == u"URLAUBGENOMMEN")
        return DruckZahl(urlaubGenommen);
    ui::showError(QStringLiteral("Arbeitszeit-Variable \"") + name +
                  QStringLiteral("\" nicht gefunden!"));
    return {};
}

}  // namespace vx::worktime
