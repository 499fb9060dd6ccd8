// The editor of one open item as the program builds it: its groups and captions follow the
// item's kind and payment kind, its keys and the payment-term button work on the data module's
// open-item table with the rules the client's assembly installs.
#include "accounting/openitems/forms/OffenerPostenRegistrierung.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/HelpCode.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListForm.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class OffenerPostenImProgrammTest : public vx::test::ClientFixture {
protected:
    OffenerPostenImProgrammTest() : client(*dm) {
        vx::test::registerProgramWindows();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"NachkommaStellen", 2}});
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"Ratenzahler", true}, {"RateAutomatisch", true}});
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"Ratenzahler", true}, {"RateAutomatisch", false}});
        addPlain(*dm->TZahlungsbedingungen,
                 {{"IDa", "Z14"}, {"SkontoProzent", 2.0}, {"SkontoTage", 14}, {"NettoTage", 30}});
        addPlain(*dm->TZahlungsbedingungen,
                 {{"IDa", "Z60"}, {"SkontoProzent", 3.0}, {"SkontoTage", 10}, {"NettoTage", 60}});
        dm->TZahlungsbedingungen->refresh();
        const auto posten = [this](int id, const char* art, const char* status, int einzug,
                                   int adresse) {
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", art},
                                          {"Status", status},
                                          {"Bankeinzug", einzug},
                                          {"AdresseID", adresse},
                                          {"WaehrungIDa", "EUR"},
                                          {"Betrag", 100.0},
                                          {"ZahlungsbedingungIDa", "Z14"},
                                          {"SkontoProzent", 2.0},
                                          {"SkontoTage", 14},
                                          {"NettoTage", 30}});
        };
        posten(1, "O", "O", 1, 1001);
        posten(2, "O", "O", 1, 1002);
        posten(3, "O", "E", 0, 1002);
        posten(4, "V", "O", 0, 1002);
        op().refresh();
        editor = vx::accounting::openitems::formOffenerPosten();
    }
    ~OffenerPostenImProgrammTest() override { vx::test::endProgramWindows(); }

    Table& op() { return *dm->TOffenePosten; }
    bool shown(const QWidget* w) const { return w->isVisibleTo(editor); }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    TFormOffenerPosten* editor = nullptr;
};

// The captions of the dates and days by kind and payment kind, for each item the list moves
// to while the editor shows; a payment kind chosen while editing changes them at once.
TEST_F(OffenerPostenImProgrammTest, DieBeschriftungenFolgenArtUndZahlart) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {1}));
    editor->show();
    struct Fall {
        int id;
        const char* titel;
        const char* status;
        const char* skontoDatum;
        const char* skontoTage;
        const char* nettoDatum;  // nullptr: the row is hidden
        bool nettoDatumSichtbar;
        bool mahnung;
    };
    const Fall faelle[] = {
        {1, "Offener Posten", " offen", "Abbuchung bis Datum", "Valuta Tage", "danach", false,
         true},
        {2, "Offener Posten", " offen", "Abbuchung ab Datum", "Valuta Tage", nullptr, false, true},
        {3, "Offener Posten", " erledigt", "Skonto bis Datum", "Skonto Tage", "Netto bis Datum",
         true, true},
        {4, "Verbindlichkeit", " offen", "Skonto bis Datum", "Skonto Tage", "Netto bis Datum", true,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        ASSERT_TRUE(op().locate(QStringLiteral("ID"), {f.id}));
        EXPECT_EQ(editor->windowTitle(), f.titel);
        EXPECT_EQ(editor->StaticTextStatus->text(), f.status);
        EXPECT_EQ(editor->LabelSkontoDatum->text(), f.skontoDatum);
        EXPECT_EQ(editor->LabelSkontoTage->text(), f.skontoTage);
        EXPECT_EQ(shown(editor->LabelNettoDatum), f.nettoDatum != nullptr);
        EXPECT_EQ(shown(editor->EditNettoBetrag), f.nettoDatum != nullptr);
        if (f.nettoDatum) {
            EXPECT_EQ(editor->LabelNettoDatum->text(), f.nettoDatum);
        }
        EXPECT_EQ(shown(editor->EditNettoDatum), f.nettoDatumSichtbar);
        EXPECT_EQ(shown(editor->EditNettoTage), f.nettoDatumSichtbar);
        EXPECT_EQ(shown(editor->PanelMahnung), f.mahnung);
        EXPECT_EQ(shown(editor->RadioGroupBankeinzug), f.mahnung);
        EXPECT_EQ(shown(editor->RadioGroupAktion), !f.mahnung);
        EXPECT_EQ(shown(editor->StaticTextFreigabe), !f.mahnung);
        EXPECT_EQ(editor->GroupBoxMahnung->title(),
                  f.mahnung ? " Mahnung " : " Freigabe / Fibu-Status ");
        EXPECT_EQ(editor->LabelDebKredKonto->text(),
                  f.mahnung ? "Debitor.Konto" : "Kreditor.Konto");
    }

    // Direct debit chosen while editing item 3 (its address pays without instalments).
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    auto* einzug = editor->RadioGroupBankeinzug->findChild<QAbstractButton*>(
        QStringLiteral("RadioGroupBankeinzugItem2"));
    ASSERT_NE(einzug, nullptr);
    einzug->click();
    EXPECT_EQ(op().state(), vx::db::State::Browse);
    EXPECT_EQ(op().fieldByName(QStringLiteral("Bankeinzug")).asInteger(), 0);
    op().edit();
    einzug->click();
    EXPECT_EQ(op().fieldByName(QStringLiteral("Bankeinzug")).asInteger(), 1);
    EXPECT_EQ(editor->LabelSkontoDatum->text(), "Abbuchung ab Datum");
    EXPECT_FALSE(shown(editor->LabelNettoDatum));
    op().cancel();
    EXPECT_EQ(editor->LabelSkontoDatum->text(), "Skonto bis Datum");
    editor->hide();
}

// Esc on an unchanged item being edited gives the edit up and keeps the window; a second Esc
// closes it.
TEST_F(OffenerPostenImProgrammTest, EscBrichtErstAbUndSchliesstDann) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    const int hilfeVorher = vx::ui::exchangeHelpCode(40000);
    editor->show();
    EXPECT_EQ(vx::ui::currentHelpCode(), 40100);
    QTest::keyClick(editor, Qt::Key_F8);
    ASSERT_EQ(op().state(), vx::db::State::Edit);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(op().state(), vx::db::State::Browse);
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), int(DialogResult::Cancel));
    EXPECT_EQ(vx::ui::currentHelpCode(), 40000);
    vx::ui::exchangeHelpCode(hilfeVorher);
    dialogs.verifyAllUsed();
}

// Esc on a changed item asks whether to save, for an edited and for a new item: Yes saves, No
// gives the change up, Cancel keeps editing; the window stays open each time.
TEST_F(OffenerPostenImProgrammTest, EscFragtNachDemSpeichernEinerAenderung) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    editor->show();
    struct Fall {
        DialogResult antwort;
        vx::db::State danach;
        int gespeichert;  // stored items with the changed remark afterwards
    };
    const Fall faelle[] = {
        {DialogResult::Cancel, vx::db::State::Edit, 0},
        {DialogResult::No, vx::db::State::Browse, 0},
        {DialogResult::Yes, vx::db::State::Browse, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.antwort));
        if (op().state() == vx::db::State::Browse)
            op().edit();
        op().fieldByName(QStringLiteral("Bemerkung")).setValue(QStringLiteral("geändert"));
        dialogs.expect(MessageKind::Confirmation, "Änderung speichern?", f.antwort);
        QTest::keyClick(editor, Qt::Key_Escape);
        dialogs.verifyAllUsed();
        EXPECT_EQ(op().state(), f.danach);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(rowsOf(op(), "Bemerkung", QStringLiteral("geändert")), f.gespeichert);
    }
    // A new item asks its own question.
    op().insert();
    op().fieldByName(QStringLiteral("Bemerkung")).setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Confirmation, "Neuen Datensatz speichern?", DialogResult::No);
    QTest::keyClick(editor, Qt::Key_Escape);
    dialogs.verifyAllUsed();
    EXPECT_EQ(op().state(), vx::db::State::Browse);
    editor->hide();
}

// The bank connection button: an item without address has none to choose from; a stored
// connection that is gone is reported, and while editing the reference goes. The bank list
// keeps its own view.
TEST_F(OffenerPostenImProgrammTest, DieBankverbindungDesPostens) {
    ASSERT_NE(editor, nullptr);
    addPlain(op(), {{"ID", 5}, {"OPArt", "O"}, {"Status", "O"}});
    addPlain(op(), {{"ID", 6},
                    {"OPArt", "O"},
                    {"Status", "O"},
                    {"AdresseID", 1001},
                    {"BankverbindungID", 77}});
    op().refresh();
    Table& bank = *dm->TBankverbindungen;
    const QString index = bank.indexName();
    // While editing, the bank list opens for choosing; nothing is taken here.
    int gewaehlt = 0;
    windows.onModal(QStringLiteral("TFormBankverbindungen"), [&](vx::ui::Form& f) {
        ++gewaehlt;
        EXPECT_TRUE(static_cast<vx::shell::ListForm&>(f).takeMode());
        return DialogResult::Cancel;
    });
    editor->show();
    struct Fall {
        int id;
        bool bearbeiten;
        const char* meldung;
        QVariant verweis;  // BankverbindungID afterwards
    };
    const Fall faelle[] = {
        {5, false, "Der Offene Posten hat keine Adresse!", QVariant()},
        {6, false, "Die hinterlegte Bankverbindung wurde nicht gefunden!", 77},
        {6, true, "Die hinterlegte Bankverbindung wurde nicht gefunden, der Verweis wird gelöscht!",
         QVariant()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        ASSERT_TRUE(op().locate(QStringLiteral("ID"), {f.id}));
        if (f.bearbeiten)
            op().edit();
        EXPECT_EQ(editor->ButtonOPBank->isEnabled(), f.id == 6);
        dialogs.expect(MessageKind::Error, f.meldung);
        editor->ButtonOPBankClick();
        dialogs.verifyAllUsed();
        EXPECT_EQ(op().fieldByName(QStringLiteral("BankverbindungID")).value(), f.verweis);
        EXPECT_EQ(bank.indexName(), index);
        if (f.bearbeiten)
            op().cancel();
    }
    EXPECT_EQ(gewaehlt, 1);
    editor->hide();
}

// F5 while editing runs the choice of the box that has the focus: the currency list's choice
// becomes the item's currency.
TEST_F(OffenerPostenImProgrammTest, F5WaehltFuerDasFeldMitDemFokus) {
    ASSERT_NE(editor, nullptr);
    addPlain(*dm->TWaehrungen, {{"IDa", "CHF"}, {"NachkommaStellen", 2}});
    dm->TWaehrungen->refresh();
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    editor->show();
    bool gewaehlt = false;
    windows.onModal("TFormWaehrungen", [&](vx::ui::Form& f) {
        gewaehlt = true;
        EXPECT_TRUE(static_cast<vx::shell::ListForm&>(f).takeMode());
        EXPECT_TRUE(dm->TWaehrungen->locate(QStringLiteral("IDa"), {"CHF"}));
        static_cast<vx::shell::ListForm&>(f).take();
        return DialogResult::Ok;
    });
    op().edit();
    editor->ComboBoxWaehrung->setFocus();
    QTest::keyClick(editor->ComboBoxWaehrung, Qt::Key_F5);
    EXPECT_TRUE(gewaehlt);
    EXPECT_EQ(op().fieldByName(QStringLiteral("WaehrungIDa")).asString(), "CHF");
    op().cancel();
    editor->hide();
}

// An employee who may only read moves through the items but never starts an edit: not by F8,
// the navigator or typing into a control; another one may again.
TEST_F(OffenerPostenImProgrammTest, NurLesenBearbeitetNichts) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {4}));
    for (bool nurLesen : {true, false}) {
        SCOPED_TRACE(nurLesen);
        login(1, true, nurLesen);
        editor->show();
        EXPECT_EQ(editor->EditBemerkung->isReadOnly(), nurLesen);
        EXPECT_EQ(editor->EditValuta->isReadOnly(), nurLesen);
        EXPECT_EQ(editor->MemoNotizen->isReadOnly(), nurLesen);
        EXPECT_EQ(editor->RadioGroupAktion->isReadOnly(), nurLesen);
        EXPECT_EQ(editor->DBNavigator->button(vx::ui::DbNavigator::Edit)->isVisibleTo(editor),
                  !nurLesen);
        QTest::keyClick(editor, Qt::Key_F8);
        EXPECT_EQ(op().state(), nurLesen ? vx::db::State::Browse : vx::db::State::Edit);
        op().cancel();
        QTest::keyClick(editor, Qt::Key_PageUp);
        EXPECT_EQ(op().fieldByName(QStringLiteral("ID")).asInteger(), 3);
        QTest::keyClick(editor, Qt::Key_PageDown);
        editor->hide();
    }
}

// Other terms chosen through the button replace the item's only after the question, and then
// with their days; the box and its indicator refuse a change of an existing item.
TEST_F(OffenerPostenImProgrammTest, AndereZahlungsbedingungNurNachRueckfrage) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    editor->show();
    windows.onModal("TFormZahlungsbedingungen", [this](vx::ui::Form& f) {
        EXPECT_TRUE(dm->TZahlungsbedingungen->locate(QStringLiteral("IDa"), {"Z60"}));
        static_cast<vx::shell::ListForm&>(f).take();
        // The list stands elsewhere afterwards: the days come from the key chosen.
        EXPECT_TRUE(dm->TZahlungsbedingungen->locate(QStringLiteral("IDa"), {"Z14"}));
        return DialogResult::Ok;
    });
    struct Fall {
        DialogResult antwort;
        const char* key;
        int skontoTage, nettoTage;
    };
    for (const Fall& f :
         {Fall{DialogResult::No, "Z14", 14, 30}, Fall{DialogResult::Yes, "Z60", 10, 60}}) {
        SCOPED_TRACE(f.key);
        op().edit();
        EXPECT_TRUE(editor->ComboBoxKZahlBed->isReadOnly());
        dialogs.expect(MessageKind::Information, "Hier nicht änderbar!");
        editor->ButtonDelZahlBed->click();
        dialogs.expect(MessageKind::Confirmation, "Zahlungsbedingung wirklich ändern?", f.antwort);
        editor->ButtonKunZahlBed->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(op().fieldByName(QStringLiteral("ZahlungsbedingungIDa")).asString(), f.key);
        EXPECT_EQ(op().fieldByName(QStringLiteral("SkontoTage")).asInteger(), f.skontoTage);
        EXPECT_EQ(op().fieldByName(QStringLiteral("NettoTage")).asInteger(), f.nettoTage);
        op().cancel();
    }
    op().insert();
    EXPECT_FALSE(editor->ComboBoxKZahlBed->isReadOnly());
    op().cancel();
    editor->hide();
}

// The list's "Offener Posten" button, Enter in its grid and F3 open the editor on the list's
// current item, as the main window's open-items module shows the list.
TEST_F(OffenerPostenImProgrammTest, DieListeOeffnetDenEditorAufIhremPosten) {
    vx::core::BenutzerRechte().ModulOffenePosten = true;
    // Who may switch clients sees the client's colour on the editor's navigator.
    vx::core::BenutzerRechte().DarfMandantWechseln = true;
    dm->Mandant.Farbe = 10;
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    QList<int> geoeffnet;
    windows.onModal(QStringLiteral("TFormOffenerPosten"), [&](vx::ui::Form& f) {
        EXPECT_EQ(&f, vx::accounting::openitems::formOffenerPosten());
        EXPECT_EQ(f.windowTitle(), "Offener Posten");
        geoeffnet << op().fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(
            static_cast<TFormOffenerPosten&>(f).DBNavigator->palette().color(QPalette::Window),
            QColor(Qt::red));
        return DialogResult::Cancel;
    });
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& f) {
        gezeigt = true;
        auto& liste = static_cast<TFormOffenePosten&>(f);
        auto* maske = qobject_cast<QAbstractButton*>(liste.control(QStringLiteral("ButtonMaske")));
        EXPECT_NE(maske, nullptr);
        if (!maske)
            return DialogResult::Cancel;
        EXPECT_TRUE(maske->isEnabled());
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {2}));
        QTest::mouseClick(maske, Qt::LeftButton);
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {1}));
        if (QWidget* grid = liste.control(QStringLiteral("DBGrid")))
            QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {2}));
        QTest::keyClick(&liste, Qt::Key_F3);
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(geoeffnet, (QList<int>{2, 1, 2}));
}

}  // namespace
