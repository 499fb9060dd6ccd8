/*
 * Exercises the dialog that picks the form, printer and quantities for lists, exports and labels.
 * The constructor stores a small set of forms and payment terms, and dialog() ties a fresh dialog
 * to them, to a shared engine state and to a hook that counts label runs. A test sets the fields,
 * clicks the action button and checks the request, the count or the engine. An expected message is
 * registered before the step that raises it.
 */
#include "platform/db/Table.h"
#include "printforms/engine/EngineState.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// The dialog over forms of the open client, headless and never shown.
class TDlgEtikettenTest : public vx::test::ClientFixture {
protected:
    TDlgEtikettenTest() {
        const auto form = [this](const char* key, int typ, int datei) {
            vx::test::addPlain(*dm->TFormulare, {{"IDa", key},
                                                 {"TypID", typ},
                                                 {"TabellenNummer", 10},
                                                 {"DateiAusgabe", datei},
                                                 {"Aktiv", 1},
                                                 {"MandantID", 0},
                                                 {"Formular", "{V10.Name1}"}});
        };
        // The two list forms differ in DateiAusgabe alone, which is what puts one on offer for
        // printing and the other for export.
        form("LDRUCK", 3, 0);
        form("LEXPORT", 3, 1);
        // A label form with sheets of 3 by 8, so 24 labels each. TabText11 to 13 name three manual
        // fields and TabText16 to 18 say what they offer: "#T52,14" lists table 52 with 14 preset,
        // "#1" gives 1, and "Hallo" is taken as it stands.
        vx::test::addPlain(*dm->TFormulare, {{"IDa", "ETI"},
                                             {"TypID", 4},
                                             {"TabellenNummer", 10},
                                             {"Aktiv", 1},
                                             {"MandantID", 0},
                                             {"DateiAusgabe", 0},
                                             {"Tab13", 3},
                                             {"Tab14", 8},
                                             {"TabText11", "Zahlung"},
                                             {"TabText16", "#T52,14"},
                                             {"TabText12", "Kopie"},
                                             {"TabText17", "#1"},
                                             {"TabText13", "Text"},
                                             {"TabText18", "Hallo"}});
        // Its one manual field points to table 99, which the lookup hook does not know.
        vx::test::addPlain(*dm->TFormulare, {{"IDa", "ETI99"},
                                             {"TypID", 4},
                                             {"TabellenNummer", 10},
                                             {"Aktiv", 1},
                                             {"MandantID", 0},
                                             {"DateiAusgabe", 0},
                                             {"Tab13", 3},
                                             {"Tab14", 8},
                                             {"TabText11", "X"},
                                             {"TabText16", "#T99"}});
        for (const char* key : {"14", "30"})
            vx::test::addPlain(*dm->TZahlungsbedingungen,
                               {{"IDa", key}, {"Bezeichnung", QStringLiteral("%1 Tage").arg(key)}});
        forms().refresh();
        dm->TZahlungsbedingungen->refresh();
    }
    // Opens the table on first use, so callers can refresh it or pass it on straight away.
    Table& forms() {
        if (!dm->TFormulare->isOpen())
            dm->TFormulare->open();
        return *dm->TFormulare;
    }
    // Table, engine and hooks are set before SetMode, and the proposal comes last, because the
    // forms on offer depend on type and mode. Without a form nothing is proposed, neither a form
    // nor slot 1.
    std::unique_ptr<TDlgEtiketten> dialog(int typ, int mode, const char* form = nullptr) {
        auto d = std::make_unique<TDlgEtiketten>();
        d->setFormTable(&forms(), 1);
        d->setEngine(&engine);
        TDlgEtiketten::Hooks hooks;
        // Table 52 is the only one known here; any other number gives nullptr, which makes the
        // dialog refuse the field.
        hooks.lookupTable = [this](int n) { return n == 52 ? dm->TZahlungsbedingungen : nullptr; };
        // Stands in for the label print: it counts the run and reports success.
        hooks.printLabels = [this](TDlgEtiketten&) {
            ++labelRuns;
            return true;
        };
        d->setHooks(hooks);
        d->setPrinterItems({"1 - Laser", "8 - PDF"});
        d->SetMode(typ, 10, mode);
        if (form)
            d->propose(QString::fromLatin1(form), 1);
        return d;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    vx::printforms::EngineState engine;
    int labelRuns = 0;
};

}  // namespace

// A proposed name longer than the form key finds the form whose key holds its beginning; a
// shorter one finds nothing.
TEST_F(TDlgEtikettenTest, AProposedNameLongerThanTheKeyFindsTheStoredForm) {
    // The key is 11 characters long but is kept as the 10 of "RechAusBuc", as the expected texts
    // below show.
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "RechAusBuch"},
                                         {"TypID", 11},
                                         {"TabellenNummer", 38},
                                         {"DateiAusgabe", 0},
                                         {"Aktiv", 1},
                                         {"MandantID", 0},
                                         {"Formular", "{V38.ID}"}});
    forms().refresh();
    // "RechAusBuch" is longer than the key, so its first 10 characters are compared and match.
    // "RechAusBuxy" is cut to "RechAusBux" and finds nothing. "RechAus" has only 7 characters and
    // would have to match a key in full.
    for (const auto& [proposed, shown] : {std::pair{"RechAusBuch", "RechAusBuc"},
                                          {"RechAusBuc", "RechAusBuc"},
                                          {"RechAus", ""},
                                          {"RechAusBuxy", ""}}) {
        auto d = dialog(11, 0, proposed);
        EXPECT_EQ(d->ComboBoxFormular->currentText(), QString::fromLatin1(shown)) << proposed;
    }
}

TEST_F(TDlgEtikettenTest, AnExportOffersOnlyExportFormsAndNoPrinter) {
    // Mode 2 is the export and mode 0 the printed list, both over the same form type.
    auto d = dialog(3, 2);
    EXPECT_EQ(items(d->ComboBoxFormular), QStringList{"LEXPORT"});
    EXPECT_EQ(d->ButtonAktion->text(), "Export");
    EXPECT_EQ(d->ButtonFormular->text(), "Format");
    EXPECT_FALSE(d->ComboBoxDrucker->isVisibleTo(d.get()));
    EXPECT_EQ(d->helpCode(), 84730);
    auto list = dialog(3, 0);
    EXPECT_EQ(items(list->ComboBoxFormular), QStringList{"LDRUCK"});
    EXPECT_EQ(list->ButtonAktion->text(), "Drucken");
    EXPECT_TRUE(list->ComboBoxDrucker->isVisibleTo(list.get()));
    EXPECT_TRUE(list->CheckBoxRueckwaerts->isVisibleTo(list.get()));
}

TEST_F(TDlgEtikettenTest, PackingQuantitiesAreCheckedBeforeAnythingRuns) {
    struct Case {
        int rest, teilen;
        const char* refused;  // nullptr: accepted
    };
    // Packed to 10, a value has to lie strictly between 10 and 20, so 15 passes while 10 and 20
    // are refused. 0 passes as well and leaves the option unused. In the last case the rest of 15
    // is valid, so the message names the other field.
    const Case cases[] = {
        {0, 0, nullptr},
        {15, 0, nullptr},
        {10, 0, "Rest mitpacken bis"},
        {20, 0, "Rest mitpacken bis"},
        {15, 25, "Teilen bis"},
    };
    for (const Case& c : cases) {
        auto d = dialog(0, 1, "ETI");
        EXPECT_TRUE(d->GroupMengen->isVisibleTo(d.get()));
        EXPECT_FALSE(d->GroupAnzahl->isVisibleTo(d.get()));
        d->EditVerpackt->setValue(10);
        d->EditRest->setValue(c.rest);
        d->EditTeilen->setValue(c.teilen);
        if (c.refused)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Der Wert für \"%1\" muß zwischen \"Verpackt zu\" und "
                                          "dem Doppelten von \"Verpackt zu\" liegen!")
                               .arg(QString::fromUtf8(c.refused)));
        d->ButtonAktion->click();
        // 1 is an accepted request and 2 a refused one.
        EXPECT_EQ(d->printRequested(), c.refused ? 2 : 1) << c.rest << " " << c.teilen;
        EXPECT_EQ(dialogs.pending(), 0);
        // Packing labels close the dialog for the caller's run.
        EXPECT_EQ(labelRuns, 0);
    }
}

TEST_F(TDlgEtikettenTest, WholeSheetsFillTheLastSheetOfThreeByEight) {
    struct Case {
        int count, start, expected;
    };
    // The count grows until the last sheet of 24 is full, with the places before the start left
    // out. 25 labels from place 1 end on place 25, so the second sheet is filled up to 48. From
    // place 5 they end on 29, and 48 less the 4 skipped places gives 44. From place 24 they end
    // exactly on 48, so 25 stays.
    for (const Case& c : {Case{25, 1, 48}, Case{25, 5, 44}, Case{25, 24, 25}}) {
        auto d = dialog(4, 1, "ETI");
        d->EditAnzahl->setValue(c.count);
        d->EditStart->setValue(c.start);
        d->ButtonGanzeBoegen->click();
        EXPECT_EQ(d->labelCount(), c.expected) << c.count << " from " << c.start;
    }
}

TEST_F(TDlgEtikettenTest, LabelsPrintFromTheDialogAfterTheSheetCheck) {
    auto d = dialog(4, 1, "ETI");
    EXPECT_EQ(d->chosenSlot(), 1);
    // A sheet has 24 places, so 25 is the first start that is refused and 24 below the last one
    // that is accepted.
    d->EditStart->setValue(25);
    dialogs.expect(MessageKind::Error,
                   "Wert für \"Beginnend mit Etikett\" übersteigt Etikettenanzahl eines Bogens!");
    d->ButtonAktion->click();
    EXPECT_EQ(labelRuns, 0);
    d->EditStart->setValue(24);
    d->ButtonAktion->click();
    EXPECT_EQ(labelRuns, 1);
    EXPECT_EQ(d->printRequested(), 1);
    // The labels were printed through the hook, and the button is ready for another run from the
    // same dialog.
    EXPECT_TRUE(d->ButtonAktion->isEnabled());
    d->ComboBoxDrucker->setCurrentIndex(-1);
    dialogs.expect(MessageKind::Error, "Wählen Sie einen Drucker aus!");
    d->ButtonAktion->click();
    // Still the one run from before: without a printer the hook is not reached.
    EXPECT_EQ(labelRuns, 1);
}

TEST_F(TDlgEtikettenTest, ManualFieldsOfferTheirValues) {
    auto d = dialog(4, 1, "ETI");
    EXPECT_TRUE(d->ComboFeld[0]->isVisibleTo(d.get()));
    EXPECT_EQ(d->ComboFeld[0]->count(), 2);
    // The combo box shows key and description, "14;14 Tage", but the value handed on is the key
    // before the semicolon.
    EXPECT_EQ(d->manualFieldText(1).value_or("-"), "14");
    EXPECT_EQ(d->ComboFeld[0]->currentText(), "14;14 Tage");
    EXPECT_EQ(d->manualFieldText(2).value_or("-"), "1");
    EXPECT_EQ(d->manualFieldText(3).value_or("-"), "Hallo");
    // A field the form does not define has no value at all, while a cleared one has an empty text;
    // value_or("-") keeps the two apart in these checks.
    EXPECT_FALSE(d->manualFieldText(4));
    // A typed text stays while the same form is chosen again, and goes with another form.
    d->EditFeld[2]->setText("Eigen");
    // Calls the signal with the index already chosen, as when the user picks the same entry again.
    d->ComboBoxFormular->activated(d->ComboBoxFormular->currentIndex());
    EXPECT_EQ(d->manualFieldText(3).value_or("-"), "Eigen");
    d->ButtonLeeren[0]->click();
    EXPECT_EQ(d->manualFieldText(1).value_or("-"), "");

    // Registered before the dialog is built, because the message already appears while the form is
    // being proposed.
    dialogs.expect(MessageKind::Error, "Ungültige Tabellennummer für Auswahlliste!\r#T99");
    auto refused = dialog(4, 1, "ETI99");
    EXPECT_FALSE(refused->ComboFeld[0]->isVisibleTo(refused.get()));
    // The refused field is dropped altogether: it is hidden and has no value, not an empty one.
    EXPECT_FALSE(refused->manualFieldText(1));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TDlgEtikettenTest, ClosingHandsTheStartAndDirectionToTheEngine) {
    auto d = dialog(3, 0, "LDRUCK");
    d->CheckBoxRueckwaerts->setChecked(true);
    d->ButtonAktion->click();
    EXPECT_EQ(d->printRequested(), 1);
    EXPECT_EQ(d->chosenForm(), "LDRUCK");
    // The tick reaches the engine through the click. The other two flags are off for a printed
    // list that did not ask to start at the current record.
    EXPECT_TRUE(engine.ReverseOrder);
    EXPECT_FALSE(engine.StartAtCurrent);
    EXPECT_FALSE(engine.TextFileMode);
}
