#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/VerteilerDruck.h"
#include "addresses/distribution/VerteilerJobs.h"
#include "addresses/distribution/forms/TDlgVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteiler.h"
#include "addresses/distribution/forms/VerteilerBefehl.h"
#include "addresses/tests/AddressFixture.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The print side as the window reaches it: what it was asked to print.
struct NotierterDruck : vx::addresses::VerteilerDruck {
    bool belegFuerAdresse(int art, Table& zeile, bool druckDialog) override {
        belege << QStringLiteral("%1:%2:%3")
                      .arg(art)
                      .arg(zeile.fieldByName(QStringLiteral("Bezeichnung")).asString())
                      .arg(druckDialog);
        return true;
    }
    std::optional<vx::addresses::FormularAuswahl> formularWaehlen(int typ, const QString& zweck,
                                                                  bool) override {
        formulare << QString::number(typ) + u' ' + zweck;
        return vx::addresses::FormularAuswahl{QStringLiteral("Vert"), 2};
    }
    bool lieferscheinDialog(QString&, QString&) override { return true; }
    void empfaengerLaden(int, int) override {}
    bool eintragAktiv(Table&, int, bool) override { return true; }
    bool eintragDrucken(Table&) override { return true; }
    // Runs the labels with ten to a package.
    bool etikettenDrucken(const EtikettenLauf& lauf) override {
        QList<double> mengen;
        lauf({10, 0, 0}, [&mengen](double menge) {
            mengen << menge;
            return true;
        });
        etiketten << mengen;
        return true;
    }
    QStringList belege, formulare;
    QList<QList<double>> etiketten;
};

// Document 4/77 with two distribution addresses, opened in its distribution window with the
// distribution's jobs on a runner of the test's own; a stored list "A" names address 1042
// twice (without and with contact person 5).
class TFormBelegVerteilerTest : public vx::test::AddressFixture {
protected:
    TFormBelegVerteilerTest() : runner(registry, hooks), jobs(*dm) {
        jobs.registerJobs(registry);
        registry.add(6, 11, [this](vx::batch::JobContext& job) {
            gedruckt << dm->TFormulare->fieldByName(QStringLiteral("IDa")).asString() +
                            QStringLiteral("@%1").arg(job.state().PrinterSlot);
        });
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}});
        vx::test::addPlain(adressen(), {{"ID", 1042}, {"Name1", QStringLiteral("Bauer")}});
        dm->TBelege->refresh();
        dm->TAdressenLink->refresh();
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
        m = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        m->SetClientDatabase();
        m->OpenClientTables();
        for (const char* name : {"Erste", "Zweite"}) {
            v().append();
            v().fieldByName(QStringLiteral("AdresseID")).setValue(1042);
            v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromLatin1(name));
            v().post();
        }
        v().first();
        vx::addresses::TDatenModulVerteiler lists(*dm);
        lists.SetClientDatabase();
        lists.OpenClientTables();
        lists.TVerteiler().append();
        lists.TVerteiler().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("A"));
        lists.TVerteiler().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("L"));
        lists.VerteilerSpeichern();
        for (int person : {0, 5}) {
            Table& e = lists.TVerteilerAdressen();
            e.append();
            e.fieldByName(QStringLiteral("AdresseID")).setValue(1042);
            if (person)
                e.fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(person);
            e.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Bauer"));
            e.post();
        }
        form = std::make_unique<vx::addresses::TFormBelegVerteiler>(*m);
        form->setLaeufe(&jobs, &runner);
        form->show();
    }
    ~TFormBelegVerteilerTest() override {
        form.reset();
        m.reset();
    }
    Table& v() { return m->TBelegVerteiler(); }
    void key(QWidget* to, int k) {
        to->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    vx::addresses::VerteilerJobs jobs;
    NotierterDruck druck;
    QStringList gedruckt;
    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> m;
    std::unique_ptr<vx::addresses::TFormBelegVerteiler> form;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegVerteilerTest, ListModeCopiesTheLastShippingCostAndAddsNoRow) {
    form->ButtonEdit->click();
    EXPECT_TRUE(form->LabelVersand->isVisibleTo(form.get()));
    EXPECT_FALSE(form->DBNavigator->isEnabled());
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Versand gemerkt!"));
    key(form->DBGrid, Qt::Key_F6);
    dialogs.verifyAllUsed();
    v().first();
    v().edit();
    v().fieldByName(QStringLiteral("Versand")).setValue(4.9);
    v().post();
    v().next();
    key(form->DBGrid, Qt::Key_F6);
    v().last();
    EXPECT_DOUBLE_EQ(v().fieldByName(QStringLiteral("Versand")).asFloat(), 4.9);
    // No row comes in, neither from the keys nor from the navigator.
    key(form->DBGrid, Qt::Key_F2);
    form->DBNavigator->click(vx::ui::DbNavigator::Insert);
    EXPECT_EQ(v().state(), vx::db::State::Browse);
    EXPECT_EQ(v().recordCount(), 2);
    form->ButtonEdit->click();
    EXPECT_FALSE(m->ListenModus);
}

TEST_F(TFormBelegVerteilerTest, AStoredListIsTakenOverOnceAndTheAddressesSavedAsAList) {
    windows.onModal(QStringLiteral("TFormVerteiler"), [](vx::ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Verteiler auswählen"));
        return DialogResult::Ok;
    });
    // The document's rows of 1042 have no contact person: the one with person 5 comes in.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Adressen hinzugefügt,\r1 bereits vorhanden!"));
    form->ButtonUebernahmeClick();
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("0 Adressen hinzugefügt,\r2 bereits vorhanden!"));
    form->ButtonUebernahmeClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(v().recordCount(), 3);

    windows.onModal(QStringLiteral("TDlgVerteiler"), [](vx::ui::Form& f) {
        auto& d = static_cast<vx::addresses::TDlgVerteiler&>(f);
        vx::db::Table& list = *d.EditKennung->dataSource()->dataSet();
        list.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("beleg"));
        list.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Aus dem Beleg"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    form->ButtonSaveClick();
    EXPECT_EQ(rowsOf(v(), "BelegID", 77), 3);
    vx::addresses::TDatenModulVerteiler lists(*dm);
    lists.SetClientDatabase();
    lists.OpenClientTables();
    ASSERT_TRUE(lists.TVerteiler().locate(QStringLiteral("IDa"), {QStringLiteral("BELEG")}));
    EXPECT_EQ(lists.TVerteilerAdressen().recordCount(), 3);
}

TEST_F(TFormBelegVerteilerTest, EmptyDistributionsRefuseListModeAndSaving) {
    while (!v().isEmpty()) {
        v().first();
        v().deleteRecord();
    }
    dialogs.expect(MessageKind::Information, QStringLiteral("Keine Adresse im Verteiler!"));
    form->ButtonEdit->click();
    EXPECT_FALSE(form->ButtonEdit->isChecked());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Adressen zum Anlegen eines Verteilers vorhanden!"));
    form->ButtonSaveClick();
    dialogs.verifyAllUsed();
}

TEST_F(TFormBelegVerteilerTest, ThePositionsButtonAsksThenPreparesAndOpensTheQuantities) {
    EXPECT_TRUE(form->ButtonPositionen->isVisibleTo(form.get()));
    const QString frage =
        QStringLiteral("Es ist noch kein Beleg-Positions-Verteiler angelegt!\rJetzt erstellen?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    form->ButtonPositionen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(form->mengenFenster(), nullptr);
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", 77},
                                               {"ID", 3},
                                               {"Barcode", 30},
                                               {"Bezeichnung", QStringLiteral("Plakat")}});
    int shown = 0;
    windows.onModal(QStringLiteral("TFormBelegVerteilerPos"), [&shown](vx::ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Verteiler Mengen"));
        ++shown;
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    form->ButtonPositionen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rowsOf(m->TBelegVerteilerPos(), "BelegID", 77), 1);
    EXPECT_EQ(rowsOf(m->TBelegVerteilerPosM(), "BelegID", 77), 2);
    // Once there are positions the window opens without the question.
    form->ButtonPositionen->click();
    EXPECT_EQ(shown, 2);
}

// Quick entry of the shipping costs: a key in the field asks to switch it on; then Enter saves
// the row and goes on, an empty row or Ctrl+Enter taking the cost Enter saved last.
TEST_F(TFormBelegVerteilerTest, QuickEntryCarriesTheShippingCostOn) {
    const auto press = [this](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        form->EditVersand->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, mods, k == Qt::Key_5 ? QStringLiteral("5") : QString());
        QApplication::sendEvent(form->EditVersand, &e);
    };
    const auto versand = [this](const char* row) {
        Table& c = m->TBelegVerteiler();
        EXPECT_TRUE(c.locate(QStringLiteral("Bezeichnung"), {QString::fromLatin1(row)}));
        return c.fieldByName(QStringLiteral("Versand")).value();
    };
    const QString question = QStringLiteral("Beleg-Verteiler auf schnelles Bearbeiten umstellen?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    press(Qt::Key_5);
    EXPECT_EQ(v().state(), vx::db::State::Browse);
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    press(Qt::Key_5);
    dialogs.verifyAllUsed();

    v().first();
    v().edit();
    v().fieldByName(QStringLiteral("Versand")).setValue(4.5);
    press(Qt::Key_Return);
    EXPECT_EQ(v().fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Zweite"));
    press(Qt::Key_Return);  // empty: the last cost
    EXPECT_EQ(v().state(), vx::db::State::Browse);
    EXPECT_EQ(versand("Zweite").toDouble(), 4.5);

    v().edit();
    v().fieldByName(QStringLiteral("Versand")).setValue(7.0);
    press(Qt::Key_Return);
    v().first();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(versand("Erste").toDouble(), 7.0);
    EXPECT_EQ(versand("Zweite").toDouble(), 7.0);
}

TEST_F(TFormBelegVerteilerTest, TheDocumentsPickerShowsTheWindowAndHandsBackTheCount) {
    form.reset();
    m.reset();
    vx::ui::Catalogue& catalogue = vx::ui::catalogue();
    catalogue.clear();
    vx::addresses::registerVerteiler(catalogue);
    ASSERT_TRUE(catalogue.hasPicker(QStringLiteral("BelegVerteiler")));
    int shown = 0;
    windows.onModal(QStringLiteral("TFormBelegVerteiler"), [&shown](vx::ui::Form& f) {
        auto& w = static_cast<vx::addresses::TFormBelegVerteiler&>(f);
        EXPECT_EQ(w.DBGrid->model()->rowCount(), 2);
        ++shown;
        return DialogResult::Cancel;
    });
    const auto pick = [&](int id) {
        return catalogue.pick(
            QStringLiteral("BelegVerteiler"),
            {nullptr, true, {{QStringLiteral("gruppe"), 4}, {QStringLiteral("id"), id}}});
    };
    EXPECT_EQ(pick(77), std::optional<QString>(QStringLiteral("2")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pick(4711), std::nullopt);
    EXPECT_EQ(shown, 1);
    // The caller's document cursor stays where it was.
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger(), 77);
    catalogue.clear();
}

TEST_F(TFormBelegVerteilerTest, TheKeywordButtonAddsTheKeywordsAddressesAfterTwoQuestions) {
    EXPECT_FALSE(form->ButtonStichwort->isEnabled());
    vx::test::addPlain(adressen(), {{"ID", 1044},
                                    {"Name1", QStringLiteral("Weber")},
                                    {"LandIDa", QStringLiteral("D")},
                                    {"Plz", QStringLiteral("80331")},
                                    {"Ort", QStringLiteral("München")},
                                    {"KontaktForm", 3}});
    for (int adresse : {1042, 1044})
        vx::test::addPlain(*dm->TAdresseStichworte, {{"AdresseID", adresse}, {"StichwortID", 9}});
    using Stichwort = vx::addresses::TFormBelegVerteiler::Stichwort;
    Stichwort gemerkt;
    form->setGemerktesStichwort([&gemerkt] { return gemerkt; });
    ASSERT_TRUE(form->ButtonStichwort->isEnabled());
    // Nothing remembered: the hint, then the address list where one is remembered.
    vx::ui::Catalogue& catalogue = vx::ui::catalogue();
    catalogue.clear();
    int listen = 0;
    catalogue.addPicker(QStringLiteral("AdresseWaehlen"),
                        [&](const vx::ui::PickRequest& r) -> std::optional<QString> {
                            EXPECT_FALSE(r.takeMode);
                            ++listen;
                            gemerkt = {9, QStringLiteral("Presse")};
                            return std::nullopt;
                        });
    const QString frage =
        QStringLiteral("Alle 2 Adressen mit dem Stichwort \"Presse\" dem Verteiler hinzufügen?");
    const QString kontakt = QStringLiteral(
        "Soll die bevorzugte Kontaktform der einzelnen Adressen mit übernommen werden?");
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Wählen Sie zuerst in den Adressen ein Stichwort aus und merken "
                                  "Sie dieses über die rechte Maustaste!"));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, kontakt, DialogResult::Cancel);
    form->ButtonStichwort->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(listen, 1);
    EXPECT_EQ(v().recordCount(), 2);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    form->ButtonStichwort->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(v().recordCount(), 2);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, kontakt, DialogResult::Yes);
    form->ButtonStichwort->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(listen, 1);
    ASSERT_EQ(v().recordCount(), 3);
    ASSERT_TRUE(v().locate(QStringLiteral("AdresseID"), {1044}));
    EXPECT_EQ(v().fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Weber, D-80331 München"));
    EXPECT_EQ(v().fieldByName(QStringLiteral("KontaktForm")).asInteger(), 3);
    catalogue.clear();
}

TEST_F(TFormBelegVerteilerTest, TheOutputsGoToTheCurrentAddressAndTheTotalFormAfterPreparing) {
    for (QPushButton* b : {form->ButtonPrint, form->ButtonFax, form->ButtonPDF})
        EXPECT_FALSE(b->isEnabled());
    form->setDruck(&druck);
    EXPECT_TRUE(form->ButtonPDF->isEnabled());
    v().last();
    // Without positions the print button prints the document at once.
    for (QPushButton* b : {form->ButtonPrint, form->ButtonFax, form->ButtonPDF})
        b->click();
    // The logged-in administrator edits print data: the print asks with its dialog first.
    EXPECT_EQ(druck.belege, (QStringList{QStringLiteral("0:Zweite:1"), QStringLiteral("1:Zweite:0"),
                                         QStringLiteral("2:Zweite:0")}));
    EXPECT_EQ(form->PopupMenuPrint->actions().size(), 2);

    vx::test::addPlain(*dm->TFormulare,
                       {{"IDa", QStringLiteral("Vert")}, {"Bezeichnung", QStringLiteral("V")}});
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", 77},
                                               {"ID", 3},
                                               {"Barcode", 30},
                                               {"Bezeichnung", QStringLiteral("Plakat")}});
    dm->TFormulare->refresh();
    form->Gesamtverteiler1->trigger();
    EXPECT_EQ(rowsOf(m->TBelegVerteilerPosM(), "BelegID", 77), 2);
    EXPECT_EQ(druck.formulare, QStringList{QStringLiteral("15 Gesamtverteiler")});
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("Vert@2")});

    // The quantities window prints the single form the same way.
    windows.onModal(QStringLiteral("TFormBelegVerteilerPos"), [](vx::ui::Form& f) {
        auto& w = static_cast<vx::addresses::TFormBelegVerteilerPos&>(f);
        EXPECT_TRUE(w.Lieferscheine1->isEnabled());
        w.Einzelverteiler1->trigger();
        return DialogResult::Cancel;
    });
    form->ButtonPositionen->click();
    EXPECT_EQ(druck.formulare.last(), QStringLiteral("16 Einzelverteiler"));
    EXPECT_EQ(gedruckt.size(), 2);

    // Its labels get the quantity of the first address split into packages.
    windows.onModal(QStringLiteral("TFormBelegVerteilerPos"), [this](vx::ui::Form& f) {
        auto& w = static_cast<vx::addresses::TFormBelegVerteilerPos&>(f);
        Table& q = m->TBelegVerteilerPosM();
        q.first();
        q.edit();
        q.fieldByName(QStringLiteral("Menge")).setValue(25);
        q.post();
        EXPECT_TRUE(w.Etiketten1->isEnabled());
        w.Etiketten1->trigger();
        return DialogResult::Cancel;
    });
    form->ButtonPositionen->click();
    EXPECT_EQ(druck.etiketten, (QList<QList<double>>{{10, 10, 5}}));

    // List mode allows no output.
    form->ButtonEdit->click();
    EXPECT_FALSE(form->ButtonPDF->isEnabled());
    EXPECT_FALSE(form->ButtonPositionen->isEnabled());
}

}  // namespace
