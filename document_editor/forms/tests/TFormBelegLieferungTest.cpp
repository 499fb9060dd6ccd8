/*
 * Follows documents through their chain: an order is delivered, a delivery note is invoiced, and a
 * posting is cancelled with a reason. In these tests group 2 holds orders, 3 delivery notes and 4
 * invoices. The fixtures build on each other: the base stores master data and one active order,
 * the next adds manual deliveries, and the last invoices a whole note. Message boxes are answered
 * through `dialogs` and modal windows through `windows`, and both must be scripted before the key
 * or call that opens them. Results are mostly read back through separate cursors, so that stored
 * rows are checked and not the editor's buffer.
 */
#include "core/employees/EmployeeRights.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/Clock.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/forms/BuchungsDialogeFenster.h"
#include "document_editor/forms/EditorSeam.h"
#include "document_editor/forms/TDlgBelegPosCopy.h"
#include "document_editor/forms/TDlgText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An active order 2/2001 of 4 × "SCHRAUBE" with 10 in stock, a document range from 2026 on,
// every group readable and writable; the editor over it.
class TFormBelegLieferungTest : public vx::test::BelegFixture {
protected:
    TFormBelegLieferungTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        vx::db::Table& nummern = *dm->TMandantNummern;
        nummern.append();
        nummern.fieldByName(QStringLiteral("MandantID")).setValue(dm->Mandant.ID);
        nummern.fieldByName(QStringLiteral("Code")).setValue(2);
        nummern.fieldByName(QStringLiteral("AbDatum")).setValue(QDate(2026, 1, 1));
        // Group g gets 1000 * g as its number, so invoices, group 4, begin at 4000. The column
        // test further down expects exactly that number for its first invoice.
        for (int g = 1; g <= 10; ++g)
            nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
        nummern.post();
        vx::test::addPlain(
            *dm->TArtikel,
            {{"IDa", "SCHRAUBE"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}, {"Bestand", 10.0}});
        // TeilLieferung 0 is the value the combo box test expects to return to, and Positionen 1
        // matches the single row added next.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                          {"ID", 2001},
                                          {"ArtID", 2},
                                          {"Typ", 1},
                                          {"Status", 4},
                                          {"AdresseID", 1000},
                                          {"Belegdatum", QDate(2026, 3, 2)},
                                          {"WaehrungIDa", "EUR"},
                                          {"MwStSatzID1", 1},
                                          {"TeilLieferung", 0},
                                          {"Positionen", 1}});
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                                   {"BelegID", 2001},
                                                   {"ID", 1},
                                                   {"BelegArtID", 2},
                                                   {"BelegStatus", 4},
                                                   {"ArtikelIDa", "SCHRAUBE"},
                                                   {"ArtikelTyp", 2},
                                                   {"Menge", 4.0},
                                                   {"EinzelPreis", 0.1},
                                                   {"PreisEinheit", 1},
                                                   {"MwStSatzID", 1}});
        // The rows were added past these cursors' current view, so they reread before a test
        // locates anything.
        for (vx::db::Table* t : {dm->TArtikel, dm->TBelege, dm->TBelegPositionen})
            t->refresh();
        // The rights are a shared object taken by reference. Reading is granted in two forms, the
        // flags and the group identifiers, and both are set so that they agree.
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
    }
    // Members are destroyed in reverse order, so without this reset `windows` would go before the
    // form. The form is released first, while the scripts and the module still exist.
    ~TFormBelegLieferungTest() override { form.reset(); }

    TFormBeleg& show() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {2, 2001}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }
    // Follows the route of a real key: the form may consume it in previewKeyDown, and otherwise it
    // reaches the focused widget. Pending events are processed before returning, so a test can
    // check results at once. A form must have been shown before.
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!form->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
    }

    // F4 answered Yes on the active order, its one position delivered in full.
    void automatischLiefern() {
        // The three boxes are queued in the order in which they appear: the question, the number
        // of positions taken, and the outcome.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Möchten Sie für den aktiven Auftrag eine Lieferung aller "
                                      "lieferbaren Artikel ausführen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QStringLiteral("1 Positionen übernommen."));
        // The expected text comes from the program's own function for the result 0, so a change of
        // wording there does not break the tests.
        dialogs.expect(MessageKind::Information, vx::beleg::UmwandelnErgebnisText(0));
    }

    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegLieferungTest, F4OnAnActiveOrderDeliversItAndTellsTheResult) {
    show();
    automatischLiefern();
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(belege().state(), State::Browse);
    // Everything was served: the order is done and the editor stands on it.
    EXPECT_EQ(f("GruppeID").asInteger(), 2);
    // The automatic delivery ends the order at status 19, while a manual one that serves
    // everything ends at 13, as tests below show.
    EXPECT_EQ(f("Status").asInteger(), 19);
    // The editor's cursor stands on the order and should stay there, so the new document is
    // searched with another one. It is found in group 4 by the number of the order it came from.
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TBelege->folder());
    t.setTableName(QStringLiteral("Belege"));
    t.open();
    ASSERT_TRUE(t.locate("GruppeID;UebernommenAusID", {4, 2001})) << "the delivery";
    EXPECT_EQ(t.fieldByName(QStringLiteral("Positionen")).asInteger(), 1);
}

TEST_F(TFormBelegLieferungTest, F4AnsweredNoLeavesTheKeyToTheTakeOver) {
    TFormBeleg& ed = show();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie für den aktiven Auftrag eine Lieferung aller "
                                  "lieferbaren Artikel ausführen?"),
                   DialogResult::No);
    // Called directly instead of through the key, because the return value matters here: false
    // tells the caller that the key was not used up. The order keeps status 4.
    EXPECT_FALSE(ed.CreateFolgeBeleg());
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("Status").asInteger(), 4);
}

TEST_F(TFormBelegLieferungTest, ThePartialDeliveryBoxWritesOnlyWhileEditing) {
    TFormBeleg& ed = show();
    auto* box = qobject_cast<QComboBox*>(ed.control(QStringLiteral("ComboBoxTeilLieferung")));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentIndex(), 0);
    // Setting the index and calling the handler by hand stands for the user's choice. In browse
    // state the choice of 2 falls back to the stored 0; after edit() the choice of 1 is written to
    // the record.
    box->setCurrentIndex(2);
    ed.ComboBoxTeilLieferungChange();
    EXPECT_EQ(box->currentIndex(), 0) << "browsing puts the stored value back";
    belege().edit();
    box->setCurrentIndex(1);
    ed.ComboBoxTeilLieferungChange();
    EXPECT_EQ(f("TeilLieferung").asInteger(), 1);
    belege().cancel();
}

// The delivery of an order by hand and the invoice of a delivery note, each through F4.
class WeiterfuehrungTest : public TFormBelegLieferungTest {
protected:
    // Order 2/2002 in status 3 with positions of 4 and 10 screws.
    void manuellerAuftrag() {
        // Status 3 is what makes F4 ask for a manual delivery here, where the base order with
        // status 4 is offered an automatic one.
        kopf(2, 2002, 3);
        pos(2, 2002, 1, 4.0);
        pos(2, 2002, 2, 10.0);
    }
    // ArtID repeats the group number, and Positionen is stored as 2 whatever number of rows a test
    // adds afterwards, so that field says nothing about a source document made here.
    void kopf(int gruppe, int id, int status) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", id},
                                          {"ArtID", gruppe},
                                          {"Typ", 1},
                                          {"Status", status},
                                          {"AdresseID", 1000},
                                          {"Belegdatum", QDate(2026, 3, 2)},
                                          {"WaehrungIDa", "EUR"},
                                          {"MwStSatzID1", 1},
                                          {"Positionen", 2}});
        dm->TBelege->refresh();
    }
    // The header must be added separately by kopf(). ID2 is not set, which makes the row a
    // position of its own and not an element of a set.
    void pos(int gruppe, int beleg, int id, double menge) {
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                   {"BelegID", beleg},
                                                   {"ID", id},
                                                   {"BelegArtID", gruppe},
                                                   {"ArtikelIDa", "SCHRAUBE"},
                                                   {"ArtikelTyp", 2},
                                                   {"Menge", menge},
                                                   {"EinzelPreis", 0.1},
                                                   {"PreisEinheit", 1},
                                                   {"MwStSatzID", 1}});
        dm->TBelegPositionen->refresh();
    }
    TFormBeleg& zeigen(int gruppe, int id) {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        // Located a second time after showing, so the cursor stands on the wanted document
        // whatever opening the form did to it.
        EXPECT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        return *form;
    }
    // Every save choice takes its first button; the headings are kept.
    void speichernErsteWahl() {
        // One script answers several save dialogs in a run: a manual delivery shows two, the
        // invoice of a note one. The heading is read before the click, and the click sets the
        // result that is returned.
        windows.onModal(QStringLiteral("TDlgSpeichern"), [this](vx::ui::Form& dlg) {
            ueberschriften << dlg.findChild<QLabel*>(QStringLiteral("PanelHeadline"))->text();
            dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
            return dlg.modalResult();
        });
    }
    // The delivery dialog answers in turn: a quantity, "Naechste", "Alles" or "Abbrechen".
    void liefern(QStringList antworten) {
        // The handler owns its copy of the answers and is mutable, so each dialog shown takes the
        // next one from the front.
        windows.onModal(
            QStringLiteral("TDlgBelegPosCopy"), [this, antworten](vx::ui::Form& f) mutable {
                auto& dlg = static_cast<TDlgBelegPosCopy&>(f);
                // Read before anything is typed, so this is the quantity the program offers and
                // not the one the test enters.
                angeboten << dlg.EditLiefern->text();
                // A list that has run out cancels, which ends the run if more dialogs appear than
                // the test planned.
                const QString a =
                    antworten.isEmpty() ? QStringLiteral("Abbrechen") : antworten.takeFirst();
                if (a == u"Naechste")
                    dlg.ButtonNaechste->click();
                else if (a == u"Alles")
                    dlg.ButtonAlle->click();
                else if (a == u"Abbrechen")
                    dlg.ButtonAbbrechen->click();
                else {
                    // Any other answer is taken as a quantity: "3" is typed over the offer and
                    // confirmed with the deliver button.
                    dlg.EditLiefern->setText(a);
                    dlg.ButtonLiefern->click();
                }
                return dlg.modalResult();
            });
    }
    // A cursor of its own on `tabelle`, past the editor's ranges and links.
    std::unique_ptr<vx::db::Table> tabelle(const char* name) {
        // Opened anew for each call, so it starts from the stored rows and moves no cursor that
        // the editor uses. The caller owns it.
        auto t = std::make_unique<vx::db::Table>(*dm->database());
        t->setFolder(dm->TBelege->folder());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    }
    // Returns -1 when no row matches, and tests use that to prove that a row is gone. The key may
    // be partial: with group and document alone, the value comes from a matching position of that
    // document.
    double wert(const char* tabellenName, const char* felder, const QVariantList& schluessel,
                const char* name) {
        auto t = tabelle(tabellenName);
        if (!t->locate(QString::fromLatin1(felder), schluessel))
            return -1;
        return t->fieldByName(QString::fromLatin1(name)).asFloat();
    }
    // Bound to order 2/2002, the one manuellerAuftrag() stores; other orders need wert() with
    // their own key.
    double geliefert(int id) {
        return wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2002, id}, "Geliefert");
    }
    // Walks the whole table and adds the comparison as 0 or 1, so documents of the group that were
    // there before the test count too.
    int anzahl(int gruppe) {
        auto t = tabelle("Belege");
        int n = 0;
        for (t->first(); !t->eof(); t->next())
            n += t->fieldByName(QStringLiteral("GruppeID")).asInteger() == gruppe;
        return n;
    }
    void manuellJa() {
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Möchten Sie für den aktiven Auftrag manuell eine "
                                      "(Teil-)Lieferung zusammenstellen?"),
                       DialogResult::Yes);
    }

    // Order 2/2003 in status 3 of 10 sets, each of one and two screws.
    void setAuftrag() {
        // The set is an article of type 5. Its own row has ID 1 and no ID2; the elements repeat ID
        // 1 and are told apart by ID2.
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "SET"}, {"ArtikelTyp", 5}, {"MwStSatzID", 1}});
        dm->TArtikel->refresh();
        kopf(2, 2003, 3);
        auto* p = dm->TBelegPositionen;
        vx::test::addPlain(*p, {{"BelegGruppeID", 2},
                                {"BelegID", 2003},
                                {"ID", 1},
                                {"BelegArtID", 2},
                                {"ArtikelIDa", "SET"},
                                {"ArtikelTyp", 5},
                                {"Menge", 10.0},
                                {"EinzelPreis", 5.0},
                                {"PreisEinheit", 1},
                                {"MwStSatzID", 1}});
        // The element's number doubles as its quantity per set: one screw in element 1, two in
        // element 2. Ten sets therefore need 10 and 20 screws, but the rows store 1 and 2.
        for (int id2 : {1, 2})
            vx::test::addPlain(*p, {{"BelegGruppeID", 2},
                                    {"BelegID", 2003},
                                    {"ID", 1},
                                    {"ID2", id2},
                                    {"BelegArtID", 2},
                                    {"ArtikelIDa", "SCHRAUBE"},
                                    {"ArtikelTyp", 2},
                                    {"Menge", double(id2)},
                                    {"MwStSatzID", 1}});
        p->refresh();
    }

    // Both lists grow in the order in which the dialogs open and are not emptied between two runs,
    // so a test with a second delivery clears what it compares.
    QStringList ueberschriften, angeboten;
};

TEST_F(WeiterfuehrungTest, AManualDeliveryOfPartOfAnOrderLeavesItOpen) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    speichernErsteWahl();
    // The first position of 4 is delivered with 3, and the second of 10 is passed over.
    liefern({QStringLiteral("3"), QStringLiteral("Naechste")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    // Two choices are made before the quantities: what the order is turned into, and how the new
    // document is saved.
    EXPECT_EQ(ueberschriften, (QStringList{"Auftrag übernehmen in ...", "Übernommenen Beleg ..."}));
    EXPECT_EQ(angeboten, (QStringList{"4", "10"})) << "the open rest";
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(f("GruppeID").asInteger(), 3) << "the editor stands on the new delivery note";
    const int neu = f("ID").asInteger();
    // The key stops at the document, which is enough because the passed-over position should leave
    // no row: the 3 delivered screws are the one position of the note.
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID", {3, neu}, "Menge"), 3.0);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID", {3, neu}, "UebernahmeBelID"), 2002);
    EXPECT_EQ(geliefert(1), 3.0);
    EXPECT_EQ(geliefert(2), 0.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "Status"), 3.0) << "the order stays open";

    // The second delivery offers the rest of the first position.
    angeboten.clear();
    ueberschriften.clear();
    // The editor was left on the new delivery note, so the order has to be chosen again before the
    // next F4.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {2, 2002}));
    manuellJa();
    // Of the 4 ordered, 3 are delivered, so 1 is offered. Cancelling there removes the document
    // just begun, and the count of delivery notes stays at the 1 from the first run.
    liefern({QStringLiteral("Abbrechen")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, QStringList{"1"});
    EXPECT_EQ(anzahl(3), 1) << "nothing delivered: the new document is gone";
    EXPECT_EQ(geliefert(1), 3.0);
}

// A new position that cannot be saved after the first was delivered: the new document goes,
// and the order no longer claims the first delivery.
TEST_F(WeiterfuehrungTest, AFailedDeliveryGivesTheDeliveredQuantityBack) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    speichernErsteWahl();
    // Both positions are answered in full, so the first is completely delivered by the time the
    // second fails.
    liefern({QStringLiteral("4"), QStringLiteral("10")});
    vx::db::Table& p = *dm->TBelegPositionen;
    // Counts the attempts to save a position in group 3. The first passes and the second throws,
    // which leaves one delivered row to be undone.
    int neue = 0;
    p.beforePost.add(
        QStringLiteral("test.voll"), vx::db::RulePhase::Check, [&neue](vx::db::Table& t) {
            if (t.fieldByName(QStringLiteral("BelegGruppeID")).asInteger() == 3 && ++neue == 2)
                throw std::runtime_error("Datenträger voll");
        });
    dialogs.expect(MessageKind::Error, QStringLiteral("Datenträger voll"));
    key(Qt::Key_F4);
    // The rule holds a reference to `neue` and would hit later saves, so it comes off as soon as
    // the key has been handled.
    p.beforePost.remove(QStringLiteral("test.voll"));
    dialogs.verifyAllUsed();
    EXPECT_GE(neue, 2) << "the second new position failed";
    EXPECT_EQ(anzahl(3), 0);
    // The 4 screws were already delivered when the failure came, so a 0 here shows that they were
    // given back. Aktion returns to 0 as well; a fully delivered position carries 9.
    EXPECT_EQ(geliefert(1), 0.0);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2002, 1}, "Aktion"), 0.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "Status"), 3.0);
}

// The new document cannot be saved after its positions were: it goes with them, and the
// order does not claim a delivery of which nothing is left.
TEST_F(WeiterfuehrungTest, AFailedSaveOfTheDeliveryGivesTheQuantitiesBack) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    speichernErsteWahl();
    // One position is delivered in part, 3 of 4, and one in full, 10 of 10, so both kinds of mark
    // on the order have to be taken back.
    liefern({QStringLiteral("3"), QStringLiteral("10")});
    vx::db::Table& b = *dm->TBelege;
    // The rule throws for headers of group 3 alone, so the order itself can still be written while
    // the delivery is undone.
    b.beforePost.add(QStringLiteral("test.voll"), vx::db::RulePhase::Check, [](vx::db::Table& t) {
        if (t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 3)
            throw std::runtime_error("Datenträger voll");
    });
    dialogs.expect(MessageKind::Error, QStringLiteral("Datenträger voll"));
    key(Qt::Key_F4);
    b.beforePost.remove(QStringLiteral("test.voll"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(belege().state(), State::Browse) << "no unsaved document stays behind";
    EXPECT_EQ(anzahl(3), 0);
    // The -1 is the answer of wert() for a missing row, here for the whole group 3.
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID", {3}, "Menge"), -1) << "no position stays";
    EXPECT_EQ(geliefert(1), 0.0);
    EXPECT_EQ(geliefert(2), 0.0);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2002, 2}, "Aktion"), 0.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "Status"), 3.0);
    // The copy cursor must be closed on the way out of a failure too, not just after a successful
    // delivery.
    EXPECT_FALSE(dm->belegCopyView()->TBelegeCopy().isOpen());
}

// The elements of a set follow it and are reserved for the sets delivered now, not for the
// ones ordered: 3 of 10 sets of two elements.
TEST_F(WeiterfuehrungTest, TheElementsOfASetAreReservedForTheDeliveredSets) {
    // Delivery notes reserve only while article reservation is on.
    ini->Belege.ArtikelReservierung = true;
    setAuftrag();
    // The hook belongs to the module's position rules and not to the form, so it can be set before
    // the editor is opened.
    auto& regeln = module.positionRegeln();
    QList<std::pair<int, double>> reserviert;
    // Records the element number together with the number of sets in force at that moment. It has
    // to be caught here, because the value is back at 0 once the delivery is over.
    regeln.hooks().reservierungAnpassen = [&](const auto&, const vx::documents::BelPosStand& neu) {
        reserviert << std::pair{neu.ID2, regeln.ReservierungSetMenge};
    };
    zeigen(2, 2003);
    manuellJa();
    speichernErsteWahl();
    liefern({QStringLiteral("3")});
    key(Qt::Key_F4);
    // The hook refers to the local list and the module outlives this test body, so it is cleared
    // before the list goes away.
    regeln.hooks().reservierungAnpassen = nullptr;
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, QStringList{"10"}) << "the elements are not asked for";
    ASSERT_EQ(f("GruppeID").asInteger(), 3);
    const int neu = f("ID").asInteger();
    // The set and its two elements are counted: 1 + 2 = 3.
    EXPECT_EQ(f("Positionen").asInteger(), 3);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID;ID2", {3, neu, 1, 2}, "Menge"), 2.0)
        << "an element keeps its quantity per set";
    // The entries are the set itself, with ID2 0, and its elements 1 and 2, each with the 3 sets
    // delivered now. Reserving by the order would show 10 instead.
    const QList<std::pair<int, double>> erwartet = {{0, 3.0}, {1, 3.0}, {2, 3.0}};
    EXPECT_EQ(reserviert, erwartet);
    EXPECT_EQ(regeln.ReservierungSetMenge, 0.0) << "forgotten after the delivery";
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2003, 1}, "Geliefert"), 3.0);
}

// The order update of the second position fails while all of the rest is delivered: the walk
// stops, and the order is not marked done with a position it never marked.
TEST_F(WeiterfuehrungTest, AWalkStoppedByAFailedOrderUpdateLeavesTheOrderOpen) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    speichernErsteWahl();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Gesamten offenen Rest dieser und der folgenden Positionen "
                                  "liefern?"),
                   DialogResult::Yes);
    // One answer suffices: after "Alles" the second position is delivered without a dialog, and
    // its update of the order is the one that fails.
    liefern({QStringLiteral("Alles")});
    // The rule sits on the editor's TBelegPosSumme, through which the delivered quantity is
    // written back to the order. The new note's own positions have group 3 and pass it.
    vx::db::Table& q = form->kontext().TBelegPosSumme;
    q.beforePost.add(QStringLiteral("test.gesperrt"), vx::db::RulePhase::Check,
                     [](vx::db::Table& t) {
                         if (t.fieldByName(QStringLiteral("BelegGruppeID")).asInteger() == 2 &&
                             t.fieldByName(QStringLiteral("ID")).asInteger() == 2)
                             throw std::runtime_error("Datensatz gesperrt");
                     });
    // The error that was thrown comes first and the explanation after it, parted by blanks or
    // bars. The pattern leaves the end of the quantity open, so a formatted 10 with decimals
    // matches too.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(
                                                "^Datensatz gesperrt[\\s|]+Die Menge 10\\S* "
                                                "konne noicht als geliefert im Auftrag "
                                                "vermerkt werden!$")));
    key(Qt::Key_F4);
    q.beforePost.remove(QStringLiteral("test.gesperrt"));
    dialogs.verifyAllUsed();
    // Position 1 was marked before the failure and keeps its 4. Unlike a new position that cannot
    // be saved, a failed update of the order does not take back what was already delivered.
    EXPECT_EQ(geliefert(1), 4.0);
    EXPECT_EQ(geliefert(2), 0.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "Status"), 3.0) << "not done";
    EXPECT_EQ(anzahl(3), 1) << "what was delivered is saved";
}

// Elements follow their set: they grow by their share of what the set delivers, are done with
// it, and do not keep the order open themselves.
TEST_F(WeiterfuehrungTest, TheElementsOfASetAreMarkedWithTheirShare) {
    setAuftrag();
    // Reads an element of the set in order 2/2003; the fourth key part is its ID2, without which
    // the row of the set itself could be found.
    const auto element = [this](int id2, const char* name) {
        return wert("BelegPositionen", "BelegGruppeID;BelegID;ID;ID2", {2, 2003, 1, id2}, name);
    };
    zeigen(2, 2003);
    manuellJa();
    speichernErsteWahl();
    liefern({QStringLiteral("3")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    // An element grows by its quantity per set times the delivered share: 3 of 10 sets give 1 *
    // 0.3 = 0.3 and 2 * 0.3 = 0.6.
    EXPECT_DOUBLE_EQ(element(1, "Geliefert"), 0.3);
    EXPECT_DOUBLE_EQ(element(2, "Geliefert"), 0.6);
    EXPECT_EQ(element(2, "Aktion"), 0.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2003}, "Status"), 3.0);

    ASSERT_TRUE(belege().locate("GruppeID;ID", {2, 2003}));
    manuellJa();
    angeboten.clear();
    // These are the 7 sets left of 10, so the set is complete after this run.
    liefern({QStringLiteral("7")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, QStringList{"7"});
    // The shares add up to 0.3 + 0.7 = 1 and 0.6 + 1.4 = 2, the full quantities per set. The
    // comparison allows for rounding, because these sums of fractions need not be exact in binary.
    EXPECT_DOUBLE_EQ(element(1, "Geliefert"), 1.0);
    EXPECT_DOUBLE_EQ(element(2, "Geliefert"), 2.0);
    // The elements are closed together with their set: Aktion 9 and Status 2 are the marks a fully
    // delivered position gets, and the order can then move to 13.
    EXPECT_EQ(element(2, "Aktion"), 9.0);
    EXPECT_EQ(element(2, "Status"), 2.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2003}, "Status"), 13.0) << "all delivered";
}

TEST_F(WeiterfuehrungTest, AllOfTheRestMarksTheOrderDone) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    speichernErsteWahl();
    // The "Alles" button asks before it acts, so this box must be queued as well as the answer in
    // the delivery dialog.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Gesamten offenen Rest dieser und der folgenden Positionen "
                                  "liefern?"),
                   DialogResult::Yes);
    liefern({QStringLiteral("Alles")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    // Two positions but one offer: the rest of the walk runs without asking.
    EXPECT_EQ(angeboten.size(), 1) << "no dialog after Alles";
    EXPECT_EQ(geliefert(1), 4.0);
    EXPECT_EQ(geliefert(2), 10.0);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2002, 2}, "Aktion"), 9.0);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2002, 2}, "Status"), 2.0);
    // Both positions are served in full, so the header moves from 3 to 13 and its StatusGruppe to
    // 9.
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "Status"), 13.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2002}, "StatusGruppe"), 9.0);
    EXPECT_FALSE(dm->belegCopyView()->TBelegeCopy().isOpen()) << "the copy cursor is released";
}

// "Alles" on the second of five positions delivers the open rest of the second to the fifth;
// the first keeps its part, so the order stays open.
TEST_F(WeiterfuehrungTest, AllOnTheSecondOfFivePositionsDeliversTheRestFromThere) {
    // The quantities differ from one another, so a delivered amount that landed on the wrong
    // position would show.
    const double mengen[] = {4.0, 10.0, 2.0, 3.0, 5.0};
    kopf(2, 2004, 3);
    for (int id = 1; id <= 5; ++id)
        pos(2, 2004, id, mengen[id - 1]);
    zeigen(2, 2004);
    manuellJa();
    speichernErsteWahl();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Gesamten offenen Rest dieser und der folgenden Positionen "
                                  "liefern?"),
                   DialogResult::Yes);
    // The first answer delivers 1 of 4; the second dialog, which offers 10, is answered with
    // "Alles".
    liefern({QStringLiteral("1"), QStringLiteral("Alles")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, (QStringList{"4", "10"})) << "no dialog after Alles";
    ASSERT_EQ(f("GruppeID").asInteger(), 3);
    const int neu = f("ID").asInteger();
    EXPECT_EQ(f("Positionen").asInteger(), 5);
    // Position 1 shows the 1 that was typed, and 2 to 5 their full 10, 2, 3 and 5. The same number
    // is expected on the order as delivered and on the note as quantity.
    for (int id = 1; id <= 5; ++id) {
        const double erwartet = id == 1 ? 1.0 : mengen[id - 1];
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2004, id}, "Geliefert"),
                  erwartet)
            << "order position " << id;
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {3, neu, id}, "Menge"),
                  erwartet)
            << "delivered position " << id;
    }
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2004, 5}, "Aktion"), 9.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2004}, "Status"), 3.0) << "the first is still open";
}

// An order-type position with two prices is delivered as two positions, each with the quantity
// delivered, and both count in the new document; the order counts the delivery once.
TEST_F(WeiterfuehrungTest, ADoublePriceDeliveryGivesTwoPositionsThatBothCount) {
    setSystemSwitches("Modus=2\nLeistungen=0");
    kopf(2, 2005, 3);
    // EinzelPreis 10 and Preis1 25 are the two prices, and AuftragsTypIDa M is what the lookup
    // below is asked for.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                               {"BelegID", 2005},
                                               {"ID", 1},
                                               {"BelegArtID", 2},
                                               {"ArtikelIDa", "SCHRAUBE"},
                                               {"ArtikelTyp", 2},
                                               {"Menge", 4.0},
                                               {"EinzelPreis", 10.0},
                                               {"Preis1", 25.0},
                                               {"AuftragsTypIDa", "M"},
                                               {"PreisEinheit", 1},
                                               {"MwStSatzID", 1}});
    dm->TBelegPositionen->refresh();
    zeigen(2, 2005);
    // Replaces the lookup of order types in the form's copier, so it can be set only once the form
    // exists. M is the one type it knows; any other gives no result.
    form->copier().auftragsTyp = [](const QString& ida) {
        return ida == QLatin1String("M")
                   ? std::optional<vx::beleg::AuftragsTypPreise>({QStringLiteral("Montage"), true})
                   : std::nullopt;
    };
    manuellJa();
    speichernErsteWahl();
    liefern({QStringLiteral("3")});
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    ASSERT_EQ(f("GruppeID").asInteger(), 3);
    const int neu = f("ID").asInteger();
    EXPECT_EQ(f("Positionen").asInteger(), 2) << "both rows count";
    // The row with Preis1, 25, comes first and the one with the ordinary price, 10, second. Both
    // carry the full 3 delivered.
    for (const auto& [id, preis] : {std::pair{1, 25.0}, std::pair{2, 10.0}}) {
        const QVariantList schluessel{3, neu, id};
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", schluessel, "EinzelPreis"),
                  preis)
            << "position " << id;
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", schluessel, "Menge"), 3.0)
            << "position " << id;
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", schluessel, "Geliefert"), 3.0)
            << "position " << id;
    }
    // Two rows of 3 were written, but 3 screws left the stock of the order, so the source position
    // shows 3 and not 6.
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {2, 2005, 1}, "Geliefert"), 3.0)
        << "the order counts the delivery once";
}

TEST_F(WeiterfuehrungTest, CancellingTheSaveChoiceLeavesTheOrderUntouched) {
    manuellerAuftrag();
    zeigen(2, 2002);
    manuellJa();
    // Cancels the first dialog of the run. No script for the delivery dialog is needed, because
    // the run is expected to stop before it, as the list of shown windows confirms.
    windows.onModal(QStringLiteral("TDlgSpeichern"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(anzahl(3), 0);
    EXPECT_EQ(geliefert(1), 0.0);
    EXPECT_FALSE(dm->belegCopyView()->TBelegeCopy().isOpen());
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSpeichern"});
}

TEST_F(WeiterfuehrungTest, ADeliveryNoteIsInvoicedAndSetDone) {
    kopf(3, 3001, 5);
    // The quantities 4 and 6 differ, so the check on the second invoice row cannot be met by a
    // copy of the first.
    pos(3, 3001, 1, 4.0);
    pos(3, 3001, 2, 6.0);
    zeigen(3, 3001);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie den Lieferschein berechnen?"), DialogResult::Yes);
    speichernErsteWahl();
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    // Invoicing a note asks for one save choice, where a manual delivery asks for two.
    EXPECT_EQ(ueberschriften, QStringList{"Übernommene Rechnung ..."});
    EXPECT_EQ(f("GruppeID").asInteger(), 4);
    const int neu = f("ID").asInteger();
    EXPECT_EQ(f("Positionen").asInteger(), 2);
    EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {4, neu, 2}, "Menge"), 6.0);
    // The invoice row points back to its source by group as well as by number, since numbers are
    // counted per group.
    EXPECT_EQ(
        wert("BelegPositionen", "BelegGruppeID;BelegID;ID", {4, neu, 2}, "UebernahmeGruppeID"),
        3.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {3, 3001}, "Status"), 13.0);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {3, 3001}, "StatusGruppe"), 9.0);
}

TEST_F(WeiterfuehrungTest, ADeliveryNoteNotReadyIsNotInvoiced) {
    // DialogResult::None marks a plain error box, which needs no answer. A No to booking stops the
    // invoice at status 2 but not at status 3, where one is still made.
    const struct {
        int status;
        const char* meldung;
        DialogResult antwort;
        int rechnungen;
    } faelle[] = {
        {7, "Dieser Lieferschein ist bereits erledigt!", DialogResult::None, 0},
        {2, "Der Liefeschein muss zuerst gebucht werden!\nJetzt buchen?", DialogResult::No, 0},
        {3, "Der Liefeschein muss zuerst gebucht werden!\nJetzt buchen?", DialogResult::No, 1},
    };
    // Raised before use, so the notes are numbered 3101 to 3103 and no case meets the status left
    // by an earlier one.
    int id = 3100;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.status);
        kopf(3, ++id, fall.status);
        pos(3, id, 1, 1.0);
        // The form is built for the first note and reused; afterwards moving the shared cursor is
        // enough to change its document.
        if (!form)
            zeigen(3, id);
        ASSERT_TRUE(belege().locate("GruppeID;ID", {3, id}));
        // The invoices are compared as a difference, so those already stored do not matter.
        const int vorher = anzahl(4);
        if (fall.antwort == DialogResult::None)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
        else
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(fall.meldung),
                           fall.antwort);
        speichernErsteWahl();
        form->weiterfuehrung().RechnungAusLieferschein();
        dialogs.verifyAllUsed();
        EXPECT_EQ(anzahl(4) - vorher, fall.rechnungen);
    }
}

// A delivery note invoiced in one go: a note 3/3001 at status 5 with `zeilen` of screws, the
// invoice made through the editor's operation, the status routine bound as the program binds it.
class RechnungAusLieferscheinTest : public WeiterfuehrungTest {
protected:
    // A rabatt of 0 stands for no discount and is stored as a blank field, not as 0.
    struct Zeile {
        double menge, preis, rabatt;
    };
    // Bound here, before a test body can open the editor or save a document, so that it already
    // takes part in the first save.
    RechnungAusLieferscheinTest() { module.felderPruefungAnbinden(); }

    void lieferschein(const std::vector<Zeile>& zeilen) {
        kopf(3, 3001, 5);
        int id = 0;
        // Positions are numbered from 1 in the order given, so the first line of the list becomes
        // ID 1.
        for (const Zeile& z : zeilen)
            vx::test::addPlain(*dm->TBelegPositionen,
                               {{"BelegGruppeID", 3},
                                {"BelegID", 3001},
                                {"ID", ++id},
                                {"BelegArtID", 3},
                                {"BelegStatus", 5},
                                {"ArtikelIDa", "SCHRAUBE"},
                                {"ArtikelTyp", 2},
                                {"Menge", z.menge},
                                {"EinzelPreis", z.preis},
                                {"Rabatt", z.rabatt > 0 ? QVariant(z.rabatt) : QVariant()},
                                {"PreisEinheit", 1},
                                {"MwStSatzID", 1}});
        dm->TBelegPositionen->refresh();
    }
    // The invoice made of the note in the editor; its number, 0 when none was made.
    int berechnen() {
        // The form is kept over several calls. The cursor is moved back to the note each time,
        // because a successful call leaves it on the new invoice.
        if (!form)
            zeigen(3, 3001);
        EXPECT_TRUE(belege().locate("GruppeID;ID", {3, 3001}));
        speichernErsteWahl();
        form->weiterfuehrung().RechnungAusLieferschein();
        // A test that provokes an error queues its message box before calling this; an unused one
        // fails here.
        dialogs.verifyAllUsed();
        // Success is told by where the editor stands: on group 4 the invoice was made, and on the
        // note itself the result is 0.
        return f("GruppeID").asInteger() == 4 ? f("ID").asInteger() : 0;
    }
    // The fixed order of the fields allows two documents to be compared as whole lists, net and
    // gross included. A missing document shows as -1 in all four places.
    QList<double> summen(int gruppe, int id) {
        QList<double> out;
        for (const char* name : {"Summe", "BetragNetto", "MwStBetrag1", "BetragBrutto"})
            out << wert("Belege", "GruppeID;ID", {gruppe, id}, name);
        return out;
    }
    // The BelegStatus of the note's positions in key order.
    QStringList notenPositionen() { return gespeichertePositionen(3, 3001, "BelegStatus"); }
};

// The totals computed once after the copy are those an invoice gets whose positions are typed
// one by one, each save re-totalling it.
TEST_F(RechnungAusLieferscheinTest, TheTotalsAreThoseOfThePositionsEnteredOneByOne) {
    // The numbers are chosen to need rounding: 1.15 less 10 % is 1.035, and 2.5 * 19.99 is 49.975.
    // If the two ways rounded at different steps, the totals could differ by a cent.
    const std::vector<Zeile> zeilen = {
        {3, 0.33, 0}, {7, 1.15, 10}, {2.5, 19.99, 0}, {1, 0.05, 33.3}, {12, 4.17, 2.5}};
    beleg({{"Typ", 1}, {"MwStSatzID1", 1}});
    vx::db::Table& p = *dm->TBelegPositionen;
    for (const Zeile& z : zeilen) {
        p.append();
        p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("SCHRAUBE"));
        p.fieldByName(QStringLiteral("Menge")).setValue(z.menge);
        p.fieldByName(QStringLiteral("EinzelPreis")).setValue(z.preis);
        p.fieldByName(QStringLiteral("PreisEinheit")).setValue(1);
        p.fieldByName(QStringLiteral("MwStSatzID")).setValue(1);
        // A discount of 0 is left unset, in the same way as lieferschein() stores it, so both
        // documents start from equal rows.
        if (z.rabatt > 0)
            p.fieldByName(QStringLiteral("Rabatt")).setValue(z.rabatt);
        p.post();
    }
    // beleg() left the header in edit state; it is saved before its totals are read back from the
    // stored row.
    belege().post();
    const QList<double> einzeln = summen(4, nr);
    // Without this check two documents that were not totalled at all would pass as equal.
    ASSERT_GT(einzeln.value(0), 0.0) << "the reference invoice was totalled";

    lieferschein(zeilen);
    // Remembered before the run: the take-over reads fewer fields for its totals, and a list left
    // short would starve later users of this cursor.
    const QString gelesen = dm->TBelegPosSumme->neededFields();
    const int neu = berechnen();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(summen(4, neu), einzeln);
    EXPECT_EQ(dm->TBelegPosSumme->neededFields(), gelesen)
        << "the totals' short reads end with the take-over";
    // Positions of one article each keep their own values and refer to their own source row.
    for (const char* feld : {"Menge", "EinzelPreis", "Rabatt", "PreisEinheit"})
        EXPECT_EQ(gespeichertePositionen(4, neu, feld), gespeichertePositionen(3, 3001, feld))
            << feld;
    // An entry reads position number, article, value: "2=SCHRAUBE 2" says that invoice row 2 came
    // from row 2 of the note. With one article throughout, a search by article could not tell the
    // rows apart.
    EXPECT_EQ(gespeichertePositionen(4, neu, "UebernahmeID"),
              (QStringList{"1=SCHRAUBE 1", "2=SCHRAUBE 2", "3=SCHRAUBE 3", "4=SCHRAUBE 4",
                           "5=SCHRAUBE 5"}));
    EXPECT_EQ(gespeichertePositionen(4, neu, "UebernahmeBelID"),
              (QStringList{"1=SCHRAUBE 3001", "2=SCHRAUBE 3001", "3=SCHRAUBE 3001",
                           "4=SCHRAUBE 3001", "5=SCHRAUBE 3001"}));
    EXPECT_EQ(f("Positionen").asInteger(), 5);
    EXPECT_EQ(f("LetzteID").asInteger(), 5);
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {3, 3001}, "Status"), 13.0);
    EXPECT_EQ(notenPositionen(), (QStringList{"1=SCHRAUBE 13", "2=SCHRAUBE 13", "3=SCHRAUBE 13",
                                              "4=SCHRAUBE 13", "5=SCHRAUBE 13"}))
        << "the note's positions are marked with its status";
    // The copy runs in one transaction, which must be closed by the time the operation returns.
    EXPECT_FALSE(dm->database()->inTransaction());
}

// The elements of a set stay under their set in the invoice, and the position after the set
// keeps its own number.
TEST_F(RechnungAusLieferscheinTest, TheElementsOfASetFollowTheirSet) {
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "SET"}, {"ArtikelTyp", 5}, {"MwStSatzID", 1}});
    dm->TArtikel->refresh();
    kopf(3, 3001, 5);
    // An id2 of 0 is stored as a blank field, which makes the row a position and not an element.
    const auto zeile = [this](int id, int id2, const char* artikel, double menge) {
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                                   {"BelegID", 3001},
                                                   {"ID", id},
                                                   {"ID2", id2 > 0 ? QVariant(id2) : QVariant()},
                                                   {"BelegArtID", 3},
                                                   {"ArtikelIDa", artikel},
                                                   {"Menge", menge},
                                                   {"EinzelPreis", 1.0},
                                                   {"PreisEinheit", 1},
                                                   {"MwStSatzID", 1}});
    };
    zeile(1, 0, "SET", 2);
    zeile(1, 1, "SCHRAUBE", 1);
    zeile(1, 2, "SCHRAUBE", 2);
    zeile(2, 0, "SCHRAUBE", 5);
    dm->TBelegPositionen->refresh();
    const int neu = berechnen();
    ASSERT_GT(neu, 0);
    // Elements read as position and element, so "1/2" is the second element of position 1. Their
    // quantities stay per set, 1 and 2, although 2 sets are invoiced.
    EXPECT_EQ(gespeichertePositionen(4, neu, "Menge"),
              (QStringList{"1=SET 2", "1/1=SCHRAUBE 1", "1/2=SCHRAUBE 2", "2=SCHRAUBE 5"}));
    // Elements do not use up position numbers, so four rows end at number 2.
    EXPECT_EQ(f("LetzteID").asInteger(), 2);
}

// The invoice's positions carry its header as saved: as the positions were copied, and also
// when the invoice's own save changes a field they carry.
TEST_F(RechnungAusLieferscheinTest, ThePositionsCarryTheHeaderAsSaved) {
    // The first case changes no header field; its expected match code is read from the saved
    // invoice instead of from this table.
    const struct {
        const char* fall;
        const char* kopfFeld;
        QVariant wert;
        const char* positionsFeld;
        QString erwartet;
    } faelle[] = {
        {"as copied", nullptr, {}, "MatchCode", QString()},
        {"a match code set by the save", "MatchCode", QStringLiteral("NEU"), "MatchCode",
         QStringLiteral("NEU")},
        {"a status set by the save", "Status", 3, "BelegStatus", QStringLiteral("3")},
        {"a date set by the save", "Belegdatum", QDate(2026, 5, 4), "Belegdatum",
         QStringLiteral("04.05.2026")},
    };
    // Stored once for all cases; its status is set back at the end of each round.
    lieferschein({{1, 1.0, 0}, {2, 2.0, 0}});
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        if (fall.kopfFeld)
            belege().beforePost.add(
                QStringLiteral("test.kopf"), vx::db::RulePhase::Check, [&fall](vx::db::Table& t) {
                    // The rule changes the header while the invoice is being saved, when its
                    // positions have already been copied. The note, group 3, passes the same
                    // cursor untouched.
                    if (t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 4)
                        t.fieldByName(QString::fromLatin1(fall.kopfFeld)).setValue(fall.wert);
                });
        const int neu = berechnen();
        // Removed before the next round, since it refers to the case of this one.
        belege().beforePost.remove(QStringLiteral("test.kopf"));
        ASSERT_GT(neu, 0);
        const QString kopf = fall.kopfFeld ? fall.erwartet : [&] {
            auto t = tabelle("Belege");
            EXPECT_TRUE(t->locate("GruppeID;ID", {4, neu}));
            return t->fieldByName(QStringLiteral("MatchCode")).asString();
        }();
        // Both rows must show the header's final value: with Status 3 set by the save, for
        // example, the list is "1=SCHRAUBE 3", "2=SCHRAUBE 3".
        EXPECT_EQ(gespeichertePositionen(4, neu, fall.positionsFeld),
                  (QStringList{"1=SCHRAUBE " + kopf, "2=SCHRAUBE " + kopf}));
        // What the alignment of the positions kept for this save must be gone afterwards, or the
        // next save would find it.
        EXPECT_FALSE(module.felderPruefung().PositionenAusgerichtet.has_value());
        // The next run invoices the note afresh.
        auto link = tabelle("Belege");
        // Invoicing left the note at 13. A separate cursor sets it back to 5, and the refresh lets
        // the editor's cursor see that before the next round.
        ASSERT_TRUE(link->locate("GruppeID;ID", {3, 3001}));
        link->edit();
        link->fieldByName(QStringLiteral("Status")).setValue(5);
        link->post();
        belege().refresh();
    }
}

// A failure anywhere in the one transaction: no invoice and none of its positions stay, the
// note keeps its status and its positions theirs, and the failure is reported.
TEST_F(RechnungAusLieferscheinTest, AFailureLeavesNeitherDocumentChanged) {
    lieferschein({{1, 1.0, 0}, {2, 2.0, 0}, {3, 3.0, 0}});
    // A case names the cursor whose save fails and a test for the record to fail on. Together they
    // break the run at a position, at the update of the note and at the header of the invoice.
    const struct {
        const char* wo;
        vx::db::Table* tabelle;
        std::function<bool(vx::db::Table&)> trifft;
    } faelle[] = {
        {"the second position", dm->TBelegPositionen,
         [n = 0](vx::db::Table& t) mutable {
             // The counter lives inside the lambda and keeps its value between calls, so the
             // second of three positions fails, after one has already been written.
             return t.fieldByName(QStringLiteral("BelegGruppeID")).asInteger() == 4 && ++n == 2;
         }},
        {"the note", dm->TBelegeLink,
         [](vx::db::Table& t) {
             return t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 3;
         }},
        {"the invoice", dm->TBelege,
         [](vx::db::Table& t) {
             return t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 4;
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        fall.tabelle->beforePost.add(QStringLiteral("test.voll"), vx::db::RulePhase::Check,
                                     [&fall](vx::db::Table& t) {
                                         if (fall.trifft(t))
                                             throw std::runtime_error("Datenträger voll");
                                     });
        dialogs.expect(MessageKind::Error, QStringLiteral("Datenträger voll"));
        // The error box is consumed inside berechnen(), which returns 0 because the editor is back
        // on the note.
        const int neu = berechnen();
        fall.tabelle->beforePost.remove(QStringLiteral("test.voll"));
        EXPECT_EQ(neu, 0);
        EXPECT_EQ(belege().state(), State::Browse) << "no unsaved invoice stays behind";
        EXPECT_EQ(f("GruppeID").asInteger(), 3) << "the editor is back on the note";
        EXPECT_EQ(anzahl(4), 0);
        EXPECT_EQ(wert("BelegPositionen", "BelegGruppeID", {4}, "Menge"), -1)
            << "no position stays";
        EXPECT_EQ(wert("Belege", "GruppeID;ID", {3, 3001}, "Status"), 5.0);
        // Status 5 on the rows as well as on the header shows that the marking of the note was
        // undone, not merely the invoice.
        EXPECT_EQ(notenPositionen(), (QStringList{"1=SCHRAUBE 5", "2=SCHRAUBE 5", "3=SCHRAUBE 5"}));
        EXPECT_FALSE(dm->database()->inTransaction());
    }
    // Nothing was left half done: the note is invoiced as if the failures never happened.
    const int neu = berechnen();
    // The rules are gone and the note still has status 5, so no reset is needed before this run.
    ASSERT_GT(neu, 0);
    EXPECT_EQ(gespeichertePositionen(4, neu, "Menge"),
              (QStringList{"1=SCHRAUBE 1", "2=SCHRAUBE 2", "3=SCHRAUBE 3"}));
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {3, 3001}, "Status"), 13.0);
}

// Every stored column of the invoice and of each of its positions, as the copy writes them: a
// set with its elements, a position with a discount and a text of its own, and one the note
// carries further fields of. Row ids are left out: they are the store's.
TEST_F(RechnungAusLieferscheinTest, TheInvoiceIsStoredColumnByColumnAsCopied) {
    // Stops the clock at 1 April 2026 for the whole test. The document date and the entry date
    // expected below come from it.
    const vx::core::FixedClock uhr(QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "SET"}, {"ArtikelTyp", 5}, {"MwStSatzID", 1}});
    dm->TArtikel->refresh();
    kopf(3, 3001, 5);
    vx::db::Table& q = *dm->TBelegPositionen;
    // A blank ID2 written out, which marks a position of its own beside the elements 1 and 2.
    const QVariant keins;
    using vx::test::addPlain;
    addPlain(q, {{"BelegGruppeID", 3},
                 {"BelegID", 3001},
                 {"ID", 1},
                 {"ID2", keins},
                 {"BelegArtID", 3},
                 {"BelegStatus", 5},
                 {"ArtikelIDa", "SET"},
                 {"ArtikelTyp", 5},
                 {"Menge", 2.0},
                 {"EinzelPreis", 10.0},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
    // The elements carry prices of their own, 1 * 0.5 and 2 * 0.25, which must not enter the
    // totals: the set counts with its own 2 * 10.
    addPlain(q, {{"BelegGruppeID", 3},
                 {"BelegID", 3001},
                 {"ID", 1},
                 {"ID2", 1},
                 {"BelegArtID", 3},
                 {"BelegStatus", 5},
                 {"ArtikelIDa", "SCHRAUBE"},
                 {"ArtikelTyp", 2},
                 {"GehoertZuID", 1},
                 {"Menge", 1.0},
                 {"EinzelPreis", 0.5},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
    addPlain(q, {{"BelegGruppeID", 3},
                 {"BelegID", 3001},
                 {"ID", 1},
                 {"ID2", 2},
                 {"BelegArtID", 3},
                 {"BelegStatus", 5},
                 {"ArtikelIDa", "SCHRAUBE"},
                 {"ArtikelTyp", 2},
                 {"GehoertZuID", 1},
                 {"Menge", 2.0},
                 {"EinzelPreis", 0.25},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
    // Carries the fields that feed further header values: 5 * 0.125 gives the weight 0.625, and 5
    // * 0.8 the purchase value 4.
    addPlain(q, {{"BelegGruppeID", 3},
                 {"BelegID", 3001},
                 {"ID", 2},
                 {"ID2", keins},
                 {"BelegArtID", 3},
                 {"BelegStatus", 5},
                 {"ArtikelIDa", "SCHRAUBE"},
                 {"ArtikelTyp", 2},
                 {"Menge", 5.0},
                 {"EinzelPreis", 1.99},
                 {"Rabatt", 12.5},
                 {"Bezeichnung", "Schraube M4"},
                 {"Beschriftung", "Kiste 3"},
                 {"Gewicht", 0.125},
                 {"Einkaufspreis", 0.8},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
    // The multiplier counts in the amount: 1.5 * 2 * 3 = 9. Its FixDatum of 1 June becomes the
    // delivery date of the invoice, while Geliefert 1.5 is not expected in the copy.
    addPlain(q, {{"BelegGruppeID", 3},
                 {"BelegID", 3001},
                 {"ID", 3},
                 {"ID2", keins},
                 {"BelegArtID", 3},
                 {"BelegStatus", 5},
                 {"ArtikelIDa", "SCHRAUBE"},
                 {"ArtikelTyp", 2},
                 {"Menge", 1.5},
                 {"Multiplikator", 2.0},
                 {"MultiplikatorJN", true},
                 {"EinzelPreis", 3.0},
                 {"FixDatum", QDate(2026, 6, 1)},
                 {"Geliefert", 1.5},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
    dm->TBelegPositionen->refresh();
    // Every stored column that is not blank, as "name=text", in the table's field order.
    const auto spalten = [](vx::db::Table& t) {
        // Calculated fields and the row id are left out, as are blanks, so a column that is newly
        // filled shows up as an extra entry. Numbers appear with a decimal comma, as in "0,625".
        QStringList out;
        for (vx::db::Field* f : t.fields())
            if (!f->isCalculated() && f->fieldName() != u"_rid" && !f->isNull())
                out << f->fieldName() + QLatin1Char('=') + f->asString();
        return out.join(QLatin1Char(';')).toStdString();
    };
    // The net sum is 20 for the sets, 8.70 for the discounted screws (1.99 less 12.5 % is 1.74,
    // times 5) and 9, together 37.70. Tax of 19 % adds 7.16 and gives 44.86. Positionen and
    // LetzteID are 3 because elements have no number of their own, while Barcode reaches 5, one
    // for each row.
    const std::string kopfErwartet =
        "GruppeID=4;ID=4000;ArtID=4;UebernommenAusArtID=3;UebernommenAusID=3001;"
        "Abschlag=False;Version=1;AdresseID=1000;BelegAnEKVB=False;Postfach=False;"
        "Status=1;StatusGruppe=1;StatusExport=1;Belegdatum=01.04.2026;"
        "Liefertermin=01.06.2026;WaehrungIDa=EUR;PreisStaffel=0;Gewicht=0,625;"
        "VolumenPunkte=0;Summendruck=True;Rabattdruck=False;Bruttopreise=False;"
        "MwStfrei=False;VorSummenSkonto=False;Summe=37,7;RabattfaehigerBetrag=0;"
        "RabattSumme1=0;SkontoSumme1=0;RabattWert1=0;BetragNetto=37,7;"
        "MwStPosSumme1=37,7;MwStBetrag1=7,16;MwStSatzID1=1;MwStProzent1=19;"
        "BetragBrutto=44,86;EK=4;ErloesBetrag=33,7;Erloesprozent=89,3899204244032;"
        "Positionen=3;LetzteID=3;Barcode=5;EmpfangsCode=1;Sammelrechnung=False;"
        "FiBuZone=0;Mitarbeiter2ID=1;TeilLieferung=0;NachlieferVersand=0;"
        "NeutralerVersand=0;Typ=1;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026";
    // The rows stand in key order: the set, its two elements, then positions 2 and 3. Elements
    // have no UebernahmeID fields but keep GehoertZuID; the others point back to note 3001.
    const std::vector<std::string> positionenErwartet = {
        "BelegGruppeID=4;BelegID=4000;ID=1;Barcode=1;BelegArtID=4;BelegStatus=1;"
        "Auftrag=4;Aktion=0;AktionInfo= ;Status=0;ProduktionsStufe=0;Menge=2;"
        "Multiplikator=1;MultiplikatorJN=False;ArtikelIDa=SET;ArtikelTyp=5;"
        "EinzelPreis=10;MwStSatzID=1;PreisEinheit=1;Belegdatum=01.04.2026;"
        "AdresseID=1000;WaehrungIDa=EUR;UebernahmeGruppeID=3;UebernahmeBelID=3001;"
        "UebernahmeID=1;Gebucht=False;EmpfangsCode=1;KalkPreis3=0;KalkPreis4=1;"
        "Checked=False;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026",
        "BelegGruppeID=4;BelegID=4000;ID=1;ID2=1;GehoertZuID=1;Barcode=2;BelegArtID=4;"
        "BelegStatus=1;Auftrag=4;Aktion=0;AktionInfo= ;Status=0;ProduktionsStufe=0;"
        "Menge=1;Multiplikator=1;MultiplikatorJN=False;ArtikelIDa=SCHRAUBE;"
        "ArtikelTyp=2;EinzelPreis=0,5;MwStSatzID=1;PreisEinheit=1;"
        "Belegdatum=01.04.2026;AdresseID=1000;WaehrungIDa=EUR;Gebucht=False;"
        "EmpfangsCode=1;Checked=False;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026",
        "BelegGruppeID=4;BelegID=4000;ID=1;ID2=2;GehoertZuID=1;Barcode=3;BelegArtID=4;"
        "BelegStatus=1;Auftrag=4;Aktion=0;AktionInfo= ;Status=0;ProduktionsStufe=0;"
        "Menge=2;Multiplikator=1;MultiplikatorJN=False;ArtikelIDa=SCHRAUBE;"
        "ArtikelTyp=2;EinzelPreis=0,25;MwStSatzID=1;PreisEinheit=1;"
        "Belegdatum=01.04.2026;AdresseID=1000;WaehrungIDa=EUR;Gebucht=False;"
        "EmpfangsCode=1;Checked=False;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026",
        "BelegGruppeID=4;BelegID=4000;ID=2;Barcode=4;BelegArtID=4;BelegStatus=1;"
        "Auftrag=4;Aktion=0;AktionInfo= ;Status=0;ProduktionsStufe=0;Menge=5;"
        "Multiplikator=1;MultiplikatorJN=False;ArtikelIDa=SCHRAUBE;ArtikelTyp=2;"
        "Beschriftung=Kiste 3;Bezeichnung=Schraube M4;Rabatt=12,5;EinzelPreis=1,99;"
        "Einkaufspreis=0,8;MwStSatzID=1;PreisEinheit=1;Gewicht=0,125;"
        "Belegdatum=01.04.2026;AdresseID=1000;WaehrungIDa=EUR;UebernahmeGruppeID=3;"
        "UebernahmeBelID=3001;UebernahmeID=2;Gebucht=False;EmpfangsCode=1;"
        "Checked=False;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026",
        "BelegGruppeID=4;BelegID=4000;ID=3;Barcode=5;BelegArtID=4;BelegStatus=1;"
        "Auftrag=4;Aktion=0;AktionInfo= ;Status=0;ProduktionsStufe=0;Menge=1,5;"
        "Multiplikator=2;MultiplikatorJN=True;ArtikelIDa=SCHRAUBE;ArtikelTyp=2;"
        "EinzelPreis=3;MwStSatzID=1;PreisEinheit=1;FixDatum=01.06.2026;"
        "Belegdatum=01.04.2026;AdresseID=1000;WaehrungIDa=EUR;UebernahmeGruppeID=3;"
        "UebernahmeBelID=3001;UebernahmeID=3;Gebucht=False;EmpfangsCode=1;"
        "Checked=False;ErfasstBenutzerID=1;ErfasstDatum=01.04.2026"};
    // The same note invoiced again after both cursors got another field list: what was found
    // for the first list must not be used for the second.
    const struct {
        // The first case must run first: the second repeats it on the same cursors after their
        // field lists have changed.
        const char* fall;
        bool felderGeaendert;
    } faelle[] = {{"as opened", false}, {"after a field was added", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        if (fall.felderGeaendert) {
            // Adds the field to both cursors that take part in the copy, so positions remembered
            // from the old list would now point at other fields. A calculated field is not stored,
            // so the expected text stays the same.
            dm->TBelegPositionen->addCalculatedField(QStringLiteral("TestFeld"),
                                                     vx::db::FieldType::Integer, 0);
            dm->TBelegPosSumme->addCalculatedField(QStringLiteral("TestFeld"),
                                                   vx::db::FieldType::Integer, 0);
            auto link = tabelle("Belege");
            ASSERT_TRUE(link->locate("GruppeID;ID", {3, 3001}));
            link->edit();
            link->fieldByName(QStringLiteral("Status")).setValue(5);
            link->post();
            belege().refresh();
        }
        const int neu = berechnen();
        ASSERT_GT(neu, 0);
        // The expected rows name the first invoice's number.
        const auto mitNummer = [neu](std::string text) {
            // The search text also matches the end of "BelegID=4000;", so header and positions are
            // served by one replacement. The search goes on behind the inserted text, which keeps
            // it from looping when the new number is 4000 itself.
            const std::string alt = "ID=4000;", jetzt = "ID=" + std::to_string(neu) + ';';
            for (size_t at = text.find(alt); at != std::string::npos;
                 at = text.find(alt, at + jetzt.size()))
                text.replace(at, alt.size(), jetzt);
            return text;
        };
        auto k = tabelle("Belege");
        ASSERT_TRUE(k->locate("GruppeID;ID", {4, neu}));
        EXPECT_EQ(spalten(*k), mitNummer(kopfErwartet));
        auto p = tabelle("BelegPositionen");
        // Both ends of the range are the same partial key, so the walk covers the positions of
        // this invoice and no others.
        p->setRange({4, neu}, {4, neu});
        std::vector<std::string> positionen;
        for (p->first(); !p->eof(); p->next())
            positionen.push_back(spalten(*p));
        // Stops the test when the number of rows differs, since the loop indexes both lists
        // together.
        ASSERT_EQ(positionen.size(), positionenErwartet.size());
        for (size_t i = 0; i < positionen.size(); ++i)
            EXPECT_EQ(positionen[i], mitNummer(positionenErwartet[i])) << "position " << i + 1;
    }
}

// F4 in the document list asks the editor first; a used-up key opens nothing.
TEST_F(WeiterfuehrungTest, F4InTheListDeliversTheActiveOrder) {
    // The editor exists but is hidden: the list reaches it through the seam and can deliver the
    // order without bringing it up.
    zeigen(2, 2001);
    form->hide();
    TFormBelege liste;
    liste.setEditor(std::make_shared<vx::beleg::EditorSeam>([this] { return form.get(); }));
    liste.show();
    liste.SwitchToBelegGruppe(2);
    // Located after the switch of group, so the list stands on order 2001 whatever record the
    // switch chose.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {2, 2001}));
    automatischLiefern();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // The return value true is what tells the caller that the key is spent.
    EXPECT_TRUE(liste.previewKeyDown(e));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(windows.shown().isEmpty()) << "the key was used up: no editor";
    EXPECT_EQ(wert("Belege", "GruppeID;ID", {2, 2001}, "Status"), 19.0);
}

// The cancellation reason through the window dialogs.
class TDlgTextTest : public TFormBelegLieferungTest {
protected:
    // Opens the dialog, enters `text` and leaves by a button name or by the keys Esc and F2. No
    // value means cancelled, while an empty string is a valid answer without a reason. The handler
    // may hold the parameters by reference because the dialog opens and closes within this call.
    std::optional<QString> grund(const QString& text, const char* knopf) {
        windows.onModal(QStringLiteral("TDlgText"), [&](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgText&>(f);
            EXPECT_TRUE(dlg.MemoText->toPlainText().isEmpty()) << "every opening starts empty";
            EXPECT_EQ(dlg.helpCode(), 92401);
            EXPECT_EQ(dlg.ButtonOK->text(), QStringLiteral("Stornieren"));
            dlg.MemoText->setPlainText(text);
            // The keys go to the memo, where the user's focus would be, so the dialog has to catch
            // them although a text field receives them.
            if (QByteArray(knopf) == "Esc")
                QTest::keyClick(dlg.MemoText, Qt::Key_Escape);
            else if (QByteArray(knopf) == "F2")
                QTest::keyClick(dlg.MemoText, Qt::Key_F2);
            else
                f.findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
            return dlg.modalResult();
        });
        return fenster.stornoGrund();
    }
    vx::beleg::BuchungsDialogeFenster fenster;
};

TEST_F(TDlgTextTest, TheReasonArrivesTrimmedAndEscStops) {
    EXPECT_EQ(grund(QString(), "ButtonOK"), QString()) << "an empty reason is allowed";
    // Blanks alone are trimmed to the empty reason, which still counts as consent.
    EXPECT_EQ(grund(QStringLiteral("   "), "ButtonOK"), QString());
    EXPECT_EQ(grund(QStringLiteral(" falsch\n"), "F2"), QStringLiteral("falsch"));
    // A text was entered in both of these cases and must be dropped: leaving by the cancel button
    // or by Esc gives no value.
    EXPECT_EQ(grund(QStringLiteral("x"), "ButtonAbbrechen"), std::nullopt);
    EXPECT_EQ(grund(QStringLiteral("x"), "Esc"), std::nullopt);
}

TEST_F(TDlgTextTest, EscAnswersThreeAndASecondModeCallEmptiesTheText) {
    TDlgText dlg;
    TDlgText::SetStornoMode(dlg, 1);
    dlg.MemoText->setPlainText(QStringLiteral("alt"));
    // The second call stands for reusing the same dialog object: the old text must not reach the
    // next cancellation.
    TDlgText::SetStornoMode(dlg, 1);
    EXPECT_TRUE(dlg.MemoText->toPlainText().isEmpty());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Bestätigung"));
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Stornierungsgrund (Optional)"));
    dlg.show();
    QTest::keyClick(dlg.MemoText, Qt::Key_Escape);
    // The dialog is shown without its own event loop, so the result is read from the object after
    // the key.
    EXPECT_EQ(dlg.result(), 3);
}

// A reason already being asked for is answered first: no second dialog opens over it.
TEST_F(TDlgTextTest, ASecondAskWhileTheFirstIsOpenIsRefused) {
    // The outer optional tells whether the inner call was made at all, the inner one what it
    // returned. A single optional could not tell a refusal from a call that did not happen.
    std::optional<std::optional<QString>> innen;
    windows.onModal(QStringLiteral("TDlgText"), [&](vx::ui::Form& f) {
        // Asks again while the first dialog is open. The condition keeps the handler from calling
        // itself without end if a second dialog did open.
        if (!innen)
            innen = fenster.stornoGrund();
        static_cast<TDlgText&>(f).ButtonOK->click();
        return f.modalResult();
    });
    // The refusal is reported in a message that names the dialog already open.
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("TDlgText")));
    // The outer call ends normally with an empty reason, so the refused inner call has not
    // disturbed the dialog that was open first.
    EXPECT_EQ(fenster.stornoGrund(), QString());
    ASSERT_TRUE(innen);
    EXPECT_EQ(*innen, std::nullopt);
    EXPECT_EQ(windows.shown(), QStringList{"TDlgText"});
}

}  // namespace
