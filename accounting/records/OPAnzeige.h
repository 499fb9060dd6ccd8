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

// Both branch on the kind shown, not on the record's own kind; `stellen` are the decimals of
// the record's currency.
OPAnzeige OPAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, int stellen);
OPMahnAnzeige OPMahnAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, const QDate& stichtag);

// The address in one line: name, postcode and town, or "Adresse-Nr. " and the number.
QString adresseZeile(int adresseId, bool gefunden, const QString& name1, const QString& plz,
                     const QString& ort);

}  // namespace vx::accounting::records
