/*
 * Drives `nummerierung` through what a document head needs before it can be saved: a number, a
 * valid date, an address, and the right role and account for that address. A test builds an
 * unsaved head with `neu` or edits a stored one from `dokument`, queues the dialogs it expects,
 * calls the method and compares return value, fields and table state. Hooks on `nummerierung`
 * replace the number range and the account assignment, so a test can fix their answers. Heads are
 * cancelled, not posted; loops share one database and therefore clean up or use fresh keys.
 */
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class NummerierungTest : public vx::test::UebernahmeFixture {
protected:
    // A new head of `typ` in `gruppe` for `adresse`, dated 1 April.
    void neu(int typ, int gruppe, int adresse) {
        // The head stays in insert state, so a caller can still change fields before the call
        // under test and has to cancel it afterwards.
        belege().append();
        f("Typ").setValue(typ);
        f("GruppeID").setValue(gruppe);
        f("ArtID").setValue(gruppe);
        f("AdresseID").setValue(adresse);
        f("Belegdatum").setValue(QDate(2026, 4, 1));
    }
    // Takes its arguments in another order than `neu`: group, number, address, type. Swapping them
    // compiles, since all are int.
    void vorhanden(int gruppe, int id, int adresse, int typ) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", id},
                                          {"ArtID", gruppe},
                                          {"Typ", typ},
                                          {"AdresseID", adresse},
                                          {"Belegdatum", QDate(2026, 1, 5)}});
    }
};

// Number and address of a row stored before the new head asks for its number; type and group come
// from the case it belongs to.
struct Vorhanden {
    int id, adresse;
};

// One request for a number. In the contract cases (type 2, group -4) the number is built from the
// address, so `naechste` plays no part; the cases of type 1 get theirs from it, and -1 there means
// that no range exists.
struct NummernFall {
    const char* name;
    int typ, gruppe, adresse;
    std::vector<Vorhanden> vorhanden;
    int naechste;         // what the number range offers
    int erwartet;         // 0: no number, the new head is dropped
    const char* meldung;  // the error shown, or empty
};

TEST_F(NummerierungTest, ANewDocumentGetsItsNumber) {
    const QString besetzt = QStringLiteral(
        "Die nächste im Mandantenstamm eingetragene zu vergebende Belegnummer \"500\" ist bereits "
        "vorhanden!\nÄndern Sie diese, bevor Sie einen neuen Beleg des Typs \"Rechnung\" "
        "erfassen,\noder versuchen Sie erneut.");
    // The table below holds plain char pointers, so the UTF-8 bytes need a named owner that lives
    // as long as the loop; a temporary would leave the pointer dangling.
    const QByteArray besetztText = besetzt.toUtf8();
    // Address 17 numbers its contracts from 17 * 1000 + 1 = 17001 up to 17999. From address
    // 1000000 on the factor is 100, so 1234567 starts at 123456701. The two schemes overlap:
    // 100000050 lies in the block of address 100000 (from 100000001) and in that of address
    // 1000000 (also from 100000001). Hence a row of another address inside the block is an error,
    // and no number is skipped to get round it.
    const NummernFall faelle[] = {
        {"first contract of address 17", 2, -4, 17, {}, 0, 17001, ""},
        {"next contract", 2, -4, 17, {{17001, 17}, {17002, 17}}, 0, 17003, ""},
        {"another address's contract in the block",
         2,
         -4,
         17,
         {{17005, 18}},
         0,
         0,
         "Der Nummernblock der Adresse 17 enthält Verträge einer anderen Adresse!"},
        {"block full",
         2,
         -4,
         17,
         {{17999, 17}},
         0,
         0,
         "Es können nur max. 999 Verträge pro Adresse erfasst werden!"},
        {"blocks of 100 above 999999", 2, -4, 1234567, {}, 0, 123456701, ""},
        {"large address inside a small one's block",
         2,
         -4,
         1000000,
         {{100000050, 100000}},
         0,
         0,
         "Der Nummernblock der Adresse 1000000 enthält Verträge einer anderen Adresse!"},
        {"small address whose block a large one uses",
         2,
         -4,
         100000,
         {{100000001, 1000000}},
         0,
         0,
         "Der Nummernblock der Adresse 100000 enthält Verträge einer anderen Adresse!"},
        {"document", 1, 4, 1000, {{499, 1000}}, 500, 500, ""},
        {"no number range", 1, 4, 1000, {}, -1, 0, ""},
        {"next number already used", 1, 4, 1000, {{500, 7}}, 500, 0, besetztText.constData()},
    };
    for (const NummernFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The previous pass emptied the table through a cursor of its own, so this one has to
        // reread before rows are added.
        belege().refresh();
        for (const Vorhanden& v : fall.vorhanden)
            vorhanden(fall.gruppe, v.id, v.adresse, fall.typ);
        // The lambda refers to the current case, so it is set anew in each pass.
        nummerierung.naechsteNummer = [&](vx::db::Table&) { return fall.naechste; };
        neu(fall.typ, fall.gruppe, fall.adresse);
        if (*fall.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
        // The return value tells whether a number was given. Without one the head is gone, with or
        // without a message: the case "no number range" ends silently.
        EXPECT_EQ(nummerierung.AssignBelegNummer(), fall.erwartet > 0);
        dialogs.verifyAllUsed();
        if (fall.erwartet > 0) {
            EXPECT_EQ(belege().state(), State::Insert);
            EXPECT_EQ(f("ID").asInteger(), fall.erwartet);
            // Not drawn from the client's range: nothing to keep as an aborted entry.
            f("ID").clear();
            belege().cancel();
        } else {
            EXPECT_EQ(belege().state(), State::Browse) << "the new head is dropped";
        }
        // A separate cursor on the same folder deletes the rows, independent of whatever position
        // or filter `belege()` has.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        // Goes back to the first row after each deletion, so no row is stepped over while the
        // table shrinks; it ends when nothing is left.
        for (t.first(); !t.eof(); t.first())
            t.deleteRecord();
    }
}

TEST_F(NummerierungTest, TheClientsNumberRangeGivesTheNumberAndItsDate) {
    // Without the hook the number comes from the client's own table. The entry valid from 1
    // January covers the head of 1 April, and the stored 4711 is handed out as it stands, not
    // increased first.
    nummerierung.naechsteNummer = nullptr;
    add(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                               {"Code", 2},
                               {"AbDatum", QDate(2026, 1, 1)},
                               {"Nummer4", 4711}});
    neu(1, 4, 1000);
    ASSERT_TRUE(nummerierung.AssignBelegNummer());
    EXPECT_EQ(f("ID").asInteger(), 4711);
    // What is remembered is the date of the head, not the start of the range. Later date changes
    // are measured against it.
    EXPECT_EQ(kontext.schalter.BelegNummerDatum, QDate(2026, 4, 1));
    belege().cancel();
}

// A document that already has a number keeps it when its date moves within the same range. If the
// hook reports another range, the date is reset, not the number.
TEST_F(NummerierungTest, ADateChangeOfANumberedDocumentStaysInItsRange) {
    for (const bool gleich : {true, false}) {
        SCOPED_TRACE(gleich);
        nummerierung.gleicherNummernkreis = [&](const QDate&, const QDate&) { return gleich; };
        dokument(4, 1, {});
        belege().edit();
        // Editing the stored document has to load its date of 2 March here first, because this is
        // the value a refused change falls back to.
        ASSERT_EQ(kontext.schalter.BelegNummerDatum, QDate(2026, 3, 2));
        f("Belegdatum").setValue(QDate(2026, 3, 20));
        if (!gleich)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Für dieses Datum gilt ein anderer Nummernkreis (1)!\n"
                                          "Datum wird zurückgesetzt."));
        // True in both passes: after the reset the document is valid again. 20 March stays if the
        // range is the same, otherwise 2 March returns, and the remembered date follows the field
        // either way.
        EXPECT_TRUE(nummerierung.AssignBelegNummer());
        EXPECT_EQ(f("Belegdatum").asDate(), gleich ? QDate(2026, 3, 20) : QDate(2026, 3, 2));
        EXPECT_EQ(kontext.schalter.BelegNummerDatum, f("Belegdatum").asDate());
        belege().cancel();
    }
}

TEST_F(NummerierungTest, TheTypedDate) {
    // An invalid QDate in `danach` stands for a blank date field.
    struct DatumFall {
        const char* name;
        bool neu;
        const char* text;
        bool ergebnis;
        QDate danach;
        const char* meldung;
    };
    // Clearing the date has two outcomes. A new head loses its 1 April and is asked for a date,
    // while a stored one gets its 2 March back; both calls return false.
    const DatumFall faelle[] = {
        {"new, typed", true, "15.04.2026", true, QDate(2026, 4, 15), ""},
        {"new, cleared", true, "", false, QDate(), "Geben Sie zuerst das Belegdatum ein!"},
        {"stored, cleared", false, "", false, QDate(2026, 3, 2),
         "Ungültiges Belegdatum!\nDatum wird zurückgesetzt."},
    };
    for (const DatumFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.neu) {
            neu(1, 4, 1000);
        } else {
            dokument(4, 1, {});
            belege().edit();
        }
        if (*fall.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
        EXPECT_EQ(nummerierung.CheckBelegdatum(QString::fromLatin1(fall.text)), fall.ergebnis);
        dialogs.verifyAllUsed();
        EXPECT_EQ(f("Belegdatum").isNull() ? QDate() : f("Belegdatum").asDate(), fall.danach);
        belege().cancel();
    }
    EXPECT_TRUE(nummerierung.CheckBelegdatum(QString())) << "browsing: nothing to check";
}

// The guard lets a stored document with an address pass, stops a new head without one, and lets
// that same head pass once the address is set, so a refusal leaves it usable.
TEST_F(NummerierungTest, TheAddressGuard) {
    dokument(4, 1, {});
    EXPECT_TRUE(nummerierung.CheckAdresseZugewiesen());
    neu(1, 4, 1000);
    f("AdresseID").clear();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Weisen Sie dem Beleg erst eine Adresse zu!"));
    EXPECT_FALSE(nummerierung.CheckAdresseZugewiesen());
    f("AdresseID").setValue(1000);
    EXPECT_TRUE(nummerierung.CheckAdresseZugewiesen());
    belege().cancel();
}

TEST_F(NummerierungTest, TheAddressTakesTheRoleTheDocumentNeeds) {
    struct RollenFall {
        const char* name;
        int gruppe;
        const char* rolle;
        DialogResult antwort;  // None: no question
        const char* danach;
    };
    // Group 4 needs a customer (K) and group 7 a supplier (L). The missing letter is added to the
    // existing role, so "L" becomes "LK" and a blank becomes "L". Role "E" passes without a
    // question, and group 1 asks for no role at all.
    const RollenFall faelle[] = {
        {"supplier into an invoice", 4, "L", DialogResult::Yes, "LK"},
        {"refused", 4, "L", DialogResult::No, "L"},
        {"none into a purchase order", 7, "", DialogResult::Yes, "L"},
        {"customer", 4, "K", DialogResult::None, "K"},
        {"own address", 7, "E", DialogResult::None, "E"},
        {"offers take anyone", 1, "L", DialogResult::None, "L"},
    };
    // Every case gets an address of its own, 2001 to 2006, so a role changed in one does not reach
    // the next.
    int adresse = 2000;
    for (const RollenFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ++adresse;
        // Both accounts are filled so that no offer of a new account gets in between; that
        // question has its own test below.
        vx::test::addPlain(*dm->TAdressen, {{"ID", adresse},
                                            {"GruppeIDa", fall.rolle},
                                            {"DebitorenKonto", 1},
                                            {"KreditorenKonto", 1}});
        neu(1, fall.gruppe, adresse);
        if (fall.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Die gewählte Adresse ist kein ") +
                               (fall.gruppe < 6 ? "Kunde" : "Lieferant") + "!\nÄndern?",
                           fall.antwort);
        nummerierung.CheckAdressRolle();
        dialogs.verifyAllUsed();
        belege().cancel();
        // The head is already cancelled here, so a changed role must have been stored with the
        // address itself. The link table is reread to see it.
        dm->TAdressenLink->refresh();
        ASSERT_TRUE(dm->TAdressenLink->locate("ID", {adresse}));
        EXPECT_EQ(dm->TAdressenLink->fieldByName("GruppeIDa").asString(),
                  QString::fromLatin1(fall.danach));
    }
}

TEST_F(NummerierungTest, ACustomerWithoutAccountIsOfferedOne) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 3000}, {"GruppeIDa", "K"}});
    // Records number and flag of each call in turn: {3000, 1} means exactly one call, for address
    // 3000 as debtor.
    QList<int> gegeben;
    nummerierung.debKredKontoVergeben = [&](int id, bool debitor) {
        gegeben << id << debitor;
        return 12345;
    };
    neu(1, 4, 3000);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Kunde hat kein Debitorenkonto!\nSoll ihm eine individuelle "
                                  "Nummer vergeben werden?"),
                   DialogResult::Yes);
    nummerierung.CheckAdressRolle();
    EXPECT_EQ(gegeben, QList<int>({3000, 1}));
    // The account returned by the hook also reaches the open head, not just the address question.
    EXPECT_EQ(f("DebKredKonto").asInteger(), 12345);
    belege().cancel();
}

}  // namespace
