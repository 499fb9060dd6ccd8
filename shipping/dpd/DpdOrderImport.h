#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vx::shipping::dpd {

class TDatenModulDPD;

// What every imported parcel shares, as the import dialog gives it.
struct OrderDefaults {
    int adresseId = 0;
    QString zuHaenden, telefon, referenz1, referenz2, serviceCode;
    double gewicht = 0;
    bool absender = true;
};

// The import dialog's entries as typed.
struct OrderDialogEntries {
    QString adresse, zuHaenden, telefon, referenz1, referenz2;
    int serviceIndex = -1;
    QString gewicht;
    bool absender = true;
};

// A refused "&Importieren": the message and the field to go to.
struct OrderDialogRefusal {
    QString message;
    QString focus;
};

// The dialog's checks in their order; on success `out` holds the values.
std::optional<OrderDialogRefusal> CheckOrderDialog(const OrderDialogEntries& e, OrderDefaults& out);

// A weight of an order file or the dialog: "2,5" or "2.5"; nothing for another text.
std::optional<double> OrderWeight(const QString& text);

// One parcel of an order file with its line number; what the line leaves open keeps the
// dialog's values.
struct OrderLine {
    int line = 0;
    QString name1, name2, zuHaenden, strasse, plz, ort;
    std::optional<double> gewicht;
    std::optional<bool> absender;
};
struct OrderFile {
    std::vector<OrderLine> orders;
    int badLine = 0;  // a line whose quotes do not close; 0: none
};
// The orders of a file's text: the header line passed over, empty lines too.
OrderFile ReadOrderFile(const QString& text);

// Imports the order file `path` for the senders table's current sender: the whole file is read
// and its numbers checked first, then all parcels are stored in one transaction, or none after
// the message that names the line. The number stored; nothing after a refusal or failure.
std::optional<int> ImportOrderFile(TDatenModulDPD& dpd, const OrderDefaults& d,
                                   const QString& path);

}  // namespace vx::shipping::dpd
