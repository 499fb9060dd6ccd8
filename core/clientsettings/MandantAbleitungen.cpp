/*
 * Derives the values the client settings work with from raw column contents; the functions keep no
 * state and do not call one another.
 */
#include "core/clientsettings/MandantAbleitungen.h"

namespace vx::core {

int fibuFormatOf(const QVariant& fiBuSchnittstelle) {
    const int v = fiBuSchnittstelle.toInt();
    return v >= 1 && v <= 4 ? v : 0;
}

bool fibuMenuesSichtbar(int fibuFormat) {
    return fibuFormat >= 1 && fibuFormat <= 3;
}

QString preisCodeOf(const QString& column) {
    // left cuts an overlong word and leftJustified only fills, so both are needed: "ABC" becomes
    // "ABC*******", and a word of twelve letters loses its last two.
    return column.left(10).leftJustified(10, QLatin1Char('*'));
}

QChar barcodeCharOf(const QString& column) {
    return column.isEmpty() ? QLatin1Char('#') : column.at(0);
}

QSet<QChar> barcodeEndeZeichenOf(const QString& terminator) {
    QSet<QChar> out;
    for (QChar c : terminator)
        out.insert(c);
    return out;
}

int rabattdruckOf(const QVariant& column) {
    // Tested first, because a null value would otherwise convert to false and come out as 0.
    if (column.isNull())
        return -1;
    return column.toBool() ? 1 : 0;
}

int nummerStellen(bool adresseDebKred, qint64 naechsteNummer) {
    return adresseDebKred ? int(QString::number(naechsteNummer).size()) : -1;
}

MandantTeilung mandantTeilung(const MandantTeilungsDaten& m) {
    const bool keinHaupt = m.HauptMandantID.isNull();
    const int haupt = m.HauptMandantID.toInt();
    MandantTeilung t;
    // A client without a main one keeps its own ID. ID 5 with main client 2 and only
    // EigeneAdressen set gives addresses 5, articles 2 and hauptMandantNoetig true.
    t.AdressMandantID = m.EigeneDatenbank || m.EigeneAdressen || keinHaupt ? m.ID : haupt;
    t.ArtikelMandantID = m.EigeneDatenbank || m.EigeneArtikel || keinHaupt ? m.ID : haupt;
    t.EigeneArtikelDaten = m.EigeneArtikel || m.EigeneDatenbank;
    t.hauptMandantNoetig =
        !m.EigeneDatenbank && !(m.EigeneAdressen && m.EigeneArtikel) && !keinHaupt;
    return t;
}

}  // namespace vx::core
