#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace vx::shipping::ups {

// The separator and quote character of the carrier's files, from the shipping CSV settings.
struct UpsCsv {
    QChar quote = u'"';
    QChar separator = u';';
    bool header = true;
};

// What the user entered for one shipment; the list choices by their position.
struct UpsShipment {
    QString kundenNr, name, zHd, adresse1, adresse2, adresse3, land, plz, stadt, staatProvinz,
        telefon, eMail, versender, steuerID, ware, referenz1, referenz2;
    int service = 3;   // "Express Saver", "Express Plus", "Express", "Standard"
    int pakettyp = 0;  // "Paket", "UPS Express Box", … "UPS Express Tube"
    int kosten = 0;    // "Versender", "Empfänger"
    bool samstag = false, dokumente = false, retour = false;
};

// The sending firm: the active client and the home country.
struct UpsSender {
    int mandant = 0;
    QString name1, name2, strasse, plz, ort, eMail, ustID, land;
};

// The joint between two values: the separator alone when the quote character is a blank, else
// quote, separator, quote.
QString UpsJoint(const UpsCsv& csv);

// The value without control characters and without the joint's first character, which would
// split or end the carrier's field.
QString UpsClean(const QString& value, const UpsCsv& csv);

// The weight as written: ",0" appended when it has no decimal comma.
QString UpsWeightText(const QString& weight);

QString UpsServiceCode(int position);
QString UpsPakettypCode(int position);
QString UpsFrankaturCode(int position);

// The header line of a new exchange file (without line end).
QString UpsExportHeader(const UpsCsv& csv);

// The line of one parcel (without line end); `suffix` is "" for a single parcel, else "-n".
QString UpsExportLine(const UpsShipment& s, const UpsSender& sender, const QString& suffix,
                      const QString& weight, const UpsCsv& csv);

}  // namespace vx::shipping::ups
