/*
 * Drives the editor window with keys, typed text and clicks through one sale: an offer, then an
 * order, a delivery note and an invoice, each taken over from the one before. The fixture seeds
 * the master data, and its helpers script the modal dialogs and move the focus as a user would.
 * Every answer has to be scripted before the key or click that raises its question. The stored
 * status of the earlier documents is read through a separate cursor, because the editor's own
 * record has moved on to the newest document by then.
 */
#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TDlgSelect.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The whole way of a sale through the editor's window: an empty client with one customer and
// two articles, every group readable and writable, booking on fakes of stock and accounting.
class HauptwegTest : public vx::test::BelegFixture {
protected:
    HauptwegTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        dm->Mandant.LandIDa = QStringLiteral("D");
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // One document range from 2026 on: group g numbers from 1000·g + 1.
        vx::db::Table& nummern = *dm->TMandantNummern;
        nummern.append();
        nummern.fieldByName(QStringLiteral("MandantID")).setValue(dm->Mandant.ID);
        nummern.fieldByName(QStringLiteral("Code")).setValue(2);
        nummern.fieldByName(QStringLiteral("AbDatum")).setValue(QDate(2026, 1, 1));
        for (int g = 1; g <= 10; ++g)
            nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
        nummern.post();
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                            {"MatchCode", "MUSTER"},
                                            {"GruppeIDa", "K"},
                                            {"Name1", "Muster GmbH"},
                                            {"Strasse", "Domstr. 1"},
                                            {"Plz", "50667"},
                                            {"Ort", "Köln"},
                                            {"LandIDa", "D"},
                                            {"WaehrungIDa", "EUR"},
                                            {"DebitorenKonto", 10000}});
        ware("SCHRAUBE", "Schraube M4", 0.10);
        ware("MUTTER", "Mutter M4", 0.05);
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TArtikel})
            t->refresh();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
    }
    // Destroys the window while the scripted windows still exist; without this line `windows`,
    // declared after `form`, would be destroyed first.
    ~HauptwegTest() override { form.reset(); }

    // Stores an article priced at `preis` net in euros, with 100 in stock and VAT key 1, so that
    // all positions of the sale share the 19 % rate.
    void ware(const char* ida, const char* text, double preis) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", 2},
                                           {"Bezeichnung", text},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1},
                                           {"WaehrungIDa", "EUR"},
                                           {"Bestand", 100.0},
                                           {"VKNetto", preis}});
    }
    // Offers the key to the window first and sends it to the focused control only if the window
    // did not take it. A dialog opened by the key has run and closed by the time this returns.
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!form->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
        aktiv();
    }
    // After a modal dialog the editor is the active window again, as the window system does.
    void aktiv() {
        // The assertion leaves only this helper when it fails; the calling test goes on with the
        // failure recorded.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The kind dialog answers with kind `art`.
    void art(int art) {
        // Only registers the answer, so it must be called before the key that opens the dialog.
        // The lambda runs after this helper has returned, which is why it holds `art` by value.
        windows.onModal(QStringLiteral("TDlgBelegArt"), [art](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt%1").arg(art));
            EXPECT_TRUE(b) << art;
            if (b)
                b->click();
            return dlg.modalResult();
        });
    }
    // Leaves the date of the new document, which numbers it (and brings a source's positions).
    void datum(const char* text) {
        // Selecting everything lets the typed text replace the date already there. The move to the
        // address edit is what leaves the date, and only that starts the numbering.
        form->EditBelegeBelegDatum->setFocus();
        form->EditBelegeBelegDatum->selectAll();
        vx::test::type(form->EditBelegeBelegDatum, QString::fromLatin1(text));
        form->EditAdresseID->setFocus();
        QApplication::processEvents();
    }
    // Types article and quantity on the positions page, which has to be active already. The last
    // focus change leaves the quantity edit, so its value is taken over before the caller goes on.
    void position(const char* nummer, const char* menge) {
        form->ButtonRNew->click();
        vx::test::type(form->EditArtikelIDa, QString::fromLatin1(nummer));
        form->EditMenge->setFocus();
        vx::test::type(form->EditMenge, QString::fromLatin1(menge));
        form->EditArtikelIDa->setFocus();
    }
    void speichern() {
        // The answer is registered before the click, because the click runs the save dialog to its
        // end. Reaching Browse shows that the record was really posted and the editor is not still
        // inserting.
        windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"));
            EXPECT_TRUE(b);
            if (b)
                b->click();
            return dlg.modalResult();
        });
        form->ButtonSpeichern->click();
        ASSERT_EQ(belege().state(), State::Browse);
    }
    int gruppe() { return f("GruppeID").asInteger(); }
    int id() { return f("ID").asInteger(); }
    // Reads the stored status through a cursor of its own, so the editor stays on its current
    // document. Gives -1 when no document with that group and number is stored.
    int status(int g, int i) {
        vx::db::Table t(*dm->database());
        t.setFolder(belege().folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        return t.locate("GruppeID;ID", {g, i}) ? t.fieldByName(QStringLiteral("Status")).asInteger()
                                               : -1;
    }

    // Stays empty until the test creates the window, so that the booking services can be replaced
    // before it is shown.
    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedWindows windows;
};

TEST_F(HauptwegTest, AnOfferBecomesAnOrderADeliveryNoteAndABookedInvoice) {
    vx::test::BuchungsFakes fakes(*dm);
    form = std::make_unique<TFormBeleg>(module);
    form->buchungsDienste = fakes.dienste();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // F2: a new offer, dated, numbered, addressed, with two positions, saved.
    art(1);
    key(Qt::Key_F2);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(gruppe(), 1);
    datum("01.04.2026");
    EXPECT_GT(id(), 0) << "leaving the date numbers the offer";
    // The address is typed and then left again by focusing the date; the record's AdresseID is
    // checked only after that.
    form->EditAdresseID->setFocus();
    vx::test::type(form->EditAdresseID, QStringLiteral("2000"));
    form->EditBelegeBelegDatum->setFocus();
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position("SCHRAUBE", "100");
    position("MUTTER", "100");
    speichern();
    // Kept in a variable because id() reads the current record, and F4 makes the new document the
    // current one.
    const int angebot = id();
    // 100 × 0.10 + 100 × 0.05 = 15.00 net, and 15.00 × 1.19 = 17.85 gross.
    EXPECT_DOUBLE_EQ(f("Summe").asFloat(), 15.0);
    EXPECT_DOUBLE_EQ(f("BetragBrutto").asFloat(), 17.85);

    // F4 into an order: the offer is done and all its positions come across on leaving the
    // date. Booking activates the order.
    const QRegularExpression alle(QStringLiteral("^Positionen übernehmen\\?"));
    // The link to the source is asked in the shared choice dialog: "Neu".
    int verknuepfung = 0;
    // Registered once and used by all three take-overs; the counter lets each of them prove that
    // the question came up.
    windows.onModal(QStringLiteral("TDlgSelect"), [&verknuepfung](vx::ui::Form& dlg) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(dlg);
        EXPECT_EQ(d.PanelHeadline->text(), QStringLiteral("Beleg-Verknüpfung"));
        ++verknuepfung;
        d.Button1->click();
        return d.modalResult();
    });
    // Takes the current document over into kind `zielArt`, dates and saves it, and returns its
    // number. Questions that depend on the source document are scripted by the caller beforehand.
    // The two dialogs scripted here appear when the date is left, not on F4 itself.
    const auto weiter = [&](int zielArt, const char* tag) {
        art(zielArt);
        dialogs.expectMatch(MessageKind::Confirmation, alle, DialogResult::Ok)
            .expect(MessageKind::Information, QStringLiteral("2 Positionen übernommen!"));
        // Remembered before the key, so that the check means exactly one link question for this
        // take-over and not merely one at some time.
        const int gefragt = verknuepfung;
        key(Qt::Key_F4);
        EXPECT_EQ(verknuepfung, gefragt + 1) << zielArt;
        EXPECT_EQ(belege().state(), State::Insert) << zielArt;
        datum(tag);
        dialogs.verifyAllUsed();
        speichern();
        return id();
    };
    // Booking from the tool bar; only the invoice asks first.
    const auto buchen = [&](const char* frage) {
        // A null `frage` scripts no question, so the booking is expected to run without one of its
        // own. Print questions are scripted by the caller.
        if (frage)
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(frage), DialogResult::Yes);
        QTest::mouseClick(form->ToolButtonBelegBuchen, Qt::LeftButton);
        aktiv();
        dialogs.verifyAllUsed();
    };
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::Yes);
    const int auftrag = weiter(2, "02.04.2026");
    EXPECT_EQ(gruppe(), 2);
    // The answer Yes has set the stored offer to status 13, although the editor now stands on the
    // order.
    EXPECT_EQ(status(1, angebot), 13);
    fakes.wahlen = {1, 2};
    buchen(nullptr);
    // Booking takes the order to status 3, the active state in which the next F4 first offers a
    // delivery by hand.
    EXPECT_EQ(status(2, auftrag), 3);

    // The delivery note is printed (here: the print question ignored) before it is booked.
    // F4 on the active order offers its delivery by hand first; No leaves the key to the
    // take-over.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie für den aktiven Auftrag manuell eine "
                                  "(Teil-)Lieferung zusammenstellen?"),
                   DialogResult::No);
    const int lieferschein = weiter(3, "03.04.2026");
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt "
                                  "drucken?"),
                   DialogResult::Ignore);
    buchen(nullptr);
    // Ignoring the print question does not stop the booking: the delivery note still reaches
    // status 5.
    EXPECT_EQ(status(3, lieferschein), 5);

    // The invoice from the delivery note completes the order and is booked.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie den Lieferschein berechnen?"), DialogResult::No);
    dialogs.expectMatch(
        MessageKind::Confirmation,
        QRegularExpression(QStringLiteral("^Der Auftrag, aus dem der Lieferschein")),
        DialogResult::Yes);
    const int rechnung = weiter(4, "04.04.2026");
    // The order changes to status 19 during the take-over, before the invoice itself is booked.
    EXPECT_EQ(status(2, auftrag), 19);
    // The link names the direct source, the delivery note, not the order or the offer further
    // back.
    EXPECT_EQ(f("UebernommenAusID").asInteger(), lieferschein);
    // The gross amount is the offer's 17.85 again, so three take-overs have neither lost nor
    // doubled a position.
    EXPECT_DOUBLE_EQ(f("BetragBrutto").asFloat(), 17.85);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt "
                                  "drucken?"),
                   DialogResult::Ignore);
    // Two questions come up here, the print question scripted above and the invoice's own; both
    // must be used for buchen() to pass.
    buchen("Rechnung buchen?");
    EXPECT_EQ(status(4, rechnung), 8);
}

}  // namespace
