/*
 * Drives the day sheet through field values, key presses, focus changes and button clicks, and
 * checks what arrives in its time and material tables. The fixture puts employee and day into
 * static members of the form before a sheet is built and clears them afterwards. Tests that need a
 * second client create one with `mandant`, whose order and position numbers equal those of the
 * active client, so that other values such as the barcode tell which store was read. Messages and
 * modal windows are scripted ahead of the step that opens them.
 */
#include "worktime/entries/forms/TFormTageszettel.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/forms/BelegAuswahlForm.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"
#include "worktime/entries/TageszettelMandant.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::MessageKind;

// A fixed day keeps the expected "2024-04-12" independent of the clock.
const QDate kTageszettelFormBlattTag(2024, 4, 12);

// The screen-printing edition's sheet of employee 1 on 12.04.2024: order 1042 of client 1 with
// position 3 (barcode 77) at stage 2, cost centre 10 at stage 3, article "A1".
class TageszettelBlatt : public ZeiterfassungFixture {
protected:
    // The cost centre's stage 3 lies above the position's stage 2, so posting a time row has
    // something to raise. The article's description has two lines, of which a material row is
    // expected to take the first.
    TageszettelBlatt() : ZeiterfassungFixture("Modus=4\nLeistungen=0\n") {
        vx::test::addPlain(*dm->TKostenstellen,
                           {{"ID", 10}, {"Satz", 45.0}, {"ProduktionsStufe", 3}});
        vx::test::addPlain(*dm->TBelegPosSumme, {{"BelegGruppeID", 2},
                                                 {"BelegID", 1042},
                                                 {"ID", 3},
                                                 {"ID2", 0},
                                                 {"Barcode", 77},
                                                 {"ProduktionsStufe", 2}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", QStringLiteral("A1")},
                                           {"Bezeichnung", QStringLiteral("Schraube\nverzinkt")},
                                           {"ArtikelTyp", 1},
                                           {"MengenEinheitIDa", QStringLiteral("Stk")},
                                           {"EKNetto", 2.5}});
        dm->TArtikel->refresh();
        TFormTageszettel::Mitarbeiter = 1;
        TFormTageszettel::Datum = kTageszettelFormBlattTag;
    }
    ~TageszettelBlatt() override {
        // Static members outlive the fixture; without the reset the next test in the process would
        // start with this employee and day.
        TFormTageszettel::Mitarbeiter = 0;
        TFormTageszettel::Datum = {};
    }

    // Another client in its own folder, with order 1042 and its position 3 at stage 2.
    QString mandant(int id) {
        // Reads the active client's data directory for reuse. Of the two values later set in `m`,
        // only the ID then differs from the active client, and it has to lead to a separate
        // folder.
        EXPECT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
        const QVariant daten = dm->TMandanten->fieldByName("DatenVerzeichnis").value();
        vx::test::addPlain(*dm->TMandanten, {{"ID", id},
                                             {"Bezeichnung", QStringLiteral("Filiale %1").arg(id)},
                                             {"DatenVerzeichnis", daten}});
        core::MandantOrdnerDaten m;
        m.ID = id;
        m.DatenVerzeichnis = daten;
        // Has to come before the opens below, which expect the tables of the new client to exist
        // in the folder computed from the same `m`.
        dm->CheckTables(m, false);
        const QString ordner =
            core::computeMandantVerzeichnisse(dm->programDir(), m, false).clientFolder();
        // Separate table objects, so that filling the other store leaves the data module's own
        // cursors on their folder and record.
        db::Table b(*dm->database()), p(*dm->database());
        b.setFolder(ordner);
        b.setTableName(QStringLiteral("Belege"));
        b.open();
        vx::test::addPlain(b, {{"GruppeID", 2},
                               {"ID", 1042},
                               {"Belegdatum", QDate(2024, 4, 2)},
                               {"Zeile2", QStringLiteral("Kunde %1").arg(id)},
                               {"Zeile6", QStringLiteral("Ort")}});
        p.setFolder(ordner);
        p.setTableName(QStringLiteral("BelegPositionen"));
        p.open();
        // Same group, order and position number as in the active client, but barcode 55 instead of
        // 77: a row that shows 55 was resolved in this store.
        vx::test::addPlain(p, {{"BelegGruppeID", 2},
                               {"BelegID", 1042},
                               {"ID", 3},
                               {"ID2", 0},
                               {"Barcode", 55},
                               {"Bezeichnung", QStringLiteral("Druck\nzweite Zeile")},
                               {"ProduktionsStufe", 2}});
        return ordner;
    }
    // Reads the stage through a newly opened table, so the result comes from the store and not
    // from a cursor of the sheet. If the position is not found the result is 0, which matches
    // neither stage 2 nor 3.
    int stufe(const QString& ordner) {
        db::Table p(*dm->database());
        p.setFolder(ordner);
        p.setTableName(QStringLiteral("BelegPositionen"));
        p.open();
        return p.lookup("BelegGruppeID;BelegID;ID", {2, 1042, 3}, "ProduktionsStufe")
            .value(0)
            .toInt();
    }
    // Delivers the focus loss directly instead of moving the focus, so the edit's leave handling
    // runs even when the test window is not the active one.
    void verlassen(QWidget* edit) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    }
};

TEST_F(TageszettelBlatt, AMaterialRowIsCheckedAndTakesTheTypedArticle) {
    ASSERT_TRUE(dm->TZeiterfassung->isOpen());
    TFormTageszettel blatt(*regeln);
    blatt.show();
    ASSERT_TRUE(blatt.materialTable());
    EXPECT_EQ(blatt.windowTitle(), QStringLiteral("Tageszettel"));
    // A duration is typed with any of the separators.
    blatt.table()->append();
    QTest::keyClicks(blatt.EditZeitBis, QStringLiteral("1,30;5.0"));
    // Comma, semicolon and dot each become a colon where they were typed; the digits are not
    // padded, so the 5 stays a single digit.
    EXPECT_EQ(blatt.EditZeitBis->text(), QStringLiteral("1:30:5:0"));
    // The page can only be changed once no row is being edited, so the time row is dropped before
    // `SetPage`.
    blatt.table()->cancel();
    blatt.SetPage(1);
    ASSERT_EQ(blatt.page(), 1);
    db::Table& m = *blatt.materialTable();
    EXPECT_EQ(blatt.table(), &m);
    const struct {
        int position;
        const char* bezeichnung;
        const char* text;
    } refused[] = {
        {3, "", "Keine Bezeichnung eingetragen!"},
        {9, "Rest", "Ungültige Belegnummer oder Position!"},
    };
    // The first case has a valid position but no description, the second a description but
    // position 9, which order 1042 does not have. A refused post throws and leaves the row in
    // Insert, so it has to be cancelled before the next append.
    for (const auto& c : refused) {
        m.append();
        m.fieldByName("BelegID").setValue(1042);
        m.fieldByName("BelegPosID").setValue(c.position);
        m.fieldByName("Bezeichnung").setValue(QString::fromUtf8(c.bezeichnung));
        m.fieldByName("Menge").setValue(1.0);
        m.fieldByName("EinzelPreis").setValue(1.0);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        EXPECT_THROW(m.post(), db::Aborted) << c.text;
        EXPECT_EQ(m.state(), db::State::Insert);
        m.cancel();
    }
    m.append();
    m.fieldByName("BelegID").setValue(1042);
    m.fieldByName("BelegPosID").setValue(3);
    blatt.EditArtikelIDa->setText(QStringLiteral("a1"));
    // Leaving the edit is what looks the article up: the typed "a1" becomes "A1", and description,
    // unit and price are filled in from the article. That has to happen before the post, which
    // refuses a row without a description.
    verlassen(blatt.EditArtikelIDa);
    m.fieldByName("Menge").setValue(4.0);
    m.post();
    EXPECT_EQ(m.recordCount(), 1);
    // Employee, day, client, group and barcode were not entered by the test; the sheet supplied
    // them. The description is the first line only, and the sum is 4 times 2.5, which gives 10.
    const QStringList werte = {m.fieldByName("BenutzerID").asString(),
                               m.fieldByName("Datum").asDate().toString(Qt::ISODate),
                               m.fieldByName("BelegMandantID").asString(),
                               m.fieldByName("BelegGruppeID").asString(),
                               m.fieldByName("Barcode").asString(),
                               m.fieldByName("ArtikelIDa").asString(),
                               m.fieldByName("Bezeichnung").asString(),
                               m.fieldByName("MengeneinheitIDa").asString(),
                               QString::number(m.fieldByName("EinzelPreis").asFloat()),
                               QString::number(m.fieldByName("Summe").asFloat())};
    EXPECT_EQ(werte, QStringList({"1", "2024-04-12", "1", "2", "77", "A1", "Schraube", "Stk", "2.5",
                                  "10"}));
    // A number no article has, with nothing chosen for it, gives the last one back.
    m.edit();
    blatt.EditArtikelIDa->setText(QStringLiteral("XX"));
    verlassen(blatt.EditArtikelIDa);
    EXPECT_EQ(m.fieldByName("ArtikelIDa").asString(), QStringLiteral("A1"));
    EXPECT_EQ(blatt.EditArtikelIDa->text(), QStringLiteral("A1"));
    m.cancel();
}

TEST_F(TageszettelBlatt, CtrlMStartsAMaterialRowOnTheOrderOfTheTimeRow) {
    // The time row below belongs to client 2 while client 1 is active. The "2" expected in the
    // material row can therefore only stem from the time row, not from the active client.
    mandant(2);
    vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", 1},
                                             {"DatumVon", kTageszettelFormBlattTag},
                                             {"ZeitVon", QTime(0, 0, 0, 1)},
                                             {"ZeitBis", QTime(1, 0)},
                                             {"Status", 128},
                                             {"KostenstelleID", 10},
                                             {"MandantID", 2},
                                             {"BelegGruppeID", 2},
                                             {"BelegID", 1042},
                                             {"BelegPosID", 3}});
    dm->TZeiterfassung->refresh();
    TFormTageszettel blatt(*regeln);
    blatt.show();
    ASSERT_EQ(blatt.table()->recordCount(), 1);
    QTest::keyClick(&blatt, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(blatt.page(), 1);
    db::Table& m = *blatt.materialTable();
    EXPECT_EQ(blatt.table(), &m);
    EXPECT_EQ(m.state(), db::State::Insert);
    EXPECT_EQ(
        QStringList({m.fieldByName("BelegMandantID").asString(),
                     m.fieldByName("BelegID").asString(), m.fieldByName("BelegPosID").asString()}),
        QStringList({"2", "1042", "3"}));
    // Asks the window for its focus child, which is known even if the window is not active on the
    // desktop.
    EXPECT_EQ(blatt.focusWidget(), blatt.EditArtikelIDa);
    // The page stays while the row is edited.
    dialogs.expect(MessageKind::Information, QStringLiteral("Speichern Sie zuerst den Datensatz!"));
    // Switching by the tab control itself must be undone too: the message appears, and both page
    // and current table are still those of the material.
    blatt.PageControl->setCurrentIndex(0);
    EXPECT_EQ(blatt.page(), 1);
    EXPECT_EQ(blatt.table(), &m);
    m.cancel();
}

TEST_F(TageszettelBlatt, AnotherClientsOrderIsReadAndRaisedInItsOwnStore) {
    const QString ordner = mandant(5);
    const QString eigene = dm->TBelegeLink->folder();
    {
        // The block ends the sheet's life before the folder is compared a second time: neither
        // working in the sheet nor closing it may move the active client's cursors.
        TFormTageszettel blatt(*regeln);
        blatt.show();
        db::Table& t = *blatt.table();
        t.append();
        dialogs.expect(MessageKind::Error, QStringLiteral("Ungültige Mandantennummer (9)!"));
        // Setting the field is enough to raise the message, no post is needed. The number stays
        // without a client name and is simply overwritten by the valid 5 afterwards.
        t.fieldByName("MandantID").setValue(9);
        EXPECT_TRUE(blatt.LabelMandant->text().isEmpty());
        t.fieldByName("MandantID").setValue(5);
        // The client is set before order and position because both numbers exist per client.
        // "Kunde 5" and "Druck" in the labels show that client 5's folder was read; "Druck" is
        // again only the first line of its description.
        t.fieldByName("BelegID").setValue(1042);
        t.fieldByName("BelegPosID").setValue(3);
        EXPECT_EQ(blatt.LabelMandant->text(), QStringLiteral("Filiale 5"));
        EXPECT_EQ(blatt.LabelAuftrag->text(), QStringLiteral("02.04.2024,  Kunde 5, Ort"));
        EXPECT_EQ(blatt.LabelPosition->text(), QStringLiteral("Druck"));
        t.fieldByName("KostenstelleID").setValue(10);
        t.fieldByName("ZeitBis").setValue(QTime(1, 0));
        t.post();
        // Barcode 55 is that of client 5's position. Its stage went from 2 to the 3 of cost centre
        // 10, written to the folder of client 5.
        EXPECT_EQ(t.fieldByName("Barcode").asInteger(), 55);
        EXPECT_EQ(stufe(ordner), 3);
        // The active client's cursors were never moved.
        EXPECT_EQ(dm->TBelegeLink->folder(), eigene);
        EXPECT_EQ(blatt.mandanten().mandant(), 5);
    }
    EXPECT_EQ(dm->TBelegeLink->folder(), eigene);
    EXPECT_TRUE(dm->TBelegeLink->isOpen());
    // The position with the same key in the active client still has stage 2, so the raise did not
    // reach the wrong store.
    EXPECT_EQ(
        dm->TBelegPosSumme->lookup("BelegGruppeID;BelegID;ID", {2, 1042, 3}, "ProduktionsStufe")
            .value(0)
            .toInt(),
        2);
}

TEST_F(TageszettelBlatt, TheChoosersOfferTheOrdersOfTheRowsClient) {
    const QString ordner = mandant(5);
    {
        // An offer of the same number stays out of the orders.
        db::Table b(*dm->database());
        b.setFolder(ordner);
        b.setTableName(QStringLiteral("Belege"));
        b.open();
        vx::test::addPlain(b, {{"GruppeID", 1}, {"ID", 1042}});
    }
    vx::test::ScriptedWindows windows;
    TFormTageszettel blatt(*regeln);
    blatt.show();
    db::Table& t = *blatt.table();
    t.append();
    // Emptied on purpose, so that the order button meets a row without a client. The checks build
    // on each other: an order needs a client, a position needs an order.
    t.fieldByName("MandantID").clear();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Geben Sie zuerst eine Mandantennummer ein!"));
    blatt.ButtonBeleg->click();
    t.fieldByName("MandantID").setValue(5);
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie zuerst eine Belegnummer ein!"));
    blatt.ButtonPosition->click();
    QStringList gesehen;
    // Accepts whatever record the chooser stands on and notes its title and record count, or -1
    // without a table. The cast requires that both windows scripted below are a BelegAuswahlForm.
    const auto waehlen = [&](ui::Form& f) {
        db::Table* shown = static_cast<BelegAuswahlForm&>(f).table();
        gesehen << f.windowTitle() + u' ' + QString::number(shown ? shown->recordCount() : -1);
        return ui::DialogResult::Ok;
    };
    windows.onModal("TFormBelegeLink", waehlen).onModal("TFormBelegPositionen", waehlen);
    blatt.ButtonBeleg->click();
    EXPECT_EQ(t.fieldByName("BelegID").asInteger(), 1042);
    blatt.ButtonPosition->click();
    EXPECT_EQ(t.fieldByName("BelegPosID").asInteger(), 3);
    EXPECT_EQ(t.fieldByName("Barcode").asInteger(), 55);
    // The last number of each entry is the record count. One order although the store holds two
    // records numbered 1042 shows that the offer of group 1 was left out; "5-1042" is client and
    // order.
    EXPECT_EQ(gesehen, QStringList({"Aufträge Filiale 5 1", "Positionen zum Auftrag 5-1042 1"}));
    t.cancel();
}

TEST_F(TageszettelBlatt, AWorkProcessIsChosenUnderTheRowsCostCentre) {
    // The switch is set before the sheet is built, so that the sheet starts with work processes
    // turned on.
    schalter("Modus=4\nLeistungen=0\nArbVorgaenge=1\n");
    QList<int> gefragt;
    // Each call appends two numbers, the cost centre and the flag as 0 or 1, so one call for cost
    // centre 10 reads {10, 1}. The 4 it returns must end up in the row.
    regeln->arbeitsvorgaenge.waehlen = [&gefragt](int kostenstelle, bool bearbeiten) {
        gefragt << kostenstelle << bearbeiten;
        return std::optional<int>(4);
    };
    TFormTageszettel blatt(*regeln);
    blatt.show();
    db::Table& t = *blatt.table();
    t.append();
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zuerst eine Kostenstelle!"));
    blatt.ButtonArbeitsvorgang->click();
    // Without a cost centre the sheet stops at the message and does not ask the chooser at all.
    EXPECT_TRUE(gefragt.isEmpty());
    t.fieldByName("KostenstelleID").setValue(10);
    blatt.ButtonArbeitsvorgang->click();
    EXPECT_EQ(gefragt, QList<int>({10, 1}));
    EXPECT_EQ(t.fieldByName("ArbeitsvorgangID").asInteger(), 4);
    t.cancel();
}

TEST_F(TageszettelBlatt, AnOrdersSheetShowsItsTimesOnly) {
    // Both rows share employee, day and cost centre and differ in order and barcode, so only a
    // filter on the order can separate them. They belong to employee 2, while the sheet is set to
    // employee 1: an order's sheet must not narrow by employee.
    vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", 2},
                                             {"DatumVon", kTageszettelFormBlattTag},
                                             {"ZeitVon", QTime(8, 0)},
                                             {"ZeitBis", QTime(9, 0)},
                                             {"KostenstelleID", 10},
                                             {"MandantID", 1},
                                             {"BelegGruppeID", 2},
                                             {"BelegID", 1042},
                                             {"Barcode", 77}});
    vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", 2},
                                             {"DatumVon", kTageszettelFormBlattTag},
                                             {"ZeitVon", QTime(10, 0)},
                                             {"ZeitBis", QTime(11, 0)},
                                             {"KostenstelleID", 10},
                                             {"MandantID", 1},
                                             {"BelegGruppeID", 2},
                                             {"BelegID", 1043},
                                             {"Barcode", 78}});
    dm->TZeiterfassung->refresh();
    const TageszettelPosition auftrag{1, 2, 1042, 77};
    {
        // From the document list: the material first.
        regeln->vorgaben = {2, 1042, 3, 77, 1};
        // `auftrag` carries client, group, order and barcode but no position number; the 3 found
        // in the posted row comes from the presets, which therefore have to be set before the
        // sheet is used.
        TFormTageszettel blatt(*regeln, 2, auftrag);
        blatt.show();
        EXPECT_EQ(blatt.windowTitle(), QStringLiteral("Auftrags-Zeiten und -Material"));
        EXPECT_EQ(blatt.page(), 1);
        db::Table& m = *blatt.materialTable();
        m.append();
        m.fieldByName("Bezeichnung").setValue(QStringLiteral("Farbe"));
        m.fieldByName("Menge").setValue(1.0);
        m.fieldByName("EinzelPreis").setValue(3.0);
        m.post();
        // Mode 2 books under the employee signed on, on today.
        EXPECT_EQ(m.fieldByName("BenutzerID").asInteger(), 1);
        // Only the presence of a date is checked, since its value changes with the day the test
        // runs.
        EXPECT_FALSE(m.fieldByName("Datum").isNull());
        EXPECT_EQ(m.fieldByName("BelegPosID").asInteger(), 3);
        // The presets live in `regeln` and outlast the sheet, so they are cleared before the
        // second one is built.
        regeln->vorgaben = {};
    }
    // From the calendar: the times first, one order's only, not edited here.
    TFormTageszettel blatt(*regeln, 3, auftrag);
    blatt.show();
    EXPECT_EQ(blatt.page(), 0);
    EXPECT_EQ(blatt.table()->recordCount(), 1);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Zeiten zum Auftrag können hier nicht bearbeitet werden!"));
    // F3 must end in the message alone: the table stays in Browse, so no edit was begun behind it.
    QTest::keyClick(&blatt, Qt::Key_F3);
    EXPECT_EQ(blatt.table()->state(), db::State::Browse);
}

}  // namespace
}  // namespace vx::worktime::test
