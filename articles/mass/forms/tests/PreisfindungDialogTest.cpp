/*
 * Tests the price calculation dialog on its own, without running a calculation. The dialog is set
 * to a mode, its controls are filled, and OK checks the input, asks its questions and, if
 * confirmed, hands the options to the calculator's run settings, where the tests read them. The
 * rounding options also go to an ini file, and the rounding bands are kept in a table that a
 * second dialog edits. One dialog object is reused within a test, so loops have to reset the
 * controls that an earlier case changed.
 */
#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/RundungsEinstellungen.h"
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"
#include "articles/mass/forms/TDlgPreisRundung.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/IniFile.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QString kNochmal = QStringLiteral("Nicht nochmal anders überlegt?");

class PreisfindungDialog : public vx::test::ArticleFixture {
protected:
    // Path and calculator are members declared before the dialog because it is built from both.
    // The scheme and the product group are added first, so the dialog can offer them in its lists.
    PreisfindungDialog()
        : iniPath(QDir(dm->programDir()).filePath(QStringLiteral("Velmarix.ini"))),
          rechner(*dm, artikel(), rules->elements()) {
        add(*dm->TPreisfindung, {{"IDa", "STD"}, {"Bezeichnung", "Standard"}});
        add(*dm->TWarengruppen, {{"IDa", "WG1"}, {"Bezeichnung", "Schrauben"}});
        dlg = std::make_unique<TDlgArtikelPreisfindung>(*dm, rechner, iniPath);
    }
    // The dialog goes first, before the scripted windows and the calculator it refers to.
    ~PreisfindungDialog() override { dlg.reset(); }
    // Sets the mode anew and shows the dialog. Both flags off means a run by the articles' own
    // schemes, single means one chosen scheme, and factor a flat change by a factor or an amount.
    void show(bool single, bool factor, const QString& artikel = {}) {
        dlg->SetMode(artikel, false, single, factor);
        dlg->show();
    }
    void rundungsBand(double bis, double teiler, double rest, QVariant limit = {}) {
        vx::db::Table& t = *dlg->rundungTabelle();
        t.append();
        t.fieldByName(QStringLiteral("PreisBis")).setValue(bis);
        t.fieldByName(QStringLiteral("Teiler")).setValue(teiler);
        t.fieldByName(QStringLiteral("RestRundenAuf")).setValue(rest);
        t.fieldByName(QStringLiteral("MaximalAbrungen")).setValue(limit);
        t.post();
    }

    QString iniPath;
    vx::articles::ArtikelPreisRechner rechner;
    std::unique_ptr<TDlgArtikelPreisfindung> dlg;
    vx::test::ScriptedWindows windows;
};

TEST_F(PreisfindungDialog, RefusesWhatCannotRunWithItsMessageAndStaysOpen) {
    struct Check {
        const char* name;
        // 1 is a run by the articles' own schemes, 2 one with a chosen scheme, 3 the flat change;
        // the loop turns the number into the two flags of show.
        int modus;
        std::function<void(TDlgArtikelPreisfindung&)> setup;
        const char* fehler;
    };
    const Check checks[] = {
        {"date", 1, [](auto& d) { d.EditDatum->setText(QStringLiteral("31.02.2026")); },
         "Ungültiges Datum!"},
        {"no price", 1, [](auto& d) { d.ButtonNone->click(); },
         "Wählen Sie zumindest einen Preis für die Berechnung aus!"},
        {"no scheme", 2, [](auto& d) { d.ComboBoxPreisfindung->setCurrentIndex(-1); },
         "Wählen Sie eine Preisfindungsformel aus!"},
        {"no beginning", 1,
         [](auto& d) {
             d.RadioButtonBegin->setChecked(true);
             // Blanks alone do not count as a beginning.
             d.EditFormel->setText(QStringLiteral("  "));
         },
         "Geben Sie eine Zeichenkette ein!"},
        {"no factor", 3, [](auto& d) { d.EditFormel->setText(QStringLiteral("x")); },
         "Geben Sie einen gültigen Wert für \"Faktor\" ein!"},
        {"no amount", 3,
         [](auto& d) {
             // In the flat mode this button turns the input from a factor into an amount, so the
             // same empty field is now reported as "Betrag".
             d.RadioButtonNur->setChecked(true);
             d.EditFormel->clear();
         },
         "Geben Sie einen gültigen Wert für \"Betrag\" ein!"},
        {"no group", 3,
         [](auto& d) {
             // A valid factor is needed here, otherwise the check of the factor would answer
             // before the missing group is reached.
             d.EditFormel->setText(QStringLiteral("1,1"));
             d.CheckBoxWarengruppe->setChecked(true);
             d.ComboBoxWarengruppe->setCurrentIndex(-1);
         },
         "Wählen Sie eine Warengruppe aus!"},
        {"factor too small", 3, [](auto& d) { d.EditFormel->setText(QStringLiteral("0,005")); },
         "Der Faktor darf 0,01 (=1%) nicht unterschreiten!"},
        {"amount too small", 3,
         [](auto& d) {
             // 0,004 is a number above zero, but with two price decimals it becomes 0,00 and is
             // refused as too small. This case has to stay last, because its text is checked after
             // the loop.
             d.RadioButtonNur->setChecked(true);
             d.EditFormel->setText(QStringLiteral("0,004"));
         },
         "Betrag zu klein!"},
    };
    for (const Check& c : checks) {
        show(c.modus == 2, c.modus == 3);
        // Brings the reused dialog back to valid input: all prices, no group, all articles and a
        // real date. The setup that follows then breaks exactly one thing.
        dlg->ButtonAll->click();
        dlg->CheckBoxWarengruppe->setChecked(false);
        dlg->RadioButtonAlle->setChecked(true);
        dlg->EditDatum->setText(QStringLiteral("01.06.2026"));
        c.setup(*dlg);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
        EXPECT_FALSE(dlg->ButtonOKClick()) << c.name;
        dialogs.verifyAllUsed();
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        // A refused input must not reach the calculator, so the run settings keep their initial
        // mode even in the cases of the flat change.
        EXPECT_EQ(rechner.lauf.modus, vx::articles::PreisfindungLauf::Modus::EigeneFormeln)
            << c.name;
    }
    // The amount was rounded to the price decimals and written back.
    EXPECT_EQ(dlg->EditFormel->text(), u"0,00");
}

TEST_F(PreisfindungDialog, AConfirmedRunTakesItsOptionsAndKeepsTheRounding) {
    show(false, true);
    EXPECT_EQ(dlg->windowTitle(), u"Verkaufspreise für alle Artikel berechnen");
    // The flat change has no use for a date, so its field is hidden.
    EXPECT_FALSE(dlg->EditDatum->isVisible());
    dlg->RadioButtonNur->setChecked(true);
    EXPECT_EQ(dlg->LabelFormel->text(), u"Betrag");
    dlg->EditFormel->setText(QStringLiteral("1,5"));
    dlg->CheckBoxWarengruppe->setChecked(true);
    dlg->ComboBoxWarengruppe->setCurrentIndex(dlg->ComboBoxWarengruppe->findData("WG1"));
    // With one graduated price deselected, the question says "Ausgewählte" instead of "Alle", and
    // the matching entry of the run's price list is false.
    dlg->CheckBoxStaffel[2]->setChecked(false);
    dlg->CheckBoxRunden->setChecked(true);
    dlg->CheckBoxBrutto->setChecked(false);
    const QString frage = QStringLiteral(
        "Ausgewählte Verkaufspreise aller Artikeln der Warengruppe \"WG1\" berechnen?\r"
        "Aktuelle Preise werden überschrieben!");
    // Changing one's mind at the second question ends it too.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Warning, kNochmal, DialogResult::Yes);
    EXPECT_FALSE(dlg->ButtonOKClick());
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Warning, kNochmal, DialogResult::No);
    EXPECT_TRUE(dlg->ButtonOKClick());
    dialogs.verifyAllUsed();
    // Read after the confirmed click. The value 1.5 is an amount in this run, since mitFaktor is
    // off.
    const auto& l = rechner.lauf;
    EXPECT_EQ(l.modus, vx::articles::PreisfindungLauf::Modus::Pauschal);
    EXPECT_FALSE(l.mitFaktor);
    EXPECT_DOUBLE_EQ(l.wert, 1.5);
    EXPECT_TRUE(l.nurWarengruppe);
    EXPECT_EQ(l.warengruppe, u"WG1");
    EXPECT_FALSE(l.preise[size_t(vx::articles::kStaffel1 + 2)]);
    EXPECT_TRUE(l.rundung.runden);
    EXPECT_FALSE(l.rundung.brutto);
    EXPECT_TRUE(dlg->prepared());
    // The rounding options are read back from the ini file, which shows that OK saved them. The
    // gegenprobe option was not touched here and stays on.
    const vx::articles::RundungsOptionen saved = vx::articles::LoadRundung(iniPath);
    EXPECT_TRUE(saved.runden);
    EXPECT_FALSE(saved.brutto);
    EXPECT_TRUE(saved.gegenprobe);
}

TEST_F(PreisfindungDialog, TheQuestionNamesTheSchemeChoice) {
    struct Fall {
        int modus;
        std::function<void(TDlgArtikelPreisfindung&)> setup;
        const char* frage;
    };
    // The wording depends on three things: the choice of schemes, the mode and whether current or
    // new prices are overwritten.
    const Fall faelle[] = {
        {1, [](auto&) {}, "Alle Verkaufspreise berechnen?\rAktuelle Preise werden überschrieben!"},
        {1,
         [](auto& d) {
             // In this mode the button limits the run to the articles with the selected formula,
             // here "STD"; in the flat mode the same button stands for an amount.
             d.RadioButtonNur->setChecked(true);
             d.CheckBoxNeu->setChecked(true);
         },
         "Alle Verkaufspreise der Artikel mit Formel \"STD\" berechnen?\rNeue Preise werden "
         "überschrieben!"},
        {1,
         [](auto& d) {
             d.RadioButtonBegin->setChecked(true);
             d.EditFormel->setText(QStringLiteral("ST"));
         },
         "Alle Verkaufspreise der Artikel deren Formel mit \"ST\" beginnt berechnen?\rAktuelle "
         "Preise werden überschrieben!"},
        {2, [](auto&) {},
         "Alle Verkaufspreise von Artikeln ohne eigene Formel mit Formel \"STD\" berechnen?\r"
         "Aktuelle Preise werden überschrieben!"},
    };
    for (const Fall& f : faelle) {
        show(f.modus == 2, false);
        // Undoes what an earlier case may have switched, and selects "STD" for the questions that
        // name a formula.
        dlg->CheckBoxNeu->setChecked(false);
        dlg->RadioButtonAlle->setChecked(true);
        dlg->ComboBoxPreisfindung->setCurrentIndex(dlg->ComboBoxPreisfindung->findData("STD"));
        f.setup(*dlg);
        // No ends the attempt after the first question, so the second one does not appear and the
        // wording can be checked alone.
        dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(f.frage), DialogResult::No);
        EXPECT_FALSE(dlg->ButtonOKClick()) << f.frage;
        dialogs.verifyAllUsed();
    }
}

TEST_F(PreisfindungDialog, ForOneArticleNothingIsAskedAndTheBoxKeepsThePreparation) {
    // An article number puts the dialog into its form for a single article, with the number in the
    // title and the box for keeping the preparation.
    show(true, false, QStringLiteral("4711"));
    EXPECT_EQ(dlg->windowTitle(), u"Verkaufspreise für Artikel \"4711\" berechnen");
    EXPECT_TRUE(dlg->CheckBoxInit->isVisible());
    dlg->ComboBoxPreisfindung->setCurrentIndex(dlg->ComboBoxPreisfindung->findData("STD"));
    // No question is scripted: OK goes through at once. With the box not ticked the run is
    // confirmed, but the dialog does not count as prepared for a further article.
    EXPECT_TRUE(dlg->ButtonOKClick());
    EXPECT_FALSE(dlg->prepared());
    EXPECT_EQ(rechner.lauf.formel, u"STD");
    show(true, false, QStringLiteral("4711"));
    // The same click with the box ticked leaves the dialog prepared.
    dlg->CheckBoxInit->setChecked(true);
    EXPECT_TRUE(dlg->ButtonOKClick());
    EXPECT_TRUE(dlg->prepared());
}

TEST_F(PreisfindungDialog, TheRoundingTableIsKeptThroughItsDialogAndTheTestBoxShowsTheResult) {
    show(false, false);
    // Enters a band up to 10 in steps of 1 with the ending 0,95. The text is sent as single key
    // strokes, so the input handling of the fields takes part.
    windows.onModal(QStringLiteral("TDlgPreisRundung"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgPreisRundung&>(f);
        EXPECT_EQ(d.helpCode(), 81310);
        QTest::keyClicks(d.EditPreisBis, QStringLiteral("10"));
        QTest::keyClicks(d.EditTeiler, QStringLiteral("1"));
        QTest::keyClicks(d.EditRest, QStringLiteral("0,95"));
        QTest::keyClicks(d.EditMaximal, QStringLiteral("5"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    dlg->ButtonErfassen->click();
    // A reference to the dialog's own table; it stays valid through the following edits and shows
    // their effect directly.
    vx::db::Table& t = *dlg->rundungTabelle();
    EXPECT_EQ(t.recordCount(), 1);
    // A second band with the same limit: the box, and the dialog stays until it is cancelled.
    windows.onModal(QStringLiteral("TDlgPreisRundung"), [this](vx::ui::Form& f) {
        auto& d = static_cast<TDlgPreisRundung&>(f);
        // The limit 10 already exists. Saving is refused although the other values differ, so the
        // limit alone identifies a band.
        QTest::keyClicks(d.EditPreisBis, QStringLiteral("10"));
        QTest::keyClicks(d.EditTeiler, QStringLiteral("2"));
        QTest::keyClicks(d.EditRest, QStringLiteral("1"));
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
        EXPECT_FALSE(d.Speichern());
        EXPECT_TRUE(d.isVisible());
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    dlg->ButtonErfassen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(t.recordCount(), 1);
    // The cancelled entry must not leave the table in the middle of an insert, nor add a record.
    EXPECT_EQ(t.state(), vx::db::State::Browse);

    dlg->CheckBoxRunden->setChecked(true);
    // The focus events are sent directly to the field, so the test does not depend on the window
    // really being active.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(dlg->EditTestPreis, &in);
    // Prices ending in 0,95 next to 7,23 are 6,95 and 7,95, and the nearer one is shown. The
    // result follows the text at once, without a button.
    dlg->EditTestPreis->setText(QStringLiteral("7,23"));
    EXPECT_EQ(dlg->EditTestErgebnis->text(), u"6,95");
    // Text that is not a number clears the result instead of leaving the last one standing.
    dlg->EditTestPreis->setText(QStringLiteral("abc"));
    EXPECT_TRUE(dlg->EditTestErgebnis->text().isEmpty());
    // Below the first step the price can only go up: 0,5 becomes 0,95.
    dlg->EditTestPreis->setText(QStringLiteral("0,5"));
    EXPECT_EQ(dlg->EditTestErgebnis->text(), u"0,95");
    // Leaving the field ends the trial and clears the result.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dlg->EditTestPreis, &out);
    EXPECT_TRUE(dlg->EditTestErgebnis->text().isEmpty());

    // Deleting asks twice; the second "Doch" keeps the band.
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Preis-Rundungseintrag löschen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, kNochmal, DialogResult::Yes);
    dlg->ButtonLoeschen->click();
    EXPECT_EQ(t.recordCount(), 1);
    // This time No to the reversed question confirms the deletion, and the table becomes empty.
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Preis-Rundungseintrag löschen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, kNochmal, DialogResult::No);
    dlg->ButtonLoeschen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(t.recordCount(), 0);
    // An empty table: nothing to change or delete.
    dlg->ButtonAendern->click();
    dlg->ButtonLoeschen->click();
    // The two windows are those opened for the two entries above; changing on an empty table
    // opened none, and for deleting no question was scripted.
    EXPECT_EQ(windows.shown().size(), 2);
}

}  // namespace
