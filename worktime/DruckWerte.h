#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace vx::worktime {

// The values a monthly time sheet prints, filled line by line while it is printed.
struct DruckWerte {
    // The values kept as texts, by upper-case name: ABRMONJAHR, DRUCKCODE, DATUM, WOCHENTAG,
    // KOMMT, GEHT, AKOMMT, AGEHT, PAUSE1G … PAUSE2UNBEZ, SOLL, IST, GZAEND, GZSALDO, AZBEZ.
    QHash<QString, QString> texte;
    QDate abrDatum, abrDatumLetzt;
    // Minutes.
    int ustOhne = 0, ustMit = 0, ustMitInkl = 0, ustSumme = 0, ustSaldo = 0;
    int summeSoll = 0, summeIst = 0, summeBez = 0;
    int gzAbr = 0, ustAbr = 0, ustBez = 0, ustGz = 0, gzBez = 0;
    double ustProzent = 0;
    int urlaub = 0;
    double urlaubRest = 0, urlaubVorjahr = 0, urlaubGenommen = 0;

    // The print text of the variable `name` as a form names it (its first character is the
    // form's variable mark and is dropped; the rest is matched in any case). An unknown name is
    // told and gives an empty text.
    QString GetDruckVariable(const QString& name) const;

    // Before each line: the line's texts empty (not ABRMONJAHR), its overtime values 0.
    void ClearPrintValues();
    void setText(const char* name, const QString& text) { texte[QLatin1String(name)] = text; }
    QString text(const char* name) const { return texte.value(QLatin1String(name)); }
};

// A number of days as the sheet shows it: shortest form, the system's decimal comma.
QString DruckZahl(double v);

}  // namespace vx::worktime
