/*
 * Checks the capture of DPD parcels against a real parcel table, with lambdas and direct calls in
 * place of the dialogs. The first test runs whole shipments through CaptureParcels() and
 * SaveCapture() and compares the stored records with the labels printed. The other two fill an
 * open record from an address or a contact and look at the fields afterwards. Expected messages
 * are announced to the dialog double before the call that raises them, and verifyAllUsed() then
 * proves that they came.
 */
#include "shipping/dpd/DpdCapture.h"

#include "core/tools/Clock.h"
#include "shipping/dpd/tests/DpdFixture.h"

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

class DpdCaptureTest : public DpdFixture {
protected:
    // The clock is fixed, so results don't depend on the day of the run. A constructor can't abort
    // a test, so it returns early without a module, and the tests stop at ASSERT_TRUE(loaded).
    DpdCaptureTest() : clock(QDate(2026, 5, 4)) {
        if (!dpd)
            return;
        addLabelSender();
        // As the routing job leaves the module after the delivery was read.
        dpd->TabellenAblauf = QStringLiteral("20260601");
        dpd->TDPDExpressPlz.open();
        // 01067 becomes the excluded postcode that the express cases run into; 12345 isn't listed
        // and passes.
        add(dpd->TDPDExpressPlz, {{"Plz", "01067"}, {"Ort", "Dresden"}});
    }

    core::FixedClock clock;
};

TEST_F(DpdCaptureTest, AShipmentIsOneRecordAndOneLabelPerParcelAfterTheChecks) {
    ASSERT_TRUE(loaded);
    // One row describes one shipment: what is typed, where the user cancels, and which messages
    // and parcel numbers must result. An empty `numbers` means nothing may be stored or printed.
    const struct Case {
        const char* name;
        int count;
        const char *service, *country, *plz;
        std::vector<std::optional<double>> weights;  // typed in each dialog; nullopt: emptied
        int cancelAt;                                // the dialog the user cancels, -1: none
        QStringList messages;
        QStringList numbers;
    } cases[] = {
        {"three parcels", 3, "101", "DE", "12345", {1.5, 2, 3}, -1, {}, {"0001", "0002", "0003"}},
        {"express abroad before the postcode",
         1,
         "350",
         "AT",
         "01067",
         {1},
         -1,
         {"Express 8:30 geht nur für Versand innerhalb Deutschlands!"},
         {}},
        {"express to an excluded postcode",
         1,
         "350",
         "DE",
         "01067",
         {1},
         -1,
         {"Für Plz 01067 ist Express 8:30 nicht möglich!"},
         {}},
        {"express elsewhere", 1, "350", "DE", "12345", {1}, -1, {}, {"0001"}},
        {"no weight on parcel 2",
         2,
         "101",
         "DE",
         "12345",
         {1, std::nullopt},
         -1,
         {"Geben Sie das Gewicht des 2. Paketes ein!"},
         {"0001"}},
        {"no country", 1, "101", "", "12345", {1}, -1, {"Geben Sie das Zielland ein!"}, {}},
        {"parcel 1 cancelled", 2, "101", "DE", "12345", {1}, 0, {}, {}},
        {"parcel 2 cancelled", 2, "101", "DE", "12345", {1, 2}, 1, {}, {"0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Table& p = dpd->TDPDPakete;
        // No next() is needed, because deleting a record brings the following one up until the
        // table is at its end.
        for (p.first(); !p.eof();)
            p.deleteRecord();
        // Gives the sender a fresh number range, so that each case starts at 0001 whatever the
        // previous one used up.
        addLabelSenderRecord(QStringLiteral("0001"), QStringLiteral("0999"));
        labels.clear();
        for (const QString& m : c.messages)
            dialogs.expect(MessageKind::Error, m);
        QStringList first;
        int shown = 0;
        // The lambda plays the user: it fills in the record that the dialog would show and returns
        // whether it was confirmed. `k` counts the dialogs from 0, so dialog `k` belongs to parcel
        // k + 1.
        const int saved = CaptureParcels(*dpd, [&] {
            const int k = shown++;
            EXPECT_NE(p.state(), db::State::Browse);
            EXPECT_EQ(p.fieldByName("Paket").asInteger(), k + 1);
            if (k == 0) {
                p.fieldByName("Name1").setValue(QStringLiteral("Erika Muster"));
                p.fieldByName("ISOAlpha2CountryCode").setValue(QLatin1String(c.country));
                p.fieldByName("Plz").setValue(QLatin1String(c.plz));
                p.fieldByName("Ort").setValue(QStringLiteral("Nordstadt"));
                p.fieldByName("PaketAnzahl").setValue(c.count);
                // Taken after the user's entries, so that the following parcels are compared with
                // what was typed and not with the defaults of a new record.
                for (const QString& f : FollowUpLockedFields())
                    first << p.fieldByName(f).asString();
            } else {
                // A following parcel is a copy, not yet printed, without its own number.
                QStringList now;
                for (const QString& f : FollowUpLockedFields())
                    now << p.fieldByName(f).asString();
                EXPECT_EQ(now, first);
                EXPECT_EQ(p.fieldByName("Status").asInteger(), 0);
                EXPECT_TRUE(p.fieldByName("PaketNummer").asString().isEmpty());
            }
            // Cancelling stops the shipment but keeps parcels already saved: with cancelAt 1 the
            // first parcel remains as 0001 and the second is dropped.
            if (k == c.cancelAt)
                return false;
            // The bound keeps the index inside `weights` should more dialogs appear than planned.
            // An emptied weight must make SaveCapture() refuse, which ends the run just as a
            // cancel does; that is why "no weight on parcel 2" still stores 0001.
            if (k < int(c.weights.size())) {
                if (c.weights[std::size_t(k)])
                    p.fieldByName("Gewicht").setValue(*c.weights[std::size_t(k)]);
                else
                    p.fieldByName("Gewicht").clear();
            }
            return SaveCapture(*dpd, QLatin1String(c.service));
        });
        dialogs.verifyAllUsed();
        EXPECT_EQ(saved, c.numbers.size());
        // However the capture ended, no half-entered record may stay open in the table.
        EXPECT_EQ(p.state(), db::State::Browse);
        EXPECT_EQ(storedParcels("PaketNummer"), c.numbers);
        EXPECT_EQ(labels, c.numbers);
        QStringList paket, printed;
        // The stored parcels must be counted from 1 without gaps and all have status 1. For three
        // parcels that means "1", "2", "3" and three times "1".
        for (int i = 1; i <= c.numbers.size(); ++i) {
            paket << QString::number(i);
            printed << QStringLiteral("1");
        }
        EXPECT_EQ(storedParcels("Paket"), paket);
        EXPECT_EQ(storedParcels("Status"), printed);
    }
}

TEST_F(DpdCaptureTest, AnAddressGivesTheMappedCountryOrClearsItAfterTheMessage) {
    ASSERT_TRUE(loaded);
    // Maps the client's country key D to the first country record, which the checks below expect
    // to be DE.
    dpd->TCountry.first();
    dpd->TCountry.edit();
    dpd->TCountry.fieldByName("LandIDa").setValue(QStringLiteral("D"));
    dpd->TCountry.post();
    db::Table& p = dpd->TDPDPakete;
    p.append();
    // Old values are put in first, so the test can tell fields that the address overwrites or
    // clears from fields it leaves alone.
    p.fieldByName("ZuHaenden").setValue(QStringLiteral("Herrn Alt"));
    p.fieldByName("Telefon").setValue(QStringLiteral("0815"));
    p.fieldByName("ISOAlpha2CountryCode").setValue(QStringLiteral("FR"));

    // The comma in the name is dropped, giving "Muster Erika", and an empty second name is stored
    // as null. Attention line and phone belong to the previous recipient and are emptied.
    TakeCaptureAddress(*dpd, {7, "Muster, Erika", "", "Weg 1", "12345", "Nordstadt", "D"});
    EXPECT_EQ(p.fieldByName("AdresseID").asInteger(), 7);
    EXPECT_EQ(p.fieldByName("Name1").asString(), QStringLiteral("Muster Erika"));
    EXPECT_TRUE(p.fieldByName("Name2").isNull());
    EXPECT_TRUE(p.fieldByName("ZuHaenden").asString().isEmpty());
    EXPECT_TRUE(p.fieldByName("Telefon").asString().isEmpty());
    EXPECT_EQ(p.fieldByName("ISOAlpha2CountryCode").asString(), QStringLiteral("DE"));

    // No country key: the country stays as it was.
    TakeCaptureAddress(*dpd, {8, "Nord", "GmbH", "Weg 2", "54321", "Südstadt", ""});
    EXPECT_EQ(p.fieldByName("ISOAlpha2CountryCode").asString(), QStringLiteral("DE"));

    // CH has no mapping. The country must be cleared, since the DE left from the previous address
    // would otherwise send the parcel to the wrong country.
    dialogs.expect(MessageKind::Error, CountryNotMappedText(QStringLiteral("CH")));
    TakeCaptureAddress(*dpd, {9, "Bern AG", "", "Gasse 3", "3000", "Bern", "CH"});
    dialogs.verifyAllUsed();
    EXPECT_TRUE(p.fieldByName("ISOAlpha2CountryCode").asString().isEmpty());
    // A weight is set so that the missing country, not a missing weight, is what stops the save.
    p.fieldByName("Gewicht").setValue(1.0);
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie das Zielland ein!"));
    QString focus;
    EXPECT_FALSE(SaveCapture(*dpd, QStringLiteral("101"), &focus));
    dialogs.verifyAllUsed();
    // A refused save names the field to return to and leaves the record open, so the user can go
    // on typing.
    EXPECT_EQ(focus, QStringLiteral("ISOAlpha2CountryCode"));
    EXPECT_NE(p.state(), db::State::Browse);
    p.cancel();

    // Prefix, salutation and name are joined by single spaces and the comma goes; empty parts
    // leave no space, so "Alt" alone stays "Alt".
    EXPECT_EQ(ContactAttentionLine(QStringLiteral("z. Hd."), QStringLiteral("Frau"),
                                   QStringLiteral("Muster, Erika")),
              QStringLiteral("z. Hd. Frau Muster Erika"));
    EXPECT_EQ(ContactAttentionLine({}, {}, QStringLiteral("Alt")), QStringLiteral("Alt"));
}

TEST_F(DpdCaptureTest, AContactGivesTheAttentionLineAndTheFirstPhoneThereIs) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    dm->TMandanten->edit();
    dm->TMandanten->fieldByName("TextVorAnsprechpartner").setValue(QStringLiteral("z. Hd."));
    dm->TMandanten->post();
    // The salutation may already be in the test data, and adding it twice is avoided.
    if (!dm->TAnreden->locate("IDa", {"FR"}))
        add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
    add(*dm->TAdressen, {{"ID", 7}, {"Name1", "Nord"}, {"Telefon1", "040 1"}});
    add(*dm->TAdressen, {{"ID", 8}, {"Name1", "Süd"}});
    add(*dm->TAnsprechpartner,
        {{"AdresseID", 7}, {"AnredeIDa", "FR"}, {"Name", "Muster, Erika"}, {"Telefon", "040 2"}});
    // This contact has neither salutation nor phone, so its line is just "z. Hd. Alt" and the
    // phone must come from address 7.
    add(*dm->TAnsprechpartner, {{"AdresseID", 7}, {"Name", "Alt"}});
    add(*dm->TAnsprechpartner, {{"AdresseID", 8}, {"Name", "Berg"}});
    // The numbers the store gave, read apart from the contacts that follow the current address.
    db::Table contacts(*dm->database());
    contacts.setFolder(dm->TAnsprechpartner->folder());
    contacts.setTableName(dm->TAnsprechpartner->tableName());
    contacts.open();
    // A name that isn't found gives 0, which the ASSERT_GT below catches for the first contact.
    const auto idOf = [&contacts](const char* name) {
        return contacts
            .lookup(QStringLiteral("Name"), {QString::fromUtf8(name)}, QStringLiteral("ID"))
            .value(0)
            .toInt();
    };
    const int withPhone = idOf("Muster, Erika"), withoutPhone = idOf("Alt"),
              ofAddress8 = idOf("Berg");
    ASSERT_GT(withPhone, 0);
    // The phone is taken from the contact, then from the address, and is emptied if neither has
    // one: "040 2", "040 1", "". A contact is refused when it belongs to another address or the
    // record has none, and then the earlier entries stay.
    const struct Case {
        const char* name;
        int address, contact;
        bool taken;
        const char *attention, *phone;
    } cases[] = {
        {"the contact's phone", 7, withPhone, true, "z. Hd. Frau Muster Erika", "040 2"},
        {"the address's phone", 7, withoutPhone, true, "z. Hd. Alt", "040 1"},
        {"no phone at all", 8, ofAddress8, true, "z. Hd. Berg", ""},
        {"another address's contact", 7, ofAddress8, false, "Herrn Vor", "0815"},
        {"no address", 0, withPhone, false, "Herrn Vor", "0815"},
    };
    db::Table& p = dpd->TDPDPakete;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.append();
        // The case with address 0 leaves AdresseID unset, as in a record typed without an address.
        if (c.address > 0)
            p.fieldByName("AdresseID").setValue(c.address);
        p.fieldByName("ZuHaenden").setValue(QStringLiteral("Herrn Vor"));
        p.fieldByName("Telefon").setValue(QStringLiteral("0815"));
        EXPECT_EQ(TakeCaptureContact(*dpd, c.contact), c.taken);
        EXPECT_EQ(p.fieldByName("AnsprechpartnerID").asInteger(), c.taken ? c.contact : 0);
        EXPECT_EQ(p.fieldByName("ZuHaenden").asString(), QString::fromUtf8(c.attention));
        EXPECT_EQ(p.fieldByName("Telefon").asString(), QString::fromUtf8(c.phone));
        // Nothing is posted, so the next case begins with a new record.
        p.cancel();
    }
}

}  // namespace
}  // namespace vx::shipping::dpd::test
