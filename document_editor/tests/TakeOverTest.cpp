/*
 * Checks the making of a new document from an existing one, from the link texts and the copy rule
 * for head fields up to whole take-overs through TakeOverBeleg. The table stands on the source; a
 * test sets the answers, scripts the questions and calls TakeOverBeleg, after which the same table
 * is normally inserting the new head. Source values are therefore read back separately through
 * kopf. The context keeps what later steps need, such as the source's old status for the undo
 * question. A journal holds an entry for an offer set done until the new document is saved or
 * cancelled.
 */
#include "document_editor/BelegGenus.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "documents/BelegListe.h"
#include "documents/UebernahmeJournal.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <stdexcept>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A part of the question shown when a new document is cancelled after its source was set done; the
// pattern matches anywhere in the text.
const QRegularExpression kRueckgaengig(QStringLiteral("vor der Übernahme gebucht"));

class TakeOverTest : public vx::test::UebernahmeFixture {};

TEST(BelegGenusTest, LinkTextsSpeakOfBothDocumentsInTheirGender) {
    struct Fall {
        int ziel, quelle;
        const char *neu, *erhalten, *keine;
    };
    // The first three rows put each gender once on the target side and once on the source side.
    // Article, adjective ending and closing pronoun must change together, as in "die neue Rechnung
    // ... sie" against "den neuen Auftrag ... er". In the third text the target is the subject, so
    // "den neuen Auftrag" becomes "Der neue Auftrag". The last row proves that negative kinds get
    // their names and genders too.
    const Fall faelle[] = {
        {4, 2, "Verknüpft die neue Rechnung mit dem Auftrag, aus dem sie übernommen wurde.",
         "Läßt die neue Rechnung mit dem Beleg verknüpft, mit dem der Auftrag verknüpft ist, aus "
         "dem sie übernommen wurde.",
         "Die neue Rechnung hat keinen Bezug zu einem vorangegangenen Beleg."},
        {2, 1, "Verknüpft den neuen Auftrag mit dem Angebot, aus dem er übernommen wurde.",
         "Läßt den neuen Auftrag mit dem Beleg verknüpft, mit dem das Angebot verknüpft ist, aus "
         "dem er übernommen wurde.",
         "Der neue Auftrag hat keinen Bezug zu einem vorangegangenen Beleg."},
        {1, 5, "Verknüpft das neue Angebot mit der Gutschrift, aus der es übernommen wurde.",
         "Läßt das neue Angebot mit dem Beleg verknüpft, mit dem die Gutschrift verknüpft ist, aus "
         "der es übernommen wurde.",
         "Das neue Angebot hat keinen Bezug zu einem vorangegangenen Beleg."},
        {-3, -10,
         "Verknüpft den neuen Lieferschein mit dem Schnell-Brief, aus dem er übernommen "
         "wurde.",
         "Läßt den neuen Lieferschein mit dem Beleg verknüpft, mit dem der Schnell-Brief "
         "verknüpft ist, aus dem er übernommen wurde.",
         "Der neue Lieferschein hat keinen Bezug zu einem vorangegangenen Beleg."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        const vx::beleg::VerknuepfungsTexte t =
            vx::beleg::BelegVerknuepfungsTexte(f.ziel, f.quelle);
        EXPECT_EQ(t.neu, QString::fromUtf8(f.neu));
        EXPECT_EQ(t.erhalten, QString::fromUtf8(f.erhalten));
        EXPECT_EQ(t.keine, QString::fromUtf8(f.keine));
    }
}

TEST(BelegKopfKopieTest, NumbersCountersStampsAndContractTermsStayBehind) {
    struct Fall {
        const char* feld;
        bool vertragslauf, kopiert;
    };
    // VertragTurnus is listed with both flags because it stays behind in an ordinary copy and is
    // taken along in a contract run. The flag does not open everything: VerteilerAnzahl and
    // GeaendertBenutzerID stay behind even when it is set.
    for (const Fall& f :
         {Fall{"ID", false, false}, Fall{"Positionen", false, false},
          Fall{"LetzteID", false, false}, Fall{"Barcode", false, false},
          Fall{"AbschlagAnzahl", false, false}, Fall{"VerteilerAnzahl", true, false},
          Fall{"ErfasstDatum", false, false}, Fall{"GeaendertBenutzerID", true, false},
          Fall{"VertragTurnus", false, false}, Fall{"VertragTurnus", true, true},
          Fall{"VertragKuendigung", false, false}, Fall{"Zeile1", false, true},
          Fall{"ZahlungsbedingungIDa", false, true}, Fall{"Bemerkung", false, true}}) {
        EXPECT_EQ(vx::beleg::BelegKopfFeldKopieren(QString::fromLatin1(f.feld), f.vertragslauf),
                  f.kopiert)
            << f.feld << " " << f.vertragslauf;
    }
}

// One take-over: the source, the target kind, the two answers and the state expected afterwards.
// statusAlt is the source's former status kept for an undo, and 0 where the take-over did not
// change the source.
struct UebernahmeFall {
    const char* name;
    int quellArt, quellStatus;
    int zielArt;
    DialogResult frage;  // the source question's answer; None: no question expected
    // The index picked in the link selection, empty for Esc. The context stores it the other way
    // round: 0, a new link, becomes 2; 1, the source's own link, stays 1; 2, no link, becomes 0,
    // and so does Esc.
    std::optional<int> verknuepfung;
    // Expected afterwards:
    int quellStatusDanach, zielGruppe, zielArtDanach, statusAlt, verknuepfungDanach;
    int ausArt;  // UebernommenAusArtID: 0 empty, -1 the source's kind
    bool debKredKonto;
};

TEST_F(TakeOverTest, TheSourceTheNewHeadAndTheLink) {
    const DialogResult keine = DialogResult::None;
    // The source question depends on status and target. An offer at status 1 is asked about when
    // it becomes an order, one already at 13 is not; an order at status 3 is asked about for an
    // invoice but not for a delivery note. A Yes moves an offer to 13 and an order to 19. The row
    // into kind 10 shows that kind and group may differ, as the document lands in group 7, and it
    // is the one row that ends without a DebKredKonto.
    const UebernahmeFall faelle[] = {
        {"offer done, new link", 1, 1, 2, DialogResult::Yes, 0, 13, 2, 2, 1, 2, -1, true},
        {"offer kept, link kept", 1, 1, 2, DialogResult::No, 1, 1, 2, 2, 0, 1, 9, true},
        {"offer already taken over, Esc", 1, 13, 2, keine, std::nullopt, 13, 2, 2, 0, 0, 0, true},
        {"order done into invoice", 2, 3, 4, DialogResult::Yes, 2, 19, 4, 4, 3, 0, 0, true},
        {"order into delivery note asks nothing", 2, 3, 3, keine, 0, 3, 3, 3, 0, 2, -1, true},
        {"invoice into purchase order", 4, 8, 10, keine, 0, 8, 7, 10, 0, 2, -1, false},
        {"offer into invoice", 1, 13, 4, keine, 0, 13, 4, 4, 0, 2, -1, true},
    };
    for (const UebernahmeFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int gruppe = vx::documents::BelegArtGruppe(fall.quellArt);
        // The source has a link of its own, to kind 9 and id 77. Without it, a kept link could not
        // be told from an empty one.
        const int id = dokument(
            fall.quellArt, fall.quellStatus, {{"A1", 1, 1.0}},
            {{"UebernommenAusArtID", 9}, {"UebernommenAusID", 77}, {"Bemerkung", "Bitte liefern"}});
        zielArt = fall.zielArt;
        verknuepfung = fall.verknuepfung;
        if (fall.frage != keine)
            dialogs.expect(MessageKind::Confirmation,
                           fall.quellArt == 1 ? QStringLiteral("Angebot erledigt?")
                                              : QStringLiteral("Auftrag erledigt?"),
                           fall.frage);
        takeOver.TakeOverBeleg(true, false);
        dialogs.verifyAllUsed();
        ASSERT_EQ(belege().state(), State::Insert);
        EXPECT_EQ(kopf(gruppe, id, "Status").toInt(), fall.quellStatusDanach);
        EXPECT_EQ(f("GruppeID").asInteger(), fall.zielGruppe);
        EXPECT_EQ(f("ArtID").asInteger(), fall.zielArtDanach);
        EXPECT_EQ(f("Status").asInteger(), 1);
        // At this point the head has neither a number nor positions; both are added by later
        // steps.
        EXPECT_TRUE(f("ID").isNull());
        EXPECT_TRUE(f("Positionen").isNull() || f("Positionen").asInteger() == 0);
        EXPECT_EQ(f("Belegdatum").asDate(), vx::core::Clock::today());
        EXPECT_EQ(f("Bemerkung").asString(), QStringLiteral("Bitte liefern"));
        EXPECT_EQ(f("AdresseID").asInteger(), 1000);
        EXPECT_EQ(!f("DebKredKonto").isNull(), fall.debKredKonto);
        EXPECT_EQ(kontext.uebernahme.UebernahmeStatusAlt, fall.statusAlt);
        EXPECT_EQ(kontext.uebernahme.UebernahmeVerknuepfung, fall.verknuepfungDanach);
        EXPECT_TRUE(kontext.uebernahme.UebernahmeAktiv);
        EXPECT_EQ(kontext.uebernahme.QuelleID, id);
        EXPECT_EQ(kontext.uebernahme.QuellPositionenAnzahl, 1);
        EXPECT_EQ(kontext.uebernahme.UebernahmeQuelleMwStSatzID, 1);
        const int ausArt = fall.ausArt == -1 ? fall.quellArt : fall.ausArt;
        EXPECT_EQ(f("UebernommenAusArtID").asInteger(), ausArt);
        // A new link carries the source's id, a kept one the 77 that the source itself refers to,
        // and no link leaves 0.
        EXPECT_EQ(f("UebernommenAusID").asInteger(), fall.ausArt == -1  ? id
                                                     : fall.ausArt == 9 ? 77
                                                                        : 0);
        EXPECT_EQ(auswahlTitel.value(0), QStringLiteral("Beleg-Verknüpfung"));
        // The titles pile up across rows, so they are cleared to let value(0) be the first title
        // of the next take-over.
        auswahlTitel.clear();
        // Cancelling asks about the undo if the take-over changed the source's status. The other
        // rows script no question here.
        if (fall.statusAlt > 0)
            dialogs.expectMatch(MessageKind::Confirmation, kRueckgaengig, DialogResult::No);
        belege().cancel();
        dialogs.verifyAllUsed();
    }
}

TEST_F(TakeOverTest, CancellingTheNewDocumentOffersToPutTheOfferBack) {
    const int id = dokument(1, 1, {{"A1", 1, 1.0}});
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::Yes);
    takeOver.TakeOverBeleg(true, false);
    ASSERT_EQ(kopf(1, id, "Status").toInt(), 13);
    dialogs.expectMatch(MessageKind::Confirmation, kRueckgaengig, DialogResult::Yes);
    // The offer was already saved as done, so the Yes has to write its old status 1 back; dropping
    // the new record alone would leave it at 13.
    belege().cancel();
    EXPECT_EQ(kopf(1, id, "Status").toInt(), 1);
}

TEST_F(TakeOverTest, ADeliveryNoteIntoACashInvoiceMayBecomeAPlainInvoice) {
    const QString warnung = QStringLiteral(
        "\"Lieferschein\" und \"Barverkaufsrechnung\" führen beide Lagerbuchungen durch, was "
        "einer Doppebuchung gleichkommt!\nWollen Sie nicht lieber in eine einfache Rechnung "
        "übernehmen?");
    // A Yes turns the requested kind 6 into 4, a No keeps it. Both kinds belong to group 4, so
    // ArtID is what tells the two outcomes apart.
    for (const auto& [antwort, art] : {std::pair{DialogResult::Yes, 4}, {DialogResult::No, 6}}) {
        dokument(3, 4, {{"A1", 1, 1.0}});
        zielArt = 6;
        dialogs.expect(MessageKind::Warning, warnung, antwort);
        takeOver.TakeOverBeleg(true, false);
        EXPECT_EQ(f("ArtID").asInteger(), art);
        EXPECT_EQ(f("GruppeID").asInteger(), 4);
        belege().cancel();
    }
}

TEST_F(TakeOverTest, ADeliveryNoteFromAnActiveOrderSetsTheOrderDone) {
    const int auftrag = dokument(2, 3, {{"A1", 2, 1.0}, {"A2", 1, 1.0}});
    // The note names the order as its source. Through that reference, taking the note into an
    // invoice reaches a document two steps back.
    dokument(3, 4, {{"A1", 2, 1.0}}, {{"UebernommenAusArtID", 2}, {"UebernommenAusID", auftrag}});
    zielArt = 4;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Auftrag, aus dem der Lieferschein übernommen wurde, ist "
                                  "noch \"aktiv\"!\nJetzt auf \"erledigt\" buchen?"),
                   DialogResult::Yes);
    takeOver.TakeOverBeleg(true, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(kopf(2, auftrag, "Status").toInt(), 19);
    // Both positions are set done although the note delivered A1 alone, and their BelegStatus
    // follows the order's new 19.
    EXPECT_EQ(positionen(2, auftrag, {"Aktion", "Status", "BelegStatus"}),
              QStringList({"9|2|19", "9|2|19"}));
    EXPECT_EQ(belege().state(), State::Insert);
    belege().cancel();
}

TEST_F(TakeOverTest, NoRightToWriteTheTargetGroupIsRefused) {
    const int id = dokument(1, 1, {{"A1", 1, 1.0}});
    vx::core::BenutzerRechte().BelegSchreiben[2] = false;
    // The refusal has to come before the question whether the offer is done. Otherwise the offer
    // could be saved as done for a document that may not be made.
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    takeOver.TakeOverBeleg(true, false);
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(kopf(1, id, "Status").toInt(), 1) << "the source is untouched";
    EXPECT_FALSE(kontext.uebernahme.UebernahmeAktiv);
}

TEST_F(TakeOverTest, TheContextKnowsWhetherTheSourceHasItsOwnAddress) {
    for (const bool eigene : {false, true}) {
        // Status 13 spares the question about the offer, so the test needs no script.
        const int id = dokument(1, 13, {{"A1", 1, 1.0}});
        if (eigene) {
            vx::test::addPlain(*dm->TBelegAdressen, {{"BelegGruppeID", 1}, {"BelegID", id}});
            // Goes to the source once more after the address row was added, so that the take-over
            // starts from a freshly positioned offer.
            stehen(1, id);
        }
        takeOver.TakeOverBeleg(true, false);
        EXPECT_EQ(kontext.uebernahme.UebernahmeQuelleBelegAdresse, eigene);
        belege().cancel();
    }
}

TEST_F(TakeOverTest, UnderTheSmallBusinessSchemeTheCopyIsNetAndFreeOfVat) {
    dm->Mandant.UmsatzsteuerSystem = 2;
    const QString warnung = QStringLiteral(
        "Der übernommene Beleg verwendet Bruttopreise und/oder ist nicht Umsatzsteuerfrei.\nFür "
        "Kleinunternehmer nach §19 werden diese Werte überschrieben. Eine Überprüfung der Preise "
        "bei der Übernahme von Positionen findet nicht statt!");
    struct Fall {
        bool brutto, mwstfrei, warnung;
    };
    // A warning is due as soon as one of the two values will be overwritten. The source that is
    // already net and free of VAT passes silently, and all three copies must end net and VAT-free.
    for (const Fall& fall :
         {Fall{true, true, true}, Fall{false, false, true}, Fall{false, true, false}}) {
        // Writes the two flags as digits in the trace: 11, 0 and 1.
        SCOPED_TRACE(fall.brutto * 10 + fall.mwstfrei);
        dokument(1, 13, {{"A1", 1, 1.0}},
                 {{"Bruttopreise", fall.brutto}, {"MwStfrei", fall.mwstfrei}});
        if (fall.warnung)
            dialogs.expect(MessageKind::Warning, warnung);
        takeOver.TakeOverBeleg(true, false);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(f("Bruttopreise").asBoolean());
        EXPECT_TRUE(f("MwStfrei").asBoolean());
        belege().cancel();
    }
}

TEST_F(TakeOverTest, AFailureIsReportedWithTheStepItReached) {
    dokument(1, 13, {{"A1", 1, 1.0}});
    // Throws at a late step, when the new head is already being inserted. The record stays open,
    // and the message adds the number of the step reached to the error text. A failure in
    // kopftextLoeschen, tested further down, reports 16 in place of 23.
    takeOver.hooks.textbausteine = [](const QString&, bool, bool) {
        throw std::runtime_error("kaputt");
    };
    dialogs.expect(MessageKind::Error, QStringLiteral("kaputt\nPosition 23"));
    takeOver.TakeOverBeleg(true, false);
    EXPECT_EQ(belege().state(), State::Insert) << "left as far as it got";
    belege().cancel();
}

TEST_F(TakeOverTest, ANewEmptyDocumentOfTheChosenKind) {
    zielArt = 4;
    // With the first flag false there is no source: no link is asked for and the context stays
    // inactive, even though the table may stand on a document.
    takeOver.TakeOverBeleg(false, false);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(f("GruppeID").asInteger(), 4);
    EXPECT_EQ(f("ArtID").asInteger(), 4);
    EXPECT_TRUE(f("Summendruck").asBoolean());
    EXPECT_FALSE(kontext.uebernahme.UebernahmeAktiv);
    EXPECT_TRUE(auswahlTitel.isEmpty());
    belege().cancel();
}

TEST_F(TakeOverTest, AnAutomaticCopyLinksToTheSourceAndKeepsItsDate) {
    const int id = dokument(2, 3, {{"A1", 1, 1.0}});
    // With both flags true nobody is asked, so the target kind is set beforehand. Unlike the
    // take-overs by hand above, which get today's date, this copy keeps the date of its source,
    // and it stores 2, the value of a new link.
    takeOver.GewaehlteArt = 3;
    takeOver.TakeOverBeleg(true, true);
    EXPECT_TRUE(auswahlTitel.isEmpty());
    EXPECT_EQ(f("Belegdatum").asDate(), QDate(2026, 3, 2));
    EXPECT_EQ(f("UebernommenAusArtID").asInteger(), 2);
    EXPECT_EQ(f("UebernommenAusID").asInteger(), id);
    EXPECT_EQ(kontext.uebernahme.UebernahmeVerknuepfung, 2);
    belege().cancel();
}

TEST_F(TakeOverTest, FileLinksOfTheSource) {
    using Datei = vx::beleg::TakeOverHooks::Datei;
    QList<Datei> links;
    QStringList getan;
    // Returns whatever links holds at the time of the call, so assigning to links changes what the
    // source appears to have. The ids of the links actually made collect in getan.
    takeOver.hooks.dateiLinks = [&](int, int, bool) { return links; };
    takeOver.hooks.dateiVerknuepfen = [&](int, int, const Datei& d) {
        getan << QString::number(d.ID);
    };
    takeOver.DateiLinksUebernehmen(false);
    EXPECT_TRUE(auswahlTitel.isEmpty()) << "no links, no question";
    links = {{5, 1, "a"}};
    takeOver.DateiLinksUebernehmen(false);
    EXPECT_EQ(auswahlTitel.value(0),
              QStringLiteral("Der Beleg hat 1 Datei-Verknüpfung! Was möchten Sie tun?"));
    EXPECT_EQ(getan, QStringList({"5"}));
    links = {{5, 1, "a"}, {6, 2, "b"}, {7, 3, "c"}};
    // The choice with index 2 makes no link, so getan still holds just the 5 from the call before.
    // The title also has to change from singular to plural.
    verknuepfung = 2;
    takeOver.DateiLinksUebernehmen(false);
    EXPECT_EQ(auswahlTitel.value(1),
              QStringLiteral("Der Beleg hat 3 Datei-Verknüpfungen! Was möchten Sie tun?"));
    EXPECT_EQ(getan, QStringList({"5"})) << "ignored";
}

// The main road: an offer becomes an order, the order a delivery note, the note an invoice,
// each booked on the way.
TEST_F(TakeOverTest, OfferOrderDeliveryNoteInvoice) {
    vx::test::BuchungsFakes fakes(*dm);
    vx::documents::BelegBuchung buchung(*dm, fakes.dienste());
    const QRegularExpression frage(QStringLiteral("^Positionen übernehmen\\?"));
    // One step of the road: take over, leave the date field, save. Leaving the date field is what
    // raises the question about the positions and copies them, so its answers are scripted just
    // before. The number is read after the post, and stehen goes back to the saved document, from
    // which the next step starts.
    const auto weiter = [&](int art, const char* datum) {
        zielArt = art;
        // Index 0 links the new document to its direct source, and the references checked at the
        // end rest on that.
        verknuepfung = 0;
        takeOver.TakeOverBeleg(true, false);
        EXPECT_EQ(belege().state(), State::Insert);
        dialogs.expectMatch(MessageKind::Confirmation, frage, DialogResult::Ok)
            .expect(MessageKind::Information, QStringLiteral("2 Positionen übernommen!"));
        stufe2.EditBelegeBelegDatumExit(QString::fromLatin1(datum));
        dialogs.verifyAllUsed();
        belege().post();
        const int gruppe = f("GruppeID").asInteger(), id = f("ID").asInteger();
        stehen(gruppe, id);
        return id;
    };
    // The order is delivered by hand; the delivery note waits for its invoice.
    fakes.wahlen = {1, 2};
    // Booking wants a printed document.
    const auto gedruckt = [&] {
        const int gruppe = f("GruppeID").asInteger(), id = f("ID").asInteger();
        belege().edit();
        // Sets the status directly in place of a print run, then makes the saved document current
        // again for the booking that follows.
        f("Status").setValue(2);
        belege().post();
        stehen(gruppe, id);
    };
    // Two at 10 and three at 5 make 35, the net amount the invoice must still have after three
    // take-overs.
    const int angebot = dokument(1, 1, {{"A1", 2, 10.0}, {"A2", 3, 5.0}});
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::Yes);
    const int auftrag = weiter(2, "01.04.2026");
    // The numbers begin with the digit of their group: 101 for the offer, 201 for the order and
    // 301 for the note. The source fields compared at the end show them again.
    EXPECT_EQ(auftrag, 201);
    EXPECT_EQ(kopf(1, angebot, "Status").toInt(), 13);
    buchung.BelegBuchen(false);
    ASSERT_EQ(kopf(2, auftrag, "Status").toInt(), 3);

    const int lieferschein = weiter(3, "02.04.2026");
    gedruckt();
    buchung.BelegBuchen(false);
    EXPECT_EQ(kopf(3, lieferschein, "Status").toInt(), 5);

    // The order is still active after its note was booked, so this question comes with the step
    // into the invoice and the Yes moves the order to 19.
    dialogs.expectMatch(
        MessageKind::Confirmation,
        QRegularExpression(QStringLiteral("^Der Auftrag, aus dem der Lieferschein")),
        DialogResult::Yes);
    const int rechnung = weiter(4, "03.04.2026");
    EXPECT_EQ(kopf(2, auftrag, "Status").toInt(), 19);
    EXPECT_EQ(kopf(4, rechnung, "UebernommenAusArtID").toInt(), 3);
    EXPECT_EQ(kopf(4, rechnung, "UebernommenAusID").toInt(), lieferschein);
    EXPECT_EQ(kopf(4, rechnung, "Positionen").toInt(), 2);
    EXPECT_DOUBLE_EQ(kopf(4, rechnung, "BetragNetto").toDouble(), 35.0);
    const QStringList felder = {
        "ID",         "ArtikelIDa",         "Menge",           "EinzelPreis",
        "BelegArtID", "UebernahmeGruppeID", "UebernahmeBelID", "UebernahmeID"};
    // A position refers to the document it was directly copied from: the order's rows point to
    // offer 101, and the invoice's to note 301, not back to the order.
    EXPECT_EQ(positionen(2, auftrag, felder),
              QStringList({"1|A1|2|10|2|1|101|1", "2|A2|3|5|2|1|101|2"}));
    EXPECT_EQ(positionen(4, rechnung, felder),
              QStringList({"1|A1|2|10|4|3|301|1", "2|A2|3|5|4|3|301|2"}));

    gedruckt();
    buchung.BelegBuchen(false);
    // The status after booking depends on the kind: 3 for the order, 5 for the note and 8 for the
    // invoice.
    EXPECT_EQ(kopf(4, rechnung, "Status").toInt(), 8);
}

}  // namespace

namespace {

// The take-overs the journal holds for a next start to put back.
int offeneUebernahmen(TDatenModul& dm) {
    // Opens the journal through a table object of its own, so counting does not move a cursor the
    // take-over is working with.
    vx::db::Table t(*dm.database());
    t.setFolder(dm.TBelege->folder());
    t.setTableName(QStringLiteral("UebernahmeOffen"));
    t.open();
    return int(t.recordCount());
}

// "Angebot erledigt?" answered Yes while the table shows only open offers: the saved offer
// leaves that view. With the list switched to all documents it is found again; without a list
// to switch the take-over ends, and the offer is not left done for a document that never came.
TEST_F(TakeOverTest, AnOfferTheStatusTookOutOfTheViewIsFoundOrPutBack) {
    for (const bool liste : {true, false}) {
        SCOPED_TRACE(liste);
        const int id = dokument(1, 1, {{"A1", 1, 1.0}}, {{"StatusGruppe", 1}});
        vx::documents::setBelegListe(belege(), vx::documents::IndexNummer, 1,
                                     vx::documents::BelegAnzeige::Offene);
        ASSERT_TRUE(belege().locate("GruppeID;ID", {1, id}));
        int gezeigt = 0;
        // Empties the hook first. Otherwise the second round would keep the lambda of the first,
        // which refers to that round's gezeigt.
        takeOver.hooks.listeAlleAnzeigen = {};
        if (liste)
            takeOver.hooks.listeAlleAnzeigen = [&] {
                // The count proves that the view was widened once. After that the saved offer, now
                // in status group 9, can be found again.
                ++gezeigt;
                vx::documents::setBelegListe(belege(), vx::documents::IndexNummer, 1,
                                             vx::documents::BelegAnzeige::Alle);
            };
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                       DialogResult::Yes);
        if (!liste)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Fehler beim Laden des gebuchten Beleges!"));
        takeOver.TakeOverBeleg(true, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(gezeigt, liste ? 1 : 0);
        // With the hook the new head is open, the offer stays at 13 and one journal entry waits.
        // Without it the table is back in browse state, status and status group are both 1 again,
        // and no entry is left.
        EXPECT_EQ(belege().state(), liste ? State::Insert : State::Browse);
        EXPECT_EQ(kopf(1, id, "Status").toInt(), liste ? 13 : 1);
        EXPECT_EQ(kopf(1, id, "StatusGruppe").toInt(), liste ? 9 : 1);
        EXPECT_EQ(offeneUebernahmen(*dm), liste ? 1 : 0);
        if (liste) {
            dialogs.expectMatch(MessageKind::Confirmation, kRueckgaengig, DialogResult::Yes);
            belege().cancel();
        }
        // Shows all documents again, so the open filter does not reach into the next round.
        vx::documents::setBelegListe(belege(), vx::documents::IndexNummer, 1,
                                     vx::documents::BelegAnzeige::Alle);
    }
}

// A failure before the new head took over the source's old status: nothing would offer the
// undo, so the offer goes back at once and no half document stays.
TEST_F(TakeOverTest, AFailureBeforeTheNewHeadPutsTheOfferBack) {
    const int id = dokument(1, 1, {{"A1", 1, 1.0}});
    // This step runs after the Yes has set the offer done but before the new head holds the old
    // status needed for an undo on cancelling.
    takeOver.hooks.kopftextLoeschen = [](bool) { throw std::runtime_error("kaputt"); };
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("kaputt\nPosition 16"));
    takeOver.TakeOverBeleg(true, false);
    dialogs.verifyAllUsed();
    // Here the new record is dropped, whereas the failure at step 23 leaves it open. In this case
    // the journal entry has to go as well, since the offer is already back at status 1.
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(kopf(1, id, "Status").toInt(), 1);
    EXPECT_EQ(offeneUebernahmen(*dm), 0);
}

// The journal entry ends with the new document: saved, or cancelled with the offer left done
// as the user chose. Either way the next start leaves the offer as it is.
TEST_F(TakeOverTest, TheNextStartLeavesASavedOrCancelledTakeOverAlone) {
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern);
        const int id = dokument(1, 1, {{"A1", 1, 1.0}});
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                       DialogResult::Yes);
        takeOver.TakeOverBeleg(true, false);
        // The entry exists as soon as the offer has been set done. It must be there first, or the
        // zero below would prove nothing.
        ASSERT_EQ(offeneUebernahmen(*dm), 1);
        if (speichern) {
            // The head has no number after the take-over, and this round skips the date field and
            // the positions, so the number is assigned here before saving.
            ASSERT_TRUE(nummerierung.AssignBelegNummer());
            belege().post();
        } else {
            dialogs.expectMatch(MessageKind::Confirmation, kRueckgaengig, DialogResult::No);
            belege().cancel();
        }
        dialogs.verifyAllUsed();
        EXPECT_EQ(offeneUebernahmen(*dm), 0);
        // Runs the repair that belongs to a next start. It must return 0 and leave the offer at
        // 13, after the save as well as after the No.
        EXPECT_EQ(vx::documents::UebernahmenReparieren(*dm), 0);
        EXPECT_EQ(kopf(1, id, "Status").toInt(), 13);
    }
}

// The order of a delivery note set done with its positions is one write: a position that
// cannot be saved leaves the order and all of its positions as they were.
TEST_F(TakeOverTest, TheOrderOfANoteIsSetDoneWithAllItsPositionsOrNotAtAll) {
    const int auftrag = dokument(2, 3, {{"A1", 2, 1.0}, {"A2", 1, 1.0}});
    dokument(3, 4, {{"A1", 2, 1.0}}, {{"UebernommenAusArtID", 2}, {"UebernommenAusID", auftrag}});
    zielArt = 4;
    int gespeichert = 0;
    // Fails the second post of the position table. One post has gone through by then, so a
    // half-finished write would show as a single changed position.
    dm->TBelegPosSumme->beforePost.add(QStringLiteral("test.voll"), vx::db::RulePhase::Check,
                                       [&gespeichert](vx::db::Table&) {
                                           if (++gespeichert == 2)
                                               throw std::runtime_error("Datenträger voll");
                                       });
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Der Auftrag, aus dem")),
                        DialogResult::Yes);
    takeOver.TakeOverBeleg(true, false);
    // Taken off before the test ends because the rule holds a reference to the local counter.
    dm->TBelegPosSumme->beforePost.remove(QStringLiteral("test.voll"));
    dialogs.verifyAllUsed();
    // Guards the test itself: without a second post nothing would have failed, and the unchanged
    // rows below would prove nothing.
    EXPECT_GE(gespeichert, 2) << "the second position failed";
    EXPECT_EQ(kopf(2, auftrag, "Status").toInt(), 3);
    // These are the values from before the take-over. After a successful one the same fields read
    // 9|2|19, as in the earlier test with a delivery note.
    EXPECT_EQ(positionen(2, auftrag, {"Aktion", "Status", "BelegStatus"}),
              QStringList({"5|5|3", "5|5|3"}));
    EXPECT_EQ(belege().state(), State::Insert) << "the invoice is made all the same";
    belege().cancel();
}

}  // namespace
