// The incoming invoices as the program registers them: the address list's "Eingangs-Rechnungen"
// opens the supplier's payables, where an invoice with two VAT lines is typed in and saved
// through the open-item rules; the main window's release command and the login notice open the
// release list, whose release moves a payable on.
#include "accounting/payables/forms/TDlgERBeleg.h"
#include "accounting/payables/forms/TFormERFreigabe.h"
#include "accounting/payables/forms/TFormRechnungEingang.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/remembered/RememberedAddress.h"
#include "addresses/remembered/forms/RememberedItems.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/archive/FileArchive.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/forms/Openers.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The address ID equals the supplier's KreditorenKonto, which the constructor writes as a separate
// literal. The window label "70012 / Müller GmbH, 12345 Berlin" and F4's copied AdresseID are also
// checked as literals, so changing this number means changing those too.
constexpr int kLieferant = 70012;

// Builds a logged-in client with one mandant, one supplier, one currency and two VAT rates. A test
// stores its payables, registers with windows.onModal what is to happen in a window, and then runs
// a catalogue command; the handler works inside the modal window before run() returns. Questions
// the program will ask are queued in dialogs beforehand, and verifyAllUsed() shows that they
// really came.
class EingangsRechnungenImProgrammTest : public vx::test::ClientFixture {
protected:
    // The text in schalter goes on to ClientFixture. A plain test passes nothing and so runs
    // without the archive, while ERAblageImProgrammTest passes the section that turns it on.
    explicit EingangsRechnungenImProgrammTest(const QByteArray& schalter = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, schalter),
          clock(QDate(2012, 3, 10)),
          client(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.FibuFormat = 1;
        // The first test relies on this row: its saved invoice must carry Jahr 2012 and LfdNr 17,
        // the same values as Nummer1 and Nummer2 here. The fixed clock and the invoice dates lie
        // after AbDatum.
        addPlain(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                        {"Code", 3},
                                        {"AbDatum", QDate(2012, 1, 1)},
                                        {"Nummer1", 2012},
                                        {"Nummer2", 17}});
        mandanten().edit();
        // The mandant's name is the first part of the invoice window's title, checked as "Mein
        // Mandant - Eingangs-Rechnungen".
        mandanten()
            .fieldByName(QStringLiteral("Bezeichnung"))
            .setValue(QStringLiteral("Mein Mandant"));
        mandanten().post();
        addPlain(*dm->TAdressen, {{"ID", kLieferant},
                                  {"GruppeIDa", QStringLiteral("L")},
                                  {"KreditorenKonto", 70012},
                                  {"IBAN", QStringLiteral("DE02120300000000202051")},
                                  {"MatchCode", QStringLiteral("MUELLER")},
                                  {"Name1", QStringLiteral("Müller GmbH")},
                                  {"Plz", QStringLiteral("12345")},
                                  {"Ort", QStringLiteral("Berlin")}});
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        // Rate 71 is 19 % and rate 72 is 7 %. The old and the new percentage are equal in both
        // rows, so the expected amounts do not depend on which of the two a calculation takes.
        addPlain(*dm->TMwStSaetze, {{"ID", 71}, {"MwStSatzAlt", 19.0}, {"MwStSatzNeu", 19.0}});
        addPlain(*dm->TMwStSaetze, {{"ID", 72}, {"MwStSatzAlt", 7.0}, {"MwStSatzNeu", 7.0}});
        for (Table* t : {dm->TAdressen, dm->TWaehrungen, dm->TMwStSaetze})
            t->refresh();
        // The invoice window works for the current address, so a test that runs the command
        // straight away gets this supplier. EXPECT is used because the fatal ASSERT macros return
        // from the function and cannot stand in a constructor.
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kLieferant}));
        vx::test::registerProgramWindows();
    }
    // A destructor's body runs before the members are destroyed, so the program's windows are
    // ended while client and the scripted windows still exist.
    ~EingangsRechnungenImProgrammTest() override { vx::test::endProgramWindows(); }

    Table& op() { return *dm->TOffenePosten; }
    // Reads and writes the current row of the table the program itself uses, so the result depends
    // on where the cursor stands and includes values that are not posted yet. For the stored state
    // use gespeichert().
    vx::db::Field& f(const char* name) { return op().fieldByName(QLatin1String(name)); }
    // A failed ASSERT in here returns from this helper but not from the test that called it. On
    // success TBenutzer is left standing on the changed employee.
    void benutzerRecht(int id, int freigabe, int wiedervorlage) {
        ASSERT_TRUE(dm->TBenutzer->locate(QStringLiteral("ID"), {id}));
        dm->TBenutzer->edit();
        dm->TBenutzer->fieldByName(QStringLiteral("ERFreigabe")).setValue(freigabe);
        dm->TBenutzer->fieldByName(QStringLiteral("ERWiedervorlage")).setValue(wiedervorlage);
        dm->TBenutzer->post();
    }
    // The id also serves as LfdNr, so payable 40 is number 2012-40, which the archive test meets
    // again as "ER2012-40". The row has no BelegNummer, currency or VAT line; a test that saves it
    // through the entry checks must add them first.
    void wartend(int id, int freigabe, int wiedervorlage) {
        addPlain(op(), {{"ID", id},
                        {"OPArt", QStringLiteral("V")},
                        {"Status", QStringLiteral("O")},
                        {"MahnStatus", QStringLiteral("O")},
                        {"AdresseID", kLieferant},
                        {"Jahr", 2012},
                        {"LfdNr", id},
                        {"BelegDatum", QDate(2012, 3, 1)},
                        {"Betrag", 119.0},
                        {"Freigabe", freigabe},
                        {"Wiedervorlage", wiedervorlage}});
        op().refresh();
    }
    // Payable `id`'s fields as stored.
    QString gespeichert(int id, const char* feld) {
        // A second Table on the same folder and name has its own cursor, index and edit state. It
        // therefore shows what has been posted, even while op() is being edited, and leaves op()
        // where it stands.
        Table t(*dm->database());
        t.setFolder(op().folder());
        t.setTableName(op().tableName());
        t.open();
        // A missing row gives "missing", while an empty field gives an empty string. Tests that
        // compare with QString() thus also prove that the payable still exists.
        if (!t.locate(QStringLiteral("ID"), {id}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(feld)).asString();
    }

    // The archive's folder, there before the program starts, for a fixture that uses it.
    const bool ablageOrdner = QDir().mkpath(program.path() + QStringLiteral("/Ablage"));
    // Members are constructed in the order of their declaration, whatever the initialiser list
    // looks like. The archive folder above and the clock must stay ahead of client, since the
    // program starts with client; on the way out windows is destroyed first.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// Alt+R on a supplier opens his incoming invoices; a new invoice gets its VAT lines filled from
// the gross amount, is checked and numbered by the rules on saving, and the open items are back
// on receivables and their view afterwards.
TEST_F(EingangsRechnungenImProgrammTest, ASupplierInvoiceWithTwoVatLinesIsTypedInAndSaved) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("EingangsRechnungen1")));
    // Kept for the comparison after the window has closed: the window switches the shared table to
    // its own index and has to put the former one back.
    const QString indexVorher = op().indexName();
    // The checks in the handler run only if the window opens. Without this flag, a command that
    // opened nothing would let them be skipped unnoticed.
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        // The cast is unchecked and relies on the class name given to onModal belonging to this
        // type, so the two must be changed together.
        auto& w = static_cast<TFormRechnungEingang&>(form);
        gezeigt = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mein Mandant - Eingangs-Rechnungen"));
        EXPECT_EQ(w.LabelLieferant->text(), QStringLiteral("70012 / Müller GmbH, 12345 Berlin"));
        EXPECT_EQ(op().indexName(), QStringLiteral("AdresseVIdx"));
        // No archive in the program: its buttons stay hidden.
        EXPECT_FALSE(w.ButtonScanImport->isVisible());
        EXPECT_FALSE(w.ButtonDokumente->isVisible());
        w.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
        EXPECT_EQ(op().state(), vx::db::State::Insert);
        EXPECT_EQ(f("AdresseID").asInteger(), kLieferant);
        // setText changes the visible text alone; DatumUebernehmen() carries it into the field
        // BelegDatum.
        w.EditDatum->setText(QStringLiteral("05.03.2012"));
        w.DatumUebernehmen();
        f("BelegNummer").setValue(QStringLiteral("R-4711"));
        f("Betrag").setValue(129.70);
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
        f("NettoTage").setValue(30);
        f("MwStSatzID1").setValue(71);
        f("MwStSatzID2").setValue(72);
        f("Netto2").setValue(10.0);
        // Line 1's net: (129.70 - nothing) / 1.19; then its VAT closes to the gross amount
        // only within a cent, so line 2's VAT comes from its own net.
        w.MwStFeldBetreten(1, false);
        // 129.70 / 1.19 = 108.9916, kept as 108.99. Netto2 already holds 10.00 and does not lower
        // it. The second argument chooses the amount to fill: false the line's net, true its VAT.
        EXPECT_DOUBLE_EQ(f("Netto1").asFloat(), 108.99);
        w.MwStFeldBetreten(1, true);
        // Both ways lead to the same cent: 19 % of 108.99 is 20.7081, and 129.70 - 108.99 is
        // 20.71.
        EXPECT_DOUBLE_EQ(f("MwSt1").asFloat(), 20.71);
        w.MwStFeldBetreten(2, true);
        // 7 % of 10.00. The remainder of the gross amount could not serve here, since 129.70 -
        // 108.99 - 20.71 - 10.00 is -10.00.
        EXPECT_DOUBLE_EQ(f("MwSt2").asFloat(), 0.7);
        // A filled VAT amount is left.
        f("MwSt2").setValue(0.69);
        w.MwStFeldBetreten(2, true);
        EXPECT_DOUBLE_EQ(f("MwSt2").asFloat(), 0.69);
        f("MwSt2").setValue(0.7);
        // The amounts so far add up to 140.40 against a gross of 129.70. These values make the
        // invoice consistent before it is posted: 99.00 + 18.81 + 10.00 + 0.70 = 128.51, with
        // 18.81 being 19 % of 99.00.
        f("Netto1").setValue(99.0);
        f("MwSt1").setValue(18.81);
        f("Betrag").setValue(128.51);
        w.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        EXPECT_EQ(op().state(), vx::db::State::Browse);
        form.reject();
        return DialogResult::Cancel;
    });
    // Returns after the handler above has finished, so what follows looks at the table as the
    // closed window left it.
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    ASSERT_TRUE(gezeigt);
    dialogs.verifyAllUsed();
    EXPECT_EQ(op().indexName(), indexVorher);
    // A range left over from the window would confine the program's other users of this table to
    // one supplier's rows, and the count and lookup below with them.
    EXPECT_FALSE(op().hasRange());
    ASSERT_EQ(rowsOf(op(), "BelegNummer", QStringLiteral("R-4711")), 1);
    // The values come back in the order of the field list, and v.value(i) counts along it. If the
    // row is not found, value() yields an invalid QVariant, so the comparisons fail instead of
    // reading past the end.
    const QVariantList v =
        op().lookup(QStringLiteral("BelegNummer"), {QStringLiteral("R-4711")},
                    QStringLiteral("OPArt;Jahr;LfdNr;BelegDatum;MwStSatzID2;MwSt2;Status"));
    EXPECT_EQ(v.value(0).toString(), QStringLiteral("V"));
    EXPECT_EQ(v.value(1).toInt(), 2012);
    EXPECT_EQ(v.value(2).toInt(), 17);
    EXPECT_EQ(v.value(3).toDate(), QDate(2012, 3, 5));
    EXPECT_EQ(v.value(4).toInt(), 72);
    EXPECT_DOUBLE_EQ(v.value(5).toDouble(), 0.7);
    EXPECT_EQ(v.value(6).toString(), QStringLiteral("O"));
}

// Alt+R in the address list opens the supplier's invoices although the list's menu "D&ruck"
// has the same mnemonic.
TEST_F(EingangsRechnungenImProgrammTest, AltROpensTheInvoicesBeforeThePrintMenu) {
    TFormAdressen* list = nullptr;
    // openAddressList fills the pointer by reference. The macro is needed because a fatal failure
    // inside the helper returns only from the helper, and the test would go on with a null list.
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kLieferant}));
    // Qt matches window shortcuts and mnemonics against the active window, so the list has to be
    // active before the key is sent.
    QApplication::setActiveWindow(list);
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form&) {
        gezeigt = true;
        return DialogResult::Cancel;
    });
    // The key comes to the widget with the focus, as the keyboard sends it.
    QWidget* fokus = list->focusWidget() ? list->focusWidget() : list;
    QTest::keyClick(fokus, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(gezeigt);
    // Had the key gone to the menu "D&ruck", its pop-up would now be open.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    list->close();
}

// The release employee is chosen among the active employees with the release right.
TEST_F(EingangsRechnungenImProgrammTest, TheReleaseEmployeeIsChosenAmongTheReleasers) {
    benutzerRecht(1, 1, 0);
    // Beside Zander, who meets both conditions, two employees miss one each: Berger has the right
    // but is not active, Clausen is active but lacks the right. Dropping either condition in the
    // program would let one of them through.
    const struct {
        int id;
        const char* name;
        bool aktiv;
        int recht;
    } mitarbeiter[] = {{50, "Zander", true, 1}, {51, "Berger", false, 1}, {52, "Clausen", true, 0}};
    for (const auto& m : mitarbeiter)
        addPlain(*dm->TBenutzer, {{"ID", m.id},
                                  {"Name", QString::fromLatin1(m.name)},
                                  {"Aktiv", m.aktiv},
                                  {"ERFreigabe", m.recht},
                                  {"MandantID", 1}});
    dm->TBenutzer->refresh();
    // The logged-in employee's name is read from the table, so the expectation does not depend on
    // what the fixture calls him.
    const QString ich = dm->TBenutzer->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Name"))
                            .value(0)
                            .toString();
    QStringList angeboten;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        for (int i = 0; i < w.ComboBoxFreigabeBenutzer->count(); ++i)
            if (!w.ComboBoxFreigabeBenutzer->itemText(i).isEmpty())
                angeboten << w.ComboBoxFreigabeBenutzer->itemText(i);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    angeboten.sort();
    QStringList erwartet{ich, QStringLiteral("Zander")};
    // Both lists are sorted before they are compared, because the test is about who is offered and
    // not about the order in the box.
    erwartet.sort();
    EXPECT_EQ(angeboten, erwartet);
}

// Esc while a payable is edited asks "Änderung speichern?": Yes saves, No discards, Cancel
// keeps editing; an edit without changes ends without a question; Esc in browse state closes.
TEST_F(EingangsRechnungenImProgrammTest, EscWhileEditingAsksToSaveTheChange) {
    // The gross amount of 119.00 from wartend() matches the VAT line filled in below, 100.00 net
    // and 19.00 VAT.
    wartend(40, 0, 0);
    // Complete, so that the entry checks let the save through.
    vx::test::setPlain(op(), 40,
                       {{"BelegNummer", QStringLiteral("R-40")},
                        {"WaehrungIDa", QStringLiteral("EUR")},
                        {"MwStSatzID1", 71},
                        {"Netto1", 100.0},
                        {"MwSt1", 19.0},
                        {"NettoTage", 30}});
    op().refresh();
    // The rows build on each other. The first one stores "Ja", and the later ones expect exactly
    // that text to be still stored, which shows that neither "Nein" nor "Abbruch" was written.
    // "Ja" must therefore remain first.
    const struct {
        const char* text;  // nullptr: nothing changed
        std::optional<DialogResult> antwort;
        vx::db::State danach;
        const char* gespeichert;
    } cases[] = {
        {"Ja", DialogResult::Yes, vx::db::State::Browse, "Ja"},
        {"Nein", DialogResult::No, vx::db::State::Browse, "Ja"},
        {"Abbruch", DialogResult::Cancel, vx::db::State::Edit, "Ja"},
        {nullptr, std::nullopt, vx::db::State::Browse, "Ja"},
    };
    bool offen = false;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text ? c.text : "unchanged");
            // After the answer Cancel the payable is still in edit state. The edit is dropped here
            // so that the next case starts from the stored row.
            if (op().state() == vx::db::State::Edit)
                op().cancel();
            w.DBNavigator->button(vx::ui::DbNavigator::Edit)->click();
            if (c.text)
                f("Bemerkung").setValue(QString::fromLatin1(c.text));
            if (c.antwort)
                dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                               *c.antwort);
            QTest::keyClick(&w, Qt::Key_Escape);
            dialogs.verifyAllUsed();
            EXPECT_EQ(op().state(), c.danach);
            // Read through a separate table on purpose: after Cancel the field in the window still
            // holds "Abbruch" while the stored text is "Ja".
            EXPECT_EQ(gespeichert(40, "Bemerkung"), QString::fromLatin1(c.gespeichert));
        }
        // The last case ended in browse state, so this Esc has no edit to end and goes to the
        // window itself. Its visibility is noted now and checked after run().
        QTest::keyClick(&w, Qt::Key_Escape);
        offen = w.isVisible();
        return w.modalResult();
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    EXPECT_FALSE(offen);
}

// F4 copies the current payable into a new one that starts without number, unpaid and not
// exported, with the focus on the date; a read-only employee copies nothing.
TEST_F(EingangsRechnungenImProgrammTest, F4CopiesThePayableAsANewUnpaidOne) {
    wartend(40, 0, 0);
    // Each value differs from what a new payable starts with, so a value taken over by mistake
    // would show up in the joined string below.
    vx::test::setPlain(op(), 40, {{"Aktion", 4}, {"FiBuStatus", 3}, {"BisherBezahlt", 50.0}});
    op().refresh();
    for (const bool nurLesen : {false, true}) {
        SCOPED_TRACE(nurLesen);
        ini->NurLesen = nurLesen;
        // Stays null unless F4 started an insert, which is what the read-only pass expects.
        QString kopie;
        windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
            auto& w = static_cast<TFormRechnungEingang&>(form);
            EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
            w.DBGrid->setFocus();
            QTest::keyClick(w.DBGrid, Qt::Key_F4);
            if (op().state() == vx::db::State::Insert) {
                QStringList werte;
                for (const char* feld : {"Jahr", "LfdNr", "Aktion", "FiBuStatus", "BisherBezahlt",
                                         "Betrag", "AdresseID"})
                    werte << f(feld).asString();
                kopie = werte.join(u'|');
                EXPECT_EQ(w.focusWidget(), w.EditDatum);
                // Dropping the copy keeps the table at one payable for the second pass and for the
                // count at the end.
                op().cancel();
            }
            form.reject();
            return DialogResult::Cancel;
        });
        vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
        // In the order of the field list above: Jahr and LfdNr empty, Aktion 1 instead of 4,
        // FiBuStatus 1 instead of 3, BisherBezahlt empty instead of 50, while Betrag 119 and
        // AdresseID 70012 are copied.
        EXPECT_EQ(kopie, nurLesen ? QString() : QStringLiteral("||1|1||119|70012"));
    }
    EXPECT_EQ(rowsOf(op(), "OPArt", QStringLiteral("V")), 1);
}

// The list's context menu moves a payable to the address the address list remembers: hidden
// while none is remembered; with one, asked and moved with its payables account.
TEST_F(EingangsRechnungenImProgrammTest, APayableMovesToTheAddressTheAddressListRemembers) {
    // The payables account 70021 differs from the ID 70020, unlike the first supplier's, where
    // both are 70012. Only so can the test tell whether DebKredKonto was filled from the account
    // or from the ID.
    addPlain(*dm->TAdressen, {{"ID", 70020},
                              {"GruppeIDa", QStringLiteral("L")},
                              {"KreditorenKonto", 70021},
                              {"MatchCode", QStringLiteral("NEU")},
                              {"Name1", QStringLiteral("Neu GmbH")},
                              {"Plz", QStringLiteral("10115")},
                              {"Ort", QStringLiteral("Berlin")}});
    dm->TAdressen->refresh();
    wartend(40, 0, 0);
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    auto* gemerkt = list->findChild<vx::addresses::RememberedItems*>();
    ASSERT_TRUE(gemerkt);
    QList<bool> angeboten;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        // The signal is emitted directly in place of a right click. The menu is then hidden at
        // once, which does not disturb the next check: isVisible() of an action is the action's
        // own setting and does not depend on its menu being open.
        Q_EMIT w.DBGrid->customContextMenuRequested(QPoint(1, 1));
        w.PopupMenuListe->hide();
        angeboten << w.ZurGemerktenAdresseVerlegen->isVisible();
        // The same handler serves both runs. In the first the item is hidden and no question may
        // be expected; in the second it is offered and its question must be queued before the
        // trigger.
        if (angeboten.back()) {
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Diese Eingangsrechnung zur Adresse\r70020 - Neu GmbH, "
                                          "10115 Berlin\rverlegen?"),
                           DialogResult::Yes);
            w.ZurGemerktenAdresseVerlegen->trigger();
        }
        form.reject();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kLieferant}));
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    // MerkeAdresse remembers the current address, so the cursor moves to 70020 for that one step.
    // It has to return to the supplier before the second run, because payable 40 is listed under
    // him.
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {70020}));
    gemerkt->MerkeAdresse->trigger();
    EXPECT_EQ(gemerkt->remembered().id(), 70020);
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kLieferant}));
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, (QList<bool>{false, true}));
    EXPECT_EQ(gespeichert(40, "AdresseID"), QStringLiteral("70020"));
    EXPECT_EQ(gespeichert(40, "DebKredKonto"), QStringLiteral("70021"));
    list->close();
}

// A save the rules refuse leaves the invoice in insert state with the focus on its field, and
// Esc then asks whether to save it.
TEST_F(EingangsRechnungenImProgrammTest, ARefusedSaveKeepsTheInvoiceAndEscAsksFirst) {
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        w.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
        // DatumUebernehmen() is deliberately not called. The date is found in the field after
        // Post, so the save takes the text over by itself, even when the rules then refuse it.
        w.EditDatum->setText(QStringLiteral("05.03.2012"));
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie ein Belegnummer ein!"));
        w.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        EXPECT_EQ(op().state(), vx::db::State::Insert);
        EXPECT_EQ(f("BelegDatum").asDate(), QDate(2012, 3, 5));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Datensatz speichern?"),
                       DialogResult::No);
        // Called directly instead of through the key. It returns true after the answer No, which
        // has ended the insert without saving; the final count of 0 confirms that neither attempt
        // stored anything.
        EXPECT_TRUE(w.AskSaveChanges());
        EXPECT_EQ(op().state(), vx::db::State::Browse);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(rowsOf(op(), "OPArt", QStringLiteral("V")), 0);
}

// The main window's release command opens the list of waiting payables; releasing one that
// wants follow-up moves it to the follow-up list and the next becomes current; F6 before any
// choice does nothing; the login notice asks first and opens the list.
TEST_F(EingangsRechnungenImProgrammTest, TheReleaseListReleasesAndTheLoginNoticeOpensIt) {
    benutzerRecht(1, 1, 1);
    // Payable 40 wants follow-up and 41 does not. Both wait for release, so releasing 40 leaves 41
    // as the remaining row.
    wartend(40, 1, 1);
    wartend(41, 1, 0);
    // Counts the openings and also picks the branch in the handler: the first opening is the
    // release list, the second the follow-up list reached through the login notice.
    int listen = 0;
    windows.onModal(QStringLiteral("TFormERFreigabe"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormERFreigabe&>(form);
        ++listen;
        if (listen == 1) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Freigabe Eingangsrechnungen"));
            EXPECT_EQ(w.ButtonFreigabe->text(), QStringLiteral("Rechnung frei&geben"));
            EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 40);
            // No employee has been chosen yet, so there is no last one to repeat and the payable
            // stays without releaser.
            w.LetzterZuweisen();
            EXPECT_EQ(gespeichert(40, "FreigabeBenutzerID"), QString());
            w.ButtonFreigabe->click();
            // The follow-up wish decides the value: Freigabe goes from 1 to 3 instead of being
            // finished, and this is what brings the payable into the second list.
            EXPECT_EQ(gespeichert(40, "Freigabe"), QStringLiteral("3"));
            EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 41);
        } else {
            EXPECT_EQ(w.windowTitle(),
                      QStringLiteral("Wiedervorlage freigegebener Eingangsrechnungen"));
            EXPECT_FALSE(w.ButtonAblehnen->isVisible());
            w.ButtonFreigabe->click();
            // The same button completes the follow-up here, and Freigabe becomes empty.
            EXPECT_EQ(gespeichert(40, "Freigabe"), QString());
        }
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("FreigabeEingangsRechnungen1"));
    EXPECT_EQ(listen, 1);
    // After login: the waiting one is unassigned, asked about; then the follow-up one.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen noch 1 Eingangs-Rechnungen zur Freigabe an,\rdavon 1 "
                                  "ohne Mitarbeiterzuordnung."),
                   DialogResult::No);
    // The counts follow from the first part: 41 still waits without an employee, and 40 has moved
    // to follow-up. The first question is answered No and opens nothing, so the one further
    // opening belongs to this second question.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen 1 freigegebene Eingangs-Rechnungen zur Wiedervorlage "
                                  "an."),
                   DialogResult::Yes);
    vx::ui::catalogue().run(QStringLiteral("MeldeEingangsRechnungen"));
    EXPECT_EQ(listen, 2);
    dialogs.verifyAllUsed();
    // Without the right nothing is asked after login.
    benutzerRecht(1, 0, 0);
    // Payable 41 is still waiting, so the silence comes from the missing right and not from an
    // empty list.
    vx::ui::catalogue().run(QStringLiteral("MeldeEingangsRechnungen"));
    EXPECT_EQ(listen, 2);
}

// The release list colours the releaser's cell: lime for the logged-in employee, red for
// another, nothing for a payable without releaser; the other cells keep the grid's colours.
TEST_F(EingangsRechnungenImProgrammTest, TheReleasersCellShowsWhoseTurnItIs) {
    benutzerRecht(1, 1, 0);
    // Employee 1 is the logged-in one. Qt::green is the full green 00FF00, the colour called lime,
    // and an invalid QColor stands for a cell without a colour of its own. The rows are in ID
    // order because they are later compared with the grid row by row.
    const struct {
        int id;
        QVariant benutzer;
        QColor farbe;
    } cases[] = {{40, 1, QColor(Qt::green)}, {41, 7, QColor(Qt::red)}, {42, QVariant(), QColor()}};
    for (const auto& c : cases) {
        wartend(c.id, 1, 0);
        vx::test::setPlain(op(), c.id, {{"FreigabeBenutzerID", c.benutzer}});
    }
    op().refresh();
    // One pair for each grid row: the background of the releaser's cell and that of column 0 as
    // the comparison.
    std::vector<std::pair<QColor, QColor>> gesehen;
    windows.onModal(QStringLiteral("TFormERFreigabe"), [&](vx::ui::Form& form) {
        vx::ui::DbGrid* grid = form.findChild<vx::ui::DbGrid*>();
        const vx::ui::CursorModel* m = grid ? grid->cursorModel() : nullptr;
        EXPECT_TRUE(m && m->rowCount() == 3);
        int spalte = -1;
        // The column is looked up by its field name, so the test does not depend on the grid's
        // layout. The EXPECT above does not leave the handler, hence the repeated guard against a
        // null model.
        for (int c = 0; m && c < m->columnCount(); ++c)
            if (m->fieldOf(c) == QStringLiteral("BenutzerName"))
                spalte = c;
        // Besides -1 for not found, column 0 is ruled out as well, since it supplies the
        // comparison colour.
        EXPECT_GT(spalte, 0);
        for (int r = 0; m && spalte > 0 && r < m->rowCount(); ++r)
            gesehen.emplace_back(grid->cellStyle(r, spalte, false, false).background,
                                 grid->cellStyle(r, 0, false, false).background);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("FreigabeEingangsRechnungen1"));
    // Must be fatal, because the loop uses the index of gesehen for cases too.
    ASSERT_EQ(gesehen.size(), std::size(cases));
    for (std::size_t i = 0; i < gesehen.size(); ++i) {
        EXPECT_EQ(gesehen[i].first, cases[i].farbe) << cases[i].id;
        EXPECT_EQ(gesehen[i].second, QColor()) << cases[i].id;
    }
}

// An employee without the release right may look at the waiting payables, but releasing,
// refusing and assigning an employee are refused and leave the payable waiting, even with the
// follow-up right.
TEST_F(EingangsRechnungenImProgrammTest, TheReleaseListRefusesAnEmployeeWithoutTheRight) {
    // The right to follow up is given on purpose, to show that it does not stand in for the
    // missing release right.
    benutzerRecht(1, 0, 1);
    wartend(40, 1, 0);
    windows.onModal(QStringLiteral("TFormERFreigabe"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormERFreigabe&>(form);
        EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 40);
        for (QPushButton* b : {w.ButtonFreigabe, w.ButtonAblehnen}) {
            dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
            b->click();
            dialogs.verifyAllUsed();
        }
        dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
        // The routine is called directly, so the refusal has to come from the routine itself and
        // not from a disabled control.
        w.MitarbeiterZuweisen(1, QStringLiteral("Admin"));
        dialogs.verifyAllUsed();
        EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 40);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("FreigabeEingangsRechnungen1"));
    // Shows that the handler ran at all and that none of the refused actions opened a further
    // window.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormERFreigabe")});
    EXPECT_EQ(gespeichert(40, "Freigabe"), QStringLiteral("1"));
    EXPECT_EQ(gespeichert(40, "FreigabeBenutzerID"), QString());
}

// The window's own routines save the payable without the entry checks of a typed-in invoice:
// a cancelled payable without document number is reactivated while the window is open. The
// assignment dialog opens on the current payable with its proposals and refuses to save
// without a document.
TEST_F(EingangsRechnungenImProgrammTest, RoutinesOfTheWindowSaveWithoutTheEntryChecks) {
    // Status "S" marks the payable as cancelled. BelegNummer is left out, since its absence is
    // what the entry checks refuse with "Geben Sie ein Belegnummer ein!"; a reactivation that went
    // through them would fail.
    addPlain(op(), {{"ID", 50},
                    {"OPArt", QStringLiteral("V")},
                    {"Status", QStringLiteral("S")},
                    {"MahnStatus", QStringLiteral("S")},
                    {"AdresseID", kLieferant},
                    {"Jahr", 2012},
                    {"LfdNr", 9},
                    {"BelegDatum", QDate(2012, 3, 1)},
                    {"Betrag", 119.0}});
    op().refresh();
    // This handler runs nested inside the next one, when ButtonBelegZuordnen is clicked. It must
    // be registered before the command is run.
    windows.onModal(QStringLiteral("TDlgERBeleg"), [&](vx::ui::Form& form) {
        auto* betrag = form.findChild<QLineEdit*>(QStringLiteral("EditBetrag"));
        auto* beleg = form.findChild<QLineEdit*>(QStringLiteral("EditBelegText"));
        EXPECT_EQ(betrag ? betrag->text() : QString(), QStringLiteral("119,00"));
        EXPECT_EQ(beleg ? beleg->text() : QString(), QStringLiteral("2012-9 "));
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("CheckBoxMaterial"))->isVisible());
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Wählen Sie zuerst einen Beleg für die Verknüpfung aus!"));
        form.findChild<QPushButton*>(QStringLiteral("ButtonSpeichern"))->click();
        // After the refusal the dialog is still open and has to be closed by hand.
        EXPECT_TRUE(form.isVisible());
        form.reject();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 50);
        EXPECT_EQ(w.ButtonStorno->toolTip(), QStringLiteral("Verbindlichkeit reaktivieren"));
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Verbindlichkeit wurde bereits storniert!\rReaktivieren?"),
                       DialogResult::Yes);
        w.ButtonStorno->click();
        EXPECT_EQ(gespeichert(50, "Status"), QStringLiteral("O"));
        // The button cancels or reactivates depending on the status, and its hint must have
        // changed along with the stored value.
        EXPECT_EQ(w.ButtonStorno->toolTip(), QStringLiteral("Verbindlichkeit stornieren"));
        w.ButtonBelegZuordnen->click();
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    dialogs.verifyAllUsed();
    // The order is that of opening: the dialog comes second because it was opened from within the
    // invoice window.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormRechnungEingang"), QStringLiteral("TDlgERBeleg")}));
}

// "+" and "-" in the date field take its text first and then add or take away a day; the
// key itself never reaches the text.
TEST_F(EingangsRechnungenImProgrammTest, PlusAndMinusInTheDateMoveItByADay) {
    // Beside the plain step the cases cover two keys in a row (5 March to 3 March), the turn of
    // the year, and the step back from 1 March, which lands on 29 February because 2012 is a leap
    // year.
    const struct {
        const char* text;
        const char* tasten;
        QDate datum;
    } cases[] = {
        {"05.03.2012", "+", {2012, 3, 6}},
        {"05.03.2012", "--", {2012, 3, 3}},
        {"31.12.2011", "+", {2012, 1, 1}},
        {"01.03.2012", "-", {2012, 2, 29}},
    };
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        w.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
        for (const auto& c : cases) {
            // Written to the text alone, as if just typed. The field still holds the previous
            // case's date, so a key that counted from the field would give a wrong day. One insert
            // can therefore serve the whole table.
            w.EditDatum->setText(QString::fromLatin1(c.text));
            QTest::keyClicks(w.EditDatum, QString::fromLatin1(c.tasten));
            // Field and text are checked separately: a "+" that slipped into the text would show
            // in the second comparison.
            EXPECT_EQ(f("BelegDatum").asDate(), c.datum) << c.text << c.tasten;
            EXPECT_EQ(w.EditDatum->text(), c.datum.toString(QStringLiteral("dd.MM.yyyy")))
                << c.text << c.tasten;
        }
        op().cancel();
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    EXPECT_EQ(rowsOf(op(), "OPArt", QStringLiteral("V")), 0);
}

// The field-group keys: forward from the invoice fields to the booking text, from there on to
// the release box, from the status group to the settlement kind; back from the invoice fields
// to the settlement kind, from it to the release box; elsewhere to the date.
TEST_F(EingangsRechnungenImProgrammTest, FieldGroupKeysMoveBetweenTheGroups) {
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        QWidget* aktion = w.RadioGroupAktion;
        QWidget* freigabe = w.CheckBoxFreigabe;
        // Followed forward, the groups form a round: invoice fields, booking text, release box,
        // settlement kind, date. Backward the round is shorter, as the booking text is left out:
        // invoice fields, settlement kind, release box, date.
        const struct {
            const char* name;
            QWidget* von;
            bool vor;
            QWidget* ziel;
        } cases[] = {
            {"number forward", w.EditBelegNummer, true, w.EditBemerkung},
            {"VAT line forward", w.EditNetto[2], true, w.EditBemerkung},
            {"booking text forward", w.EditBemerkung, true, freigabe},
            {"net days forward", w.EditNettoTage, true, freigabe},
            {"release box forward", freigabe, true, aktion},
            {"notes forward", w.MemoNotizen, true, aktion},
            {"settlement kind forward", aktion, true, w.EditDatum},
            {"list forward", w.DBGrid, true, w.EditDatum},
            {"amount back", w.EditBetrag, false, aktion},
            {"settlement kind back", aktion, false, freigabe},
            {"release box back", freigabe, false, w.EditDatum},
            {"booking text back", w.EditBemerkung, false, w.EditDatum},
        };
        // FeldGruppeZiel returns the target without the focus having to be moved, so the cases do
        // not influence each other.
        for (const auto& c : cases)
            EXPECT_EQ(w.FeldGruppeZiel(c.von, c.vor), c.ziel) << c.name;
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormRechnungEingang")});
}

// The small clear buttons empty their field only while the payable is edited.
TEST_F(EingangsRechnungenImProgrammTest, ClearButtonsEmptyTheirFieldOnlyWhileEditing) {
    addPlain(op(), {{"ID", 60},
                    {"OPArt", QStringLiteral("V")},
                    {"Status", QStringLiteral("O")},
                    {"MahnStatus", QStringLiteral("O")},
                    {"AdresseID", kLieferant},
                    {"Jahr", 2012},
                    {"LfdNr", 60},
                    {"MwStSatzID1", 71},
                    {"MwStSatzID2", 72},
                    {"FreigabeBenutzerID", 1}});
    op().refresh();
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        // The payable is in browse state, so the click must leave the rate alone. Index 0 belongs
        // to MwStSatzID1 and index 1 to MwStSatzID2.
        w.ButtonLoeschenMwSt[0]->click();
        EXPECT_EQ(f("MwStSatzID1").asInteger(), 71);
        w.DBNavigator->button(vx::ui::DbNavigator::Edit)->click();
        EXPECT_EQ(op().state(), vx::db::State::Edit);
        w.ButtonLoeschenMwSt[1]->click();
        w.ButtonLoeschenBenutzer->click();
        // The first rate is checked again, since a button that emptied the wrong line would
        // otherwise go unnoticed.
        EXPECT_EQ(f("MwStSatzID1").asInteger(), 71);
        EXPECT_TRUE(f("MwStSatzID2").isNull());
        EXPECT_TRUE(f("FreigabeBenutzerID").isNull());
        op().cancel();
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    // The cleared fields belonged to the edit, and cancelling it leaves the stored rate 72 in
    // place.
    EXPECT_EQ(gespeichert(60, "MwStSatzID2"), QStringLiteral("72"));
}

// A new credit typed in the window is asked about on its save: confirmed, its credit is booked
// after the save; denied, it is saved as a plain payable and books nothing.
TEST_F(EingangsRechnungenImProgrammTest, ANewCreditIsBookedWhenItsQuestionIsConfirmed) {
    struct Case {
        const char* beleg;
        DialogResult antwort;
        bool gebucht;
    };
    for (const Case& c :
         {Case{"G-1", DialogResult::Yes, true}, Case{"G-2", DialogResult::No, false}}) {
        SCOPED_TRACE(c.beleg);
        windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
            auto& w = static_cast<TFormRechnungEingang&>(form);
            w.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
            w.EditDatum->setText(QStringLiteral("05.03.2012"));
            w.DatumUebernehmen();
            f("BelegNummer").setValue(QString::fromLatin1(c.beleg));
            f("Betrag").setValue(119.0);
            f("WaehrungIDa").setValue(QStringLiteral("EUR"));
            f("NettoTage").setValue(30);
            f("MwStSatzID1").setValue(71);
            f("Netto1").setValue(100.0);
            f("MwSt1").setValue(19.0);
            // Clicked rather than set through the field, so that the check box's own path into
            // Gutschrift is tested too.
            w.CheckBoxGutschrift->click();
            EXPECT_TRUE(f("Gutschrift").asBoolean());
            dialogs.expect(
                MessageKind::Confirmation,
                QStringLiteral("Bei diesem Eingangsbeleg handelt es sich um eine Gutschrift?"),
                c.antwort);
            // This question follows only when the first one is confirmed. Answering it with No
            // leaves the booked credit unallotted, which the amounts at the end rely on.
            if (c.gebucht)
                dialogs.expect(MessageKind::Confirmation,
                               QStringLiteral("Möchten Sie Verbindlichkeiten bei diesem "
                                              "Lieferanten auswählen, um das Guthaben zu "
                                              "verrechnen?"),
                               DialogResult::No);
            w.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
            EXPECT_EQ(op().state(), vx::db::State::Browse);
            form.reject();
            return DialogResult::Cancel;
        });
        vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
        dialogs.verifyAllUsed();
        const QVariantList v =
            op().lookup(QStringLiteral("BelegNummer"), {QString::fromLatin1(c.beleg)},
                        QStringLiteral("ID;Gutschrift"));
        // Fatal, because the ID is needed below to count the bookings of this payable.
        ASSERT_FALSE(v.value(0).isNull());
        // Denying the question also takes the credit mark off the payable again.
        EXPECT_EQ(v.value(1).toBool(), c.gebucht);
        ASSERT_EQ(rowsOf(*dm->TZahlungen, "BelegID", v.value(0)), c.gebucht ? 1 : 0);
        if (c.gebucht) {
            dm->TZahlungen->refresh();
            // Betrag and BetragFrei are both 119.00: the credit is booked in full and no part of
            // it is set off against another payable.
            EXPECT_EQ(dm->TZahlungen->lookup(QStringLiteral("BelegID"), {v.value(0)},
                                             QStringLiteral("Betrag;BetragFrei")),
                      (QVariantList{119.0, 119.0}));
        }
    }
}

// Without the archive in use its buttons stay hidden, in the window and in the release list.
TEST_F(EingangsRechnungenImProgrammTest, WithoutTheArchiveItsButtonsStayHidden) {
    benutzerRecht(1, 1, 0);
    wartend(40, 1, 0);
    QStringList sichtbar;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while a parent is not shown, and a button wrongly left on would then pass.
        for (QWidget* b : form.findChildren<QToolButton*>())
            if (b->objectName() == QStringLiteral("ButtonDokumente") ||
                b->objectName().startsWith(QStringLiteral("ButtonScan")) ||
                b->objectName() == QStringLiteral("ButtonDateiAblage"))
                if (!b->isHidden())
                    sichtbar << b->objectName();
        form.reject();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormERFreigabe"), [&](vx::ui::Form& form) {
        if (!static_cast<TFormERFreigabe&>(form).ButtonAnzeigen->isHidden())
            sichtbar << QStringLiteral("ButtonAnzeigen");
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    vx::ui::catalogue().run(QStringLiteral("FreigabeEingangsRechnungen1"));
    // An empty list of buttons would also result if neither window had opened, so the openings are
    // checked as well.
    EXPECT_EQ(windows.shown(), (QStringList{QStringLiteral("TFormRechnungEingang"),
                                            QStringLiteral("TFormERFreigabe")}));
    EXPECT_EQ(sichtbar, QStringList());
}

// The paths the desktop was asked to open.
QStringList& geoeffnet() {
    // The list lives as long as the process and is shared by the tests that use it, which is why
    // the fixture below empties it at the start.
    static QStringList paths;
    return paths;
}

// With the archive in use.
class ERAblageImProgrammTest : public EingangsRechnungenImProgrammTest {
protected:
    // The base class creates the folder "Ablage" under the program's path before the client
    // starts, so it is there when this setting is read.
    ERAblageImProgrammTest() : EingangsRechnungenImProgrammTest("[DateiAblage]\nStatisch=%Ablage") {
        geoeffnet().clear();
        // Takes the place of the desktop: the path is recorded and true is returned, so the
        // program goes on as if the file had been opened.
        vx::os::setUrlSink([](const QUrl& url) {
            geoeffnet() << url.toLocalFile();
            return true;
        });
    }
    // The sink is global and would otherwise go on recording for tests outside this fixture.
    ~ERAblageImProgrammTest() override { vx::os::setUrlSink(nullptr); }

    // Names and descriptions of the archive's entries.
    QStringList eintraege() {
        QStringList out;
        std::unique_ptr<Table> t =
            vx::calendar::fileArchive()->module()->cursorOn(QStringLiteral("DateiAblage"));
        // An entry becomes the name and the first word of its description, such as
        // "ER2012-40|Rechnung". The rest of the description is cut off and not checked.
        for (t->first(); !t->eof(); t->next())
            out << t->fieldByName(QStringLiteral("DateiName")).asString() + u'|' +
                       t->fieldByName(QStringLiteral("Beschreibung"))
                           .asString()
                           .section(u' ', 0, 0);
        return out;
    }
};

// The scan buttons show while the archive's scan folder exists. The import files every file of
// the folder for the current payable, which then shows its files; the documents button and the
// release list's "Rechnung anzeigen" open them; a payable without files says so there.
TEST_F(ERAblageImProgrammTest, ScannedFilesAreFiledForThePayableAndOpened) {
    const QString scan = program.path() + QStringLiteral("/Scan");
    ASSERT_TRUE(QDir().mkpath(scan));
    for (const char* name : {"a.pdf", "b.pdf"}) {
        // The file is a local of the loop body, so it is closed and its content written out before
        // the import reads the folder.
        QFile f(scan + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    vx::calendar::FileArchive* archiv = vx::calendar::fileArchive();
    ASSERT_TRUE(archiv && archiv->CheckDMFileLink());
    // Has to be set before the window opens, since the scan buttons depend on this folder.
    archiv->setScanCheckOrdner(scan);
    benutzerRecht(1, 1, 0);
    wartend(40, 1, 0);
    wartend(41, 1, 0);
    QStringList knoepfe;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        for (QToolButton* b : {w.ButtonScanImport, w.ButtonScanOrdner, w.ButtonDokumente})
            if (!b->isHidden())
                knoepfe << b->objectName();
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("2 Dateien im Scan-Import-Verzeichnis gefunden!\r"
                                      "Alle importieren?"),
                       DialogResult::Yes);
        w.ButtonScanImport->click();
        EXPECT_EQ(w.ButtonDateiAblage->text(), QStringLiteral("Ablage ✓"));
        // The import moves the files and does not merely copy them; a second import would find
        // nothing.
        EXPECT_TRUE(QDir(scan).isEmpty());
        w.ButtonDokumente->click();
        EXPECT_EQ(geoeffnet().size(), 2);
        w.ButtonScanOrdner->click();
        // The two documents occupy positions 0 and 1, so the folder is the third entry. value()
        // gives an empty string if nothing was opened, where an index would be out of range.
        EXPECT_EQ(geoeffnet().value(2), scan);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(knoepfe,
              (QStringList{QStringLiteral("ButtonScanImport"), QStringLiteral("ButtonScanOrdner"),
                           QStringLiteral("ButtonDokumente")}));
    // Both files get the same name, made from Jahr 2012 and LfdNr 40 of the payable; "a.pdf" and
    // "b.pdf" are not kept as names.
    EXPECT_EQ(eintraege(), (QStringList{QStringLiteral("ER2012-40|Rechnung"),
                                        QStringLiteral("ER2012-40|Rechnung")}));
    // Keeps the two document paths without the folder, for comparison with what the release list
    // opens. The copy must be taken before the list is cleared.
    const QStringList offen = geoeffnet().mid(0, 2);

    geoeffnet().clear();
    windows.onModal(QStringLiteral("TFormERFreigabe"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormERFreigabe&>(form);
        EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 40);
        w.ButtonAnzeigen->click();
        EXPECT_EQ(geoeffnet(), offen);
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {41}));
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Zu dieser Rechnung ist kein Dokument hinterlegt!"));
        w.ButtonAnzeigen->click();
        // Payable 41 has no files, so beside the message nothing may have been added to the opened
        // paths.
        EXPECT_EQ(geoeffnet(), offen);
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("FreigabeEingangsRechnungen1"));
    dialogs.verifyAllUsed();
}

// The window's archive button files for the current payable and then shows it, follows the
// window from payable to payable, and offers its pop-up only while the payable has files; the
// archive key in the window does the same.
TEST_F(ERAblageImProgrammTest, TheArchiveButtonShowsThePayablesFiles) {
    wartend(40, 0, 0);
    wartend(41, 0, 0);
    QStringList gesehen;
    QList<bool> popup;
    QString headline;
    bool sichtbar = false;
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        auto* menu = w.findChild<QMenu*>(QStringLiteral("PopupMenuDateiAblage"));
        // Requests the pop-up by its signal, notes whether it came up, and closes it again so that
        // it does not stay open over the steps that follow.
        const auto popupOpens = [&] {
            Q_EMIT w.ButtonDateiAblage->customContextMenuRequested(QPoint(1, 1));
            const bool open = menu && menu->isVisible();
            if (menu)
                menu->hide();
            return open;
        };
        sichtbar = !w.ButtonDateiAblage->isHidden();
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
        gesehen << w.ButtonDateiAblage->text();
        popup << popupOpens();
        {
            // The answer applies to the archive window for the length of this block. The headline
            // has to be copied out before the block ends.
            const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("rechnung.pdf"));
            w.ButtonDateiAblage->click();
            headline = ablage.headline;
        }
        gesehen << w.ButtonDateiAblage->text();
        popup << popupOpens();
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {41}));
        gesehen << w.ButtonDateiAblage->text();
        {
            const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("lieferschein.pdf"));
            // The way the archive key takes, called with the invoice window as the parent; it
            // files for payable 41, which is current at this point.
            vx::shell::OpenDateiAblage(*dm, &w, false);
        }
        gesehen << w.ButtonDateiAblage->text();
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
        gesehen << w.ButtonDateiAblage->text();
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    EXPECT_TRUE(sichtbar);
    // In order: 40 before and after filing, 41 before and after filing, then 40 again. The third
    // entry shows that the mark does not stick to the button when the window moves to another
    // payable.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage ✓")}));
    EXPECT_EQ(popup, (QList<bool>{false, true}));
    EXPECT_FALSE(headline.isEmpty());
}

// "Beleg" charges the payable to the document and position taken in the document list: the
// payable's archived file is linked to both, once however often it is charged; outside the
// screen-printing edition the amount is only shown and no material is booked.
TEST_F(ERAblageImProgrammTest, APayableIsChargedToTheDocumentPositionTakenInTheList) {
    vx::test::grantAllDocumentRights();
    wartend(40, 0, 0);
    addPlain(*dm->TBelege, {{"GruppeID", 2},
                            {"ID", 300},
                            {"ArtID", 2},
                            {"AdresseID", kLieferant},
                            {"Status", 1},
                            {"StatusGruppe", 1},
                            {"Belegdatum", QDate(2012, 3, 2)},
                            {"WaehrungIDa", QStringLiteral("EUR")}});
    // The description has two lines, of which the dialog is to show the first. The barcode 4711
    // reappears in the link to the position and tells it apart from the link to the document.
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                     {"BelegID", 300},
                                     {"ID", 1},
                                     {"Barcode", 4711},
                                     {"ArtikelIDa", QStringLiteral("A1")},
                                     {"Bezeichnung", QStringLiteral("Druckplatte\nzweite Zeile")}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    int genommen = 0;
    // Three windows are nested in this test: the invoice window opens the charge dialog, and that
    // opens this list. The group has to be switched before document 300 of group 2 is located, and
    // the position comes last because it belongs to the document.
    windows.onModal(QStringLiteral("TFormBelege"), [&](vx::ui::Form& form) {
        auto& liste = static_cast<TFormBelege&>(form);
        ++genommen;
        EXPECT_TRUE(liste.ToolButtonTake->isEnabled());
        liste.SwitchToBelegGruppe(2);
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 300}));
        EXPECT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("ID"), {1}));
        liste.ToolButtonTake->click();
        // Passes on the result that the click has set, so the dialog learns from the real button
        // whether a document was taken.
        return form.modalResult();
    });
    QStringList gezeigt;
    windows.onModal(QStringLiteral("TDlgERBeleg"), [&](vx::ui::Form& form) {
        auto& dlg = static_cast<TDlgERBeleg&>(form);
        dlg.ButtonBelegWaehlen->click();
        // Visibility and read-only state are written as 0 or 1. isVisibleTo(&dlg) asks whether the
        // box would show with the dialog, independent of whether the dialog is on screen.
        gezeigt << dlg.EditBeleg->text() + u'|' + dlg.EditPosition->text() + u'|' +
                       QString::number(dlg.CheckBoxMaterial->isVisibleTo(&dlg)) + u'|' +
                       QString::number(dlg.EditBetrag->isReadOnly());
        dlg.ButtonSpeichern->click();
        return form.modalResult();
    });
    windows.onModal(QStringLiteral("TFormRechnungEingang"), [&](vx::ui::Form& form) {
        auto& w = static_cast<TFormRechnungEingang&>(form);
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
        {
            // The file is archived first, since charging the payable links its archived file and
            // would otherwise have nothing to link.
            const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("rechnung.pdf"));
            w.ButtonDateiAblage->click();
        }
        w.ButtonBelegZuordnen->click();
        // The payable is located again before the second charge, so the repetition certainly hits
        // the same one whatever row the first left current.
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {40}));
        w.ButtonBelegZuordnen->click();
        form.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("EingangsRechnungen1"));
    EXPECT_EQ(genommen, 2);
    const QString erwartet = QStringLiteral("Auftrag 300|1: A1 - Druckplatte|0|1");
    EXPECT_EQ(gezeigt, (QStringList{erwartet, erwartet}));
    QStringList links;
    std::unique_ptr<Table> t =
        vx::calendar::fileArchive()->module()->cursorOn(QStringLiteral("DateiLink"));
    for (t->first(); !t->eof(); t->next()) {
        QStringList z;
        for (const char* f : {"LinkTable", "LinkID", "LinkIDa", "LinkGruppeID", "LinkBarcode"})
            z << t->fieldByName(QString::fromLatin1(f)).asString();
        links << z.join(u' ');
    }
    links.sort();
    // Three links in spite of two charges: document 300 of group 2, its position with barcode
    // 4711, and the payable itself. In the last one the first 40 is LinkTable and the second the
    // payable's ID, followed by its OPArt "V". The rows are sorted as text, so the order of
    // linking does not matter.
    EXPECT_EQ(links,
              (QStringList{QStringLiteral("30 300 X 2 -1"), QStringLiteral("31 300 X 2 4711"),
                           QStringLiteral("40 40 V -1 -1")}));
}

}  // namespace
