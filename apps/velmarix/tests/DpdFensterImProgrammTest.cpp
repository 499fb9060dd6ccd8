// The DPD windows of the main menu in the program: the country mapping edits only the country
// key, from the country list, and searches by the DPD number; the Express 8:30 exclusions are
// read again from the carrier's file; read-only employees change neither.
#include "accounting/views/AdressStand.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/forms/TFormAnsprechpartner.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/Form.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shipping/dpd/DpdExpressPlz.h"
#include "shipping/dpd/DpdLabelTexts.h"
#include "shipping/dpd/DpdSenders.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/forms/TDlgDPDImport.h"
#include "shipping/dpd/forms/TDlgDPDVersand.h"
#include "shipping/dpd/forms/TDlgVersand.h"
#include "shipping/dpd/forms/TDlgVersandAdressen.h"
#include "shipping/dpd/forms/TFormDPDExpressPlz.h"
#include "shipping/dpd/forms/TFormDPDLaender.h"
#include "shipping/dpd/forms/TFormDPDMandanten.h"
#include "shipping/dpd/forms/TFormDPDPakete.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Sets up a logged-in client with DPD switched on, the program's windows registered and a small
// routing whose country 040 already has the key A. Windows run modally, so a test registers a
// handler under the window's class name first, and the handler plays the user while the window is
// open; `dialogs` queues the messages and file prompts the same way. Handlers return a value,
// which rules out gtest's fatal assertions in them, so they check with EXPECT. Tests ask `ready`
// before anything else.
class DpdFensterImProgrammTest : public vx::test::ClientFixture {
protected:
    DpdFensterImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"), modules(*dm) {
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
        // The && keeps a null module from being dereferenced; `ready` is then false and the tests
        // stop at their first line.
        ready = dpd && vx::shipping::dpd::test::loadTestRouting(*dpd);
        if (ready)
            add(dpd->TCountry,
                {{"ISONumCountryCode", "040"}, {"ISOAlpha2CountryCode", "AT"}, {"LandIDa", "A"}});
        // The module is released again, so the windows and the tests open it themselves. `dpd` is
        // not to be used past this line.
        modules.FreeDM(vx::core::OptionalModule::DPD);
        // The pick list of the country mapping offers the keys of this table, so D has to be in
        // it; it is added when the client does not have it yet.
        if (!dm->TLaender->locate("IDa", {"D"}))
            add(*dm->TLaender, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}});
    }
    // No FreeDM here: tests and countries() release the module themselves after use. The assembly
    // goes before the base class lets go of the data module it was built on.
    ~DpdFensterImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }
    // The countries' numbers and keys as the module reads them afresh.
    QString countries() {
        // Opening and freeing the module around the read makes the result come from the stored
        // table, not from a window's open record. The rows come out as number=key, for example
        // "040=A 276=D". A caller must not hold a module pointer of its own across this call.
        vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
        QStringList out;
        for (dpd->TCountry.first(); !dpd->TCountry.eof(); dpd->TCountry.next())
            out << dpd->TCountry.fieldByName("ISONumCountryCode").asString() + u'=' +
                       dpd->TCountry.fieldByName("LandIDa").asString();
        modules.FreeDM(vx::core::OptionalModule::DPD);
        return out.join(u' ');
    }

    vx::core::OptionalModules modules;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    bool ready = false;
};

// The window is opened twice: first to set 276 to D through the grid, then as a read-only employee
// whose change must be refused. countries() checks the stored result after each.
TEST_F(DpdFensterImProgrammTest, TheCountryMappingTakesTheKeyFromTheCountryList) {
    ASSERT_TRUE(ready);
    windows.onModal(QStringLiteral("TFormDPDLaender"), [](vx::ui::Form& f) {
        // The cast is unchecked, so the name given to onModal has to be that of the class cast to.
        auto& w = static_cast<TFormDPDLaender&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("DPD-Länder"));
        w.show();
        QAbstractItemModel* model = w.DBGrid->model();
        // Pins the column index 4 that the editing below relies on.
        EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Länderkennung"));
        // F5 and Esc go to the search text, whose search goes to the first number at or after
        // it and on to the grid.
        for (const int key : {Qt::Key_F5, Qt::Key_Escape}) {
            // The focus goes back to the grid in each round; otherwise the second key would find
            // it already in the search text and prove nothing.
            w.DBGrid->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            EXPECT_TRUE(w.previewKeyDown(press));
            EXPECT_EQ(w.focusWidget(), w.EditSuchtext);
        }
        // Numbers compare as text: "040" lies before "2" and "276" is the first one at or after
        // it, so the search lands on 276.
        w.EditSuchtext->setText(QStringLiteral("2"));
        w.Suchen();
        EXPECT_EQ(w.focusWidget(), w.DBGrid);
        const QModelIndex land = w.DBGrid->currentIndex().siblingAtColumn(4);
        EXPECT_EQ(model->index(land.row(), 0).data().toString(), QStringLiteral("276"));
        // Only the country key opens an editor: the pick list of the country list's keys.
        w.DBGrid->edit(land.siblingAtColumn(0));
        // Editing is tried on the number column first: no pick list may appear there, so the one
        // found below belongs to column 4.
        EXPECT_FALSE(w.DBGrid->findChild<QComboBox*>(QStringLiteral("PickListLandIDa")));
        w.DBGrid->setCurrentIndex(land);
        w.DBGrid->edit(land);
        auto* pick = w.DBGrid->findChild<QComboBox*>(QStringLiteral("PickListLandIDa"));
        EXPECT_TRUE(pick);
        if (pick) {
            EXPECT_GE(pick->findText(QStringLiteral("D")), 0);
            pick->setCurrentText(QStringLiteral("D"));
            // Moving to another cell of the row leaves the editor, so the chosen D is in the
            // record, still unsaved, when the close button is pressed.
            w.DBGrid->setCurrentIndex(land.siblingAtColumn(0));
        }
        // Closing saves the pending edit.
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    // run blocks until the modal window is closed, so the handler had to be registered before it,
    // and the stored mapping can be read right after.
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Lnderzuweisung1")));
    EXPECT_EQ(countries(), QStringLiteral("040=A 276=D"));

    // A read-only employee changes nothing.
    DatenModulIni()->NurLesen = true;
    windows.onModal(QStringLiteral("TFormDPDLaender"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDLaender&>(f);
        EXPECT_TRUE(w.DBGrid->isReadOnly());
        // Also a change past the grid is refused.
        vx::db::Table& t = *w.DBGrid->dataSource()->dataSet();
        // The table was reached through the grid's data source, which goes round the grid's
        // read-only setting and leads to the table's own check.
        t.edit();
        t.fieldByName("LandIDa").setValue(QStringLiteral("X"));
        dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
        // The refusal comes at post, after edit and setValue went through: the message is shown
        // and Aborted is thrown.
        EXPECT_THROW(t.post(), vx::db::Aborted);
        dialogs.verifyAllUsed();
        // Drops the X that is still pending after the refused post.
        t.cancel();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Lnderzuweisung1")));
    DatenModulIni()->NurLesen = false;
    EXPECT_EQ(countries(), QStringLiteral("040=A 276=D"));
}

// Reads three postcodes in through the window, then tries the same and a deletion as a read-only
// employee; the row count of 3 shows that neither got through.
TEST_F(DpdFensterImProgrammTest, TheExclusionsAreReadAgainFromTheCarriersFile) {
    ASSERT_TRUE(ready);
    QFile file(vx::shipping::dpd::ExpressPlzFile(dm->programDir()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comma with a blank, a bare comma and a line end all separate here, which gives the three
    // postcodes of the message below.
    file.write("01067, 01069,01097\n");
    file.close();
    const QString ask =
        QStringLiteral("Alle Ausschluß-Postleitzahlen aus \"Ausschluss.txt\" neu einlesen?");
    windows.onModal(QStringLiteral("TFormDPDExpressPlz"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDExpressPlz&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ausschlußgebiete DPD Express 8:30"));
        // The question and the report are queued in the order they come up, before the click,
        // because the click returns after both were answered.
        dialogs.expect(MessageKind::Confirmation, ask, DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QStringLiteral("3 Postleitzahle importiert."));
        w.ButtonImport->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(w.DBGrid->model()->rowCount(), 3);
        EXPECT_EQ(w.DBGrid->model()->index(2, 0).data().toString(), QStringLiteral("01097"));
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Ausschlugebiete1")));

    // A read-only employee is refused the re-read, and so are the table's changes.
    DatenModulIni()->NurLesen = true;
    windows.onModal(QStringLiteral("TFormDPDExpressPlz"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDExpressPlz&>(f);
        dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
        w.ButtonImport->click();
        dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
        // Deleting straight from the table passes by the button, so this second message comes from
        // the table's own check. The call also throws.
        EXPECT_ANY_THROW(w.table()->deleteRecord());
        dialogs.verifyAllUsed();
        EXPECT_EQ(w.DBGrid->model()->rowCount(), 3);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Ausschlugebiete1")));
    DatenModulIni()->NurLesen = false;
}

// Eleven senders are stored for a list that holds ten, which brings the error message. S02 and S05
// both name client 3; the later one, S05, is preselected.
TEST_F(DpdFensterImProgrammTest, TheSenderChoiceOffersTenSendersAndPreselectsTheClients) {
    ASSERT_TRUE(ready);
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    for (int i = 1; i <= 11; ++i)
        add(dpd->TDPDMandanten, {{"IDa", QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'))},
                                 {"Bezeichnung", QStringLiteral("Versand %1").arg(i)},
                                 {"Mandanten", i == 2 || i == 5 ? "3" : "4"}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("FEHLER: Maximal 10 Mandanten pro Versender!"));
    windows.onModal(QStringLiteral("TDlgVersand"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVersand&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Versand erfassen"));
        EXPECT_EQ(d.ComboBoxVersender->currentText(), QStringLiteral("DPD-GeoPost GmbH"));
        EXPECT_EQ(d.ComboBoxMandant->count(), 10);
        EXPECT_EQ(d.ComboBoxMandant->currentText(), QStringLiteral("S05 - Versand 5"));
        // "Pakete [F5] " opens the sender's parcel list.
        EXPECT_TRUE(d.ButtonPakete->isEnabled());
        d.CheckBoxBeleg->setChecked(true);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // F2 confirms the dialog. It is handed to previewKeyDown, which returns true for a key it
        // has handled, and the result is then in modalResult.
        EXPECT_TRUE(d.previewKeyDown(f2));
        return d.modalResult();
    });
    vx::ui::PickRequest r;
    r.args.insert(QStringLiteral("mandant"), 3);
    // The picked value is the sender's key, a tab and the state of the document box.
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("DlgVersand"), r), QStringLiteral("S05\t1"));
    dialogs.verifyAllUsed();
}

// Two addresses share the postcode 80331 and differ in the country, so a search that ignored the
// country could not satisfy both expectations below.
TEST_F(DpdFensterImProgrammTest, TheAddressListSearchesCountryAndPostcodeApart) {
    ASSERT_TRUE(ready);
    const struct {
        const char *match, *land, *plz;
    } addresses[] = {
        {"MUENCHEN", "D", "80331"}, {"AUSLAND", "A", "80331"}, {"BERLIN", "D", "10115"}};
    int nummer = 500;
    for (const auto& a : addresses)
        vx::test::addPlain(*dm->TAdressen, {{"ID", ++nummer},
                                            {"WaehrungIDa", "EUR"},
                                            {"MatchCode", a.match},
                                            {"Name1", a.match},
                                            {"LandIDa", a.land},
                                            {"Plz", a.plz}});
    dm->TAdressen->refresh();
    // The client's country A stands in for a missing one in the search text.
    dm->Mandant.LandIDa = QStringLiteral("A");
    windows.onModal(QStringLiteral("TDlgVersandAdressen"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVersandAdressen&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Adressen"));
        d.show();
        EXPECT_EQ(d.ComboBoxSortieren->count(), 8);
        EXPECT_EQ(d.ComboBoxSortieren->currentText(), QStringLiteral("Match-Code"));
        // The dialog moves the shared address table, so the found address is read from that
        // table's current record.
        const auto found = [&] { return dm->TAdressen->fieldByName("MatchCode").asString(); };
        d.SetSortOrder(3);
        // The text splits at the dash into country D and postcode 80331, which is MUENCHEN;
        // AUSLAND has the same postcode under A.
        d.EditSuchtext->setText(QStringLiteral("D-80331"));
        d.Search();
        EXPECT_EQ(found(), QStringLiteral("MUENCHEN"));
        // Without a country the client's is searched.
        d.EditSuchtext->setText(QStringLiteral("80331"));
        d.Search();
        EXPECT_EQ(found(), QStringLiteral("AUSLAND"));
        // The quick search's order and text are taken over.
        windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form& q) {
            // The quick search is answered from inside the open dialog. Row 0 is the match code,
            // so the sort order has to change from 3 back to it, and BER finds BERLIN by its
            // beginning.
            auto& s = static_cast<TDlgSchnellsuche&>(q);
            s.SearchRow = 0;
            s.SearchText = QStringLiteral("BER");
            return DialogResult::Ok;
        });
        d.QuickSearch();
        EXPECT_EQ(d.ComboBoxSortieren->currentText(), QStringLiteral("Match-Code"));
        EXPECT_EQ(found(), QStringLiteral("BERLIN"));
        d.ButtonUebernehmen->click();
        return d.modalResult();
    });
    const std::optional<QString> id =
        vx::ui::catalogue().pick(QStringLiteral("DlgVersandAdressen"), {});
    // pick gives no value when the dialog is cancelled, so this is checked before the value is
    // read.
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, dm->TAdressen->fieldByName("ID").asString());
    EXPECT_EQ(dm->TAdressen->fieldByName("MatchCode").asString(), QStringLiteral("BERLIN"));
}

// Goes three windows deep: the sender choice opens the parcel list, whose capture button opens the
// capture dialog once per parcel. Two parcels are captured and printed, then the second is
// cancelled.
TEST_F(DpdFensterImProgrammTest, TheSendersParcelListCapturesAShipmentAndCancelsAParcel) {
    ASSERT_TRUE(ready);
    // The clock stands between the two dates written to the DPD settings, so the test does not
    // depend on the day it runs.
    const vx::core::FixedClock clock(QDate(2026, 5, 4));
    ASSERT_TRUE(vx::shipping::dpd::WriteDPDIni(dm->programDir(), {"20260301", "20260601"}));
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    // The sender has a number range but no next number; the first parcel is to get the range's
    // start, 0001, and the second 0002.
    add(dpd->TDPDMandanten, {{"IDa", "D1"},
                             {"Bezeichnung", "Versand Nord"},
                             {"GeoPostDepotNumber", "0168"},
                             {"Drucker", 8},
                             {"FormularDruck", "DPDEtikett"},
                             {"PaketNummerVon", "0001"},
                             {"PaketNummerBis", "0999"}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    const QString pdf = QDir(dm->programDir()).filePath(QStringLiteral("Etikett.pdf"));
    // Shared by both runs of `capture` through the reference: the post-increment below makes the
    // first run see 0 and the second 1.
    int dialogsShown = 0;
    const auto capture = [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgDPDVersand&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" DPD-Versand erfassen"));
        d.show();
        const bool first = dialogsShown++ == 0;
        // A following parcel keeps the recipient; only its weight and the like change.
        EXPECT_EQ(d.EditName1->isReadOnly(), !first);
        EXPECT_EQ(d.EditPaketAnzahl->isReadOnly(), !first);
        EXPECT_FALSE(d.EditGewicht->isReadOnly());
        EXPECT_EQ(d.EditPaket->text(), first ? QStringLiteral("1") : QStringLiteral("2"));
        if (first) {
            vx::test::type(d.EditName1, QStringLiteral("Erika Muster"));
            vx::test::type(d.EditLand, QStringLiteral("de"));
            vx::test::type(d.EditPlz, QStringLiteral("12345"));
            vx::test::type(d.EditOrt, QStringLiteral("Nordstadt"));
            // Selecting first lets the 2 replace what the field already holds instead of being
            // added to it. The 2 is what brings the second dialog.
            d.EditPaketAnzahl->selectAll();
            vx::test::type(d.EditPaketAnzahl, QStringLiteral("2"));
            // F2 presses "&Drucken": without a weight the parcel is not saved.
            dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie das Gewicht des 1. "
                                                              "Paketes ein!"));
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            EXPECT_TRUE(d.previewKeyDown(f2));
            dialogs.verifyAllUsed();
            // None means the dialog is still open, so the entry can go on below with the weight
            // filled in.
            EXPECT_EQ(d.modalResult(), DialogResult::None);
        }
        d.EditGewicht->selectAll();
        vx::test::type(d.EditGewicht, first ? QStringLiteral("2") : QStringLiteral("3"));
        // Both labels go to the same path. Removing the file before each print lets the check
        // after the capture prove that the last label was written.
        QFile::remove(pdf);
        dialogs.expectFiles({pdf});
        d.ButtonDrucken->click();
        return d.modalResult();
    };
    windows.onModal(QStringLiteral("TFormDPDPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("DPD-Pakete D1 - Versand Nord"));
        EXPECT_EQ(w.mode(), 1);
        // The controls of mode 1, the list of one sender; the list of one address, mode 2, hides
        // the capture button and the date.
        const QList<QWidget*> modeOne{w.ButtonErfassen, w.ButtonStorno, w.ButtonDrucken,
                                      w.DateEditDatum};
        for (QWidget* b : modeOne)
            EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
        EXPECT_FALSE(w.ButtonMail->isVisible());
        EXPECT_FALSE(w.ComboBoxService->isEnabled());
        // The single click below opens two capture dialogs one after the other, so the handler is
        // registered once for each.
        windows.onModal(QStringLiteral("TDlgDPDVersand"), capture);
        windows.onModal(QStringLiteral("TDlgDPDVersand"), capture);
        w.ButtonErfassen->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(dialogsShown, 2);
        EXPECT_TRUE(QFile::exists(pdf));
        QAbstractItemModel* model = w.DBGrid->model();
        EXPECT_EQ(model->rowCount(), 2);
        // This is the window's own dataset: stepping through it also moves the row the buttons act
        // on.
        vx::db::Table& p = *w.table();
        p.first();
        EXPECT_EQ(p.fieldByName("PaketNummer").asString(), QStringLiteral("0001"));
        EXPECT_EQ(p.fieldByName("Status").asInteger(), 1);
        EXPECT_DOUBLE_EQ(p.fieldByName("Gewicht").asFloat(), 2.0);
        // The table stays on this second parcel, and the cancel button further down acts on it.
        // Moving the record in between would cancel another parcel.
        p.next();
        EXPECT_EQ(p.fieldByName("PaketNummer").asString(), QStringLiteral("0002"));
        EXPECT_EQ(p.fieldByName("Paket").asInteger(), 2);
        EXPECT_EQ(p.fieldByName("Name1").asString(), QStringLiteral("Erika Muster"));
        EXPECT_EQ(p.fieldByName("ISOAlpha2CountryCode").asString(), QStringLiteral("DE"));
        EXPECT_DOUBLE_EQ(p.fieldByName("Gewicht").asFloat(), 3.0);
        EXPECT_EQ(p.fieldByName("Status").asInteger(), 1);
        // The second parcel cancelled: its row turns red.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Dieses Paket stornieren?"),
                       DialogResult::Yes);
        w.ButtonStorno->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(p.fieldByName("Status").asInteger(), 0);
        EXPECT_EQ(w.DBGrid->cellStyle(1, 1, false, false).foreground, QColor(Qt::red));
        // An invalid colour means that the style sets none, so the first parcel keeps the normal
        // text colour.
        EXPECT_FALSE(w.DBGrid->cellStyle(0, 1, false, false).foreground.isValid());
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgVersand"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVersand&>(f);
        d.ButtonPakete->click();
        return DialogResult::Cancel;
    });
    EXPECT_FALSE(vx::ui::catalogue().pick(QStringLiteral("DlgVersand"), {}));
}

// The capture dialog's recipient from the address list once its note for shipments let it pass,
// then a contact of that address from the contacts window: the attention line with the client's
// text, the contact's phone.
TEST_F(DpdFensterImProgrammTest, TheCaptureTakesAnAddressAndThenOneOfItsContacts) {
    ASSERT_TRUE(ready);
    const vx::core::FixedClock clock(QDate(2026, 5, 4));
    ASSERT_TRUE(vx::shipping::dpd::WriteDPDIni(dm->programDir(), {"20260301", "20260601"}));
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    add(dpd->TDPDMandanten, {{"IDa", "D1"},
                             {"Bezeichnung", "Versand Nord"},
                             {"GeoPostDepotNumber", "0168"},
                             {"Drucker", 8},
                             {"FormularDruck", "DPDEtikett"},
                             {"PaketNummerVon", "0001"},
                             {"PaketNummerBis", "0999"}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 700},
                                        {"WaehrungIDa", "EUR"},
                                        {"MatchCode", "NORD"},
                                        {"Name1", "Nord GmbH"},
                                        {"Strasse", "Weg 1"},
                                        {"LandIDa", "A"},
                                        {"Plz", "12345"},
                                        {"Ort", "Nordstadt"},
                                        {"Telefon1", "040 1"}});
    // The name is stored as surname, comma, first name; the attention line is expected without the
    // comma, as "Muster Erika".
    vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", 71},
                                               {"AdresseID", 700},
                                               {"Name", "Muster, Erika"},
                                               {"Telefon", "040 2"},
                                               {"Aktiv", true}});
    // An open note on the address; it makes the note window come up on both choices of the address
    // below.
    vx::test::addPlain(*dm->TAdresseInfos, {{"AdresseID", 700},
                                            {"Datum", QDate(2026, 5, 1)},
                                            {"Bezeichnung", "Nur mit Termin liefern"},
                                            {"Option1", 16},
                                            {"Erledigt", 0}});
    dm->TAdresseInfos->refresh();
    dm->TAdressen->refresh();
    dm->TAnsprechpartner->refresh();
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    dm->TMandanten->edit();
    // This text is put before the contact's name: "z.Hd. Muster Erika".
    dm->TMandanten->fieldByName("TextVorAnsprechpartner").setValue(QStringLiteral("z.Hd."));
    dm->TMandanten->post();
    // Window handlers are nested in the order the windows open: sender choice, parcel list,
    // capture, then address list, note and contacts. `taken` collects the capture fields along the
    // way and is compared at the end.
    QStringList taken;
    windows.onModal(QStringLiteral("TDlgVersand"), [&](vx::ui::Form& f) {
        windows.onModal(QStringLiteral("TFormDPDPakete"), [&](vx::ui::Form& l) {
            windows.onModal(QStringLiteral("TDlgDPDVersand"), [&](vx::ui::Form& c) {
                auto& d = static_cast<TDlgDPDVersand&>(c);
                d.show();
                // Puts the shared address table on 700 and takes it over; the dialog hands back
                // the record the table stands on.
                const auto chooseAddress = [&](vx::ui::Form& a) {
                    EXPECT_TRUE(dm->TAdressen->locate("ID", {700}));
                    static_cast<TDlgVersandAdressen&>(a).ButtonUebernehmen->click();
                    return a.modalResult();
                };
                // The address's note for shipments comes first; "Abbrechen" keeps the parcel.
                windows.onModal(QStringLiteral("TDlgVersandAdressen"), chooseAddress);
                // Cancelling the note stops the takeover, so the name read next is still empty.
                windows.onModal(QStringLiteral("TDlgAdresseInfo"),
                                [](vx::ui::Form&) { return DialogResult::Cancel; });
                d.ButtonAdresse->click();
                taken << d.EditName1->text();
                windows.onModal(QStringLiteral("TDlgVersandAdressen"), chooseAddress);
                windows.onModal(QStringLiteral("TDlgAdresseInfo"),
                                [](vx::ui::Form&) { return DialogResult::Ok; });
                d.ButtonAdresse->click();
                windows.onModal(QStringLiteral("TFormAnsprechpartner"), [&](vx::ui::Form& k) {
                    auto& w = static_cast<TFormAnsprechpartner&>(k);
                    EXPECT_TRUE(w.table()->locate(QStringLiteral("ID"), {71}));
                    // Enter in the contacts window takes over the contact the table stands on,
                    // hence the locate before it.
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    w.previewKeyDown(enter);
                    return DialogResult::Ok;
                });
                d.ButtonAnsprechpartner->click();
                // The attention line and the phone are now the contact's, not the address's, while
                // the name of the address stays.
                taken << d.EditName1->text() << d.EditZuHaenden->text() << d.EditTelefon->text();
                return DialogResult::Cancel;
            });
            static_cast<TFormDPDPakete&>(l).ButtonErfassen->click();
            return DialogResult::Cancel;
        });
        static_cast<TDlgVersand&>(f).ButtonPakete->click();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().pick(QStringLiteral("DlgVersand"), {});
    EXPECT_EQ(taken, QStringList({"", "Nord GmbH", "z.Hd. Muster Erika", "040 2"}));
    EXPECT_TRUE(windows.shown().contains(QStringLiteral("TFormAnsprechpartner")));
}

TEST_F(DpdFensterImProgrammTest, TheSendersWindowKeepsTheRangeThePrinterAndTheForms) {
    ASSERT_TRUE(ready);
    // The printer box lists the printers of the current user, who is number 1 here. Slot 1 gets a
    // name and slot 3 is emptied, so its entry reads "3 -".
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    dm->TBenutzer->edit();
    dm->TBenutzer->fieldByName("Drucker1").setValue(QStringLiteral("Etiketten"));
    dm->TBenutzer->fieldByName("Drucker3").clear();
    dm->TBenutzer->post();
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    add(dpd->TDPDMandanten, {{"IDa", "D1"},
                             {"Bezeichnung", "Versand Nord"},
                             {"GeoPostDepotNumber", "0168"},
                             {"Drucker", 3},
                             {"FormularDruck", "DPDEtikett"}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    windows.onModal(QStringLiteral("TFormDPDMandanten"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDMandanten&>(f);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("DPD-Mandanten"));
        QStringList slots;
        for (int i = 0; i < w.ComboBoxDrucker->count(); ++i)
            slots << w.ComboBoxDrucker->itemText(i);
        // Seven printer slots come first, then the two fixed entries. The box index is the stored
        // number less one, so number 3 is index 2 and the PDF printer at index 7 is number 8.
        EXPECT_EQ(slots, QStringList({"1 - Etiketten", "2 -", "3 -", "4 -", "5 -", "6 -", "7 -",
                                      "PDF-Drucker", "Fax"}));
        EXPECT_EQ(w.ComboBoxDrucker->currentIndex(), 2);
        vx::db::Table& t = *w.table();
        // Del in a form box clears it while the sender is edited; the PDF printer is chosen.
        t.edit();
        // The table has to be in edit state before Del, which then empties the field. The empty
        // label form is saved with the post below and leads to the refused label at the end of the
        // test.
        vx::test::press(w.ComboFormularDruck, Qt::Key_Delete);
        EXPECT_TRUE(t.fieldByName("FormularDruck").asString().isEmpty());
        // Qt emits activated for a choice by the user but not for setCurrentIndex, so the signal
        // is sent by hand to play the click.
        Q_EMIT w.ComboBoxDrucker->activated(7);
        // An unfitting range is refused.
        t.fieldByName("PaketNummerVon").setValue(QStringLiteral("0001"));
        t.fieldByName("PaketNummerBis").setValue(QStringLiteral("0999"));
        // 1000 lies outside 0001 to 0999, so the post is refused.
        t.fieldByName("PaketNummerNext").setValue(QStringLiteral("1000"));
        dialogs.expect(MessageKind::Error, vx::shipping::dpd::RangeInvalidText());
        EXPECT_THROW(t.post(), vx::db::Aborted);
        dialogs.verifyAllUsed();
        // The record is still being edited after the refused post, so the next number can be
        // corrected to 0998 and posted without a new edit.
        t.fieldByName("PaketNummerNext").setValue(QStringLiteral("0998"));
        t.post();
        // "Pakete anzeigen" opens the sender's parcels of today.
        windows.onModal(QStringLiteral("TFormDPDPakete"), [](vx::ui::Form& p) {
            auto& list = static_cast<TFormDPDPakete&>(p);
            EXPECT_EQ(list.windowTitle(), QStringLiteral("DPD-Pakete D1 - Versand Nord"));
            EXPECT_EQ(list.mode(), 1);
            return DialogResult::Cancel;
        });
        w.ButtonPakete->click();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("DPDMandanten")));
    EXPECT_TRUE(windows.shown().contains(QStringLiteral("TFormDPDPakete")));

    // Without its label form the sender's labels are refused.
    dpd = vx::shipping::dpd::CheckDMDPD(modules);
    ASSERT_TRUE(dpd->TDPDMandanten.locate("IDa", {"D1"}));
    EXPECT_EQ(dpd->TDPDMandanten.fieldByName("Drucker").asInteger(), 8);
    EXPECT_EQ(dpd->TDPDMandanten.fieldByName("PaketNummerNext").asString(), QStringLiteral("0998"));
    vx::shipping::dpd::test::addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"),
                                          QStringLiteral("101"), 0);
    dialogs.expect(MessageKind::Error, vx::shipping::dpd::NoLabelFormText(QStringLiteral("D1")));
    // The label form was emptied in the window, so the print stops with its message and returns
    // false; no file is asked for.
    EXPECT_FALSE(dpd->PrintEtikett());
    dialogs.verifyAllUsed();
    modules.FreeDM(vx::core::OptionalModule::DPD);
}

// Shows the parcels of the current address through ShowDPDPakete. The third parcel has the same
// address number under another client and must not be counted, which leaves two rows.
TEST_F(DpdFensterImProgrammTest, TheAddressesParcelsShowWithTheirDateAndSender) {
    ASSERT_TRUE(ready);
    vx::test::addPlain(
        *dm->TAdressen,
        {{"ID", 700}, {"WaehrungIDa", "EUR"}, {"MatchCode", "NORD"}, {"Name1", "Nord"}});
    dm->TAdressen->refresh();
    // ShowDPDPakete is not given an address, so the shared table has to stand on 700 first.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {700}));
    // Each parcel takes the record count as its number, so no two of the three share one.
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    // Two parcels of the address, one of another client's address of the same number.
    for (const int client : {dm->Mandant.ID, dm->Mandant.ID, dm->Mandant.ID + 1})
        add(dpd->TDPDPakete,
            {{"DPDMandantIDa", "D1"},
             {"PaketNummer", QStringLiteral("%1").arg(dpd->TDPDPakete.recordCount())},
             {"MandantID", client},
             {"AdresseID", 700},
             {"Status", 1}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    windows.onModal(QStringLiteral("TFormDPDPakete"), [](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        EXPECT_EQ(w.mode(), 2);
        EXPECT_EQ(w.DBGrid->model()->rowCount(), 2);
        EXPECT_FALSE(w.DBGrid->isColumnHidden(0));
        EXPECT_FALSE(w.ButtonErfassen->isVisible());
        EXPECT_FALSE(w.DateEditDatum->isVisible());
        return DialogResult::Cancel;
    });
    vx::accounting::views::AdressStand* stand = vx::app::installedAdressStand();
    ASSERT_TRUE(stand);
    stand->ShowDPDPakete(2);
    EXPECT_TRUE(windows.shown().contains(QStringLiteral("TFormDPDPakete")));
}

// The address list's "DPD-Pakete anzeigen" lists the parcels of the address it stands on.
TEST_F(DpdFensterImProgrammTest, TheAddressListsItemShowsTheAddresssParcels) {
    ASSERT_TRUE(ready);
    for (const int id : {700, 701})
        vx::test::addPlain(*dm->TAdressen, {{"ID", id}, {"Name1", QStringLiteral("Nord")}});
    dm->TAdressen->refresh();
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    for (const int adresse : {700, 700, 701})
        add(dpd->TDPDPakete,
            {{"DPDMandantIDa", "D1"},
             {"PaketNummer", QStringLiteral("%1").arg(dpd->TDPDPakete.recordCount())},
             {"MandantID", dm->Mandant.ID},
             {"AdresseID", adresse},
             {"Status", 1}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    TFormAdressen* list = nullptr;
    // A fatal failure inside a helper returns from the helper alone; this wrapper ends the test
    // too, before the pointer is used.
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    // The locate follows the opening of the list, so the menu item finds the table on 700 when it
    // is checked and triggered.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {700}));
    QAction* item = list->item(QStringLiteral("DPDPaketeanzeigen1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    // Start values that the expected window would not give, so the checks after the trigger also
    // fail when the window did not open.
    int mode = 0, rows = -1;
    windows.onModal(QStringLiteral("TFormDPDPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        mode = w.mode();
        rows = w.DBGrid->model()->rowCount();
        return DialogResult::Cancel;
    });
    item->trigger();
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(rows, 2);
}

// "Versandmail versenden" with the mail folder set: a parcel of a document mails the document's
// recipient, one without a document the parcel's; the list of one address leaves the document
// list alone, and a missing document is named.
TEST_F(DpdFensterImProgrammTest, TheShippingMailGoesToTheDocumentsOrTheParcelsRecipient) {
    ASSERT_TRUE(ready);
    const QString mailFolder = QDir(dm->programDir()).filePath(QStringLiteral("Mail"));
    QDir().mkpath(mailFolder);
    // The folder and its flag are set by hand; the flag is what the mail button's visibility
    // follows, as the second half of the test shows.
    ini->Kuvertix.Verzeichnis = mailFolder;
    ini->KuvertixVerzeichnisOK = true;
    for (const auto& [id, mail] :
         {std::pair{700, "paket@nord.de"}, std::pair{701, "beleg@sued.de"}})
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"WaehrungIDa", "EUR"},
                                            {"MatchCode", QStringLiteral("A%1").arg(id)},
                                            {"Name1", QStringLiteral("Firma %1").arg(id)},
                                            {"EMail", mail}});
    // The document belongs to address 701 while its parcel names 700, so the recipient tells which
    // of the two was used.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                      {"ID", 1},
                                      {"ArtID", 4},
                                      {"AdresseID", 701},
                                      {"Status", 1},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", QDate(2026, 4, 10)}});
    dm->TAdressen->refresh();
    dm->TBelege->refresh();
    ASSERT_TRUE(dm->TAdressen->locate("ID", {700}));
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    // The document's parcel 0001, 0002 without a document, 0003 of a lost document.
    add(dpd->TDPDPakete, {{"DPDMandantIDa", "D1"},
                          {"PaketNummer", "0003"},
                          {"MandantID", dm->Mandant.ID},
                          {"AdresseID", 700},
                          {"BelegGruppeID", 4},
                          {"BelegID", 9},
                          {"Status", 1}});
    add(dpd->TDPDPakete, {{"DPDMandantIDa", "D1"},
                          {"PaketNummer", "0002"},
                          {"MandantID", dm->Mandant.ID},
                          {"AdresseID", 700},
                          {"Status", 1}});
    add(dpd->TDPDPakete, {{"DPDMandantIDa", "D1"},
                          {"PaketNummer", "0001"},
                          {"MandantID", dm->Mandant.ID},
                          {"AdresseID", 700},
                          {"BelegGruppeID", 4},
                          {"BelegID", 1},
                          {"Status", 1}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    QStringList recipients;
    // Notes the recipient the dialog was opened with and cancels, so nothing is sent.
    const auto outputDialog = [&](vx::ui::Form& f) {
        recipients << static_cast<TDlgFaxPdf&>(f).EditFaxPdf->text();
        return DialogResult::Cancel;
    };
    windows.onModal(QStringLiteral("TFormDPDPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        w.show();
        EXPECT_TRUE(w.ButtonMail->isVisible());
        vx::db::Table& p = *w.table();
        // Parcel 0001 has document 1, whose address 701 gives the recipient; 0002 has none, so
        // address 700 gives it. Each round registers its own handler, because each click opens the
        // output dialog once.
        for (const char* nummer : {"0001", "0002"}) {
            EXPECT_TRUE(p.locate("PaketNummer", {nummer}));
            windows.onModal(QStringLiteral("TDlgFaxPdf"), outputDialog);
            w.ButtonMail->click();
        }
        EXPECT_TRUE(p.locate("PaketNummer", {"0003"}));
        // Document 9 of group 4 does not exist. The message names it and no output dialog follows,
        // so no handler is registered for one.
        dialogs.expect(MessageKind::Error, QStringLiteral("Rechnung Nummer 9 nicht gefunden!"));
        w.ButtonMail->click();
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    vx::accounting::views::AdressStand* stand = vx::app::installedAdressStand();
    ASSERT_TRUE(stand);
    stand->ShowDPDPakete(2);
    EXPECT_EQ(recipients, QStringList({"beleg@sued.de", "paket@nord.de"}));

    // Without the mail folder the button is not offered.
    ini->KuvertixVerzeichnisOK = false;
    windows.onModal(QStringLiteral("TFormDPDPakete"), [](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        w.show();
        EXPECT_FALSE(w.ButtonMail->isVisible());
        return DialogResult::Cancel;
    });
    stand->ShowDPDPakete(2);
}

// Two orders are imported through the parcel list and their labels printed from there in one
// batch. The row colour follows the state: blue while the label is not printed, no colour of its
// own once Status is 1.
TEST_F(DpdFensterImProgrammTest, AnOrderFileIsImportedAndItsLabelsPrintedFromTheParcelList) {
    ASSERT_TRUE(ready);
    const vx::core::FixedClock clock(QDate(2026, 5, 4));
    ASSERT_TRUE(vx::shipping::dpd::WriteDPDIni(dm->programDir(), {"20260301", "20260601"}));
    vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
    add(dpd->TDPDMandanten, {{"IDa", "D1"},
                             {"Bezeichnung", "Versand Nord"},
                             {"GeoPostDepotNumber", "0168"},
                             {"Drucker", 8},
                             {"FormularDruck", "DPDEtikett"},
                             {"PaketNummerVon", "0001"},
                             {"PaketNummerBis", "0999"}});
    modules.FreeDM(vx::core::OptionalModule::DPD);
    const QString csv = QDir(dm->programDir()).filePath(QStringLiteral("Auftraege.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line holds the column names and is not counted, so two orders are reported. Fields
    // are split at semicolons and the weight has a decimal comma. The second order leaves country
    // and weight empty and is still imported.
    file.write(
        "Name1;Name2;zH;Str;Land;Plz;Ort;Tel;R1;R2;kg;Abs\n"
        "Nord GmbH;;;Weg 1;AT;12345;Nordstadt;;;;2,5;1\n"
        "Süd AG;;;Gasse 2;;54321;Südstadt;;;;;\n");
    file.close();
    const QString pdf = QDir(dm->programDir()).filePath(QStringLiteral("Etikett.pdf"));
    windows.onModal(QStringLiteral("TDlgDPDImport"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgDPDImport&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" DPD-Import"));
        EXPECT_TRUE(d.CheckBoxAbsender->isChecked());
        // Its first check refuses the empty dialog (expected with the list's prompts).
        d.ButtonImportieren->click();
        // The refused first click leaves the dialog open, and the fields filled in below let the
        // second one through.
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        d.EditAdresse->setText(QStringLiteral("7"));
        d.EditReferenz1->setText(QStringLiteral("Auftrag"));
        d.ComboBoxService->setCurrentIndex(0);
        d.EditGewicht->setText(QStringLiteral("1,5"));
        d.ButtonImportieren->click();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormDPDPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormDPDPakete&>(f);
        w.show();
        EXPECT_TRUE(w.ButtonImport->isVisible());
        // These are queued before the one click that brings them all up: the import dialog's
        // refusal of its missing address number, the file choice, the question and the report, in
        // that order.
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Adressnummer ein!"));
        dialogs.expectFiles({csv});
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Möchten Sie alle Aufträge aus der Datei\r") +
                           QDir::toNativeSeparators(csv) + QStringLiteral("\rimportieren?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("2 Aufträge importiert.\rDatei Auftraege.csv"));
        w.ButtonImport->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(w.DBGrid->model()->rowCount(), 2);
        EXPECT_EQ(w.DBGrid->cellStyle(0, 1, false, false).foreground, QColor(Qt::blue));
        // The imported parcels' labels: one batch.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Es werden jeweils maximal 10 Etiketten gedruckt.\rSind "
                                      "weitere ungedruckte Etiketten vorhanden, wird eine "
                                      "Bestätigung für die nächsten Etiketten angefordert.\r"
                                      "Beginnen?"),
                       DialogResult::Yes);
        // One file prompt for each of the two labels, both answered with the same path. Two labels
        // fit in a batch of ten, so the question comes once.
        dialogs.expectFiles({pdf});
        dialogs.expectFiles({pdf});
        w.ActionUngedruckte->trigger();
        dialogs.verifyAllUsed();
        vx::db::Table& p = *w.table();
        // The printing changed the stored rows, so the table is read again before Status is
        // checked.
        p.refresh();
        for (p.first(); !p.eof(); p.next()) {
            EXPECT_EQ(p.fieldByName("Status").asInteger(), 1);
            EXPECT_EQ(p.fieldByName("ISOAlpha2CountryCode").asString(), QStringLiteral("DE"));
        }
        EXPECT_FALSE(w.DBGrid->cellStyle(0, 1, false, false).foreground.isValid());
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgVersand"), [](vx::ui::Form& f) {
        static_cast<TDlgVersand&>(f).ButtonPakete->click();
        return DialogResult::Cancel;
    });
    EXPECT_FALSE(vx::ui::catalogue().pick(QStringLiteral("DlgVersand"), {}));
    EXPECT_TRUE(windows.shown().contains(QStringLiteral("TDlgDPDImport")));
}

}  // namespace
