#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The recipient lines a fax, PDF or mail output prints as "ZEILE1" … "ZEILE6" and "LANDTEXT".
struct RecipientLines {
    std::array<QString, 6> zeilen;
    QString landText;
};

// The tables and settings the address routines read.
struct AddressSources {
    db::Table* adressen = nullptr;  // the address lookup cursor
    db::Table* ansprechpartner = nullptr;
    db::Table* anreden = nullptr;
    db::Table* laender = nullptr;
    QString clientCountry;
    bool paarAnrede = false;
};

// The lines of the address `adressen` stands on; with `poBox` the post-office box when it has
// a box postcode.
RecipientLines LoadMandantAddress(const AddressSources& sources, bool poBox);
// The salutation line or lines of a letter to the contact person, else to the address.
QString AdresseAnredeZeilen(const AddressSources& sources, int addressId, int contactId);
// The letter salutation of `name` by the salutation `key`; empty when there is none.
QString GetBriefanrede(db::Table& anreden, const QString& name, const QString& key);

// The letter salutation of the document `belege` stands on: to its contact person, else to its
// address (the purchasing association's when it is addressed to it). `briefanrede` holds the
// salutation record's text whenever the lookup found that record.
struct LetterSalutation {
    QString text;
    std::optional<QString> briefanrede;
};
LetterSalutation BelegBriefanrede(const AddressSources& sources, db::Table& belege);

// When a document of a kind gets an address, the address's payment behaviour is shown.
struct PaymentCheck {
    std::array<bool, 5> zahlMoral{};  // kinds 1 to 4
    int zahlMoralTage = -1;
    std::function<void(int addressId)> zahlungsmoralAnzeigen;  // absent: nothing to show
};
void CheckZahlungsmoral(const PaymentCheck& check, int addressId, int sourceKind, int targetKind,
                        const QDate& sourceDate, const QDate& today);

// The document a follow-up task refers to.
struct AufgabeBelegBezug {
    int artId = 0;
    int gruppeId = 0;
    int id = 0;
    int status = 0;
    int adresseId = 0;
    int ansprechpartnerId = 0;
    bool operator==(const AufgabeBelegBezug&) const = default;
};
// The task reference of the current record of a document table.
AufgabeBelegBezug SetAufgabeBelegBezug(db::Table& belege);

// The date chosen in the program's date chooser (the selection routine "KalenderDatumWaehlen");
// nothing when it is cancelled or not part of the program.
std::optional<QDate> KalenderDatumWaehlen(QWidget* control = nullptr);

}  // namespace vx::printforms
