/*
 * Collects an owner's phone fields into the text from which the phone index is kept. A table per
 * owner kind pairs each field name with its kind digit, and one loop runs over it. The loop gets
 * its values through a callback, so it works without a table; the second overload supplies one
 * that reads the current record.
 */
#include "addresses/PhoneNumbers.h"

#include "core/settings/Switches.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <span>

namespace vx::addresses {

namespace {

struct PhoneField {
    const char* field;
    char typ;
};

// The array order is the line order. Fields may share a digit, as both DienstTelefon fields do
// with '1'.
constexpr PhoneField kMitarbeiter[] = {{"Telefon1", '5'},       {"Telefon2", '6'},
                                       {"DienstTelefon1", '1'}, {"DienstTelefon2", '1'},
                                       {"DienstMobil", '3'},    {"DienstFax", '2'}};
constexpr PhoneField kAdresse[] = {{"Telefon1", '1'},
                                   {"Telefon2", '4'},
                                   {"Fax", '2'},
                                   {"TelefonMobil", '3'},
                                   {"TelefonMobil2", '3'}};
constexpr PhoneField kAnsprechpartner[] = {
    {"Telefon", '1'}, {"Fax", '2'}, {"TelefonMobil", '3'}, {"TelefonPrivat", '5'}};
constexpr PhoneField kZusatzadresse[] = {{"Telefon", '1'}, {"Fax", '2'}};

std::span<const PhoneField> fieldsOf(int kind) {
    switch (kind) {
        case TelefonMitarbeiter:
            return kMitarbeiter;
        case TelefonAdresse:
            return kAdresse;
        case TelefonAnsprechpartner:
            return kAnsprechpartner;
        case TelefonZusatzadresse:
            return kZusatzadresse;
        default:
            // The empty span ends the loop before it starts, which gives the empty text.
            return {};
    }
}

}  // namespace

QString SammleTelefonNummern(int kind, const std::function<QString(const QString&)>& fieldText,
                             const QString& vorwahlLand) {
    QStringList lines;
    for (const PhoneField& f : fieldsOf(kind)) {
        const QString digits =
            core::PhoneToDialDigits(fieldText(QString::fromLatin1(f.field)), true, vorwahlLand);
        // Tested before the digit goes in front, or an empty field would leave a line of the digit
        // alone. A Fax reduced to 4930123 becomes "24930123".
        if (!digits.isEmpty())
            lines << QLatin1Char(f.typ) + digits;
    }
    return lines.join(QLatin1Char('\r'));
}

QString SammleTelefonNummern(db::Table& record, int kind) {
    return SammleTelefonNummern(
        kind, [&record](const QString& name) { return record.fieldByName(name).asString(); },
        core::switches().System.VorwahlLand);
}

}  // namespace vx::addresses
