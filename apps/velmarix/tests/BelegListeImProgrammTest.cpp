// The document list's commands in the program: the Beleg menu's items reach the services the
// program installed (the editor, the print engine, the runner's jobs), with the dialogs
// answered from a script.
#include "accounting/forms/TDlgMahnungDatum.h"
#include "addresses/dialling/forms/TDlgTelefonwahl.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/InputListShown.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "batch/forms/TDlgProgress.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TDlgBelegGruppe.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/commands/forms/TDlgLfrInRech.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/TDlgSelect.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/forms/Openers.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <optional>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A client whose printer slots print on a recording queue, with the program's rules, windows
// and jobs, and the list and the editor the start creates.
class BelegListeImProgrammTest : public vx::test::ClientFixture {
protected:
    BelegListeImProgrammTest() : clock(QDate(2026, 4, 10)) {
        vx::test::grantAllDocumentRights();
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        // The program's forms, and the queue on the employee's first printer.
        dm->TFormulare->refresh();
        vx::test::firstPrinterOnLaser(*dm);
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1000}, {"MatchCode", "MUSTER"}, {"Name1", "Muster GmbH"}});
        // The new client's defaults hold 19 % under the key the article names.
        EXPECT_EQ(dm->TMwStSaetze->lookup("ID", {1}, "MwStSatzAlt").value(0).toDouble(), 19.0);
        addPlain(
            *dm->TArtikel,
            {{"IDa", "1000"}, {"Bezeichnung", "Schrauben"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}});
        // The client's range numbers the invoices the list makes.
        addPlain(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                        {"Code", 2},
                                        {"AbDatum", QDate(2026, 1, 1)},
                                        {"Nummer4", 4711}});
        vx::test::registerProgramWindows();
    }
    // The invoices' print definition "RE" with one line `zeile` on printer `drucker`, set for
    // the client together with its further `felder`.
    void rechnungsDruck(const char* zeile, int drucker, vx::test::FieldValues felder = {}) {
        addPlain(*dm->TDruck, {{"IDa", "RE"}, {"Bezeichnung", "Rechnung"}});
        addPlain(
            *dm->TDruckPositionen,
            {{"Position", 1}, {"DruckIDa", "RE"}, {"Bezeichnung", zeile}, {"Drucker", drucker}});
        vx::db::Table& mandant = *dm->TMandanten;
        ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
        mandant.edit();
        for (const vx::test::FieldValue& f : felder)
            mandant.fieldByName(QString::fromLatin1(f.field)).setValue(f.value);
        mandant.fieldByName(QStringLiteral("Druck4")).setValue(QStringLiteral("RE"));
        mandant.post();
    }
    ~BelegListeImProgrammTest() override {
        vx::test::endProgramWindows();
        delete &DlgBelegeExport();
    }

    void beleg(int gruppe, int id, int status, const QDate& datum) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", gruppe},
                                {"AdresseID", 1000},
                                {"MatchCode", "MUSTER"},
                                {"Status", status},
                                {"StatusGruppe", 1},
                                {"Belegdatum", datum},
                                {"WaehrungIDa", "EUR"},
                                {"Bruttopreise", false},
                                {"MwStfrei", false}});
    }
    void position(int gruppe, int beleg, int id, const char* text, double menge) {
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                         {"BelegID", beleg},
                                         {"ID", id},
                                         {"ArtikelIDa", "1000"},
                                         {"ArtikelTyp", 2},
                                         {"MwStSatzID", 1},
                                         {"Bezeichnung", text},
                                         {"Menge", menge},
                                         {"EinzelPreis", 10.0}});
    }
    // The list as the start opens it, on `gruppe`, and the editor beside it.
    TFormBelege& liste(int gruppe) {
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        EXPECT_TRUE(registry.create(QStringLiteral("TFormBelege")));
        EXPECT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
        TFormBelege* f = vx::documents::formBelege();
        f->show();
        f->SwitchToBelegGruppe(gruppe);
        return *f;
    }
    // Positions 1 and 2 of order 2/1, with the barcodes 11 and 12.
    void zweiAuftragsPositionen() {
        for (const auto& [id, barcode] : {std::pair{1, 11}, std::pair{2, 12}})
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                             {"BelegID", 1},
                                             {"ID", id},
                                             {"Barcode", barcode},
                                             {"Bezeichnung", "Druck"},
                                             {"Menge", 1.0}});
    }
    // The runner's window lets its run finish and is closed with its OK.
    void laeuferBestaetigen() {
        windows.onModal(QStringLiteral("TDlgProgress"), [](vx::ui::Form& form) {
            QCoreApplication::processEvents();
            if (auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
                ok && ok->isVisible())
                ok->click();
            return form.modalResult();
        });
    }
    // The item `name` of the positions' popup (or of the documents' popup) as the user opens it.
    QAction* popup(TFormBelege& f, const char* name, bool positionen = true) {
        vx::ui::DbGrid* grid = positionen ? f.DBGridBelegPositionen : f.DBGridBelege;
        QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(grid->viewport(), &klick);
        (positionen ? f.PopupMenuPositionen : f.PopupMenuBelege)->close();
        return f.item(QString::fromLatin1(name));
    }
    QAction* menu(TFormBelege& f, const char* name) {
        Q_EMIT f.item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
        return f.item(QString::fromLatin1(name));
    }
    QVariant wert(int gruppe, int id, const char* feld) {
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QString::fromLatin1(feld))
            .value(0);
    }
    QList<int> status(int gruppe, std::initializer_list<int> ids) {
        QList<int> out;
        for (int id : ids)
            out << wert(gruppe, id, "Status").toInt();
        return out;
    }
    // The keys of the invoices and the notes each took its positions from.
    QList<QList<int>> rechnungen() {
        vx::db::Table& p = *dm->TBelegPosSumme;
        p.setMasterSource(nullptr);
        p.setFiltered(false);
        p.setIndexName(QString());
        p.setRange({4}, {4});
        QList<QList<int>> out;
        for (p.first(); !p.eof(); p.next())
            out << QList<int>{p.fieldByName(QStringLiteral("BelegID")).asInteger(),
                              p.fieldByName(QStringLiteral("UebernahmeBelID")).asInteger()};
        p.cancelRange();
        return out;
    }
    void lfrInRechWahl(const char* rechnung, const char* erzeugen = "RadioGroupStatus0") {
        windows.onModal(QStringLiteral("TDlgLfrInRech"), [rechnung, erzeugen](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgLfrInRech&>(f);
            EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("10.04.2026"));
            dlg.findChild<QRadioButton*>(QString::fromLatin1(erzeugen))->setChecked(true);
            dlg.findChild<QRadioButton*>(QString::fromLatin1(rechnung))->setChecked(true);
            dlg.ButtonOK->click();
            return dlg.modalResult();
        });
    }

    vx::core::FixedClock clock;
    vx::print::RecordingDevice* device = nullptr;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
};

TEST_F(BelegListeImProgrammTest, GedrucktForAllListedInvoices) {
    for (int id = 1; id <= 3; ++id)
        beleg(4, id, id == 3 ? 8 : 1, QDate(2026, 4, id));
    TFormBelege& f = liste(4);
    ASSERT_TRUE(menu(f, "Statusaufgedrucktsetzen1")->isEnabled());
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Alle gelisteten Belege?"),
                   DialogResult::Yes);
    menu(f, "Statusaufgedrucktsetzen1")->trigger();
    dialogs.verifyAllUsed();
    // A booked invoice keeps its status.
    EXPECT_EQ(status(4, {1, 2, 3}), (QList<int>{2, 2, 8}));
}

TEST_F(BelegListeImProgrammTest, KindChangeThroughTheSaveChoice) {
    beleg(4, 1, 1, QDate(2026, 4, 1));
    TFormBelege& f = liste(4);
    ASSERT_TRUE(menu(f, "Belegtypndern1")->isEnabled());
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave2"))->click();
        return dlg.modalResult();
    });
    menu(f, "Belegtypndern1")->trigger();
    EXPECT_EQ(wert(4, 1, "ArtID").toInt(), 6);
}

// The preset "letzten Monat" of the period dialog in April gives March; the unprinted invoices
// of March go to the printer and become printed, April's stays as it is.
TEST_F(BelegListeImProgrammTest, GroupPrintOfLastMonthsUnprintedInvoices) {
    beleg(4, 1, 1, QDate(2026, 3, 5));
    beleg(4, 2, 1, QDate(2026, 3, 20));
    beleg(4, 3, 1, QDate(2026, 4, 2));
    beleg(4, 4, 2, QDate(2026, 3, 25));
    for (int id = 1; id <= 4; ++id)
        position(4, id, 1, "Schrauben", 2);
    // The invoices' print definition: one original on the employee's first printer.
    rechnungsDruck("Original", 1);
    TFormBelege& f = liste(4);
    ASSERT_TRUE(menu(f, "GruppevonBelegendrucken1")->isEnabled());
    windows.onModal(QStringLiteral("TDlgBelegeExport"), [](vx::ui::Form& form) {
        auto& dlg = static_cast<TDlgBelegeExport&>(form);
        EXPECT_EQ(dlg.Modus(), 2);
        dlg.bereichWaehlen(QStringLiteral("letztenMonat1"));
        EXPECT_EQ(dlg.EditDatumVon->text(), QStringLiteral("01.03.2026"));
        EXPECT_EQ(dlg.EditDatumBis->text(), QStringLiteral("31.03.2026"));
        dlg.CheckBoxen[0]->setChecked(true);
        dlg.CheckBoxStatus->setChecked(true);
        dlg.ButtonWeiter->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Belege gedruckt."));
    menu(f, "GruppevonBelegendrucken1")->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(4, {1, 2, 3, 4}), (QList<int>{2, 2, 1, 2}));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->printed().size(), 2u);
    // The list is back on its own view.
    EXPECT_FALSE(dm->TBelege->filtered());
}

// Two open delivery notes become two saved invoices with their positions; the notes are taken
// over.
TEST_F(BelegListeImProgrammTest, OpenDeliveryNotesIntoSavedInvoices) {
    beleg(3, 1, 5, QDate(2026, 4, 1));
    beleg(3, 2, 5, QDate(2026, 4, 2));
    position(3, 1, 1, "Schrauben", 2);
    position(3, 2, 1, "Muttern", 3);
    position(3, 2, 2, "Scheiben", 4);
    TFormBelege& f = liste(3);
    ASSERT_TRUE(menu(f, "LieferscheineInRechnungen")->isVisible());
    ASSERT_TRUE(menu(f, "LieferscheineInRechnungen")->isEnabled());
    lfrInRechWahl("RadioGroupRechnung1");
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Rechnungen erzeugt!"));
    menu(f, "LieferscheineInRechnungen")->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(3, {1, 2}), (QList<int>{13, 13}));
    const QList<QList<int>> r = rechnungen();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][1], 1);
    EXPECT_EQ(r[1][1], 2);
    EXPECT_EQ(r[1][0], r[2][0]);
    EXPECT_NE(r[0][0], r[1][0]);
    EXPECT_EQ(wert(4, r[0][0], "Belegdatum").toDate(), QDate(2026, 4, 10));
    EXPECT_EQ(wert(4, r[0][0], "AdresseID").toInt(), 1000);
    EXPECT_EQ(f.GetCheckedGruppe(), 3);
}

// "Fibu-Datei auf Diskette" rests while the settings name no floppy file; then it copies the
// export file the user chooses from the client's export folder onto it.
TEST_F(BelegListeImProgrammTest, TheFloppyCopyWritesTheChosenExportFile) {
    beleg(4, 1, 1, QDate(2026, 4, 1));
    TFormBelege& f = liste(4);
    EXPECT_FALSE(menu(f, "FibudateiaufDiskette1")->isEnabled());
    EXPECT_TRUE(menu(f, "FibuExport1")->isEnabled());  // its job is registered
    const QString diskette = program.path() + QStringLiteral("/FI.DF");
    ASSERT_TRUE(vx::core::IniFile::writeString(TDatenModulIni::IniFileName(),
                                               QStringLiteral("System"),
                                               QStringLiteral("FibuDiskette"), diskette));
    ASSERT_TRUE(menu(f, "FibudateiaufDiskette1")->isEnabled());
    const QString ordner = dm->tableFolders().data + QStringLiteral("/Fibu");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("/EXPORT.%1").arg(dm->Mandant.ID);
    {
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Buchungen");
    }
    dialogs.expectFiles({datei});
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("Fibu-Datei EXPORT.%1 auf Diskette kopiert.").arg(dm->Mandant.ID));
    menu(f, "FibudateiaufDiskette1")->trigger();
    dialogs.verifyAllUsed();
    QFile in(diskette);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("Buchungen"));
}

// The list's "Verteiler" opens the document's distribution list; the count of its addresses
// goes into the document when it changed.
TEST_F(BelegListeImProgrammTest, TheDistributionListCountsItsAddressesIntoTheDocument) {
    ASSERT_TRUE(vx::core::switches().System.Verteiler);
    beleg(4, 1, 1, QDate(2026, 4, 1));
    TFormBelege& f = liste(4);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    ASSERT_TRUE(f.ButtonVerteiler->defaultAction()->isEnabled());
    // Two addresses entered in the window.
    windows.onModal(QStringLiteral("TFormBelegVerteiler"), [this](vx::ui::Form&) {
        vx::db::Table v(*dm->database());
        v.setFolder(dm->TBelege->folder());
        v.setTableName(QStringLiteral("BelegVerteiler"));
        v.open();
        for (int position = 1; position <= 2; ++position) {
            v.append();
            v.fieldByName(QStringLiteral("Position")).setValue(position);
            v.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
            v.fieldByName(QStringLiteral("BelegID")).setValue(1);
            v.fieldByName(QStringLiteral("AdresseID")).setValue(1000);
            v.post();
        }
        return DialogResult::Ok;
    });
    f.ButtonVerteiler->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBelegVerteiler")});
    EXPECT_EQ(wert(4, 1, "VerteilerAnzahl").toInt(), 2);
}

// The dialog's default, "speichern, drucken und buchen", over three customers' notes: three
// collective invoices printed and booked with their open items and turnover, as the editor's
// booking leaves them, while the list holds the client's booking lock for the run.
TEST_F(BelegListeImProgrammTest, OpenDeliveryNotesIntoBookedCollectiveInvoices) {
    addPlain(
        *dm->TAdressen,
        {{"ID", 1001}, {"MatchCode", "ZWEI"}, {"Name1", "Zwei KG"}, {"DebitorenKonto", 10001}});
    addPlain(
        *dm->TAdressen,
        {{"ID", 1002}, {"MatchCode", "DREI"}, {"Name1", "Drei AG"}, {"DebitorenKonto", 10002}});
    {
        vx::db::Table adressen(*dm->database());
        adressen.setFolder(dm->TAdressen->folder());
        adressen.setTableName(dm->TAdressen->tableName());
        adressen.open();
        ASSERT_TRUE(adressen.locate("ID", {1000}));
        adressen.edit();
        adressen.fieldByName(QStringLiteral("DebitorenKonto")).setValue(10000);
        adressen.post();
        dm->TAdressen->refresh();
    }
    rechnungsDruck("Original", 1);
    for (int id = 1; id <= 3; ++id) {
        beleg(3, id, 6, QDate(2026, 4, id));
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        ASSERT_TRUE(t.locate("GruppeID;ID", {3, id}));
        t.edit();
        t.fieldByName(QStringLiteral("AdresseID")).setValue(999 + id);
        t.post();
        position(3, id, 1, "Schrauben", id);
    }
    TFormBelege& f = liste(3);
    lfrInRechWahl("RadioGroupRechnung3", "RadioGroupStatus1");
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Rechnungen erzeugt!"));
    menu(f, "LieferscheineInRechnungen")->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(3, {1, 2, 3}), (QList<int>{13, 13, 13}));
    vx::db::Table op(*dm->database());
    op.setFolder(dm->TOffenePosten->folder());
    op.setTableName(QStringLiteral("OffenePosten"));
    op.open();
    QList<double> betraege;
    for (const QList<int>& r : rechnungen()) {
        SCOPED_TRACE(r[0]);
        EXPECT_EQ(wert(4, r[0], "Status").toInt(), 8);
        EXPECT_EQ(wert(4, r[0], "StatusGruppe").toInt(), 4);
        ASSERT_TRUE(op.locate("OPArt;BelegID", {QStringLiteral("O"), r[0]}));
        betraege << op.fieldByName(QStringLiteral("Betrag")).asFloat();
    }
    // 10.00 net a piece at 19 %.
    EXPECT_EQ(betraege, (QList<double>{11.9, 23.8, 35.7}));
    EXPECT_FALSE(dm->bookingLock().held());
}

// An invoice taken over for editing opens in the editor; its note is taken over only when the
// invoice is saved there, and stays open when it is cancelled.
TEST_F(BelegListeImProgrammTest, AnInvoiceForEditingMarksItsNoteOnlyWhenSaved) {
    TFormBelege& f = liste(3);
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
        return dlg.modalResult();
    });
    for (const int note : {1, 2}) {
        SCOPED_TRACE(note);
        // The first note's invoice is saved, the second's cancelled.
        beleg(3, note, 5, QDate(2026, 4, note));
        position(3, note, 1, "Schrauben", 2);
        lfrInRechWahl("RadioGroupRechnung0");
        bool imEditor = false;
        vx::db::State zustand = vx::db::State::Inactive;
        int gruppe = 0, nummer = 0;
        QList<int> notiz;
        windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form& form) {
            auto& editor = static_cast<TFormBeleg&>(form);
            vx::db::Table& b = *dm->TBelege;
            imEditor = true;
            zustand = b.state();
            gruppe = b.fieldByName(QStringLiteral("GruppeID")).asInteger();
            nummer = b.fieldByName(QStringLiteral("ID")).asInteger();
            notiz = status(3, {note});
            if (note == 1) {
                editor.ButtonSpeichern->click();
            } else {
                dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Beleg speichern?"),
                               DialogResult::No);
                editor.ButtonAbbrechen->click();
            }
            return DialogResult::Cancel;
        });
        menu(f, "LieferscheineInRechnungen")->trigger();
        dialogs.verifyAllUsed();
        ASSERT_TRUE(imEditor);
        EXPECT_EQ(zustand, vx::db::State::Insert);
        EXPECT_EQ(gruppe, 4);
        EXPECT_EQ(notiz, QList<int>{5});
        EXPECT_EQ(dm->TBelege->state(), vx::db::State::Browse);
        if (note == 1) {
            EXPECT_EQ(wert(4, nummer, "ID").toInt(), nummer);
            EXPECT_EQ(status(3, {1}), QList<int>{13});
            continue;
        }
        EXPECT_FALSE(wert(4, nummer, "ID").isValid());
        EXPECT_EQ(status(3, {2}), QList<int>{5});
        // An invoice saved later under the same number is one of its own.
        beleg(4, nummer, 1, QDate(2026, 4, 3));
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, nummer}));
        dm->TBelege->edit();
        dm->TBelege->fieldByName(QStringLiteral("MatchCode")).setValue(QStringLiteral("NEU"));
        dm->TBelege->post();
        EXPECT_EQ(status(3, {2}), QList<int>{5});
    }
}

}  // namespace

// "Rechnungs-Ausgangsbuch" from the list's menu: up to the date of its dialog, the journal form
// a new client gets is proposed, prints to a PDF file and, confirmed, the booked invoices up to
// that date become booked for accounting with their positions; a later one waits.
TEST_F(BelegListeImProgrammTest, TheInvoiceJournalPrintsAndBooksTheInvoicesUpToItsDate) {
    for (const auto& [id, datum] :
         {std::pair{1, QDate(2026, 4, 1)}, {2, QDate(2026, 4, 9)}, {3, QDate(2026, 4, 12)}}) {
        beleg(4, id, 8, datum);
        position(4, id, 1, "Schrauben", 2);
    }
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        for (b->first(); !b->eof(); b->next()) {
            b->edit();
            b->fieldByName(QStringLiteral("StatusGruppe")).setValue(4);
            b->fieldByName(QStringLiteral("BetragNetto")).setValue(20.0);
            b->fieldByName(QStringLiteral("BetragBrutto")).setValue(23.8);
            b->post();
        }
    }
    dm->TBelege->refresh();
    TFormBelege& f = liste(4);
    ASSERT_TRUE(menu(f, "RechnungsAusgangsbuch1")->isEnabled());
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& form) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(form);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Rechnungs-Ausgangsbuch drucken"));
        dlg.EditDatum->setText(QStringLiteral("10.04.2026"));
        dlg.EditDatumExit();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgEtiketten"), [](vx::ui::Form& form) {
        auto& d = static_cast<TDlgEtiketten&>(form);
        EXPECT_EQ(d.ComboBoxFormular->currentText(), QStringLiteral("RechAusBuc"));
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return form.modalResult();
    });
    laeuferBestaetigen();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Ist der Druck des Rechnungs-Ausgangsbuches in Ordnung?\rWählen "
                                  "Sie \"Nein\" um den Druck zu wiederholen."),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Rechnungsausgang erfolgreich gebucht!"));
    menu(f, "RechnungsAusgangsbuch1")->trigger();
    dialogs.verifyAllUsed();
    // The journal lists the two invoices up to its date, not the later one.
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    const QStringList texts = device->texts(0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Rechnungs-Ausgangsbuch")));
    EXPECT_EQ(texts.mid(texts.size() - 5),
              QStringList({"Anzahl Belege: ", "2", "40,00", "0,00", "47,60"}));
    EXPECT_EQ(status(4, {1, 2, 3}), (QList<int>{15, 15, 8}));
    EXPECT_EQ(wert(4, 1, "StatusGruppe").toInt(), 6);
    // Each position follows its document.
    const auto positionen = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
    QList<int> belegStatus;
    for (positionen->first(); !positionen->eof(); positionen->next())
        belegStatus << positionen->fieldByName(QStringLiteral("BelegStatus")).asInteger();
    EXPECT_EQ(belegStatus, (QList<int>{15, 15, 0}));
    EXPECT_FALSE(dm->bookingLock().held());
    EXPECT_EQ(dm->TBelegeLink->indexName(), QString());
}

// "Beleg-Summen prüfen" from the program's menu command: the start date and the group from
// their dialogs, each document from that date on checked by the documents' totals, a stored
// total that is wrong reported and left as it is.
TEST_F(BelegListeImProgrammTest, DocumentTotalsAreCheckedAndLeftAsTheyAre) {
    beleg(4, 1, 8, QDate(2026, 3, 2));  // before the start date
    beleg(4, 2, 8, QDate(2026, 4, 2));
    position(4, 2, 1, "Schrauben", 2);
    vx::db::Table& b = *dm->TBelege;
    ASSERT_TRUE(b.locate("GruppeID;ID", {4, 2}));
    b.edit();
    b.fieldByName(QStringLiteral("Positionen")).setValue(1);
    b.fieldByName(QStringLiteral("Summe")).setValue(90.0);
    b.post();
    liste(4);
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(f);
        dlg.EditDatum->setText(QStringLiteral("01.04.2026"));
        dlg.EditDatumExit();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgBelegGruppe"), [](vx::ui::Form& f) {
        static_cast<TDlgBelegGruppe&>(f).Buttons[3]->click();
        return f.modalResult();
    });
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler in Rechnung 2 vom 02.04.2026\nBeleg-Summe: soll 20, ist "
                                  "90\nWeiter?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Belege geprüft."));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegSummenprfen1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TDlgMahnungDatum"), QStringLiteral("TDlgBelegGruppe")}));
    EXPECT_DOUBLE_EQ(wert(4, 2, "Summe").toDouble(), 90.0);
}

// "Servi&ce" > "Umsätze neu buchen" > "Kunden-Umsätze": the year from its dialog, then the job
// books the customers' turnover of that year again from the booked invoices.
TEST_F(BelegListeImProgrammTest, TheServiceMenuBooksTheCustomersTurnoverAgain) {
    beleg(4, 1, 8, QDate(2026, 3, 2));
    beleg(4, 2, 2, QDate(2026, 3, 3));  // not booked
    for (const int id : {1, 2})
        ASSERT_TRUE(vx::test::changePlain(*dm->TBelege, "ID", id, {{"BetragNetto", 150.0}}));
    vx::test::add(*dm->TUmsatz,
                  {{"Code", 1}, {"AdresseID", 1000}, {"Jahr", 2026}, {"Monat3", 300.0}});
    const auto danach = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    vx::ui::setPeriodDialog([](const vx::ui::PeriodRequest&) {
        return std::optional<vx::ui::Period>(vx::ui::Period{2026, 0, 0, {}, {}});
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Vor dem Buchen der Umsätze sollten Sie nach Lücken im "
                                  "Nummernkreis suchen.\nJetzt durchführen?"),
                   DialogResult::No);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Differenz gefunden!\rVorher : 300,00\rNachher : 150,00"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("KundenUmstze1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TUmsatz
                  ->lookup(QStringLiteral("Code;AdresseID;Jahr"), {1, 1000, 2026},
                           QStringLiteral("Monat3"))
                  .value(0)
                  .toDouble(),
              150.0);
}

// Ctrl+Shift+X in the document list names its current document; with the position grid focused
// it first asks whether the document or the position is meant.
TEST_F(BelegListeImProgrammTest, TheExtraFieldsKeyKnowsTheDocumentAndItsPosition) {
    TDatenModulIni* ini = DatenModulIni();
    ASSERT_TRUE(ini);
    ini->System.ExtraFelder = true;
    beleg(4, 1, 1, QDate(2026, 4, 1));
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"ArtikelIDa", "1000"},
                                     {"MwStSatzID", 1},
                                     {"Barcode", 900}});
    TFormBelege& f = liste(4);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    dm->TBelegPositionen->refresh();
    const QString frage = QStringLiteral(
        "Für BELEGE wurden noch keine Extra-Felder definiert!\nMöchten Sie dies jetzt tun?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    vx::shell::OpenExtraFelder(*dm, &f, false, false, &f);
    dialogs.verifyAllUsed();

    vx::ui::DbGrid* positionen = nullptr;
    for (vx::ui::DbGrid* g : f.findChildren<vx::ui::DbGrid*>())
        if (g->dataSource() && g->dataSource()->dataSet() == dm->TBelegPositionen)
            positionen = g;
    ASSERT_TRUE(positionen);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    positionen->setFocus();
    QStringList gefragt;
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& d) {
        gefragt << static_cast<vx::ui::TDlgSelect&>(d).PanelHeadline->text();
        return DialogResult::Yes;
    });
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    vx::shell::OpenExtraFelder(*dm, &f, false, false, &f);
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Womit möchten Sie verknüpfen?")});
}

// "Extras" > "&Touren" opens the tours for maintenance, with or without a current document.
TEST_F(BelegListeImProgrammTest, TheToursOpenForMaintenance) {
    ASSERT_NE(EingabeListenFormErzeugen(), nullptr);
    const auto freigeben = qScopeGuard([] { EingabeListenFormFreigeben(); });
    vx::test::EingabeListeGezeigt gezeigt;
    vx::test::eingabeListeAuffangen(windows, gezeigt);
    TFormBelege& f = liste(4);
    ASSERT_TRUE(dm->TBelege->isEmpty());
    QAction* touren = f.item(QStringLiteral("Touren1"));
    ASSERT_TRUE(touren);
    EXPECT_EQ(touren->text(), QStringLiteral("&Touren"));
    ASSERT_TRUE(touren->isEnabled());
    touren->trigger();
    EXPECT_EQ(gezeigt.titel, QStringLiteral("Touren"));
    EXPECT_FALSE(gezeigt.uebernehmen);
    EXPECT_EQ(gezeigt.art, 7);
}

namespace {

// The positions' popup "Als Artikel anlegen": the article editor shows a new article with the
// position's values; a goods-in document's address becomes its supplier only when the user
// agrees, and the article is stored only when the editor saves it.
TEST_F(BelegListeImProgrammTest, APositionBecomesANewArticleInTheArticleEditor) {
    const struct {
        int gruppe;
        int typ;
        std::optional<DialogResult> lieferant;
        bool speichern;
        int artikelTyp;
        QVariant lieferantId;
    } faelle[] = {
        {4, 2, std::nullopt, true, 2, QVariant()},
        {9, 2, DialogResult::Yes, false, 2, 1000},
        {9, 2, DialogResult::No, true, 2, QVariant()},
        {4, 3, std::nullopt, false, 3, QVariant()},
    };
    int nr = 0;
    for (const auto& fall : faelle) {
        ++nr;
        SCOPED_TRACE(testing::Message() << "case " << nr);
        beleg(fall.gruppe, nr, 1, QDate(2026, 4, 1));
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", fall.gruppe},
                                         {"BelegID", nr},
                                         {"ID", 1},
                                         {"ArtikelTyp", fall.typ},
                                         {"Bezeichnung", "Winkel 40 mm"},
                                         {"MengeneinheitIDa", "Stk"},
                                         {"RabattFaehig", true},
                                         {"MwStSatzID", 1},
                                         {"Gewicht", 2.5},
                                         {"Volumenpunkte", 3.0},
                                         {"Menge", 1.0}});
        TFormBelege& f = liste(fall.gruppe);
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {fall.gruppe, nr}));
        dm->TBelegPositionen->refresh();
        ASSERT_FALSE(dm->TBelegPositionen->isEmpty());
        QAction* item = popup(f, "AlsArtikelAnlegenClick");
        ASSERT_TRUE(item->isEnabled());
        if (fall.lieferant)
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Belegadresse als Lieferant festlegen?"),
                           *fall.lieferant);
        QMap<QString, QString> gezeigt;
        const QString ida = QStringLiteral("NEU%1").arg(nr);
        windows.onModal(QStringLiteral("TFormArtikelMaske"), [&](vx::ui::Form&) {
            vx::db::Table& a = *dm->TArtikel;
            EXPECT_EQ(a.state(), vx::db::State::Insert);
            for (const char* name : {"Bezeichnung", "ArtikelTyp", "MengenEinheitIDa",
                                     "RabattFaehig", "MwStSatzID", "Gewicht", "VolumenPunkte"})
                gezeigt[QString::fromLatin1(name)] = a.fieldByName(name).asString();
            EXPECT_EQ(a.fieldByName("LieferantID").value(), fall.lieferantId);
            if (!fall.speichern)
                return DialogResult::Cancel;
            a.fieldByName("IDa").setValue(ida);
            a.fieldByName("WaehrungIDa").setValue(QStringLiteral("EUR"));
            a.fieldByName("SpracheIDa").setValue(QStringLiteral("DE"));
            a.post();
            return DialogResult::Ok;
        });
        item->trigger();
        dialogs.verifyAllUsed();
        const QMap<QString, QString> erwartet{{"Bezeichnung", "Winkel 40 mm"},
                                              {"ArtikelTyp", QString::number(fall.artikelTyp)},
                                              {"MengenEinheitIDa", "Stk"},
                                              {"RabattFaehig", "True"},
                                              {"MwStSatzID", "1"},
                                              {"Gewicht", "2,5"},
                                              {"VolumenPunkte", "3"}};
        EXPECT_EQ(gezeigt, erwartet);
        EXPECT_NE(dm->TArtikel->state(), vx::db::State::Insert);
        const QVariantList gespeichert =
            dm->TArtikelLink->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("Bezeichnung"));
        EXPECT_EQ(!gespeichert.isEmpty(), fall.speichern);
        f.close();
    }
}

// The offers' popup "Aufgabe zum Nachfassen" makes the offer's follow-up task in the task
// dialog; an offer that is not active gets none.
TEST_F(BelegListeImProgrammTest, AnActiveOfferGetsItsFollowUpTaskFromTheList) {
    vx::db::Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    mandant.fieldByName(QStringLiteral("AngebotTerminTage")).setValue(14);
    mandant.post();
    beleg(1, 1, 3, QDate(2026, 4, 1));
    beleg(1, 2, 1, QDate(2026, 4, 1));
    int gezeigt = 0;
    windows.onModal(QStringLiteral("TDlgWiedervorlage"), [&](vx::ui::Form&) {
        ++gezeigt;
        vx::db::Table& t = *dm->TAufgaben;
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        t.post();
        return DialogResult::Ok;
    });
    TFormBelege& f = liste(1);
    const auto nachfassen = [&](int id) {
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {1, id}));
        QAction* item = popup(f, "AngebotsTerminanlegen1", false);
        EXPECT_TRUE(item->isVisible());
        return item;
    };
    // Not active: the item stays disabled, and the command says why.
    EXPECT_FALSE(nachfassen(2)->isEnabled());
    dialogs.expect(MessageKind::Error, QStringLiteral("Dieses Angebot ist nicht aktiv!"));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("AngebotsTerminanlegen1"), &f));
    dialogs.verifyAllUsed();
    EXPECT_EQ(gezeigt, 0);

    QAction* item = nachfassen(1);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(gezeigt, 1);
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TAufgaben->folder());
    t.setTableName(dm->TAufgaben->tableName());
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Art").asInteger(), 4);
    EXPECT_EQ(t.fieldByName("LinkTable").asInteger(), 30);
    EXPECT_EQ(t.fieldByName("LinkGruppeID").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("LinkID").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("Datum").asDate(), QDate(2026, 4, 24));
}

// "Extras" > "MitarbeiterTextbausteine" opens the employee's text blocks, also without a
// document.
TEST_F(BelegListeImProgrammTest, TheEmployeesTextBlocksOpenFromTheExtras) {
    TFormBelege& f = liste(4);
    ASSERT_TRUE(dm->TBelege->isEmpty());
    QAction* item = f.item(QStringLiteral("MitarbeiterTextbausteine1"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    windows.onModal(QStringLiteral("TFormBenutzerTextbausteine"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    item->trigger();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBenutzerTextbausteine")});
}

}  // namespace

namespace {

// The positions' popup: "&Nachkalkulation drucken" offers the post-calculation forms while the
// working times are those of the current position only, and afterwards all of them again; F6
// goes on from position to position and then to the next document. "&Formular drucken" prints
// the chosen order-bag form once through the runner under the form's own name.
TEST_F(BelegListeImProgrammTest, ThePositionsFormsPrintOverThePositionAndItsWorkingTimes) {
    // The working times are kept with time recording on.
    setSystemSwitches("Zeiterfassung=1");
    beleg(2, 1, 3, QDate(2026, 4, 1));
    beleg(2, 2, 3, QDate(2026, 4, 2));
    zweiAuftragsPositionen();
    vx::db::Table& zeiten = *dm->TZeiterfassung;
    ASSERT_TRUE(zeiten.isOpen());
    for (const auto& [barcode, stunde] : {std::pair{11, 8}, std::pair{11, 9}, std::pair{12, 10}})
        addPlain(zeiten, {{"BenutzerID", 1},
                          {"DatumVon", QDate(2026, 4, 1)},
                          {"ZeitVon", QTime(stunde, 0)},
                          {"ZeitBis", QTime(stunde, 30)},
                          {"BelegGruppeID", 2},
                          {"BelegID", 1},
                          {"Barcode", barcode}});
    for (const auto& [ida, typ, name, text] :
         {std::tuple{"NK", 7, "Nachkalkulation", "{W}\nNachkalkulation\n{W}"},
          std::tuple{"TA", 5, "Tasche & Auftrag", "Tasche"}})
        addPlain(*dm->TFormulare, {{"IDa", ida},
                                   {"TypID", typ},
                                   {"Aktiv", 1},
                                   {"DateiAusgabe", 0},
                                   {"RandOben", 10.0},
                                   {"RandUnten", 10.0},
                                   {"RandLinks", 10.0},
                                   {"RandRechts", 10.0},
                                   {"Bezeichnung", name},
                                   {"Formular", QString::fromUtf8(text)}});
    dm->TFormulare->refresh();
    zeiten.refresh();
    const int alleZeiten = zeiten.recordCount();
    TFormBelege& f = liste(2);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
    dm->TBelegPositionen->refresh();
    ASSERT_TRUE(dm->TBelegPositionen->locate("BelegGruppeID;BelegID;ID", {2, 1, 1}));
    // The dialog's forms and the working times it sees; it prints `drucken` or is cancelled.
    QStringList formulare;
    QList<int> zeitenImDialog;
    QString drucken;
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form& form) {
        auto& d = static_cast<TDlgEtiketten&>(form);
        formulare.clear();
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            formulare << d.ComboBoxFormular->itemText(i);
        zeitenImDialog << (zeiten.masterSource() ? zeiten.recordCount() : -1);
        if (drucken.isEmpty())
            return DialogResult::Cancel;
        // Chosen as the user does it.
        const int at = d.ComboBoxFormular->findText(drucken);
        d.ComboBoxFormular->setCurrentIndex(at);
        Q_EMIT d.ComboBoxFormular->activated(at);
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return form.modalResult();
    });
    QStringList titel;
    windows.onModal(QStringLiteral("TDlgProgress"), [&](vx::ui::Form& form) {
        QCoreApplication::processEvents();
        titel << form.findChild<QLabel*>(QStringLiteral("PanelHeadline"))->text();
        if (auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
            ok && ok->isVisible())
            ok->click();
        return form.modalResult();
    });
    const auto gezeigt = [&](const char* name) {
        QAction* item = popup(f, name);
        EXPECT_TRUE(item->isVisible()) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        return item;
    };
    gezeigt("DruckNachkalkulation2")->trigger();
    EXPECT_EQ(formulare, QStringList{QStringLiteral("NK")});
    EXPECT_EQ(zeitenImDialog, QList<int>{2});
    EXPECT_EQ(zeiten.masterSource(), nullptr);
    EXPECT_EQ(zeiten.recordCount(), alleZeiten);

    // F6: the next position, then the next document.
    f.NachkalkulationWeiter();
    EXPECT_EQ(dm->TBelegPositionen->fieldByName(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    f.NachkalkulationWeiter();
    EXPECT_EQ(zeitenImDialog, (QList<int>{2, 2, 1}));
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_TRUE(titel.isEmpty());

    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
    // The runner's window, which the program makes at its start.
    vx::batch::TDlgProgress laeufer;
    drucken = QStringLiteral("TA");
    gezeigt("DruckFormular2")->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(formulare, QStringList{QStringLiteral("TA")});
    EXPECT_EQ(zeitenImDialog.last(), -1);
    EXPECT_EQ(titel, QStringList{QStringLiteral("Tasche && Auftrag")});
}

}  // namespace

namespace {

// Prints the post-calculation form over the working times of position 11 (45 and 30 minutes)
// and of position 12 (one hour), and gives the first page's texts.
class NachkalkulationDruckTest : public BelegListeImProgrammTest {
protected:
    std::string drucken(const char* schalter, const std::function<void()>& vorDruck = {}) {
        setSystemSwitches(schalter);
        if (vorDruck)
            vorDruck();
        beleg(2, 1, 3, QDate(2026, 4, 1));
        zweiAuftragsPositionen();
        addPlain(*dm->TKostenstellen, {{"ID", 4}, {"Bezeichnung", "Satz"}, {"Satz", 50.0}});
        vx::db::Table& zeiten = *dm->TZeiterfassung;
        for (const auto& [barcode, von, bis] :
             {std::tuple{11, QTime(8, 0), QTime(8, 45)}, std::tuple{11, QTime(9, 0), QTime(9, 30)},
              std::tuple{12, QTime(10, 0), QTime(11, 0)}})
            addPlain(zeiten, {{"BenutzerID", 1},
                              {"DatumVon", QDate(2026, 4, 1)},
                              {"ZeitVon", von},
                              {"ZeitBis", bis},
                              {"KostenstelleID", 4},
                              {"BelegGruppeID", 2},
                              {"BelegID", 1},
                              {"Barcode", barcode}});
        addPlain(*dm->TFormulare,
                 {{"IDa", "NK"},
                  {"TypID", 7},
                  {"Aktiv", 1},
                  {"DateiAusgabe", 0},
                  {"RandOben", 10.0},
                  {"RandUnten", 10.0},
                  {"RandLinks", 10.0},
                  {"RandRechts", 10.0},
                  {"Bezeichnung", "Nachkalkulation"},
                  {"Formular", QStringLiteral("Kopf\n{W  Kopf Folgeseite ==}\n{W  Zeiten ==}\n"
                                              "Z{VS.3}/{VS.34}\n{W  Summe Zeiten ==}\n"
                                              "S{VS.13}/{VS.14}/{VS.1}\n{W  Material ==}\n"
                                              "{W  Summe Material ==}\n{W  Fuss Uebertrag ==}\n"
                                              "{W  Fuss letzte Seite ==}\nEnde")}});
        for (vx::db::Table* t : {dm->TFormulare, &zeiten, dm->TKostenstellen})
            t->refresh();
        TFormBelege& f = liste(2);
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
        dm->TBelegPositionen->refresh();
        EXPECT_TRUE(dm->TBelegPositionen->locate("BelegGruppeID;BelegID;ID", {2, 1, 1}));
        windows.onModal(QStringLiteral("TDlgEtiketten"), [](vx::ui::Form& form) {
            auto& d = static_cast<TDlgEtiketten&>(form);
            const int at = d.ComboBoxFormular->findText(QStringLiteral("NK"));
            d.ComboBoxFormular->setCurrentIndex(at);
            Q_EMIT d.ComboBoxFormular->activated(at);
            d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
            d.ButtonAktion->click();
            return form.modalResult();
        });
        laeuferBestaetigen();
        popup(f, "DruckNachkalkulation2")->trigger();
        dialogs.verifyAllUsed();
        EXPECT_EQ(zeiten.masterSource(), nullptr);
        EXPECT_EQ(zeiten.recordCount(), 3);
        if (!device || device->printed().empty())
            return "(nichts gedruckt)";
        return device->texts(0, 0).join(QString()).toStdString();
    }

    // The print with the program's breaks port answering `pausen` record by record; it is reset
    // once before the walk and asked once per record walked.
    std::string mitPausen(const std::vector<std::optional<int>>& pausen) {
        vx::printforms::DocumentPrinting* printing = nullptr;
        vx::printforms::DocumentPrinting::PausenInMeldung programm;
        size_t gefragt = 0;
        int zurueckgesetzt = 0;
        const std::string gedruckt = drucken("Zeiterfassung=1\nAnAbMelden=1", [&] {
            printing = vx::app::installedRules().printing;
            if (!printing)
                return;
            programm = printing->pausenInMeldung();
            printing->setPausenInMeldung(
                {[&] { ++zurueckgesetzt; },
                 [&] { return gefragt < pausen.size() ? pausen[gefragt++] : std::nullopt; },
                 {}});
        });
        EXPECT_TRUE(printing);
        if (printing)
            printing->setPausenInMeldung(programm);
        EXPECT_EQ(zurueckgesetzt, 1);
        EXPECT_EQ(gefragt, pausen.size());
        return gedruckt;
    }
};

// The post-calculation form prints the working times of the current position only, each with
// its minutes and its value at the cost centre's rate, and their sums carried into hours.
TEST_F(NachkalkulationDruckTest, ThePostCalculationFormPrintsThePositionsWorkingTimes) {
    // Outside the order and screen-printing editions no material part and no footer follow.
    EXPECT_EQ(drucken("Zeiterfassung=1"), "KopfZ0:45/37,50Z0:30/25,00S1/15/62,50");
}

// With signing in and out the breaks the working-time module finds inside each record come off
// its minutes and value; breaks that cannot be found stop the run at that record, which then
// prints nothing.
TEST_F(NachkalkulationDruckTest, WithSigningInTheBreaksComeOffTheWorkingTimes) {
    EXPECT_EQ(mitPausen({15, 0}), "KopfZ0:30/25,00Z0:30/25,00S1/0/50,00");
}

TEST_F(NachkalkulationDruckTest, BreaksThatCannotBeFoundStopThePostCalculationRun) {
    dialogs.expect(MessageKind::Information, QStringLiteral("Druck abgebrochen (3)!"));
    EXPECT_EQ(mitPausen({15, std::nullopt}), "(nichts gedruckt)");
}

}  // namespace

namespace {

// Alt+D in the list offers the numbers of the current document's address, with its contact
// person's beside them.
TEST_F(BelegListeImProgrammTest, AltDOffersTheNumbersOfTheCurrentDocumentsAddress) {
    addPlain(
        *dm->TAdressen,
        {{"ID", 1001}, {"Name1", "Telefon GmbH"}, {"Telefon1", "111"}, {"TelefonMobil", "222"}});
    addPlain(*dm->TAnsprechpartner,
             {{"ID", 7}, {"AdresseID", 1001}, {"Name", "Eva Muster"}, {"Telefon", "666"}});
    for (const auto& [id, kontakt] : {std::pair{1, QVariant()}, std::pair{2, QVariant(7)}})
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", id},
                                {"ArtID", 4},
                                {"AdresseID", 1001},
                                {"AnprechpartnerID", kontakt},
                                {"Status", 1}});
    for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnsLink})
        t->refresh();
    TFormBelege& f = liste(4);
    QStringList zeilen;
    windows.onModal(QStringLiteral("TDlgTelefonwahl"), [&zeilen](vx::ui::Form& form) {
        auto& d = static_cast<vx::addresses::TDlgTelefonwahl&>(form);
        zeilen.clear();
        for (int i = 0; i < d.Count; ++i)
            zeilen << d.Label[size_t(i)]->text() + u':' + d.Numbers[size_t(i)];
        return DialogResult::Cancel;
    });
    const struct {
        int id;
        QStringList zeilen;
    } faelle[] = {{1, {"Telefon:111", "Mobil:222"}},
                  {2, {"Telefon:111", "Mobil:222", "Durchwahl:666"}}};
    for (const auto& fall : faelle) {
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, fall.id}));
        zeilen.clear();
        QTest::keyClick(&f, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(zeilen, fall.zeilen) << fall.id;
    }
}

}  // namespace

namespace {

// The print menu's lists: "Liste" offers the document list forms, "Liste nach Status" first asks
// for the period and status and offers them over the documents chosen there, and "Umsatz &&
// Erlös" says when the period has no booked invoices or credit notes; the list shows its group
// again afterwards.
TEST_F(BelegListeImProgrammTest, ThePrintMenusListsRunOverTheChosenDocuments) {
    beleg(4, 1, 1, QDate(2026, 3, 5));
    beleg(4, 2, 2, QDate(2026, 3, 6));
    beleg(4, 3, 2, QDate(2026, 4, 6));
    for (const auto& [ida, typ, tabelle] : {std::tuple{"LB", 3, 30}, std::tuple{"LA", 3, 10}})
        addPlain(*dm->TFormulare, {{"IDa", ida},
                                   {"TypID", typ},
                                   {"TabellenNummer", tabelle},
                                   {"Aktiv", 1},
                                   {"DateiAusgabe", 0},
                                   {"Bezeichnung", "Belegliste"},
                                   {"Formular", "Liste"}});
    dm->TFormulare->refresh();
    TFormBelege& f = liste(4);
    QStringList formulare;
    QList<int> belege;
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form& form) {
        auto& d = static_cast<TDlgEtiketten&>(form);
        formulare.clear();
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            formulare << d.ComboBoxFormular->itemText(i);
        belege << int(dm->TBelege->recordCount());
        return DialogResult::Cancel;
    });
    const auto druck = [&](const char* name) {
        Q_EMIT f.item(QStringLiteral("Druck1"))->menu()->aboutToShow();
        QAction* a = f.item(QString::fromLatin1(name));
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
    };
    druck("Liste2");
    EXPECT_EQ(formulare, QStringList{QStringLiteral("LB")});
    QString kopf;
    windows.onModal(QStringLiteral("TDlgBelegeExport"), [&](vx::ui::Form& form) {
        auto& dlg = static_cast<TDlgBelegeExport&>(form);
        kopf = dlg.PanelHeadline->text();
        dlg.bereichWaehlen(QStringLiteral("letztenMonat1"));
        dlg.ButtonWeiter->click();
        return dlg.modalResult();
    });
    druck("Liste1");
    EXPECT_EQ(kopf, QStringLiteral("Beleg-Liste nach Status"));
    EXPECT_EQ(belege, (QList<int>{3, 2}));
    EXPECT_EQ(dm->TBelege->recordCount(), 3);
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("Keine gebuchten Rechnungen und Gutschriften im angegebenen Zeitraum."));
    druck("UmsatzStatistikClick");
    dialogs.verifyAllUsed();
    EXPECT_EQ(kopf, QStringLiteral("Umsatz- und Erlösstatistik"));
}

// A distribution entry's PDF goes to the entry's own address: the document's address lines
// give way to the entry's (with its post-office box and, abroad, its country); a plain print
// afterwards prints the document's own lines again.
TEST_F(BelegListeImProgrammTest, EachDistributionPdfIsAddressedToItsOwnRecipient) {
    ASSERT_TRUE(vx::core::switches().System.Verteiler);
    beleg(4, 1, 1, QDate(2026, 4, 1));
    position(4, 1, 1, "Schrauben", 2);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    dm->TBelege->edit();
    dm->TBelege->fieldByName(QStringLiteral("Zeile2")).setValue(QStringLiteral("Muster GmbH"));
    dm->TBelege->fieldByName(QStringLiteral("Zeile4")).setValue(QStringLiteral("Hauptstr. 1"));
    dm->TBelege->post();
    addPlain(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
    addPlain(*dm->TLaender, {{"IDa", "A"}, {"Bezeichnung", "Österreich"}});
    addPlain(*dm->TAdressen, {{"ID", 2001},
                              {"AnredeIDa", "FR"},
                              {"Name1", "Anna,Kurz"},
                              {"Strasse", "Am Bach 2"},
                              {"Plz", "10115"},
                              {"Ort", "Berlin"},
                              {"LandIDa", "D"},
                              {"EMail", "kurz@muster.de"}});
    addPlain(*dm->TAdressen, {{"ID", 2002},
                              {"Name1", "Lang AG"},
                              {"Name2", "Einkauf"},
                              {"Strasse", "Ring 5"},
                              {"Plz", "1020"},
                              {"Ort", "Wien"},
                              {"Postfach", "12 34"},
                              {"PostfachPlz", "1010"},
                              {"LandIDa", "A"},
                              {"EMail", "lang@muster.at"}});
    for (vx::db::Table* t : {dm->TAnreden, dm->TLaender, dm->TAdressen, dm->TAdressenLink})
        t->refresh();
    // The program's invoice form, its address block with the country line below, goes to the
    // PDF slot through its definition.
    vx::db::Table& formulare = *dm->TFormulare;
    ASSERT_TRUE(formulare.locate("IDa", {"Rechnung"}));
    formulare.edit();
    vx::db::Field& text = formulare.fieldByName(QStringLiteral("Formular"));
    ASSERT_TRUE(text.asString().contains("{N}{V30.Zeile6}\n"));
    text.setValue(
        text.asString().replace("{N}{V30.Zeile6}\n", "{N}{V30.Zeile6}\n{N}{V30.LandText}\n"));
    formulare.post();
    rechnungsDruck("PDF", 8, {{"Formular4", "Rechnung"}, {"LandIDa", "D"}});
    dm->Mandant.LandIDa = QStringLiteral("D");
    vx::db::Table zeilen(*dm->database());
    zeilen.setFolder(dm->TBelege->folder());
    zeilen.setTableName(QStringLiteral("BelegVerteiler"));
    zeilen.open();
    for (int position : {1, 2}) {
        zeilen.append();
        zeilen.fieldByName(QStringLiteral("Position")).setValue(position);
        zeilen.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
        zeilen.fieldByName(QStringLiteral("BelegID")).setValue(1);
        zeilen.fieldByName(QStringLiteral("AdresseID")).setValue(2000 + position);
        zeilen.fieldByName(QStringLiteral("KontaktForm")).setValue(3);
        zeilen.post();
    }
    liste(4);
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    QStringList empfaenger;
    windows.onModal(QStringLiteral("TDlgFaxPdf"), [&empfaenger](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgFaxPdf&>(f);
        empfaenger << dlg.EditFaxPdf->text();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    // The texts of the first page of the job printed last.
    const auto seite = [this] {
        EXPECT_TRUE(device && !device->printed().empty());
        return device && !device->printed().empty() ? device->texts(device->printed().size() - 1, 0)
                                                    : QStringList();
    };
    const struct {
        QStringList drin, nicht;
    } erwartet[] = {
        {{"Frau", "Anna Kurz", "Am Bach 2", "10115 Berlin"}, {"Muster GmbH", "Hauptstr. 1"}},
        {{"Lang AG", "Einkauf", "Postfach 12 34", "1010 Wien", "Österreich"},
         {"Muster GmbH", "Ring 5"}},
    };
    int i = 0;
    for (zeilen.first(); !zeilen.eof(); zeilen.next(), ++i) {
        ASSERT_TRUE(ed->BelegFuerVerteilerAdresse(2, zeilen, false));
        const QStringList texte = seite();
        for (const QString& t : erwartet[i].drin)
            EXPECT_TRUE(texte.contains(t)) << i << " " << t.toStdString();
        for (const QString& t : erwartet[i].nicht)
            EXPECT_FALSE(texte.contains(t)) << i << " " << t.toStdString();
    }
    dialogs.verifyAllUsed();
    EXPECT_EQ(empfaenger, (QStringList{"kurz@muster.de", "lang@muster.at"}));
    // An entry whose output never starts leaves its recipient behind neither.
    ASSERT_TRUE(device);
    device->failNextStart(QStringLiteral("Kein Papier"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Papier"));
    zeilen.first();
    EXPECT_FALSE(ed->BelegFuerVerteilerAdresse(2, zeilen, false));
    dialogs.verifyAllUsed();
    // The document's own print afterwards has its own lines again.
    ASSERT_TRUE(ed->druckDienst().PrintBeleg(0));
    const QStringList eigene = seite();
    EXPECT_TRUE(eigene.contains("Muster GmbH"));
    EXPECT_TRUE(eigene.contains("Hauptstr. 1"));
    EXPECT_FALSE(eigene.contains("Anna Kurz") || eigene.contains("Lang AG"));
}

}  // namespace
