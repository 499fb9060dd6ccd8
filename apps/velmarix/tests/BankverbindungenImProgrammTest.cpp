// The bank lists as the program registers them: the address list's "Banken" shows the address's
// accounts and cards, a card relabels the panel and keeps its number masked, the main window's
// item lists the active client's own accounts, a take leaves the chosen ID, and closing asks
// about the changes.
#include "accounting/payments/forms/TFormBankverbindungen.h"
#include "accounting/payments/forms/TFormMandantBanken.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/GridRows.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/HelpCode.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kBankKunde = 1001, kBankAndererKunde = 1002;
constexpr int kBankKonto = 1, kBankKarte = 2, kBankFremdesKonto = 3;

QStringList sortiert(QStringList rows) {
    rows.sort();
    return rows;
}

// Two customers, the first with an account and a card, the second with an account; the bank
// kinds "GIRO" and "KK"; two own accounts of the active client and one of another client.
class BankverbindungenImProgrammTest : public vx::test::ClientFixture {
protected:
    BankverbindungenImProgrammTest() {
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        dm->Mandant.MultiBank = true;
        int liste = 0;
        for (const char* ida : {"GIRO", "KK"})
            addPlain(*dm->TELLink,
                     {{"Kennung", 10}, {"ID", ++liste}, {"IDa", ida}, {"Bezeichnung", ida}});
        addPlain(*dm->TAdressen, {{"ID", kBankKunde}, {"Name1", QStringLiteral("Firma Eins")}});
        addPlain(*dm->TAdressen,
                 {{"ID", kBankAndererKunde}, {"Name1", QStringLiteral("Firma Zwei")}});
        Table& bank = *dm->TBankverbindungen;
        if (!bank.isOpen())
            bank.open();
        const auto konto = [&](int id, int adresse, const char* inhaber, const char* name) {
            addPlain(bank, {{"ID", id},
                            {"AdresseID", adresse},
                            {"BankArtIDa", "GIRO"},
                            {"Empfaenger", inhaber},
                            {"Bank", name},
                            {"KontoNr", "12345"},
                            {"Blz", "37010050"}});
        };
        konto(kBankKonto, kBankKunde, "Firma Eins", "Sparkasse");
        konto(kBankFremdesKonto, kBankAndererKunde, "Firma Zwei", "Volksbank");
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TELLink})
            t->refresh();
        // The card goes through the account rules, which seal its number and check code.
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kBankKunde}));
        add(bank, {{"ID", kBankKarte},
                   {"AdresseID", kBankKunde},
                   {"BankArtIDa", "KK"},
                   {"Empfaenger", ""},
                   {"Bank", "4111111111111111"},
                   {"KontoNr", "12/27"},
                   {"Blz", "123"}});
        const auto eigenes = [&](int mandant, int id, const char* name) {
            addPlain(*dm->TMandantBanken, {{"MandantID", mandant},
                                           {"ID", id},
                                           {"BankArtIDa", "GIRO"},
                                           {"Empfaenger", "Muster GmbH"},
                                           {"Bank", name},
                                           {"KontoNr", "532013000"},
                                           {"Blz", "37040044"}});
        };
        eigenes(dm->Mandant.ID, 1200, "Volksbank");
        eigenes(dm->Mandant.ID, 1210, "Postbank");
        eigenes(dm->Mandant.ID + 1, 1300, "Fremdbank");
        for (Table* t : {dm->TBankverbindungen, dm->TMandantBanken})
            t->refresh();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kBankKunde}));
    }
    ~BankverbindungenImProgrammTest() override {
        vx::test::endProgramWindows();
        rules.reset();
    }
    // The stored value of `field` in the client account `id` of `mandant`, empty when missing.
    QVariant eigenesKonto(int mandant, int id, const char* field) {
        Table own(*dm->database());
        own.setFolder(dm->TMandantBanken->folder());
        own.setTableName(dm->TMandantBanken->tableName());
        own.open();
        const QVariantList v =
            own.lookup(QStringLiteral("MandantID;ID"), {mandant, id}, QLatin1String(field));
        return v.isEmpty() ? QVariant() : v.first();
    }

    // Opens the client's accounts by the system menu's item or, without `mandant`, an
    // address's accounts by the program's choice routine.
    void oeffneBankFenster(bool mandant) {
        if (mandant)
            vx::ui::catalogue().run(QStringLiteral("Bankverbindungen1"));
        else
            vx::ui::catalogue().pick(QStringLiteral("BankverbindungWaehlen"), {nullptr, false, {}});
    }

    std::shared_ptr<void> rules;
    TFormAdressen* list = nullptr;
    vx::test::ScriptedWindows windows;
};

// "Banken" of the address list lists the address's own connections for keeping them: no take
// button, a double click takes nothing, the card masked but for its last four digits and its
// check code left out.
TEST_F(BankverbindungenImProgrammTest, BankenZeigtDieVerbindungenDerAdresse) {
    ASSERT_TRUE(list->ButtonBankverbindungen->isVisible());
    ASSERT_TRUE(list->ButtonBankverbindungen->isEnabled());
    const int hilfeVorher = vx::ui::currentHelpCode();
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormBankverbindungen"), [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormBankverbindungen&>(form);
        gezeigt = true;
        EXPECT_EQ(f.windowTitle(), "Bankverbindungen");
        EXPECT_FALSE(f.takeAction()->isVisible());
        EXPECT_EQ(vx::ui::currentHelpCode(), 13000);
        EXPECT_EQ(f.minimumWidth(), f.maximumWidth()) << "only the height changes";
        EXPECT_EQ(sortiert(vx::test::gridRowTexts(*f.DBGrid)),
                  QStringList(
                      {"GIRO|Firma Eins|Sparkasse|37010050|12345", "KK||************1111||12/27"}));
        Q_EMIT f.DBGrid->doubleClicked(f.DBGrid->currentIndex());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(TFormBankverbindungen::TakeResult, 0);
        f.reject();
        return DialogResult::Cancel;
    });
    list->ButtonBankverbindungen->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(vx::ui::currentHelpCode(), hilfeVorher);
}

// The panel follows the bank kind: moving to the card, back to the account, and switching the
// account's kind while it is edited relabel the fields at once; a card has no holder, BIC or
// IBAN, and its check code is typed unseen.
TEST_F(BankverbindungenImProgrammTest, DieBankArtBeschriftetDieFelderSofort) {
    struct Schritt {
        const char* was;
        int id;
        const char* art;  // chosen in the bank-kind box while editing; nullptr: a move only
        bool karte;
    };
    const Schritt schritte[] = {
        {"to the card", kBankKarte, nullptr, true},
        {"to the account", kBankKonto, nullptr, false},
        {"account switched to KK", kBankKonto, "KK", true},
        {"and back to GIRO", kBankKonto, "GIRO", false},
    };
    windows.onModal(QStringLiteral("TFormBankverbindungen"), [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormBankverbindungen&>(form);
        Table& t = *f.table();
        for (const Schritt& s : schritte) {
            SCOPED_TRACE(s.was);
            if (s.art) {
                if (t.state() == State::Browse)
                    t.edit();
                const int i = f.ComboBoxBankArt->findText(QLatin1String(s.art));
                EXPECT_GE(i, 0);
                // As a choice in the drop-down list does it.
                f.ComboBoxBankArt->setCurrentIndex(i);
                Q_EMIT f.ComboBoxBankArt->activated(i);
                EXPECT_EQ(t.fieldByName(QStringLiteral("BankArtIDa")).asString(), s.art);
            } else {
                EXPECT_TRUE(t.locate(QStringLiteral("ID"), {s.id}));
            }
            EXPECT_EQ(f.LabelBank->text(), s.karte ? "Kartennummer" : "Bank");
            EXPECT_EQ(f.LabelKontoNr->text(), s.karte ? "gültig bis" : "Konto-Nr");
            EXPECT_EQ(f.LabelBlz->text(), s.karte ? "CVC-Nummer" : "Blz");
            for (QWidget* w : std::initializer_list<QWidget*>{f.EditEmpfaenger, f.LabelEmpfaenger,
                                                              f.EditBIC, f.EditIBAN})
                EXPECT_EQ(w->isVisibleTo(&f), !s.karte) << qPrintable(w->objectName());
            EXPECT_EQ(f.EditBlz->echoMode(), s.karte ? QLineEdit::Password : QLineEdit::Normal);
        }
        t.cancel();
        f.reject();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().pick(QStringLiteral("BankverbindungWaehlen"), {nullptr, false, {}});
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormBankverbindungen")), 1);
}

// The main window's "Mandant-Bankverbindungen" keeps the active client's own accounts only;
// afterwards the accounts table shows all clients' again.
TEST_F(BankverbindungenImProgrammTest, DasSystemMenueZeigtDieKontenDesMandanten) {
    const qint64 alle = dm->TMandantBanken->recordCount();
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormMandantBanken"), [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormMandantBanken&>(form);
        gezeigt = true;
        EXPECT_EQ(f.windowTitle(), "Mandant Bankverbindungen");
        EXPECT_FALSE(f.takeAction()->isVisible());
        EXPECT_EQ(vx::ui::currentHelpCode(), 2100);
        EXPECT_EQ(vx::test::gridRowTexts(*f.DBGrid),
                  QStringList({"1200|Volksbank|532013000|37040044|Muster GmbH",
                               "1210|Postbank|532013000|37040044|Muster GmbH"}));
        f.reject();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("Bankverbindungen1")));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Bankverbindungen1")));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(dm->TMandantBanken->recordCount(), alle);
}

// Choosing for a caller: the take button shows; a take leaves the account's ID and keeps it the
// current account, closing without one leaves nothing; the same for an address's connection.
TEST_F(BankverbindungenImProgrammTest, EineUebernahmeHinterlaesstDieGewaehlteID) {
    struct Fall {
        const char* picker;
        const char* fenster;
        const char* titel;
        int id;
        bool nehmen;
    };
    const Fall faelle[] = {
        {"MandantBankWaehlen", "TFormMandantBanken", "Mandant Bankverbindung auswählen ...", 1210,
         true},
        {"MandantBankWaehlen", "TFormMandantBanken", "Mandant Bankverbindung auswählen ...", 1210,
         false},
        {"BankverbindungWaehlen", "TFormBankverbindungen", "Bankverbindung auswählen", kBankKarte,
         true},
        {"BankverbindungWaehlen", "TFormBankverbindungen", "Bankverbindung auswählen", kBankKarte,
         false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::string(c.picker) + (c.nehmen ? " taken" : " closed"));
        vx::test::ScriptedWindows fenster;
        fenster.onModal(QLatin1String(c.fenster), [&](vx::ui::Form& form) {
            auto& f = static_cast<vx::shell::ListForm&>(form);
            EXPECT_EQ(f.windowTitle(), c.titel);
            EXPECT_TRUE(f.takeAction()->isVisible());
            EXPECT_TRUE(f.table()->locate(QStringLiteral("ID"), {c.id}));
            if (!c.nehmen) {
                f.reject();
                return DialogResult::Cancel;
            }
            Q_EMIT f.DBGrid->doubleClicked(f.DBGrid->currentIndex());
            EXPECT_FALSE(f.isVisible());
            return f.modalResult();
        });
        const std::optional<QString> key =
            vx::ui::catalogue().pick(QLatin1String(c.picker), {nullptr, true, {}});
        EXPECT_EQ(key, c.nehmen ? std::optional<QString>(QString::number(c.id)) : std::nullopt);
        if (c.nehmen && QLatin1String(c.picker) == u"MandantBankWaehlen") {
            EXPECT_EQ(dm->TMandantBanken->fieldByName(QStringLiteral("ID")).asInteger(), c.id);
        }
    }
}

// The keys of both lists: F7 asks before deleting "diese Bankverbindung", F2 starts a new record
// with the focus on the bank kind (address connections) or on the accounting account (client).
TEST_F(BankverbindungenImProgrammTest, DieTastenFragenUndSetzenDenFokus) {
    const struct {
        const char* fenster;
        int id;
    } faelle[] = {{"TFormBankverbindungen", kBankKonto}, {"TFormMandantBanken", 1200}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fenster);
        const bool mandant = QLatin1String(c.fenster) == u"TFormMandantBanken";
        vx::test::ScriptedWindows fenster;
        fenster.onModal(QLatin1String(c.fenster), [&](vx::ui::Form& form) {
            auto& f = static_cast<vx::accounting::payments::BankListForm&>(form);
            Table& t = *f.table();
            EXPECT_TRUE(t.locate(QStringLiteral("ID"), {c.id}));
            dialogs.expect(MessageKind::Warning,
                           QStringLiteral("Wollen Sie diese Bankverbindung wirklich löschen?"),
                           DialogResult::No);
            vx::test::pressInWindow(&f, Qt::Key_F7);
            dialogs.verifyAllUsed();
            EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), c.id);
            vx::test::pressInWindow(&f, Qt::Key_F2);
            EXPECT_EQ(t.state(), State::Insert);
            QWidget* schluessel =
                mandant ? static_cast<QWidget*>(static_cast<TFormMandantBanken&>(form).EditID)
                        : f.ComboBoxBankArt;
            EXPECT_EQ(f.focusWidget(), schluessel);
            t.cancel();
            f.reject();
            return DialogResult::Cancel;
        });
        oeffneBankFenster(mandant);
        EXPECT_EQ(fenster.shown().size(), 1);
    }
}

// A read-only employee gets neither the insert and delete buttons nor F2: both lists are for
// looking only.
TEST_F(BankverbindungenImProgrammTest, NurLesenOhneNeuUndLoeschen) {
    for (const bool nurLesen : {true, false}) {
        SCOPED_TRACE(nurLesen);
        login(1, true, nurLesen);
        for (const char* name : {"TFormBankverbindungen", "TFormMandantBanken"}) {
            SCOPED_TRACE(name);
            vx::test::ScriptedWindows fenster;
            fenster.onModal(QLatin1String(name), [&](vx::ui::Form& form) {
                auto& f = static_cast<vx::shell::ListForm&>(form);
                for (const auto b : {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete})
                    EXPECT_EQ(f.DBNavigator->button(b)->isVisibleTo(&f), !nurLesen);
                vx::test::pressInWindow(&f, Qt::Key_F2);
                EXPECT_EQ(f.table()->state(), nurLesen ? State::Browse : State::Insert);
                if (f.table()->state() != State::Browse)
                    f.table()->cancel();
                f.reject();
                return DialogResult::Cancel;
            });
            oeffneBankFenster(QLatin1String(name) == u"TFormMandantBanken");
            EXPECT_EQ(fenster.shown().size(), 1);
        }
    }
}

// Closing with changes asks as the record is new or edited; Cancel keeps the window and the
// record, No drops the change, Yes saves a new client account for the active client.
TEST_F(BankverbindungenImProgrammTest, SchliessenFragtNachDemSpeichern) {
    struct Fall {
        const char* fenster;
        bool neu;
        const char* frage;
        DialogResult antwort;
    };
    const Fall faelle[] = {
        {"TFormBankverbindungen", true, "Neue Bankverbindung speichern?", DialogResult::Cancel},
        {"TFormBankverbindungen", false, "Änderung speichern?", DialogResult::No},
        {"TFormMandantBanken", true, "Neuen Datensatz speichern?", DialogResult::Cancel},
        {"TFormMandantBanken", false, "Änderung speichern?", DialogResult::No},
        {"TFormMandantBanken", true, "Neuen Datensatz speichern?", DialogResult::Yes},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::string(c.fenster) + " " + c.frage);
        const bool mandant = QLatin1String(c.fenster) == u"TFormMandantBanken";
        vx::test::ScriptedWindows fenster;
        fenster.onModal(QLatin1String(c.fenster), [&](vx::ui::Form& form) {
            auto& f = static_cast<vx::shell::ListForm&>(form);
            Table& t = *f.table();
            if (c.neu) {
                t.append();
                if (mandant)
                    t.fieldByName(QStringLiteral("ID")).setValue(1220);
            } else {
                EXPECT_TRUE(t.locate(QStringLiteral("ID"), {mandant ? 1200 : kBankKonto}));
                t.edit();
            }
            t.fieldByName(QStringLiteral("Bank")).setValue(QStringLiteral("Neue Bank"));
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(c.frage), c.antwort);
            f.close();
            dialogs.verifyAllUsed();
            EXPECT_EQ(f.isVisible(), c.antwort == DialogResult::Cancel);
            EXPECT_EQ(t.state(), c.antwort != DialogResult::Cancel ? State::Browse
                                 : c.neu                           ? State::Insert
                                                                   : State::Edit);
            if (f.isVisible()) {
                t.cancel();
                f.reject();
            }
            return DialogResult::Cancel;
        });
        oeffneBankFenster(mandant);
        EXPECT_EQ(fenster.shown().size(), 1);
    }
    EXPECT_EQ(eigenesKonto(dm->Mandant.ID, 1200, "Bank"), "Volksbank");
    EXPECT_EQ(eigenesKonto(dm->Mandant.ID, 1220, "Bank"), "Neue Bank");
    dm->TBankverbindungen->refresh();
    EXPECT_TRUE(dm->TBankverbindungen->locate(QStringLiteral("ID"), {kBankKonto}));
    EXPECT_EQ(dm->TBankverbindungen->fieldByName(QStringLiteral("Bank")).asString(), "Sparkasse");
}

}  // namespace
