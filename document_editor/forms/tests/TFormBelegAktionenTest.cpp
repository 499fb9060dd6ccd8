/*
 * Tests what the document editor does on its buttons, menus and keys: saving, booking, printing,
 * fax and PDF, opening from the list, calendar, delivery dates and input lists. Each test
 * positions the document table, shows the editor over that record, acts on a control and then
 * checks the tables or what a fake has noted. Message boxes get their answers from `dialogs`,
 * modal forms from handlers in `windows`; both must be scripted before the action, because the
 * action runs them before it returns. Print engine, booking services and calendar ports are handed
 * in as functions, so fakes can take their place.
 */
#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "document_editor/AusgabeDruck.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/EditorSeam.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/KeyPorts.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An offer 1/1 and an invoice 4/1 of 10 x 2.50 at 19 %, every group readable and writable;
// the editor over them.
class TFormBelegAktionenTest : public vx::test::BelegFixture {
protected:
    TFormBelegAktionenTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(belege(), {{"GruppeID", 1},
                       {"ID", 1},
                       {"ArtID", 1},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
        // The sums fit the position added next: 10 x 2.50 = 25.00, and with 19 % 29.75.
        beleg({{"Status", 2}, {"Summe", 25.0}, {"BetragBrutto", 29.75}});
        position(1, {{"Menge", 10}, {"EinzelPreis", 2.5}});
        // Posted only after the position is in, so the tests begin with a stored invoice in the
        // browse state.
        belege().post();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
    }
    ~TFormBelegAktionenTest() override {
        // The list goes before the editor, because the seam some tests give it reaches the editor
        // through `form`.
        liste.reset();
        form.reset();
    }

    // Creates the editor on first use and returns the same one afterwards. A test can therefore
    // prepare records and settings before the editor first sees them.
    TFormBeleg& editor() {
        if (!form)
            form = std::make_unique<TFormBeleg>(module);
        return *form;
    }
    // Positions the table before showing, since the editor works on the record the table stands
    // on. May be called again after close() to show the same editor anew.
    TFormBeleg& show(int gruppe, int id) {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        editor().show();
        return *form;
    }
    // Reads the invoice's status afresh from the table. As a side effect the table is reread and
    // stands on invoice 4/nr afterwards, which later steps of some tests rely on.
    int status() {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        return f("Status").asInteger();
    }
    // Presses the first button of the save-choice dialog.
    static DialogResult ersteWahl(vx::ui::Form& dlg) {
        // Looked up by object name, so the dialog's class need not be known here. The result is
        // the one the button's own click has set on the dialog.
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    }

    std::unique_ptr<TFormBeleg> form;
    std::unique_ptr<TFormBelege> liste;
    // Collects the names of the modal forms over the whole test, so a form shown twice appears
    // twice in shown().
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegAktionenTest, TheSaveButtonSavesAfterTheSaveChoice) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    // Declining the save choice must leave the edit open with its change, so that the button can
    // be pressed again.
    windows.onModal(QStringLiteral("TDlgSpeichern"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    ed.ButtonSpeichern->click();
    EXPECT_EQ(belege().state(), State::Edit);
    // Takes the place of the cancelling handler for the second press.
    windows.onModal(QStringLiteral("TDlgSpeichern"), ersteWahl);
    ed.ButtonSpeichern->click();
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(windows.shown(), (QStringList{"TDlgSpeichern", "TDlgSpeichern"}));
    EXPECT_EQ(f("Betreff").asString(), QStringLiteral("neu"));
}

// Ending the edit with "save" runs the save button.
TEST_F(TFormBelegAktionenTest, SavingOnCancelGoesThroughTheSaveButton) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    windows.onModal(QStringLiteral("TDlgSpeichern"), ersteWahl);
    // Two questions follow one another: Yes to this one leads on to the save choice, whose first
    // button then posts the record.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Yes);
    ed.ButtonAbbrechen->click();
    EXPECT_EQ(belege().state(), State::Browse);
    // One entry for the save choice shows that the cancel button did not post the record past it.
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSpeichern"});
}

TEST_F(TFormBelegAktionenTest, BookingFromTheToolBarNeedsAPress) {
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg& ed = show(4, nr);
    ed.buchungsDienste = fakes.dienste();
    // A click by code, as by focus alone, books nothing.
    ed.ToolButtonBelegBuchen->click();
    EXPECT_EQ(status(), 2);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   DialogResult::Yes);
    // Sends a real press and release to the button, which is what lets the booking through to its
    // question.
    QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(f("ID").asInteger(), nr);
    // Closing forgets the press.
    ed.close();
    ed.show();
    // The press from before the closing must not count for this button: the click by code leaves
    // the booked status 8 as it is.
    ed.ToolButtonBelegStornieren->click();
    EXPECT_EQ(status(), 8);
}

TEST_F(TFormBelegAktionenTest, BookingAnEditedDocumentSavesItFirst) {
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg& ed = show(4, nr);
    ed.buchungsDienste = fakes.dienste();
    belege().edit();
    f("Betreff").setValue(QStringLiteral("vorher"));
    // Only the refusal is played here: with No the edit stays open and the invoice is not booked.
    // The \r is part of the expected text.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?"),
                   DialogResult::No);
    QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    // Checked before status(), which rereads and repositions the table.
    EXPECT_EQ(belege().state(), State::Edit);
    EXPECT_EQ(status(), 2);
}

// The list hands its keys to the editor, which opens modally over the list's document.
TEST_F(TFormBelegAktionenTest, TheListOpensTheEditorByItsKeys) {
    // Creates the editor only; the list shows it later. The seam asks for `form` on each use
    // instead of holding the editor itself.
    editor();
    liste = std::make_unique<TFormBelege>();
    liste->setEditor(std::make_shared<vx::beleg::EditorSeam>([this] { return form.get(); }));
    liste->show();
    liste->SwitchToBelegGruppe(4);
    // Noted inside the handler and checked afterwards, because the state the list has opened the
    // document in exists only while the editor is up.
    State zustand = State::Inactive;
    int gruppe = 0, id = 0;
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form&) {
        zustand = belege().state();
        gruppe = f("GruppeID").asInteger();
        id = f("ID").asInteger();
        // Ends the edit or insert, so the next key starts from the browse state and the last check
        // finds it there.
        belege().cancel();
        return DialogResult::Cancel;
    });
    const auto taste = [this](int k) {
        // Handed straight to the list's key handling, so the test does not depend on which window
        // has the focus.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        liste->previewKeyDown(e);
    };
    // F8 edits the document the list stands on, F2 starts a new one in the same group.
    taste(Qt::Key_F8);
    EXPECT_EQ(zustand, State::Edit);
    // Packs group and number into one value: invoice 4/1 gives 4 * 100 + 1 = 401.
    EXPECT_EQ(gruppe * 100 + id, 400 + nr);
    taste(Qt::Key_F2);
    EXPECT_EQ(zustand, State::Insert);
    EXPECT_EQ(gruppe, 4);
    EXPECT_EQ(windows.shown(), (QStringList{"TFormBeleg", "TFormBeleg"}));
    EXPECT_EQ(belege().state(), State::Browse);
}

TEST_F(TFormBelegAktionenTest, AJoinedStartKeyRoutineTakesOver) {
    editor();
    liste = std::make_unique<TFormBelege>();
    auto seam = std::make_shared<vx::beleg::EditorSeam>([this] { return form.get(); });
    QList<int> tasten;
    // Once this routine is set, the key goes to it, and the list does not put the document into
    // edit itself.
    seam->startTaste = [&tasten](int k) { tasten << k; };
    liste->setEditor(seam);
    liste->show();
    liste->SwitchToBelegGruppe(1);
    windows.onModal(QStringLiteral("TFormBeleg"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    liste->previewKeyDown(e);
    // The routine receives the Windows virtual-key code, which is 119 for F8, and not Qt's own key
    // value.
    EXPECT_EQ(tasten, QList<int>{119});
    EXPECT_EQ(belege().state(), State::Browse);
}

// The start creates the editor after the list and hands it over; the end takes both away.
TEST_F(TFormBelegAktionenTest, TheStartHandsTheEditorToTheList) {
    // The registry is shared by the whole process, so the test has to empty it again at the end.
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    vx::ui::Catalogue c;
    vx::documents::registerDocumentList(c);
    vx::beleg::registerDocumentEditor(c, [this] { return &module; });
    // The list has to be created first: creating the editor is what hands it over, and that needs
    // a list to receive it.
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    ASSERT_TRUE(vx::documents::formBelege());
    ASSERT_TRUE(vx::beleg::formBeleg());
    // Nothing in this test calls setEditor(), so a seam found here was put there by the creation
    // of the editor.
    auto* seam = vx::documents::formBelege()->editor();
    ASSERT_TRUE(dynamic_cast<vx::beleg::EditorSeam*>(seam));
    // Both accessors must give null afterwards, so nobody can reach a form that is gone.
    registry.runShutdown();
    EXPECT_FALSE(vx::beleg::formBeleg());
    EXPECT_FALSE(vx::documents::formBelege());
    registry.clear();
}

// The list's and booking's way to the output reaches the editor the start created, on the
// engine the start handed in; without that editor nothing is output.
TEST_F(TFormBelegAktionenTest, TheProgramsPrintServiceIsTheStartsEditor) {
    struct Drucker : vx::beleg::DruckMotor {
        bool RunDruckDefinition(const QString& formular, const QString& druck,
                                vx::beleg::OutputContext& ctx) override {
            // Notes form, print definition and output kind of each run, such as RE/DRE/0.
            laeufe << QStringLiteral("%1/%2/%3").arg(formular, druck).arg(ctx.AusgabeArt);
            return true;
        }
        QStringList laeufe;
    } drucker;
    // An ASSERT inside the helper leaves only the helper; this wrapper also ends the test if the
    // setup fails.
    ASSERT_NO_FATAL_FAILURE(vx::test::rechnungsDruckEinrichten(*dm));
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    // The fixture's invoice already has status 2. It is set back to 1 so that the output's own
    // change to 2 can be seen.
    belege().edit();
    f("Status").setValue(1);
    f("Summendruck").setValue(true);
    belege().post();
    // Made before any editor exists and used again after one does: the service looks for the
    // editor on each call.
    const std::unique_ptr<vx::documents::DruckDienst> dienst = vx::beleg::makeEditorDruckDienst();
    EXPECT_FALSE(dienst->BelegAusgeben(0));
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    vx::ui::Catalogue c;
    // The third argument supplies the print engine; the editor is created by the registry, so the
    // test has no earlier chance to set it.
    vx::beleg::registerDocumentEditor(
        c, [this] { return &module; }, [&drucker] { return &drucker; });
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    // Neither output call is told a group and number, so the table must stand on the invoice.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    // The group print runs the engine but changes no status; BelegAusgeben() below does both. That
    // makes two equal entries in `laeufe` and the status 2 only after the second.
    EXPECT_TRUE(dienst->PrintBeleg(0));
    EXPECT_EQ(status(), 1) << "the group print leaves the status to its caller";
    EXPECT_TRUE(dienst->BelegAusgeben(0));
    EXPECT_EQ(drucker.laeufe, (QStringList{"RE/DRE/0", "RE/DRE/0"}));
    EXPECT_EQ(status(), 2);
    // Ends the editor while `drucker` still exists, since the editor holds a way to it.
    registry.runShutdown();
    registry.clear();
}

// The print button added after the bar's own ones listens to the mouse too.
TEST_F(TFormBelegAktionenTest, ThePdfButtonPrintsOnAMouseClick) {
    struct Drucker : vx::beleg::DruckMotor {
        bool RunDruckDefinition(const QString&, const QString&,
                                vx::beleg::OutputContext& ctx) override {
            // Notes only the output kind, which is all that tells a PDF from a print or a fax
            // here.
            kanaele << ctx.AusgabeArt;
            return true;
        }
        QList<int> kanaele;
    } drucker;
    // The invoice's form and print definition, and a recipient the output dialog confirms.
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "RE"}});
    vx::test::addPlain(*dm->TDruck, {{"IDa", "DRE"}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"EMail", "info@muster.de"}});
    for (vx::db::Table* t : {dm->TFormulare, dm->TDruck, dm->TAdressen})
        t->refresh();
    ASSERT_TRUE(mandanten().locate("ID", {dm->Mandant.ID}));
    // Form and definition for the invoice come from the current Mandant record, so both names are
    // entered there; the rows they name were added above.
    mandanten().edit();
    mandanten().fieldByName("Formular4").setValue(QStringLiteral("RE"));
    mandanten().fieldByName("Druck4").setValue(QStringLiteral("DRE"));
    mandanten().post();
    vx::test::ScriptedWindows fenster;
    // Answers Ok without touching the dialog, so the recipient it was preset with is confirmed.
    fenster.onModal(QStringLiteral("TDlgFaxPdf"), [](vx::ui::Form&) { return DialogResult::Ok; });
    TFormBeleg& ed = show(4, nr);
    ed.druckMotor = [&drucker] { return &drucker; };
    // Fetched by name; the cast gives null if there is no such button or it is of another type,
    // and the test ends there.
    auto* pdf = qobject_cast<QToolButton*>(ed.control(QStringLiteral("ButtonPDF")));
    ASSERT_TRUE(pdf);
    pdf->click();
    EXPECT_TRUE(drucker.kanaele.isEmpty()) << "a click by code prints nothing";
    // With a real mouse press the dialog comes up and the engine runs once, with output kind 2 for
    // PDF.
    QTest::mouseClick(pdf, Qt::LeftButton);
    EXPECT_EQ(drucker.kanaele, QList<int>{2});
}

// A distribution address gets the document once by fax or as PDF, to its own recipient, and
// the distribution switches end with the call.
TEST_F(TFormBelegAktionenTest, TheFaxOrPdfOfOneDistributionAddressGoesToItsRecipient) {
    struct Drucker : vx::beleg::DruckMotor {
        bool RunDruckDefinition(const QString&, const QString&,
                                vx::beleg::OutputContext& ctx) override {
            // Kind and recipient in one string, such as "1 07111001" for a fax.
            empfaenger << QString::number(ctx.AusgabeArt) + u' ' + ctx.AusgabeEmpfaenger;
            return true;
        }
        QStringList empfaenger;
    } drucker;
    ASSERT_NO_FATAL_FAILURE(vx::test::rechnungsDruckEinrichten(*dm));
    // A table of its own on the distribution rows, in the same folder as the documents, so
    // stepping through it moves none of the editor's tables.
    vx::db::Table zeilen(*dm->database());
    zeilen.setFolder(dm->TBelege->folder());
    zeilen.setTableName(QStringLiteral("BelegVerteiler"));
    zeilen.open();
    for (int i = 1; i <= 3; ++i) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000 + i},
                                            {"EMail", QStringLiteral("a%1@muster.de").arg(i)},
                                            {"Fax", QStringLiteral("0711100%1").arg(i)}});
        zeilen.append();
        // Spelling out the pair type on the first element fixes it for the list; the others are
        // converted to it.
        for (const auto& [name, wert] : {std::pair<const char*, QVariant>{"Position", i},
                                         {"BelegGruppeID", 4},
                                         {"BelegID", nr},
                                         {"AdresseID", 2000 + i},
                                         {"KontaktForm", 1}})
            zeilen.fieldByName(QString::fromLatin1(name)).setValue(wert);
        zeilen.post();
    }
    dm->TAdressen->refresh();
    vx::test::ScriptedWindows fenster;
    // Counts the output dialogs: one for each address, so three for each channel.
    int gefragt = 0;
    fenster.onModal(QStringLiteral("TDlgFaxPdf"), [&gefragt](vx::ui::Form&) {
        ++gefragt;
        return DialogResult::Ok;
    });
    TFormBeleg& ed = show(4, nr);
    ed.druckMotor = [&drucker] { return &drucker; };
    // The channel passed to the call decides, not the KontaktForm of the row, which is 1
    // throughout: channel 1 takes the fax numbers, channel 2 the mail addresses.
    const struct {
        int kanal;
        QStringList empfaenger;
    } faelle[] = {
        {1, {"1 07111001", "1 07111002", "1 07111003"}},
        {2, {"2 a1@muster.de", "2 a2@muster.de", "2 a3@muster.de"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kanal);
        drucker.empfaenger.clear();
        gefragt = 0;
        // The call takes its address from the row the table stands on, so the loop steps through
        // the rows and outputs each one singly.
        for (zeilen.first(); !zeilen.eof(); zeilen.next())
            EXPECT_TRUE(ed.BelegFuerVerteilerAdresse(fall.kanal, zeilen, false));
        EXPECT_EQ(drucker.empfaenger, fall.empfaenger);
        EXPECT_EQ(gefragt, 3);
        // Both switches must be off again after the last call, or a later ordinary output would
        // still run as a distribution.
        EXPECT_FALSE(ed.ausgabeKontext().VerteilerDruck);
        EXPECT_FALSE(ed.ausgabeKontext().VerteilerEinzeln);
    }
}

// A contract is never output: its editor shows no print, fax or PDF button.
TEST_F(TFormBelegAktionenTest, AContractShowsNoOutputButtons) {
    TFormBeleg& ed = show(4, nr);
    // A button on the tool bar shows through its action (a narrow bar may fold it away).
    const auto gezeigt = [&ed](const char* name) {
        // Looks for the button among the widgets of the tool bars and, if found, answers with the
        // visibility of its action.
        QWidget* w = ed.control(QString::fromLatin1(name));
        for (QToolBar* bar : ed.findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (bar->widgetForAction(a) == w)
                    return a->isVisible();
        // A button outside the bars: isHidden() tells whether the control itself was hidden,
        // whatever its parents do.
        return !w->isHidden();
    };
    const auto alle = [&](bool sichtbar) {
        for (const char* n : {"ToolButtonBelegDrucken", "ButtonFax", "ButtonPDF"})
            EXPECT_EQ(gezeigt(n), sichtbar) << n;
    };
    alle(true);
    // Setting the mode alone gives the editor no signal. The edit and cancel that follow change
    // the table's state without changing data, and the buttons are checked after that.
    ed.kontext().schalter.BelegModus = 2;
    belege().edit();
    belege().cancel();
    alle(false);
    // Back to the first mode: the buttons must return and not stay hidden for good.
    ed.kontext().schalter.BelegModus = 1;
    belege().edit();
    belege().cancel();
    alle(true);
}

// The calendar and the file store rest until their modules hand in their ports.
TEST_F(TFormBelegAktionenTest, TheCalendarButtonOpensTheWeekWithTheDocumentsContext) {
    vx::shell::KeyPorts& p = vx::shell::keyPorts();
    // The ports are shared by the whole process, so a copy is kept to put back after the click.
    const vx::shell::KeyPorts vorher = p;
    belege().locate("GruppeID;ID", {4, nr});
    belege().edit();
    // The contact person is stored before the editor opens and must reach the calendar as 7.
    f("AnprechpartnerID").setValue(7);
    belege().post();
    TFormBeleg& ed = show(4, nr);
    auto* kalender = qobject_cast<QToolButton*>(ed.control(QStringLiteral("ButtonKalender")));
    ASSERT_TRUE(kalender);
    // At this point neither port has been handed in by the test, so both buttons are disabled.
    EXPECT_FALSE(kalender->isEnabled());
    EXPECT_FALSE(ed.control(QStringLiteral("ButtonDateiAblage"))->isEnabled());
    std::optional<vx::shell::TerminKontext> kontext;
    int wochen = 0;
    p.setTerminKontext = [&](const vx::shell::TerminKontext& k) { kontext = k; };
    p.showKalenderTermine = [&] { ++wochen; };
    // Closing and showing again lets the same editor look at the ports anew; the pointer to the
    // button stays valid.
    ed.close();
    show(4, nr);
    ASSERT_TRUE(kalender->isEnabled());
    QTest::mouseClick(kalender, Qt::LeftButton);
    // Restored before the checks, because the two routines refer to local variables and must not
    // stay behind if a check ends the test.
    p = vorher;
    EXPECT_EQ(wochen, 1);
    ASSERT_TRUE(kontext);
    EXPECT_EQ(kontext->adresseId, 1000);
    EXPECT_EQ(kontext->gruppeId, 4);
    EXPECT_EQ(kontext->belegId, nr);
    EXPECT_EQ(kontext->ansprechpartnerId, 7);
}

TEST_F(TFormBelegAktionenTest, TheDeliveryDateMenuAsksThroughTheChoiceDialog) {
    // Position 2 has no delivery date, position 3 has its own; position 1 will be the source.
    position(2);
    position(3, {{"FixDatum", QDate(2026, 5, 2)}});
    TFormBeleg& ed = show(4, nr);
    vx::db::Table& positionen = *dm->TBelegPositionen;
    positionen.refresh();
    {
        // Dates position 1 through a separate table. The block ends that table before the editor's
        // one is reread.
        vx::db::Table t(*dm->database());
        t.setFolder(positionen.folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID", {4, nr, 1}));
        t.edit();
        t.fieldByName(QStringLiteral("FixDatum")).setValue(QDate(2026, 6, 1));
        t.post();
    }
    positionen.refresh();
    // The transfer takes the date of the current position, so the table must stand on position 1.
    ASSERT_TRUE(positionen.locate("BelegGruppeID;BelegID;ID", {4, nr, 1}));
    QStringList gezeigt;
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(f);
        // Headline and button text are noted before the click and compared later; the second
        // button restricts the transfer to positions without a date.
        gezeigt << d.PanelHeadline->text() << d.Button2->text();
        d.Button2->click();
        return f.modalResult();
    });
    auto* menue = ed.findChild<QAction*>(QStringLiteral("LieferterminaufPositionenbertragen1"));
    ASSERT_TRUE(menue);
    ASSERT_TRUE(ed.control(QStringLiteral("EditFixDatum")));
    // One position and not two: 2 had no date and takes 2026-06-01, 3 keeps its own.
    dialogs.expect(MessageKind::Information, "Liefertermin auf 1 Positionen übertragen.");
    menue->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(gezeigt, (QStringList{"Liefertermin übertragen", "&Nur ohne"}));
    EXPECT_EQ(pos(2, "FixDatum").toDate(), QDate(2026, 6, 1));
    EXPECT_EQ(pos(3, "FixDatum").toDate(), QDate(2026, 5, 2)) << "had its own date";
}

TEST_F(TFormBelegAktionenTest, ADoubleClickOnTheContactPersonsLineChoosesAnother) {
    belege().locate("GruppeID;ID", {4, nr});
    belege().edit();
    f("AnprechpartnerID").setValue(7);
    // Names the address line that holds the contact person, here the fourth.
    f("AnsprechpartnerZeile").setValue(4);
    belege().post();
    TFormBeleg& ed = show(4, nr);
    int gewaehlt = 0;
    auto* knopf = qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonAnsprechpartner")));
    ASSERT_TRUE(knopf);
    // Cuts the button off from everything it would normally start, so the click below is only
    // counted and opens no choice.
    QObject::disconnect(knopf, nullptr, nullptr, nullptr);
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++gewaehlt; });
    QTest::mouseDClick(ed.control(QStringLiteral("EditZeile3")), Qt::LeftButton);
    EXPECT_EQ(gewaehlt, 0);
    QTest::mouseDClick(ed.control(QStringLiteral("EditZeile4")), Qt::LeftButton);
    EXPECT_EQ(gewaehlt, 1);
}

// A lookup of an input list offers only its own kind while it has the focus.
TEST_F(TFormBelegAktionenTest, AnInputListLookupOffersItsOwnKindWhileFocused) {
    // Both rows lie in the same table and differ in Kennung: 7 is what the tour lookup offers, 3
    // belongs to another list.
    vx::test::addPlain(*dm->TELLink,
                       {{"Kennung", 7}, {"ID", 0}, {"IDa", "T1"}, {"Bezeichnung", "Tour 1"}});
    vx::test::addPlain(*dm->TELLink,
                       {{"Kennung", 3}, {"ID", 0}, {"IDa", "D"}, {"Bezeichnung", "Deutsch"}});
    dm->TELLink->refresh();
    TFormBeleg& ed = show(4, nr);
    auto* tour = qobject_cast<QComboBox*>(ed.control(QStringLiteral("ComboBoxTourIDa")));
    ASSERT_TRUE(tour);
    const auto eintraege = [tour] {
        QStringList out;
        // Blank entries are left out, so only real choices are compared.
        for (int i = 0; i < tour->count(); ++i)
            if (!tour->itemText(i).trimmed().isEmpty())
                out << tour->itemText(i);
        return out;
    };
    // Setting the focus takes effect only in an active window and after its events have run. The
    // ASSERT below ends the test if that did not happen, as the list would then say nothing about
    // the filter.
    ed.activateWindow();
    tour->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tour->hasFocus());
    EXPECT_EQ(eintraege(), QStringList{"Tour 1"});
    // Moving the focus away lifts the restriction. Only the two known entries are looked for,
    // since the whole list may hold others.
    ed.control(QStringLiteral("EditZeile1"))->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(eintraege().contains(QStringLiteral("Tour 1")));
    EXPECT_TRUE(eintraege().contains(QStringLiteral("Deutsch"))) << "the whole list again";
}

TEST_F(TFormBelegAktionenTest, TheExecutionPresetsComeFromTheSettingsFile) {
    // The file is written before show() creates the editor, so the preset is there when the list
    // is filled.
    const QString datei = QDir(dm->programDir()).filePath(QStringLiteral("Velmarix.ini"));
    ASSERT_TRUE(vx::core::IniFile::writeString(datei, QStringLiteral("BelegAusfuehrung"),
                                               QStringLiteral("1_0"), QStringLiteral("Post")));
    // Needed only while the editor is created and shown; it is put back at once, and the combo box
    // goes on working.
    ini->Belege.AusfuehrungListe = 2;
    TFormBeleg& ed = show(4, nr);
    ini->Belege.AusfuehrungListe = 0;
    auto* box = qobject_cast<QComboBox*>(ed.control(QStringLiteral("ComboBoxAusfuehrung")));
    ASSERT_TRUE(box);
    // With this setting the combo box stands in for the plain edit field, so exactly one of the
    // two is visible.
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(ed.control(QStringLiteral("EditAusfuehrung"))->isVisible());
    const auto eintraege = [box] {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    EXPECT_EQ(eintraege(), QStringList{"Post"});

    belege().edit();
    // The text to be added is taken from the document's field, which is why the document has to be
    // in edit.
    f("Ausfuehrung").setValue(QStringLiteral("Bahn"));
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Bahn\" in Vorgabeliste aufnehmen?",
                   DialogResult::Yes);
    qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonAdd")))->click();
    // The new entry stands before the old one.
    EXPECT_EQ(eintraege(), (QStringList{"Bahn", "Post"}));
    // A fresh reader loads the file from disk, so this proves the list was written. Key 1_0, which
    // held Post, now holds the new first entry Bahn.
    vx::core::IniFile gelesen;
    ASSERT_TRUE(gelesen.load(datei));
    EXPECT_EQ(gelesen.readString(QStringLiteral("BelegAusfuehrung"), QStringLiteral("1_0")),
              QStringLiteral("Bahn"));

    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Bahn\" aus Vorgabeliste entfernen?",
                   DialogResult::Yes);
    // Removing works on the same text: it leaves the list as well as the document's field.
    qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonRemove")))->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(eintraege(), QStringList{"Post"});
    EXPECT_TRUE(f("Ausfuehrung").asString().isEmpty()) << "the removed text leaves the document";
    belege().cancel();
}

// The output dialog in PDF mode takes an address without an at-sign; a fixed form that is gone
// by the time it closes is reported, and the output goes on to tell its own failure.
TEST_F(TFormBelegAktionenTest, ThePdfDialogTakesAnyAddressAndReportsAFormThatIsGone) {
    // The function handed in names no form for any channel, so the fixed form WEG cannot be found.
    FaxPdfFenster fenster([](int) { return QStringList(); });
    vx::beleg::FaxPdfAnfrage a;
    // Channel 2 is PDF; "kunde" has no at-sign and must still be accepted as the recipient.
    a.kanal = 2;
    a.adresseGegeben = true;
    a.empfaenger = QStringLiteral("kunde");
    a.formular = QStringLiteral("WEG");
    windows.onModal(QStringLiteral("TDlgFaxPdf"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFaxPdf&>(f);
        EXPECT_EQ(d.EditFormular->text(), QStringLiteral("WEG"));
        EXPECT_FALSE(d.ButtonHelp->isEnabled());
        // Presses the dialog's own button and returns the result it has set, so the dialog's
        // checks run as they would for a user.
        d.ButtonDrucken->click();
        return d.modalResult();
    });
    // The missing form is reported but does not stop the dialog: an answer still comes back, with
    // recipient and form name unchanged.
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular \"WEG\" nicht gefunden"));
    const std::optional<vx::beleg::FaxPdfAntwort> antwort = fenster.zeigen(a);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(antwort);
    EXPECT_EQ(antwort->empfaenger, QStringLiteral("kunde"));
    EXPECT_EQ(antwort->formular, QStringLiteral("WEG"));
}

// The dialog is one option row shorter when its third option is configured for neither fax
// nor PDF: no text, or both settings hidden.
TEST_F(TFormBelegAktionenTest, AThirdOptionNeitherKindShowsTakesNoRowOfTheOutputDialog) {
    auto& b = ini->Belege;
    // A copy of the three settings, to be put back at the end.
    const auto vorher = std::tuple(b.Auswahl3Text, b.Auswahl3Fax, b.Auswahl3Pdf);
    // Sets the option's text and its two settings, then builds a fresh dialog, which takes them up
    // as it is created. Its height can be read without showing it.
    const auto hoehe = [&](const QString& text, int fax, int pdf) {
        b.Auswahl3Text = text;
        b.Auswahl3Fax = fax;
        b.Auswahl3Pdf = pdf;
        TDlgFaxPdf d;
        return d.height();
    };
    // The value -1 hides the option for one kind. Hidden for fax but not for PDF it still takes
    // its row, and the same holds the other way round.
    const int mitOption = hoehe(QStringLiteral("Muster beilegen"), -1, 0);
    EXPECT_EQ(hoehe(QStringLiteral("Muster beilegen"), 0, -1), mitOption);
    // Hidden for both kinds, or without a text even though both settings are 1, the row falls away
    // and the dialog gets lower.
    EXPECT_LT(hoehe(QStringLiteral("Muster beilegen"), -1, -1), mitOption);
    EXPECT_LT(hoehe(QString(), 1, 1), mitOption);
    // Reached even when a height is wrong, because the checks above are EXPECTs, which do not end
    // the test.
    std::tie(b.Auswahl3Text, b.Auswahl3Fax, b.Auswahl3Pdf) = vorher;
}

}  // namespace
