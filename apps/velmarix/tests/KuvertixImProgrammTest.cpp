// The mail hand-off in the program: with a mail folder set, the main menu's "Konfiguration
// Kuvertix" keeps the rules, whose new rule comes from the new-rule dialog.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "core/employees/PasswordHash.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Form.h"
#include "shell/ModuleRegistry.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/mail/forms/TDlgKuvertixNeu.h"
#include "shipping/mail/forms/TFormKuvertix.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Sets up a client whose mail folder counts as usable and whose printer is a recording device, so
// that mailing can be followed from the dialog to the text file without a mail program. The
// assembly is held by pointer because it has to be built after these settings and taken down at a
// chosen moment.
class KuvertixImProgrammTest : public vx::test::ClientFixture {
protected:
    KuvertixImProgrammTest() {
        // User 1 is the one whose printer slot and whose settings file the tests below use, so the
        // number has to agree with theirs.
        vx::core::toolsGlobals().CurrentUserID = 1;
        mailFolder = QDir(dm->programDir()).filePath(QStringLiteral("Mail"));
        QDir().mkpath(mailFolder);
        // The folder and the flag that declares it usable are separate values, and both are set by
        // hand here. The invoice test later clears the flag alone to make the menu item disappear.
        ini->Kuvertix.Verzeichnis = mailFolder;
        ini->KuvertixVerzeichnisOK = true;
        vx::test::grantAllDocumentRights();
        // User, mail folder and rights are in place before the assembly is built, so anything it
        // reads from them while starting up already has its final value.
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        dm->TFormulare->refresh();
        vx::test::firstPrinterOnLaser(*dm);
        vx::test::registerProgramWindows();
    }
    ~KuvertixImProgrammTest() override {
        // The program's windows are ended before the assembly they work with is destroyed.
        vx::test::endProgramWindows();
        client.reset();
    }
    // The rules as stored, one "event/ID2/IDa/form/active" each.
    QStringList regeln() {
        // The rules are read through a table object of their own, so the result shows what was
        // stored and neither depends on nor moves the cursor of an open window.
        vx::db::Table t(*dm->database());
        // The rules lie in the program folder, so the table is pointed there before it is opened.
        t.setFolder(dm->programDir());
        t.setTableName(QStringLiteral("Kuvertix"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList w;
            for (const char* f : {"ID", "ID2", "IDa", "FormularIDa", "Aktiv"})
                w << t.fieldByName(QLatin1String(f)).asString();
            out << w.join(u'/');
        }
        return out;
    }

    QString mailFolder;
    vx::print::RecordingDevice* device = nullptr;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
};

// The dialog's handler runs inside the window's handler, during the click on Insert. Both must be
// scripted before the menu command runs, because run() does not return until the rules window has
// closed.
TEST_F(KuvertixImProgrammTest, TheMenuItemKeepsTheRulesAndANewRuleComesFromItsDialog) {
    QStringList neuGesehen;
    windows.onModal(QStringLiteral("TDlgKuvertixNeu"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgKuvertixNeu&>(f);
        neuGesehen << QString::number(d.helpCode());
        // The button stays disabled until an event has been chosen, so a rule without an event
        // cannot be confirmed.
        EXPECT_FALSE(d.ButtonNeu->isEnabled());
        d.ComboBoxEID->setCurrentIndex(0);
        EXPECT_TRUE(d.ButtonNeu->isEnabled());
        EXPECT_FALSE(d.ComboBoxEID2->isVisible());
        EXPECT_EQ(d.LabelMandant->text(), QStringLiteral("Mandant"));
        // Letters are no client number: the dialog stays open.
        d.EditMandant->setText(QStringLiteral("abc"));
        d.ButtonNeu->click();
        EXPECT_TRUE(d.isVisible());
        // The number typed here comes back twice: as "Mandant 1" in the new record's event text
        // and as ID2 in the stored rule.
        d.EditMandant->setText(QStringLiteral("1"));
        d.ButtonNeu->click();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormKuvertix"), [&](vx::ui::Form& f) {
        auto& k = static_cast<TFormKuvertix&>(f);
        EXPECT_EQ(k.helpCode(), 39100);
        EXPECT_EQ(k.windowTitle(), QStringLiteral("Konfiguration automatischer eMail-Versand"));
        // The click returns after the new-rule dialog has closed. The table is then in insert
        // state with the event already filled in, but nothing has been stored yet.
        k.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
        vx::db::Table& t = *k.table();
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Ereignis")).asString(),
                  QStringLiteral("Mandant 1: Auftrag aus Web-Shop importiert"));
        // Saving without a form is refused.
        k.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        t.fieldByName(QStringLiteral("FormularIDa")).setValue(QStringLiteral("Rechnung"));
        k.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        // Back in browse state, the record has left the edit buffer, and regeln() can find it in
        // the store.
        EXPECT_EQ(t.state(), vx::db::State::Browse);
        f.close();
        return DialogResult::Cancel;
    });
    // The boxes are listed in the order in which the handlers cause them: first the letters typed
    // as a client number, then the post without a form.
    dialogs.expect(MessageKind::Error, "Geben Sie einen Mandanten an!");
    dialogs.expect(MessageKind::Error, "Sie müssen ein Formular auswählen!");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("KonfigurationKuvertix1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), (QStringList{"TFormKuvertix", "TDlgKuvertixNeu"}));
    // A single entry also shows that the dialog was opened once and that the refused click did not
    // start it again.
    EXPECT_EQ(neuGesehen, QStringList{QStringLiteral("82000")});
    // Read with the format of regeln(): event 1 from the first entry of the event list, client 1
    // as typed, X as IDa, the form Rechnung, and 1 for active.
    EXPECT_EQ(regeln(), QStringList{QStringLiteral("1/1/X/Rechnung/1")});
}

// An invoice's "eMail zum Beleg": the output dialog in mail mode refuses a text without an
// at-sign and asks before it mails; the job waits for the mail program with the mail file beside
// it, and the form chosen is remembered for the next invoice.
TEST_F(KuvertixImProgrammTest, AnInvoiceIsMailedThroughTheOutputDialog) {
    addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"EMail", "k@muster.de"}});
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"AdresseID", 1000},
                            {"Status", 1},
                            {"StatusGruppe", 1},
                            {"Belegdatum", QDate(2026, 4, 10)},
                            {"BetragBrutto", 119.0}});
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"ArtikelIDa", "1000"},
                                     {"Bezeichnung", "Schrauben"},
                                     {"Menge", 10.0},
                                     {"EinzelPreis", 10.0}});
    // The table is refreshed before the search so that it sees the records just added.
    dm->TBelege->refresh();
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    // The mail channel's slot lends its device's metrics to the text file.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBenutzer, "ID", 1, {{"Drucker7", "Laser"}}));
    dm->TBenutzer->refresh();
    // The mail form's help, shown behind "?".
    ASSERT_TRUE(vx::test::changePlain(*dm->TFormulare, "IDa", "KuvertixBe",
                                      {{"Hilfe", "Geht als Text an den Kunden."}}));
    dm->TFormulare->refresh();
    // The help window opens while the output dialog is still being handled, so its text is
    // collected here and checked from inside the other handler.
    QStringList hilfe;
    windows.onModal(QStringLiteral("TDlgHilfe"), [&hilfe](vx::ui::Form& f) {
        hilfe << f.findChild<QPlainTextEdit*>(QStringLiteral("MemoHilfe"))->toPlainText();
        return vx::ui::DialogResult::Ok;
    });
    QStringList gesehen;
    windows.onModal(QStringLiteral("TDlgFaxPdf"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFaxPdf&>(f);
        // The captions and the address are noted before anything is typed, so they show what the
        // dialog itself proposed.
        gesehen << d.LabelFaxPdf->text() << d.ButtonDrucken->text() << d.EditFaxPdf->text()
                << QString::number(d.helpCode());
        EXPECT_FALSE(d.CheckBoxAGB->isVisible());
        EXPECT_FALSE(d.CheckBoxFileLinkBel->isVisible());
        EXPECT_EQ(d.LabelHelp->text(),
                  QStringLiteral("Die eMail-Adresse wurde der Adresse entnommen. Wenn Sie diese "
                                 "hier ändern, kann sie auf Wunsch bei der Adresse gespeichert "
                                 "werden."));
        // Without a form there is no help; F1 shows the chosen form's.
        d.ComboBoxFormular->setCurrentIndex(-1);
        EXPECT_FALSE(d.ButtonHelp->isEnabled());
        // Each step is checked on the button right away: no form disables the help, and a form
        // with a help text enables it again.
        d.ComboBoxFormular->setCurrentText(QStringLiteral("KuvertixBe"));
        EXPECT_TRUE(d.ButtonHelp->isEnabled());
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent() delivers the key at once and does not take ownership, so the event may live
        // on the stack and the help text has arrived by the next line.
        QCoreApplication::sendEvent(&d, &f1);
        EXPECT_EQ(hilfe, QStringList{QStringLiteral("Geht als Text an den Kunden.")});
        // The text has no at-sign, so the first click produces the error box and leaves the dialog
        // open. The second click, with a full address, leads to the question whether to send.
        d.EditFaxPdf->setText(QStringLiteral("kunde"));
        d.ButtonDrucken->click();
        EXPECT_TRUE(d.isVisible());
        d.EditFaxPdf->setText(QStringLiteral("k@muster.de"));
        d.ButtonDrucken->click();
        return d.modalResult();
    });
    // The error belongs to the first click and the question to the second. Answering Yes is what
    // lets the job be created.
    dialogs.expect(MessageKind::Error,
                   "Zum direkten Mailversand müssen Sie eine eMail-Adresse angeben!");
    dialogs.expect(MessageKind::Confirmation,
                   "Automatische eMail an die Adresse \"k@muster.de\" senden?", DialogResult::Yes);
    // The document list's item, as a user reaches it on the invoices.
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    liste->show();
    liste->SwitchToBelegGruppe(4);
    // The document is looked up again after the switch of group, so the menu acts on document 4/1
    // wherever the switch left the cursor.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    // The list decides which items to offer when the menu is about to open. The test never really
    // opens it, so it sends the signal itself; without it the visibility checked below would be
    // out of date.
    Q_EMIT liste->item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
    QAction* mailen = liste->item(QStringLiteral("Belegmailen1"));
    EXPECT_EQ(mailen->text(), QStringLiteral("eMail zum Beleg"));
    ASSERT_TRUE(mailen->isVisible());
    mailen->trigger();
    dialogs.verifyAllUsed();
    // The address was never typed before this was noted: it comes from address 1000, to which the
    // invoice points through AdresseID.
    EXPECT_EQ(gesehen, (QStringList{"eMail-Adresse", "Auto-Mail", "k@muster.de", "84803"}));

    vx::db::Table& jobs = *dm->TDruckJob;
    jobs.refresh();
    // One job after two clicks on the button shows that the refused address left none behind.
    ASSERT_EQ(jobs.recordCount(), 1);
    jobs.last();
    const int id = jobs.fieldByName("ID").asInteger();
    // Status 4 is the state in which the job waits for the mail program, and the error code
    // confirms that it got there without a failure.
    EXPECT_EQ(jobs.fieldByName("Status").asInteger(), 4);
    EXPECT_EQ(jobs.fieldByName("ErrorCode").asInteger(), 0);
    EXPECT_EQ(jobs.fieldByName("DruckArt").asInteger(), 3);
    // The job points back to the invoice by the same pair that identifies it in the document
    // table, number 1 in group 4.
    EXPECT_EQ(jobs.fieldByName("LinkID").asInteger(), 1);
    EXPECT_EQ(jobs.fieldByName("LinkGruppeID").asInteger(), 4);
    EXPECT_EQ(jobs.fieldByName("FormularIDa").asString(), QStringLiteral("KuvertixBe"));
    EXPECT_EQ(jobs.fieldByName("Ereignis").asString(), QStringLiteral("eMail - Beleg mailen"));
    // The file is named after the job's number, so job 1 would write "1.txt". Comparing the whole
    // listing also rules out stray files beside it.
    EXPECT_EQ(QDir(mailFolder).entryList(QDir::Files),
              QStringList{QStringLiteral("%1.txt").arg(id)});
    QFile mail(QDir(mailFolder).filePath(QStringLiteral("%1.txt").arg(id)));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(mail.readAll());
    // The stored date 2026-04-10 appears in German notation as 10.04.2026.
    EXPECT_TRUE(text.contains(QStringLiteral("Beleg Nummer 1 vom 10.04.2026")))
        << text.toStdString();
    // The line joins quantity, article number and name with a decimal comma, so 10.0 becomes
    // "10,00". The total is the invoice's BetragBrutto of 119.0 and not the 10 * 10 of its one
    // line.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n10,00 1000 Schrauben\r\nGesamt: 119,00\r\n")))
        << text.toStdString();
    // The control lines behind the mail's text name the recipient.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAn k@muster.de\r\n"))) << text.toStdString();
    vx::core::IniFile user;
    // The choice is kept in the settings file of user 1, so it is read back from the file and not
    // from the running program.
    ASSERT_TRUE(user.load(vx::core::GetUserIniName(1)));
    EXPECT_EQ(user.readString(QStringLiteral("Formular"), QStringLiteral("QK1_4")),
              QStringLiteral("KuvertixBe"));

    // Without the mail folder the item is not offered.
    ini->KuvertixVerzeichnisOK = false;
    Q_EMIT liste->item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
    EXPECT_FALSE(mailen->isVisible());
}

// A shipment mail of a parcel without a document goes to the parcel's recipient, silently, even
// while the current document would go to its purchasing association.
TEST_F(KuvertixImProgrammTest, AParcelMailGoesToTheParcelsRecipientNotTheCurrentDocuments) {
    addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"EMail", "k@muster.de"}});
    addPlain(*dm->TAdressen, {{"ID", 2000}, {"Name1", "Verband"}, {"EMail", "verband@ekv.de"}});
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"AdresseID", 1000},
                            {"EKVBID", 2000},
                            {"BelegAnEKVB", true},
                            {"Status", 1},
                            {"StatusGruppe", 1},
                            {"Belegdatum", QDate(2026, 4, 10)}});
    addPlain(*dm->TBelegPositionen,
             {{"BelegGruppeID", 4}, {"BelegID", 1}, {"ID", 1}, {"Menge", 1.0}});
    dm->TBelege->refresh();
    // The document is deliberately made current, because the wrong recipient could be picked up
    // only from there.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    ASSERT_TRUE(vx::test::changePlain(*dm->TBenutzer, "ID", 1, {{"Drucker7", "Laser"}}));
    dm->TBenutzer->refresh();
    vx::shipping::mail::KuvertixModul* kuvertix = vx::app::installedKuvertixModul();
    ASSERT_TRUE(kuvertix && kuvertix->modul());
    vx::shipping::mail::TDatenModulKuvertix& m = *kuvertix->modul();
    // The rules table has to be open before a rule can be added. It is closed again below, so the
    // check starts without a table left open by the test.
    ASSERT_TRUE(m.OpenKuvertixRules(false));
    // ID, ID2 and IDa are the values that the call below passes as 3, 1 and "S1", which is how
    // this rule is found. It addresses the recipient and leaves the sender out.
    addPlain(m.TKuvertix, {{"ID", 3},
                           {"ID2", 1},
                           {"IDa", "S1"},
                           {"Aktiv", 1},
                           {"Aktion", 1},
                           {"FormularIDa", "KuvertixBe"},
                           {"AnEmpfaenger", 1},
                           {"AnAuftraggeber", 0}});
    m.CloseKuvertixRules();
    // Just the address is filled in. With no document named, the mail has to manage with address
    // 1000 alone.
    vx::shipping::mail::MailAnlass paket;
    paket.AdresseID = 1000;
    // No dialog is scripted in this test, since this mail is meant to go out without a question or
    // an output window.
    kuvertix->CheckDMKuvertix(3, 1, QStringLiteral("S1"), paket);
    vx::db::Table& jobs = *dm->TDruckJob;
    jobs.refresh();
    ASSERT_EQ(jobs.recordCount(), 1);
    jobs.last();
    EXPECT_EQ(jobs.fieldByName("Status").asInteger(), 4);
    // The link table of -1 shows that the job is tied to no record, although a document was
    // current when it was made.
    EXPECT_EQ(jobs.fieldByName("LinkTable").asInteger(), -1);
    QFile mail(QDir(mailFolder).filePath(jobs.fieldByName("ID").asString() + ".txt"));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(mail.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAn k@muster.de\r\n"))) << text.toStdString();
}

// In the program as main() starts it, the mail prints into its file under the runner's window,
// as the job that prints one form, with the mail kind in its headline.
TEST(KuvertixImGestartetenProgramm, TheMailPrintsUnderTheRunnersWindow) {
    vx::core::setFastPasswordHashing(true);
    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::app::ProgramAssembly> program;
    // The guard runs on every way out, including a failed ASSERT. As it was declared after the
    // program, the dialogs, the windows and the folder, it runs before they are destroyed, so the
    // program ends while its folder and its scripted windows still exist.
    const auto ende = qScopeGuard([&program] {
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    });
    // The pointer is still empty at this moment, so the lambda looks it up when a window is
    // answered.
    vx::test::answerFirstStartWindows(windows, [&program] { return program->dataModule(); });
    vx::test::expectFirstStartBoxes(dialogs);
    vx::print::RecordingDevice* device = nullptr;
    vx::app::ProgramAssembly::Options options;
    options.devices = [&device](TDatenModul& d) { return vx::test::recordingLaser(d, device); };
    ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program, std::move(options)));
    dialogs.verifyAllUsed();
    TDatenModul& dm = *program->dataModule();
    const QString mailFolder = folder.filePath(QStringLiteral("Mail"));
    QDir().mkpath(mailFolder);
    // The settings object is reached through the running program here, so the mail folder is set
    // after the start and before the first mail.
    DatenModulIni()->Kuvertix.Verzeichnis = mailFolder;
    DatenModulIni()->KuvertixVerzeichnisOK = true;
    addPlain(*dm.TAdressen, {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"EMail", "k@muster.de"}});
    addPlain(*dm.TBelege, {{"GruppeID", 4},
                           {"ID", 1},
                           {"ArtID", 4},
                           {"AdresseID", 1000},
                           {"Status", 1},
                           {"StatusGruppe", 1},
                           {"Belegdatum", QDate(2026, 4, 10)}});
    addPlain(*dm.TBelegPositionen,
             {{"BelegGruppeID", 4}, {"BelegID", 1}, {"ID", 1}, {"Menge", 1.0}});
    // The three tables are reread before they are searched or positioned, so they work with the
    // current records.
    for (vx::db::Table* t : {dm.TAdressen, dm.TBelege, dm.TFormulare})
        t->refresh();
    ASSERT_TRUE(vx::test::changePlain(*dm.TBenutzer, "ID", 1, {{"Drucker7", "Laser"}}));
    dm.TBenutzer->refresh();
    ASSERT_TRUE(dm.TBelege->locate("GruppeID;ID", {4, 1}));
    // The form table is put on its first record and the name remembered. Mailing prints another
    // form, KuvertixBe, and the last check shows that the table was returned to this place.
    dm.TFormulare->first();
    const QString formVorher = dm.TFormulare->fieldByName("IDa").asString();
    windows.onModal(QStringLiteral("TDlgFaxPdf"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFaxPdf&>(f);
        d.ComboBoxFormular->setCurrentText(QStringLiteral("KuvertixBe"));
        d.ButtonDrucken->click();
        return d.modalResult();
    });
    QStringList lauf;
    // The handler plays the part of the runner's window: it notes action and headline, lets the
    // job run and then closes the window. What it notes is compared after the mail is done.
    windows.onModal(QStringLiteral("TDlgProgress"), [&](vx::ui::Form& f) {
        const vx::batch::BatchRunner& runner = vx::batch::runner();
        lauf << QString::number(runner.GetAktion()) + u' ' + runner.headline();
        f.show();
        // The job does its work while events are processed. The folder is therefore listed after
        // this line, and finding the file there proves that it was printed while the window was
        // open.
        QCoreApplication::processEvents();
        lauf << QDir(mailFolder).entryList(QDir::Files);
        // The button is clicked only if the window has one on show, so the handler also copes with
        // a run that leaves it hidden.
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation,
                   "Automatische eMail an die Adresse \"k@muster.de\" senden?", DialogResult::Yes);
    vx::shipping::mail::KuvertixModul* kuvertix = vx::app::installedKuvertixModul();
    ASSERT_TRUE(kuvertix);
    // Here the document is named along with the address, in contrast to the parcel mail, so the
    // job can be about invoice 4/1.
    vx::shipping::mail::MailAnlass anlass;
    anlass.AdresseID = 1000;
    anlass.BelegGruppeID = 4;
    anlass.BelegID = 1;
    // This event goes through the output dialog and asks before sending, so both the handler and
    // the confirmation above have to be in place before the call.
    kuvertix->CheckDMKuvertix(0, 1, QString(), anlass);
    dialogs.verifyAllUsed();
    vx::db::Table& jobs = *dm.TDruckJob;
    jobs.refresh();
    ASSERT_EQ(jobs.recordCount(), 1);
    jobs.last();
    EXPECT_EQ(jobs.fieldByName("Status").asInteger(), 4);
    const QString datei = jobs.fieldByName("ID").asString() + QStringLiteral(".txt");
    // The first entry joins action number and headline with a space, the second is the one file in
    // the mail folder. Exactly two entries also mean that the runner's window came up once.
    EXPECT_EQ(lauf, (QStringList{"6 Kuvertix: Beleg mailen", datei}));
    // The client's form table is back where it stood.
    EXPECT_EQ(dm.TFormulare->fieldByName("IDa").asString(), formVorher);
}

}  // namespace
