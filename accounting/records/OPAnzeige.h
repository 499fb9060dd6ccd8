#pragma once

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPSpeichern.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vx::accounting::records {

// What the lists and forms show of an open item besides its stored fields.
struct OPAnzeige {
    std::optional<double> NochOffen, SkontoBetrag, SummeNetto, SummeMwSt, Summe;
    QDate SkontoDatum, NettoDatum, Faelligkeit;
    QString ZahlArt, FreigabeText, FibuStatusText, ZahlungText, Fibu, FiBuKontoGrid;
};

// The dunning view's values: the open amount never below 0, and the dunning-state code.
struct OPMahnAnzeige {
    double NochOffen = 0;
    QDate SkontoDatum, NettoDatum, Faelligkeit;
    int Info = 0;
    QString ZahlArt;
};

// The address fields the lists show beside an item or payment.
struct OPAdresse {
    bool gefunden = false;
    QString Name1, Strasse, Plz, Ort, WaehrungIDa;
    bool LieferSperre = false, LastschriftSperre = false, Ratenzahler = false,
         RateAutomatisch = false;
    std::optional<int> LastschriftArt, RateTage;
    std::optional<double> Rate;
    QDate RateLetzte;
};

// An instalment customer's terms in one line ("50,00 EUR alle 30 Tage automatisch zuletzt am
// 01.03.2025"); empty when the address pays no instalments.
QString ratenzahlerText(const OPAdresse& a);

// A VAT rate as the split lines show it: the shortest number and "%" ("19%", "7,5%").
QString mwstSatzText(double prozent);

// What the payment list shows besides the stored fields.
struct ZahlungAnzeige {
    QString Adresse;
    double BereitsVerbucht = 0, UWSumme = 0;
};
ZahlungAnzeige ZahlungAnzeigeBerechnen(int adresseId, const OPAdresse& a,
                                       const std::optional<double>& betrag,
                                       const std::optional<double>& frei,
                                       const std::optional<double>& uwBetrag,
                                       const std::optional<double>& uwVersand);

// Both branch on the kind shown, not on the record's own kind; `stellen` are the decimals of
// the record's currency.
OPAnzeige OPAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, int stellen);
OPMahnAnzeige OPMahnAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, const QDate& stichtag);

// The address in one line: name, postcode and town, or "Adresse-Nr. " and the number.
QString adresseZeile(int adresseId, bool gefunden, const QString& name1, const QString& plz,
                     const QString& ort);

}  // namespace vx::accounting::records
