// The main menu's UPS parcel list in the program: the client's parcels, unbooked ones in red, the
// row menu by mode, and what a parcel without document or address says.
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/OptionalModules.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "shipping/ups/TDatenModulUPS.h"
#include "shipping/ups/UpsPaketListe.h"
#include "shipping/ups/UpsVersandPorts.h"
#include "shipping/ups/forms/TDlgVersandUPS.h"
#include "shipping/ups/forms/TFormUPSPakete.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Fixture with a logged-in client program whose ini text switches UPS shipping on. It stores three
// parcels: two for MandantID 1, the client the list is opened for, and one for MandantID 2 as a
// counter-check. Tests script the modal windows through `windows` before they trigger whatever
// opens them.
class UpsPaketeImProgrammTest : public vx::test::ClientFixture {
protected:
    // `modules` is built from `dm`, which the base class has already set up. The assembly is
    // created in the body, after the current user is set and before the program windows are
    // registered.
    UpsPaketeImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandUPS=1\n"), modules(*dm) {
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        // A null module leaves `ready` false. GoogleTest's fatal assertions cannot be used in a
        // constructor, so the tests that need the parcels assert `ready` themselves.
        vx::shipping::ups::TDatenModulUPS* ups = vx::shipping::ups::CheckDMUPS(modules);
        if (!ups)
            return;
        vx::db::Table& p = ups->TUPSPakete;
        const QDate day(2024, 3, 5);
        // No BelegID, no AdresseID and Status 0: this row provokes the refusals, the red colour
        // and the booking run's change.
        vx::test::addPlain(p, {{"Hauptkontrollnummer", QStringLiteral("1Z-OHNE")},
                               {"MandantID", 1},
                               {"Datum", day},
                               {"Status", 0}});
        // Dated one day after the others, so it comes first in the list. BelegGruppeID 10 with
        // BelegID 7 is the document key that later tests store, and 1001 is the address they
        // store.
        vx::test::addPlain(p, {{"Hauptkontrollnummer", QStringLiteral("1Z-BELEG")},
                               {"MandantID", 1},
                               {"Datum", day.addDays(1)},
                               {"BelegGruppeID", 10},
                               {"BelegID", 7},
                               {"AdresseID", 1001},
                               {"Status", 1}});
        // Unbooked like 1Z-OHNE, so a list or booking run that ignored the client would show up
        // through this row.
        vx::test::addPlain(p, {{"Hauptkontrollnummer", QStringLiteral("1Z-ANDERER")},
                               {"MandantID", 2},
                               {"Datum", day},
                               {"Status", 0}});
        // Gives the module back once the rows are stored. `p` refers into it and must not be used
        // after this line.
        modules.FreeDM(vx::core::OptionalModule::UPS);
        ready = true;
    }
    // The windows end first, while the assembly still exists. Then the assembly is released by
    // hand, because member destruction runs in reverse order and would otherwise take `windows`
    // away before `client`.
    ~UpsPaketeImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    vx::core::OptionalModules modules;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    bool ready = false;
};

TEST_F(UpsPaketeImProgrammTest, TheClientsParcelsAreListedAndEachActionSaysWhatItLacks) {
    ASSERT_TRUE(ready);
    // The handler stands in for the user: it is registered here and runs inside the modal call
    // started by `run` below, so its expectations count for nothing unless that call succeeds.
    windows.onModal(QStringLiteral("TFormUPSPakete"), [this](vx::ui::Form& f) {
        auto& w = static_cast<TFormUPSPakete&>(f);
        w.show();
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("UPS-Pakete: 1")));
        vx::ui::CursorModel* m = w.DBGrid->cursorModel();
        EXPECT_EQ(m->rowCount(), 2) << "only the active client's parcels";
        // Newest first; the unbooked parcel in red, the booked one as any other row.
        EXPECT_EQ(m->value(0, QStringLiteral("Hauptkontrollnummer")).toString(),
                  QStringLiteral("1Z-BELEG"));
        EXPECT_EQ(w.DBGrid->cellStyle(1, 0, false, false).foreground, QColor(Qt::red));
        // An invalid QColor means that the cell sets no foreground of its own, which is how a
        // booked row differs from a red one.
        EXPECT_FALSE(w.DBGrid->cellStyle(0, 0, false, false).foreground.isValid());
        EXPECT_TRUE(w.PMZumBelegWechseln->isVisible());
        // `isHidden` asks for the button's own state, whereas `isVisible` also depends on the
        // parents being shown.
        EXPECT_FALSE(w.ButtonBuchen->isHidden());
        EXPECT_TRUE(w.ButtonInternet->isHidden()) << "no tracking address set";

        // Row 1 is 1Z-OHNE, the older parcel, which has neither document nor address.
        w.DBGrid->setCurrentIndex(m->index(1, 0));
        // The expected message has to be queued before the trigger, since the box comes up and is
        // answered inside it.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Dieses Paket ist keinem Beleg zugeordnet!"));
        w.PMZumBelegWechseln->trigger();
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Dieses Paket ist keiner Adresse zugeordnet!"));
        w.PMAdresseAnzeigen->trigger();
        dialogs.verifyAllUsed();
        // Neither refusal may leave a jump target behind, or the caller would go somewhere after
        // the window closes.
        EXPECT_TRUE(w.sprungKey().isEmpty());

        // Row 0 has BelegID 7, so the same action now raises no message and leaves a target whose
        // key ends in that number.
        w.DBGrid->setCurrentIndex(m->index(0, 0));
        w.PMZumBelegWechseln->trigger();
        EXPECT_EQ(w.sprungArt(), 30);
        EXPECT_EQ(w.sprungKey(), QStringLiteral("A7"));
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("UPSPakete1")));
}

// "Kuvertix versenden" with the mail folder set: the parcel's document's recipient, in the output
// dialog of the mail hand-off; a parcel without a document says so, a lost document is named.
TEST_F(UpsPaketeImProgrammTest, TheShippingMailGoesToTheParcelsDocument) {
    ASSERT_TRUE(ready);
    const QString mailFolder = QDir(dm->programDir()).filePath(QStringLiteral("Mail"));
    QDir().mkpath(mailFolder);
    // The path and the flag are separate settings. The end of this test clears the flag alone and
    // expects the button to be disabled although the path is still set.
    ini->Kuvertix.Verzeichnis = mailFolder;
    ini->KuvertixVerzeichnisOK = true;
    // ID 1001 ties this address to the parcel and to the document below; its EMail is the text
    // expected in the output dialog.
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001},
                                        {"WaehrungIDa", "EUR"},
                                        {"MatchCode", "BEISPIEL"},
                                        {"Name1", "Beispiel AG"},
                                        {"EMail", "versand@beispiel.de"}});
    // GruppeID 10 and ID 7 together match the key stored in parcel 1Z-BELEG.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 10},
                                      {"ID", 7},
                                      {"ArtID", 10},
                                      {"AdresseID", 1001},
                                      {"Status", 1},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", QDate(2024, 3, 6)}});
    dm->TAdressen->refresh();
    dm->TBelege->refresh();
    QStringList recipients;
    windows.onModal(QStringLiteral("TFormUPSPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormUPSPakete&>(f);
        w.show();
        EXPECT_TRUE(w.ButtonKuvertix->isEnabled());
        vx::ui::CursorModel* m = w.DBGrid->cursorModel();
        w.DBGrid->setCurrentIndex(m->index(0, 0));
        // Registered from within the outer handler, before the click that opens the dialog.
        // Capturing by reference works because the dialog runs and ends during that click.
        windows.onModal(QStringLiteral("TDlgFaxPdf"), [&](vx::ui::Form& d) {
            recipients << static_cast<TDlgFaxPdf&>(d).EditFaxPdf->text();
            // Cancelling ends the hand-off once the recipient has been read.
            return DialogResult::Cancel;
        });
        w.ButtonKuvertix->click();
        // The parcel without a document is refused with a wording of its own, different from the
        // one for changing to the document.
        w.DBGrid->setCurrentIndex(m->index(1, 0));
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Diesem Paket ist kein Beleg zugeordnet!"));
        w.ButtonKuvertix->click();
        dialogs.verifyAllUsed();
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("UPSPakete1")));
    EXPECT_EQ(recipients, QStringList{QStringLiteral("versand@beispiel.de")});

    // A document that is gone is named; without the mail folder there is no mail.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelege, "ID", 7, {{"ID", 8}}));
    dm->TBelege->refresh();
    windows.onModal(QStringLiteral("TFormUPSPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormUPSPakete&>(f);
        w.DBGrid->setCurrentIndex(w.DBGrid->cursorModel()->index(0, 0));
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Schnell-Brief Nummer 7 nicht gefunden!"));
        w.ButtonKuvertix->click();
        dialogs.verifyAllUsed();
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("UPSPakete1")));
    ini->KuvertixVerzeichnisOK = false;
    windows.onModal(QStringLiteral("TFormUPSPakete"), [](vx::ui::Form& f) {
        EXPECT_FALSE(static_cast<TFormUPSPakete&>(f).ButtonKuvertix->isEnabled());
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("UPSPakete1")));
}

// "Zugehörige Belege buchen" runs the booking job over the client's unbooked parcels: a parcel
// without a document is marked booked without counting; another client's parcel stays.
TEST_F(UpsPaketeImProgrammTest, TheBookingRunMarksTheClientsUnbookedParcels) {
    ASSERT_TRUE(ready);
    windows.onModal(QStringLiteral("TFormUPSPakete"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormUPSPakete&>(f);
        w.show();
        EXPECT_TRUE(w.ButtonBuchen->isEnabled());
        // Row 1 is red before the run; the same cell is checked again afterwards to see the change
        // in the open window.
        EXPECT_EQ(w.DBGrid->cellStyle(1, 0, false, false).foreground, QColor(Qt::red));
        // The two boxes come in this order, and the Yes is what lets the booking go ahead.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Alle ungebuchten Belege zum Versand buchen?"),
                       DialogResult::Yes);
        // Both counts stay 0 although a parcel changes: 1Z-OHNE has no document to count, and
        // 1Z-BELEG already has Status 1, so the run does not take it up.
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("0 Belege gebucht,\r0 Belege ware bereits gebucht."));
        w.ButtonBuchen->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(w.DBGrid->cursorModel()->rowCount(), 2);
        // The colour is gone without reopening the window, so the grid already shows the new
        // Status.
        EXPECT_FALSE(w.DBGrid->cellStyle(1, 0, false, false).foreground.isValid());
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("UPSPakete1")));
    // The constructor gave its module back, so it is fetched anew here and released again after
    // the last use of `p`.
    vx::shipping::ups::TDatenModulUPS* ups = vx::shipping::ups::CheckDMUPS(modules);
    ASSERT_TRUE(ups);
    QStringList status;
    vx::db::Table& p = ups->TUPSPakete;
    p.setIndexName(QString());
    // This walk goes over the table itself and not the window's list, so the other client's parcel
    // is included.
    for (p.first(); !p.eof(); p.next())
        status << p.fieldByName("Hauptkontrollnummer").asString() + u'=' +
                      p.fieldByName("Status").asString();
    modules.FreeDM(vx::core::OptionalModule::UPS);
    // Sorting makes the comparison independent of the order in which the table delivers its rows.
    status.sort();
    EXPECT_EQ(status, QStringList({"1Z-ANDERER=0", "1Z-BELEG=1", "1Z-OHNE=1"}));
}

TEST_F(UpsPaketeImProgrammTest, TheAddressListShowsTheParcelsOfItsAddress) {
    ASSERT_TRUE(ready);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", QStringLiteral("Beispiel AG")}});
    TFormAdressen* liste = nullptr;
    // A fatal failure inside the helper would merely return from the helper. The wrapper ends this
    // test as well, before the still null `liste` is used.
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(liste));
    dm->TAdressen->refresh();
    ASSERT_TRUE(dm->TAdressen->locate("ID", {1001}));
    QAction* item = liste->item(QStringLiteral("UPSPaketeanzeigen1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    // Counts the handler's runs: if the window never opened, the expectations inside it would be
    // skipped unnoticed.
    int shown = 0;
    windows.onModal(QStringLiteral("TFormUPSPakete"), [&shown](vx::ui::Form& f) {
        auto& w = static_cast<TFormUPSPakete&>(f);
        ++shown;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("UPS-Pakete: 1001 Beispiel AG"));
        // 1Z-BELEG is the one parcel with AdresseID 1001.
        EXPECT_EQ(w.DBGrid->cursorModel()->rowCount(), 1);
        EXPECT_TRUE(w.PMBelegAnzeigen->isVisible());
        // The offer matches mode 1 in the table of UpsListeTest: the document may be shown, while
        // the jumps and the address are left out because the list was opened from that address.
        for (QAction* a : {w.PMZumBelegWechseln, w.PMAdresseAnzeigen, w.PMZurAdresseWechseln})
            EXPECT_FALSE(a->isVisible()) << qPrintable(a->objectName());
        EXPECT_TRUE(w.ButtonBuchen->isHidden());
        return DialogResult::Cancel;
    });
    item->trigger();
    EXPECT_EQ(shown, 1);
}

// Needs no fixture, as these functions work on their arguments alone.
TEST(UpsListeTest, TheModeDecidesWhatTheRowMenuOffers) {
    const struct {
        int mode;
        bool beleg, zumBeleg, adresse, zurAdresse, buchen;
    } cases[] = {{0, true, true, true, true, true},
                 {1, true, false, false, false, false},
                 {2, false, false, true, false, false}};
    for (const auto& c : cases) {
        const vx::shipping::ups::UpsListAngebot a = vx::shipping::ups::UpsListAngebotFuer(c.mode);
        EXPECT_EQ(a.belegAnzeigen, c.beleg) << c.mode;
        EXPECT_EQ(a.zumBeleg, c.zumBeleg) << c.mode;
        EXPECT_EQ(a.adresseAnzeigen, c.adresse) << c.mode;
        EXPECT_EQ(a.zurAdresse, c.zurAdresse) << c.mode;
        EXPECT_EQ(a.buchen, c.buchen) << c.mode;
    }
    // The first argument is the number booked now, the second the number found booked already.
    EXPECT_EQ(vx::shipping::ups::UpsBuchenFertigText(3, 1),
              QStringLiteral("3 Belege gebucht,\r1 Belege ware bereits gebucht."));
    using vx::shipping::ups::UpsTrackingUrl;
    // The number replaces the @ percent-encoded: the space becomes %20 and the & becomes %26, so a
    // parcel number cannot start a second query parameter.
    EXPECT_EQ(UpsTrackingUrl(QStringLiteral("https://track.example/?n=@"), QStringLiteral("1Z 9&x"))
                  ->toString(QUrl::FullyEncoded),
              QStringLiteral("https://track.example/?n=1Z%209%26x"));
    // A file address gives no result even though it has the placeholder, and a web address without
    // the placeholder gives none either.
    EXPECT_FALSE(UpsTrackingUrl(QStringLiteral("file:///etc/@"), QStringLiteral("1Z")));
    EXPECT_FALSE(UpsTrackingUrl(QStringLiteral("https://track.example/"), QStringLiteral("1Z")));
}

// A capture's shipment dialog, as the program gives it: the firm's shipper number preset, a
// first weight in whole kilograms only, then the follow-up parcels' weights with the first
// groups locked; one line per parcel in the export folder, which is made when missing.
TEST_F(UpsPaketeImProgrammTest, TheShipmentDialogWritesOneLinePerParcelInBothWeightModes) {
    const QString folder = QDir(dm->programDir()).filePath(QStringLiteral("UPS/Export/"));
    ini->Belege.UPSExport = folder;
    ini->Belege.UPSVersender = QStringLiteral("A1B2C3");
    vx::shipping::ups::UpsVersandVorgabe vorgabe;
    vorgabe.homeCountry = QStringLiteral("DE");
    // A weight with a decimal part, which the dialog does not accept for the first parcel; the
    // refusal below relies on it.
    vorgabe.gewicht = QStringLiteral("2,5");
    vx::shipping::ups::UpsShipment& preset = vorgabe.shipment;
    preset.kundenNr = QStringLiteral("10001");
    preset.name = QStringLiteral("Beispiel AG");
    preset.zHd = QStringLiteral("Frau Maier");
    preset.adresse1 = QStringLiteral("Ring 5");
    preset.land = QStringLiteral("AT");
    preset.plz = QStringLiteral("1010");
    preset.stadt = QStringLiteral("Wien");
    preset.telefon = QStringLiteral("+43 1 234");
    preset.referenz1 = QStringLiteral("L4711");
    // The setting is not assigned in this test, so the "Kosmetik / Vitamine" expected later is the
    // value the settings already hold.
    preset.ware = ini->Belege.UPSWarenAusland;
    QStringList seen;
    windows.onModal(QStringLiteral("TDlgVersandUPS"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVersandUPS&>(f);
        d.show();
        seen << d.windowTitle() << QString::number(d.helpCode()) << d.EditVersender->text()
             << d.ComboBoxService->currentText() << d.EditWare->text();
        EXPECT_FALSE(d.GroupBoxGewicht2->isVisible());
        EXPECT_EQ(d.EditAnzahl->text(), QStringLiteral("1"));
        // With two parcels the accepted first weight leads on to a second entry instead of closing
        // the dialog.
        d.EditAnzahl->setText(QStringLiteral("2"));
        // The weight field has not been touched since the preset "2,5". The refusal also moves the
        // focus there, and a plain "2" then passes.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Feld \"Sendung\" muß das Gewicht enthalten!"));
        d.ButtonNeu->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(d.focusWidget(), d.EditGewicht);
        d.EditGewicht->setText(QStringLiteral("2"));
        d.ButtonNeu->click();
        // The second parcel: only its weight is asked for.
        EXPECT_TRUE(d.GroupBoxGewicht2->isVisible());
        EXPECT_EQ(d.LabelPaketNr->text(), QStringLiteral("Paket Nr. 2"));
        for (QGroupBox* g : {d.GroupBoxAdresse, d.GroupBoxSendung, d.GroupBoxGewicht})
            EXPECT_FALSE(g->isEnabled()) << qPrintable(g->objectName());
        // The dialog is still undecided after the first parcel; it ends with the last weight.
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        d.EditGewicht2->setText(QStringLiteral("2,5"));
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // The key event is handed straight to the dialog, so the result does not depend on which
        // widget has the focus. True means that F2 was taken as a shortcut.
        EXPECT_TRUE(d.previewKeyDown(f2));
        return d.modalResult();
    });
    vx::shipping::ups::UpsVersandPorts& ports = vx::shipping::ups::upsVersandPorts();
    ASSERT_TRUE(ports.versandErfassen);
    EXPECT_TRUE(ports.versandErfassen(vorgabe));
    EXPECT_EQ(seen,
              QStringList({" Versand UPS", "90800", "A1B2C3", "Standard", "Kosmetik / Vitamine"}));
    QFile file(QDir(folder).filePath(QStringLiteral("Velmarix.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The text ends with a line break, so splitting yields an empty fourth element after the
    // header and two parcel lines.
    ASSERT_EQ(lines.size(), 4) << "header, two parcels, the last line end";
    EXPECT_TRUE(lines[0].startsWith("\"ImportID\";\"Referenz1\";"));
    // The reference L4711 is extended by the parcel's running number, giving -1 here and -2 on the
    // next line.
    EXPECT_TRUE(lines[1].startsWith("\"\";\"1-L4711-1\";\"\";\"10001\";\"Beispiel AG\";"));
    EXPECT_TRUE(lines[1].contains("\"A1B2C3\""));
    // The typed "2" is written with one decimal as "2,0", the same form as the second parcel's
    // "2,5".
    EXPECT_TRUE(lines[1].contains("\"2,0\";\"1\";"));
    EXPECT_TRUE(lines[2].startsWith("\"\";\"1-L4711-2\";"));
    EXPECT_TRUE(lines[2].contains("\"2,5\";\"1\";"));

    // Cancelled before any line: nothing was exported.
    windows.onModal(QStringLiteral("TDlgVersandUPS"), [](vx::ui::Form& f) {
        static_cast<TDlgVersandUPS&>(f).ButtonAbbrechen->click();
        return f.modalResult();
    });
    // The same port returned true for the same preset above, so the false comes from the cancelled
    // dialog.
    EXPECT_FALSE(ports.versandErfassen(vorgabe));
}

}  // namespace
