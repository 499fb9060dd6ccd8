/*
 * Collects the phone numbers on offer for an address, reading the open link tables by lookup. A
 * couple's address returns early with its numbers assigned to the two names; any other address
 * gets its own numbers and then those of the contact person.
 */
#include "document_editor/BelegTelefonwahl.h"

#include "addresses/AddressTexts.h"
#include "addresses/PhoneKinds.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"

#include <QVariantList>

namespace vx::beleg {

namespace {

bool telefonwahlPaar(TDatenModul& dm, const QString& anrede) {
    // The salutation table is consulted only with the switch on and the table open; otherwise no
    // address counts as a couple.
    if (!core::switches().System.PaarAnrede || !dm.TAnreden || !dm.TAnreden->isOpen())
        return false;
    const QVariantList paar =
        dm.TAnreden->lookup(QStringLiteral("IDa"), {anrede}, QStringLiteral("PaarAnrede"));
    // An empty lookup result, as for an unknown salutation, counts as no couple.
    return !paar.isEmpty() && paar.first().toBool();
}

}  // namespace

TelefonWahl BelegTelefonNummern(TDatenModul& dm, int adresseId, int ansprechpartnerId, int welche) {
    using addresses::kPhoneDurchwahl;
    using addresses::kPhoneMobil;
    using addresses::kPhonePrivat;
    using addresses::kPhoneTelefon;
    using addresses::kPhoneZusatz;
    TelefonWahl w;
    if (adresseId <= 0 || !dm.TAdressenLink || !dm.TAdressenLink->isOpen())
        return w;
    const QVariantList a = dm.TAdressenLink->lookup(
        QStringLiteral("ID"), {adresseId},
        QStringLiteral("Name1;Name2;Telefon1;Telefon2;TelefonMobil;TelefonMobil2;AnredeIDa"));
    // The seven fields are read by index below, so a shorter result has to end here with headline
    // and numbers still empty.
    if (a.size() < 7)
        return w;
    const QString name1 = a[0].toString(), name2 = a[1].toString(), tel1 = a[2].toString(),
                  tel2 = a[3].toString(), mobil = a[4].toString(), mobil2 = a[5].toString();
    w.titel = name1;
    // With `welche` outside 0 to 2 even a couple's address takes the general path below.
    if (telefonwahlPaar(dm, a[6].toString()) && welche >= 0 && welche <= 2) {
        if (welche == 0) {
            // For both partners the two names are merged into one headline, and the second phone
            // and mobile number go to the second name.
            const auto [zeile1, zeile2] = addresses::NamenVerbinden(name1, name2);
            w.titel = zeile1.isEmpty() ? zeile2 : zeile1 + u' ' + zeile2;
            w.nummern = {{name1, tel1, kPhoneTelefon},
                         {name1, mobil, kPhoneMobil},
                         {name2, tel2, kPhoneTelefon},
                         {name2, mobil2, kPhoneMobil}};
        } else if (welche == 1) {
            w.nummern = {{name1, tel1, kPhoneTelefon},
                         {name1, tel2, kPhoneZusatz},
                         {name1, mobil, kPhoneMobil}};
        } else {
            w.titel = name2;
            w.nummern = {{name2, tel1, kPhoneTelefon},
                         {name2, tel2, kPhoneZusatz},
                         {name2, mobil2, kPhoneMobil}};
        }
        return w;
    }
    w.nummern = {
        {name1, tel1, kPhoneTelefon}, {name1, tel2, kPhoneZusatz}, {name1, mobil, kPhoneMobil}};
    // Reached only outside the couple's choice, so a contact person adds nothing there. Without a
    // contact person the address's three numbers stand alone.
    if (ansprechpartnerId > 0 && dm.TAnsLink && dm.TAnsLink->isOpen()) {
        const QVariantList p =
            dm.TAnsLink->lookup(QStringLiteral("ID"), {ansprechpartnerId},
                                QStringLiteral("Name;Telefon;TelefonMobil;TelefonPrivat"));
        // The person's direct line is the likely choice.
        if (p.size() == 4)
            w.nummern << ui::PhoneEntry{p[0].toString(), p[1].toString(), kPhoneDurchwahl, true}
                      << ui::PhoneEntry{p[0].toString(), p[2].toString(), kPhoneMobil}
                      << ui::PhoneEntry{p[0].toString(), p[3].toString(), kPhonePrivat};
    }
    return w;
}

}  // namespace vx::beleg
