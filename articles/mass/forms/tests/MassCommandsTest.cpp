/*
 * Drives the article mass commands from their entry functions through dialog, questions and job to
 * the stored fields. A test first writes its articles and related records, then scripts the
 * windows and message boxes the command will raise, then calls the command and reads the articles
 * back. Window handlers play the user inside the modal call, so they run in the middle of the
 * command, and the answers to its questions have to be queued before the click or call that raises
 * them. The fixture registers the jobs up front; the supplier test adds its own jobs and a switch
 * on top.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/mass/ArtikelMassenfunktionen.h"
#include "articles/mass/forms/MassRegistration.h"
#include "articles/mass/forms/TDlgArtikelFeldaenderung.h"
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"
#include "articles/suppliers/SupplierRules.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/IniFile.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The question is worded in the negative, so the answers are reversed: No means the user stands by
// the decision and the command goes on, while Yes ends it.
const QString kMassNochmal = QStringLiteral("Nicht nochmal anders überlegt?");

class MassCommands : public vx::test::ArticleFixture {
protected:
    // The mass functions are built on the inherited rules, which the base constructor has to
    // provide first. VAT record 11 is added here because artikelMit writes that ID into its
    // articles.
    explicit MassCommands(const QByteArray& switches = {})
        : ArticleFixture(switches), mass(*rules) {
        mass.registerJobs(registry);
        add(*dm->TMwStSaetze, {{"ID", 11}, {"MwStSatzAlt", 19.0}});
        calc = std::make_unique<vx::articles::TArtikelCalcFields>(*dm);
        calc->install();
    }
    // Jobs and calculated fields are taken down here, while the inherited registry and data module
    // still exist; the base class is destroyed only after this body and the members.
    ~MassCommands() override {
        mass.removeJobs(registry);
        calc.reset();
    }
    // Writes one article and posts it. The VAT ID goes in before the caller's values, so a test
    // could still replace it by listing MwStSatzID itself.
    void artikelMit(const QString& ida, std::vector<std::pair<const char*, QVariant>> werte) {
        startArticle(ida);
        f("MwStSatzID").setValue(11);
        for (const auto& [name, v] : werte)
            f(name).setValue(v);
        artikel().post();
    }
    // Reads one stored field by article number, independent of the record the table stands on. An
    // unknown article and an empty field both come back as a null variant.
    QVariant wert(const char* ida, const char* feld) {
        const QVariantList v = artikel().lookup(QStringLiteral("IDa"), {QString::fromLatin1(ida)},
                                                QString::fromLatin1(feld));
        return v.isEmpty() ? QVariant() : v.first();
    }

    std::unique_ptr<vx::articles::TArtikelCalcFields> calc;
    vx::articles::ArtikelMassenfunktionen mass;
    vx::test::ScriptedWindows windows;
};

TEST_F(MassCommands, AnEmployeeWhoMayOnlyReadStartsNothing) {
    artikelMit(QStringLiteral("A1"), {{"Gewicht", 1.0}});
    // The third argument makes the employee a reader: with it set the commands are refused, and
    // the same login without it is allowed again at the end of the test.
    login(1, true, true);
    EXPECT_FALSE(vx::articles::MassenfunktionErlaubt(nullptr));
    // No dialog, no question, no job.
    vx::articles::VKPreiseBerechnen(mass, *runner, 1, nullptr);
    vx::articles::FeldinhaltErsetzen(mass, *runner, nullptr);
    vx::articles::BaugruppenSummieren(mass, *runner, nullptr);
    EXPECT_TRUE(windows.shown().isEmpty());
    login(1, true, false);
    EXPECT_TRUE(vx::articles::MassenfunktionErlaubt(nullptr));
}

TEST_F(MassCommands, TheFieldChangeTakesTheDialogsLinesAndCountsTheArticles) {
    artikelMit(QStringLiteral("A1"), {{"Gewicht", 1.0}});
    artikelMit(QStringLiteral("A2"), {{"Gewicht", 2.0}});
    // The handler runs while the command waits in the modal dialog. What it returns is the
    // dialog's result, which decides whether the command goes on to the job.
    windows.onModal(QStringLiteral("TDlgArtikelFeldaenderung"), [this](vx::ui::Form& form) {
        auto& d = static_cast<TDlgArtikelFeldaenderung&>(form);
        EXPECT_EQ(d.PanelHeadline->text(), u"Feldinhalte aller Artikel ersetzen");
        // The article number is the key the articles are found by, so it is not among the fields
        // on offer; findData gives -1 for an entry that is not there.
        EXPECT_EQ(d.ComboBoxFeld->findData(QStringLiteral("IDa")), -1);
        // Without a single change line there is nothing to run, and OK stays disabled.
        EXPECT_FALSE(d.ButtonOK->isEnabled());
        d.ComboBoxFeld->setCurrentIndex(d.ComboBoxFeld->findData(QStringLiteral("RabattFaehig")));
        // A logical field does not take the word "ja": the error appears and no line is added, as
        // the count of 0 shows.
        d.EditNeu->setText(QStringLiteral("ja"));
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Ungültiger Wert für ein logisches Feld!"));
        d.ButtonNeu->click();
        EXPECT_EQ(d.ListBoxFilter->count(), 0);
        // The trailing blank is on purpose. The value is accepted and listed as "RabattFaehig =
        // 1", without it.
        d.EditNeu->setText(QStringLiteral("1 "));
        d.ButtonNeu->click();
        d.ComboBoxFeld->setCurrentIndex(d.ComboBoxFeld->findData(QStringLiteral("Gewicht")));
        d.EditNeu->setText(QStringLiteral("7,5"));
        d.ButtonNeu->click();
        // The replace button overwrites the weight line just added instead of appending one: 7,5
        // becomes 3 and the list stays at two lines.
        d.EditNeu->setText(QStringLiteral("3"));
        d.ButtonErsetzen->click();
        EXPECT_EQ(d.lines(),
                  (QStringList{QStringLiteral("RabattFaehig = 1"), QStringLiteral("Gewicht = 3")}));
        dialogs
            .expect(MessageKind::Confirmation, QStringLiteral("Feldänderungen durchführen?"),
                    DialogResult::Yes)
            .expect(MessageKind::Warning, kMassNochmal, DialogResult::No);
        d.ButtonOK->click();
        // This message belongs to the job, which runs after the dialog has closed. It is queued
        // after the click, so the two questions come before it in the script.
        dialogs.expect(MessageKind::Information, QStringLiteral("Felder bei 2 Artikeln geändert."));
        return d.modalResult();
    });
    vx::articles::FeldinhaltErsetzen(mass, *runner, nullptr);
    dialogs.verifyAllUsed();
    // Both articles started with different weights, 1.0 and 2.0, and must end with the same new
    // values.
    for (const char* ida : {"A1", "A2"}) {
        EXPECT_DOUBLE_EQ(wert(ida, "Gewicht").toDouble(), 3.0) << ida;
        EXPECT_TRUE(wert(ida, "RabattFaehig").toBool()) << ida;
    }
}

TEST_F(MassCommands, TheSetSumsAskFirstAndReportTheirCounts) {
    artikelMit(QStringLiteral("E1"), {{"EKNetto", 2.0}, {"Gewicht", 1.5}});
    artikelMit(QStringLiteral("S1"), {{"ArtikelTyp", 5}});
    // Set S1 contains E1 twice, so its sums are 2 x 2.0 = 4.0 for the purchase price and 2 x 1.5 =
    // 3.0 for the weight.
    add(*dm->TBaugruppen, {{"ArtikelIDa", "S1"}, {"UnterArtikelIDa", "E1"}, {"Menge", 2.0}});
    const QString frage = QStringLiteral(
        "Die EK-Preise werden nur bei Artikeln summiert, denen keine Preisfindungsformel "
        "zugewiesen ist!\rDurchführen?");
    // Only a client with articles of its own sums them.
    dm->Mandant.EigeneArtikelDaten = false;
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Diese Funktion kann nur bei einem "
                                                          "Hauptmandanten")));
    vx::articles::BaugruppenSummieren(mass, *runner, nullptr);
    dm->Mandant.EigeneArtikelDaten = true;
    // A No at the question leaves the set without a purchase price, which is checked before the
    // confirmed run so that the later 4.0 can only come from that run.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    vx::articles::BaugruppenSummieren(mass, *runner, nullptr);
    EXPECT_TRUE(wert("S1", "EKNetto").isNull());
    // One set is checked and both of its values change, hence three times 1. S1 has no price
    // scheme assigned, which is the condition the question names for summing the purchase price.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("EK-Preise und Gewichte bei 1 Set- und Produktionsartikeln "
                               "überprüft,\r1 Gewichte und\r1 EK-Preise aktualisiert."));
    vx::articles::BaugruppenSummieren(mass, *runner, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(wert("S1", "EKNetto").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(wert("S1", "Gewicht").toDouble(), 3.0);
}

TEST_F(MassCommands, TheSalesPriceItemRunsTheJobWithTheDialogsOptions) {
    add(*dm->TPreisfindung,
        {{"IDa", "STD"}, {"Bezeichnung", "Standard"}, {"BasisNetto", 1}, {"FaktorNetto", 2.0}});
    // A1 gets 10.0 x 2.0 = 20.0 from its scheme. A2 has the same purchase price but no scheme, so
    // it keeps an empty sales price and is left out of the count of 1.
    artikelMit(QStringLiteral("A1"), {{"EKNetto", 10.0}, {"PreisFindungIDa", "STD"}});
    artikelMit(QStringLiteral("A2"), {{"EKNetto", 10.0}});
    windows.onModal(QStringLiteral("TDlgArtikelPreisfindung"), [this](vx::ui::Form& form) {
        auto& d = static_cast<TDlgArtikelPreisfindung&>(form);
        EXPECT_EQ(d.helpCode(), 81300);
        EXPECT_EQ(d.windowTitle(), u"Verkaufspreise für alle Artikel berechnen");
        // Both questions are raised by the OK click, so their answers must be queued before it.
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Alle Verkaufspreise berechnen?\rAktuelle Preise werden "
                                   "überschrieben!"),
                    DialogResult::Yes)
            .expect(MessageKind::Warning, kMassNochmal, DialogResult::No);
        d.ButtonOK->click();
        return d.modalResult();
    });
    vx::articles::VKPreiseBerechnen(mass, *runner, 1, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(wert("A1", "VKNetto").toDouble(), 20.0);
    EXPECT_TRUE(wert("A2", "VKNetto").isNull());
    // The result of this job is read from the last line of the runner's log; no closing message
    // box is scripted for it.
    EXPECT_EQ(runner->logLines().last(), u"Preise von 1 Artikeln neu ermittelt.");
}

// The editor's recalculation: the dialog for the one article, kept when its box says so while
// the article has a scheme again; a missing scheme is named before anything runs.
TEST_F(MassCommands, TheEditorsRecalculationKeepsItsDialogWhileTheSchemeCaseStaysTheSame) {
    add(*dm->TPreisfindung,
        {{"IDa", "STD"}, {"Bezeichnung", "Standard"}, {"BasisNetto", 1}, {"FaktorNetto", 2.0}});
    artikelMit(QStringLiteral("A1"), {{"EKNetto", 10.0}, {"PreisFindungIDa", "STD"}});
    artikelMit(QStringLiteral("A2"), {{"EKNetto", 10.0}, {"PreisFindungIDa", "STD"}});
    // "WEG" is deliberately not among the schemes added above, which leads to the error case at
    // the end.
    artikelMit(QStringLiteral("A3"), {{"EKNetto", 10.0}, {"PreisFindungIDa", "WEG"}});
    QWidget editor;
    windows.onModal(QStringLiteral("TDlgArtikelPreisfindung"), [](vx::ui::Form& form) {
        auto& d = static_cast<TDlgArtikelPreisfindung&>(form);
        EXPECT_EQ(d.windowTitle(), u"Verkaufspreise für Artikel \"A1\" berechnen");
        // The ticked box keeps the prepared dialog for the next article. That is why A2 is priced
        // below without a second window.
        d.CheckBoxInit->setChecked(true);
        d.ButtonOK->click();
        return d.modalResult();
    });
    // The command is given no article number and works on the current record, so the table has to
    // be placed first; ASSERT stops the test before a wrong article could be priced.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    vx::articles::ArtikelPreiseNeuBerechnen(mass, &editor);
    EXPECT_DOUBLE_EQ(wert("A1", "VKNetto").toDouble(), 20.0);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A2")}));
    vx::articles::ArtikelPreiseNeuBerechnen(mass, &editor);
    EXPECT_DOUBLE_EQ(wert("A2", "VKNetto").toDouble(), 20.0);
    // Still one window after two recalculations: A2 was calculated with the options confirmed for
    // A1.
    EXPECT_EQ(windows.shown().size(), 1);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A3")}));
    // The unknown scheme is reported by name, no further window opens and A3 keeps its empty
    // price.
    dialogs.expect(MessageKind::Error, QStringLiteral("Preisfindung \"WEG\" nicht gefunden!"));
    vx::articles::ArtikelPreiseNeuBerechnen(mass, &editor);
    EXPECT_EQ(windows.shown().size(), 1);
    EXPECT_TRUE(wert("A3", "VKNetto").isNull());
}

TEST_F(MassCommands, NewPricesAreTakenOnlyAfterBothQuestions) {
    // The start date is counted back from today, so the new price is already valid on whatever day
    // the test runs.
    artikelMit(QStringLiteral("A1"), {{"VKNetto", 10.0},
                                      {"NeuVKNetto", 12.0},
                                      {"NeuePreiseAbMandant", false},
                                      {"NeuePreiseAb", QDate::currentDate().addDays(-1)}});
    const QString frage = QStringLiteral(
        "Sollen alle heute gültigen neuen Preise als Standardpreise gesetzt werden?");
    // Unlike the reversed question of the other commands, "Sicher?" is a plain one: No stops here
    // and the price stays at 10.0.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::No);
    vx::articles::NeuePreiseAlsStandard(mass, nullptr);
    EXPECT_DOUBLE_EQ(wert("A1", "VKNetto").toDouble(), 10.0);
    // With Yes to both, the new price of 12.0 replaces the standard price of 10.0.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("1 Artikel geändert."));
    vx::articles::NeuePreiseAlsStandard(mass, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(wert("A1", "VKNetto").toDouble(), 12.0);
}

TEST_F(MassCommands, TheEanCompletionWaitsForItsNumberRange) {
    // The number is made of the prefix "XY123" and eight digits. Once the prefix is set in the ini
    // file, it is cut off and the remaining "12345678" becomes the EAN code.
    artikelMit(QStringLiteral("XY12312345678"), {});
    const QString ini = QDir(dm->programDir()).filePath(QStringLiteral("Test.ini"));
    // Without the key nothing is asked or changed.
    vx::articles::EANCodesErgaenzen(mass, ini, nullptr);
    EXPECT_TRUE(wert("XY12312345678", "EANCode").toString().isEmpty());
    // The write is asserted because without the key the command does nothing, and the expectations
    // below would fail for the wrong reason.
    ASSERT_TRUE(vx::core::IniFile::writeString(
        ini, QStringLiteral("Artikel"), QStringLiteral("EANPraefix"), QStringLiteral("XY123")));
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Artikel angepasst."));
    vx::articles::EANCodesErgaenzen(mass, ini, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert("XY12312345678", "EANCode").toString(), u"12345678");
}

// Runs the same fixture with the switch for several suppliers on. The switch goes through the base
// constructor, so it is already set when the base is built.
class SupplierCommands : public MassCommands {
protected:
    SupplierCommands() : MassCommands("MultiLieferant=1") {
        vx::articles::registerSupplierJobs(registry, *dm);
        dm->Mandant.EigeneArtikelDaten = true;
    }
};

TEST_F(SupplierCommands, AllPricesOfASupplierWithoutAddressAreDeactivatedAfterTwoQuestions) {
    artikelMit(QStringLiteral("A1"), {});
    artikelMit(QStringLiteral("A2"), {});
    vx::db::Table& l = *dm->TArtikelLieferanten;
    // The command works on the shared supplier table. Its master link and index are remembered to
    // check that they are put back, and that no range is left on it.
    vx::db::DataSource* master = l.masterSource();
    const QString index = l.indexName();
    const struct {
        const char* artikel;
        // Supplier 70 has three entries, two of them active, which gives the message's 2
        // deactivated of 3 in total. The row of supplier 71 must stay active.
        int lieferant, aktiv;
    } rows[] = {{"A1", 70, 1}, {"A2", 70, 1}, {"A2", 70, 0}, {"A1", 71, 1}};
    for (const auto& r : rows)
        add(l, {{"ArtikelIDa", r.artikel}, {"LieferantID", r.lieferant}, {"Aktiv", r.aktiv}});
    // No supplier is passed to the command; it takes the one from the current entry. There is no
    // address for 70, so the question shows the bare number with the note in brackets.
    ASSERT_TRUE(l.locate(QStringLiteral("LieferantID"), {70}));
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Sind Sie sicher, dass Sie alle Preise des Lieferanten\r70 "
                               "(Adressen nicht gefunden)\rdeaktivieren wollen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, kMassNochmal, DialogResult::No)
        .expect(MessageKind::Information,
                QStringLiteral("2 Artikel-Lieferantenpreise deaktiviert.\rInsgesamt 3 Einträge "
                               "für diesen Lieferanten."));
    vx::articles::AllePreiseDesLieferanten(mass, *runner, false, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(l.masterSource(), master);
    EXPECT_EQ(l.indexName(), index);
    EXPECT_FALSE(l.hasRange());
    // A second table object on the same data has neither the master link nor the index of the
    // shared one, so the loop can count the entries of both suppliers.
    vx::db::Table all(*dm->database());
    all.setFolder(l.folder());
    all.setTableName(l.tableName());
    all.open();
    int aktiv70 = 0, aktiv71 = 0;
    for (all.first(); !all.eof(); all.next()) {
        // Aktiv holds 1 or 0, so adding it up counts the active entries of a supplier.
        const int id = all.fieldByName(QStringLiteral("LieferantID")).asInteger();
        const int a = all.fieldByName(QStringLiteral("Aktiv")).asInteger();
        (id == 70 ? aktiv70 : aktiv71) += a;
    }
    EXPECT_EQ(aktiv70, 0);
    EXPECT_EQ(aktiv71, 1);
}

}  // namespace
