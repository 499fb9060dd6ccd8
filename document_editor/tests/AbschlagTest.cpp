/*
 * Tests how Abschlag turns an invoice into the final invoice of its order by subtracting the
 * order's down payments, and how it sets a down payment on the open document. The final-invoice
 * tests write document heads with kopfSatz, queue the expected message boxes in `dialogs`, call
 * the button handler and read the head of 410 back through kopf. Boxes have to be queued before
 * the click, because they open while the handler runs. The down-payment test works on the
 * fixture's document in memory instead and cancels it after each case.
 */
#include "document_editor/conversion/Abschlag.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kHinweis = QStringLiteral("In Schlussrechnung wandeln");

// Order 201 with two booked down-payment invoices of 1000.00 / 190.00, a booked credit note of
// 100.00 / 19.00 from the first, a cancelled down-payment invoice and a cancelled credit note;
// invoice 410 is to become the final invoice.
class AbschlagTest : public vx::test::UebernahmeFixture {
protected:
    AbschlagTest() : abschlag(kontext) {}

    // Stores one head with common defaults, 1000.00 net and 190.00 VAT in EUR, linked by `ausArt`
    // and `ausId` to the document it was taken from. `extra` is written in a second pass, so it
    // can replace a default as well as add a field: 501 is stored with 1000.00 first and then gets
    // 100.00.
    void kopfSatz(int gruppe, int id, int art, int status, int ausArt, int ausId,
                  vx::test::FieldValues extra = {}) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", id},
                                          {"ArtID", art},
                                          {"Typ", 1},
                                          {"Status", status},
                                          {"AdresseID", 1000},
                                          {"Belegdatum", QDate(2026, 3, 2)},
                                          {"WaehrungIDa", "EUR"},
                                          {"UebernommenAusArtID", ausArt},
                                          {"UebernommenAusID", ausId},
                                          {"BetragNetto", 1000.0},
                                          {"MwStBetrag1", 190.0}});
        if (extra.size()) {
            // The extras go through a table object of their own, so the search and the edit do not
            // run on dm->TBelege.
            vx::db::Table t(*dm->database());
            t.setFolder(dm->TBelege->folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            // A failed ASSERT returns from this helper alone; the calling test goes on with a
            // record that still has the defaults.
            ASSERT_TRUE(t.locate("GruppeID;ID", {gruppe, id}));
            t.edit();
            for (const vx::test::FieldValue& v : extra)
                t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            t.post();
        }
    }
    void auftragMitAbschlaegen() {
        kopfSatz(2, 201, 2, 4, 0, 0);
        kopfSatz(4, 401, 4, 4, 2, 201, {{"Abschlag", true}});
        kopfSatz(4, 402, 4, 4, 2, 201, {{"Abschlag", true}});
        // Status 4 is booked and 20 cancelled. 403 and 502 are there to be skipped: if 502
        // counted, the net sum would be 50.00 lower.
        kopfSatz(4, 403, 4, 20, 2, 201, {{"Abschlag", true}});
        kopfSatz(5, 501, 7, 4, 4, 401, {{"BetragNetto", 100.0}, {"MwStBetrag1", 19.0}});
        kopfSatz(5, 502, 7, 20, 4, 402, {{"BetragNetto", 50.0}});
        kopfSatz(4, 410, 4, 1, 2, 201);
    }
    // Confirms the question; `folge` is the box expected after it.
    void abschluss(MessageKind kind = MessageKind::Information, const QString& folge = {}) {
        // The handler is given a caption and no invoice number, so 410 has to be the current
        // document first.
        stehen(4, 410);
        dialogs.expect(MessageKind::Confirmation, kHinweis + "?", DialogResult::Yes);
        // Without `folge` the question is the one box expected and `kind` is not used. Invoices
        // refused before the question cannot be tested through this helper.
        if (!folge.isEmpty())
            dialogs.expect(kind, folge);
        abschlag.ButtonAbschlussClick(kHinweis);
    }

    vx::beleg::Abschlag abschlag;
};

TEST_F(AbschlagTest, TheFinalInvoiceSubtractsItsDownPaymentsLessTheirCreditNotes) {
    auftragMitAbschlaegen();
    abschluss(MessageKind::Information, "2 Abschlagsrechnungen verarbeitet.");
    dialogs.verifyAllUsed();
    // Net 1000 + 1000 - 100 = 1900 and VAT 190 + 190 - 19 = 361. The count stays at 2, since a
    // credit note lowers the amounts but not the number of down payments.
    EXPECT_DOUBLE_EQ(kopf(4, 410, "AbschlagNetto").toDouble(), 1900.0);
    EXPECT_DOUBLE_EQ(kopf(4, 410, "AbschlagMwSt").toDouble(), 361.0);
    EXPECT_DOUBLE_EQ(kopf(4, 410, "AbschlagAnzahl").toDouble(), 2.0);
    EXPECT_EQ(kontext.TBelegeLink.indexName(), QString()) << "the link cursor is put back";
    EXPECT_FALSE(kontext.TBelegeLink.hasRange());

    // Pressed again on the final invoice: a plain invoice again, none of the three stays.
    abschluss();
    dialogs.verifyAllUsed();
    for (const char* name : {"AbschlagNetto", "AbschlagMwSt", "AbschlagAnzahl"})
        EXPECT_TRUE(kopf(4, 410, name).isNull()) << name;
}

TEST_F(AbschlagTest, ASecondFinalInvoiceIsRefused) {
    auftragMitAbschlaegen();
    // 405 is recognised as a final invoice by its filled AbschlagNetto. It has status 1, so a
    // final invoice that is not yet booked already blocks a second one.
    kopfSatz(4, 405, 4, 1, 2, 201, {{"AbschlagNetto", 5.0}});
    abschluss(MessageKind::Error, "Es existiert bereits eine Schlussrechnung zu Auftrag-Nr. 201!");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(kopf(4, 410, "AbschlagNetto").isNull());
}

// The message names the down-payment invoice in the other currency, not the order.
TEST_F(AbschlagTest, ADifferentCurrencyNamesItsDownPaymentInvoice) {
    auftragMitAbschlaegen();
    // 401 and 402 match the currency of 410 and could be added up, but one record in USD is enough
    // to leave 410 without any amount.
    kopfSatz(4, 406, 4, 4, 2, 201, {{"Abschlag", true}, {"WaehrungIDa", "USD"}});
    abschluss(MessageKind::Error, "Der Auftrag Nummer 406 hat eine andere Währung!");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(kopf(4, 410, "AbschlagNetto").isNull());
}

TEST_F(AbschlagTest, UnbookedOrMissingDownPaymentsChangeNothing) {
    kopfSatz(4, 410, 4, 1, 2, 201);
    abschluss(MessageKind::Error, "Keine Abschlagsrechnungen zu Auftrag-Nr. 201 gefunden!");
    // The same invoice is tried again, now with a down-payment invoice of status 2. Both attempts
    // ask the question first and report the obstacle after it.
    kopfSatz(4, 401, 4, 2, 2, 201, {{"Abschlag", true}});
    abschluss(MessageKind::Error, "Die Abschlagsrechnung Nr. 401 wurde noch nicht gebucht!");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(kopf(4, 410, "AbschlagNetto").isNull());
}

TEST_F(AbschlagTest, RefusedInvoices) {
    // Each case is refused without the question, so just the refusal is queued. The order has no
    // down payments here, yet that is not what gets reported: the invoice itself is checked first.
    const struct {
        int status;
        bool brutto;
        MessageKind kind;
        const char* text;
    } faelle[] = {
        {20, false, MessageKind::Information, "Diese Rechnung wurde storniert!"},
        {4, false, MessageKind::Information, "Diese Rechnung wurde bereits gebucht!"},
        {1, true, MessageKind::Error, "Diese Rechnung verwendet Bruttopreise!"},
    };
    // Raised before use, so the cases get 411, 412 and 413 and no two share a record.
    int id = 410;
    for (const auto& f : faelle) {
        kopfSatz(4, ++id, 4, f.status, 2, 201, {{"Bruttopreise", f.brutto}});
        stehen(4, id);
        dialogs.expect(f.kind, f.text);
        abschlag.ButtonAbschlussClick(kHinweis);
        dialogs.verifyAllUsed();
    }
}

TEST_F(AbschlagTest, TheDownPaymentLessTheCashDiscount) {
    add(*dm->TZahlungsbedingungen, {{"IDa", "2P"}, {"SkontoProzent", 2.0}});
    // 2 percent of 119.00 is 2.38, which leaves 116.62. At 0.01 percent the result would be 118.99
    // after rounding, but the full 119.00 is expected: so small a rate counts as no discount, just
    // like missing terms.
    add(*dm->TZahlungsbedingungen, {{"IDa", "KLEIN"}, {"SkontoProzent", 0.01}});
    const struct {
        const char* zahlung;
        double anzahlung;
    } faelle[] = {{"2P", 116.62}, {"KLEIN", 119.0}, {"", 119.0}};
    // The loop variable must not be called `f` as in the test above; it would hide the fixture's
    // f() that reads the field below.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.zahlung);
        // The terms first: changing them totals the document anew.
        beleg({{"ZahlungsbedingungIDa", c.zahlung}, {"BetragBrutto", 119.0}});
        dialogs.expect(MessageKind::Confirmation,
                       "Gesamtbetrag abzüglich eventuellem Skonto setzen?", DialogResult::Yes);
        abschlag.ButtonAnzahlungClick();
        dialogs.verifyAllUsed();
        EXPECT_DOUBLE_EQ(f("Anzahlung").asFloat(), c.anzahlung);
        belege().cancel();
    }
}

}  // namespace
