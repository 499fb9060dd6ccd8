/*
 * Runs contracts from the run dialog to the finished invoice and judges the result by the records
 * left in the tables. A test stores its contracts with vertrag(), queues the closing message,
 * scripts the dialog and starts the run. The run is over when the starting call returns, so
 * invoice and contract can be looked up directly afterwards. Covered are a run that succeeds, one
 * that fails halfway through the positions, and one limited to a single address. Expected dates
 * are computed from today's date, not written out.
 */
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/VertragsEditorFenster.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/contracts/Vertragsjob.h"
#include "documents/contracts/forms/VertragslaufRegistrierung.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The main window's contracts run through the editor window of the run: the run dialog, job
// 115 on the runner, and the editor's take-over, numbering and position copy behind it. One
// customer with a monthly service contract for invoices whose first period is due.
class VertragslaufFensterTest : public vx::test::BelegFixture {
protected:
    // The adapter receives a function instead of a pointer, because the form does not exist yet
    // when the members are initialised. It is looked up on each use and yields null before the
    // form is created and after it is released.
    VertragslaufFensterTest() : adapter(module, [this] { return form.get(); }) {
        vx::test::editorMandantEinrichten(*dm, QDate(2000, 1, 1));
        // Address 1000 is the default customer of vertrag().
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                            {"MatchCode", "MUELLER"},
                                            {"GruppeIDa", "K"},
                                            {"LandIDa", "D"},
                                            {"WaehrungIDa", "EUR"}});
        for (const char* ida : {"WARTUNG", "FAHRT"})
            vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                               {"ArtikelTyp", 6},
                                               {"Bezeichnung", ida},
                                               {"MwStSatzID", 1},
                                               {"WaehrungIDa", "EUR"},
                                               {"VKNetto", 50.0}});
        // The rows were written just before; refreshing lets these tables find them when the form
        // and the job look them up.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TArtikel})
            t->refresh();

        hooks.employeeExists = [](int) { return true; };
        form = std::make_unique<TFormBeleg>(module);
        // The services are assembled when the job asks for them, not at registration. The editor
        // is passed on only while the adapter reports one.
        vx::documents::registerContractsJob(registry, *dm, module, [this] {
            vx::documents::VertragsDienste d;
            if (adapter.vorhanden())
                d.editor = &adapter;
            return d;
        });
        vx::documents::registerContractsRun(catalogue, {[this] { return &module; }, {}, &runner});
    }
    // Destroys the form ahead of the other members. Left to the declaration order it would go
    // after the windows, catalogue, runner and adapter, as it is declared before them.
    ~VertragslaufFensterTest() override { form.reset(); }

    // Contract 4-`id` of address `adresse`, monthly from this month on and never run, with a
    // maintenance position that names the period and a journey.
    void vertrag(int adresse = 1000, int vertragId = 7) {
        // The contract is due because VertragNext is the first of the current month: in a run on
        // the 15th that day is already two weeks past. Positionen and LetzteID are 2 to agree with
        // the two positions written below. Group -4 holds contracts, and 4 the invoices made from
        // them.
        vx::test::addPlain(belege(), {{"GruppeID", -4},
                                      {"ID", vertragId},
                                      {"ArtID", -4},
                                      {"Typ", 2},
                                      {"Status", 1},
                                      {"AdresseID", adresse},
                                      {"MatchCode", "MUELLER"},
                                      {"WaehrungIDa", "EUR"},
                                      {"Belegdatum", heute.addMonths(-1)},
                                      {"VertragTurnus", 1},
                                      {"VertragErsterJahr", faellig.year()},
                                      {"VertragErsterMonat", faellig.month()},
                                      {"VertragErstellung", 0},
                                      {"VertragNext", faellig},
                                      {"Positionen", 2},
                                      {"LetzteID", 2}});
        // Numbers the positions 1 and 2; the barcode repeats the number.
        int id = 0;
        // #M and #J are replaced by month and year of the billed period, so May gives "Wartung 5/"
        // and the year. The journey's text has no placeholders and must arrive unchanged. Each
        // position is 2 pieces at 50.00.
        for (const auto& [artikel, text] :
             {std::pair{"WARTUNG", "Wartung #M/#J"}, std::pair{"FAHRT", "Anfahrt"}})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", -4},
                                                       {"BelegID", vertragId},
                                                       {"ID", ++id},
                                                       {"Barcode", id},
                                                       {"ArtikelIDa", artikel},
                                                       {"Bezeichnung", text},
                                                       {"Menge", 2},
                                                       {"EinzelPreis", 50.0},
                                                       {"PreisEinheit", 1},
                                                       {"MwStSatzID", 1}});
        // Both views of the documents are refreshed, the full table and the one of the address
        // page, since a run can start from either.
        belege().refresh();
        dm->TAdresseBelege->refresh();
    }
    // "Verträge ausführen" from the main window's menu, answered "Speichern" with today as the
    // last due date.
    void ausfuehren() {
        // Installed first, because the run dialog opens inside catalogue.run and needs its answer
        // ready.
        laufDialog();
        // The identifier must match the catalogue entry letter for letter. A failing ASSERT
        // returns from this helper only; the calling test carries on.
        ASSERT_TRUE(catalogue.run(QStringLiteral("Vertrgeausfhren1")));
        dialogs.verifyAllUsed();
    }
    // The run dialog answered "Speichern"; `headline` and `modus` receive its headline and
    // the document mode while it shows.
    void laufDialog(QString* headline = nullptr, int* modus = nullptr) {
        // The handler runs later, when the dialog opens, and writes through the two pointers. The
        // caller's variables must still exist then; null means the value is not wanted.
        windows.onModal(
            QStringLiteral("TDlgVertraege"), [this, headline, modus](vx::ui::Form& dlg) {
                if (headline)
                    *headline = dlg.findChild<QLabel*>(QStringLiteral("PanelHeadline"))->text();
                // Read while the dialog shows, because the mode is only switched for the duration
                // of the run and cannot be observed afterwards.
                if (modus)
                    *modus = module.zustand().BelegModus;
                // The dialog is known here only as a general form, so its controls are found by
                // object name. findChild gives null for a name that does not exist.
                auto* speichern =
                    dlg.findChild<QRadioButton*>(QStringLiteral("RadioGroupVerarbeitung0"));
                // The expectation reports a missing button, and the condition after it keeps the
                // test from crashing on the null pointer.
                EXPECT_TRUE(speichern);
                if (speichern)
                    speichern->setChecked(true);
                dlg.findChild<QPushButton*>(QStringLiteral("ButtonRun"))->click();
                return dlg.modalResult();
            });
    }
    // Reads one field of a document by group and number, after a refresh so that the run's changes
    // are seen. If no record matches, value(0) yields an invalid QVariant: toInt() then gives 0
    // and isNull() is true, just as for an empty field.
    QVariant wert(int gruppe, int id, const char* name) {
        dm->TBelegeLink->refresh();
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QString::fromLatin1(name))
            .value(0);
    }
    // The invoices the run left.
    QList<int> rechnungen() {
        // Walks the whole table and keeps the numbers of group 4. The cursor of TBelegeLink is
        // left at the end.
        vx::db::Table& t = *dm->TBelegeLink;
        t.refresh();
        QList<int> ids;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 4)
                ids << t.fieldByName(QStringLiteral("ID")).asInteger();
        return ids;
    }
    // Month without a leading zero, the same form that #M/#J takes in the position text.
    QString periode() const {
        return QStringLiteral("%1/%2").arg(faellig.month()).arg(faellig.year());
    }

    // Read once for each test, so all derived dates agree. It must stay ahead of faellig, whose
    // initialiser uses it.
    const QDate heute = QDate::currentDate();
    // Due on the first of this month: one overdue period, the next one still ahead.
    const QDate faellig = QDate(heute.year(), heute.month(), 1);
    std::unique_ptr<TFormBeleg> form;
    vx::beleg::VertragsEditorFenster adapter;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Built from registry and hooks, so both have to be declared before it.
    vx::batch::BatchRunner runner{registry, hooks};
    vx::ui::Catalogue catalogue;
    vx::test::ScriptedWindows windows;
};

TEST_F(VertragslaufFensterTest, TheDueContractBecomesAnInvoiceWithItsPositionsAndMovesOn) {
    vertrag();
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Belege erzeugt."));
    ausfuehren();
    // The run dialog is the only window shown: the editor's part of the work opens none of its
    // own.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TDlgVertraege")});
    ASSERT_EQ(rechnungen().size(), 1);
    // The number is taken from the table, because the run assigns it.
    const int rechnung = rechnungen().front();

    EXPECT_EQ(wert(4, rechnung, "Typ").toInt(), 1);
    EXPECT_EQ(wert(4, rechnung, "AdresseID").toInt(), 1000);
    // The invoice carries the due date of the period, not the day of the run.
    EXPECT_EQ(wert(4, rechnung, "Belegdatum").toDate(), faellig);
    EXPECT_EQ(wert(4, rechnung, "VertragJahr").toInt(), faellig.year());
    EXPECT_EQ(wert(4, rechnung, "VertragMonat").toInt(), faellig.month());
    EXPECT_EQ(wert(4, rechnung, "Positionen").toInt(), 2);
    EXPECT_EQ(gespeichertePositionen(4, rechnung, "Bezeichnung"),
              (QStringList{QStringLiteral("1=WARTUNG Wartung ") + periode(),
                           QStringLiteral("2=FAHRT Anfahrt")}));
    // Two positions of 2 pieces at 50.00 each: 100 + 100 = 200.
    EXPECT_DOUBLE_EQ(wert(4, rechnung, "Summe").toDouble(), 200.0);
    // The contract bills the next month next.
    EXPECT_EQ(wert(-4, 7, "VertragJahr").toInt(), faellig.year());
    // The contract keeps the period just billed in VertragJahr and VertragMonat, while VertragNext
    // moves on. Since faellig is a first of the month, adding a month never has to shorten the
    // day.
    EXPECT_EQ(wert(-4, 7, "VertragMonat").toInt(), faellig.month());
    EXPECT_EQ(wert(-4, 7, "VertragNext").toDate(), faellig.addMonths(1));
    // The positions were copied and not moved; the contract needs them for the next period.
    EXPECT_EQ(gespeichertePositionen(-4, 7).size(), 2);
    // The run works with its own settings in the shared module. Afterwards the run flag is off
    // again and automatic totals and position checks are on, as later manual editing expects.
    EXPECT_FALSE(module.zustand().VertragslaufAktiv);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
}

TEST_F(VertragslaufFensterTest, APositionTheEditorCannotCopyLeavesNoInvoiceAndTheContractDue) {
    // Stored before the validator is set, because vertrag() itself writes the article FAHRT into
    // the same table.
    vertrag();
    // The copy of the journey's article is refused by the position table.
    dm->TBelegPositionen->fieldByName(QStringLiteral("ArtikelIDa")).onValidate =
        [](vx::db::Field&, const QVariant& v) {
            // Only the second article is refused. WARTUNG comes first, so the invoice is already
            // begun when the error strikes and has to be taken back as a whole.
            if (v.toString() == QLatin1String("FAHRT"))
                throw vx::db::DbError(vx::db::ErrorCode::RecordLocked,
                                      QStringLiteral("Artikel gesperrt"));
        };
    // The first message names the contract that failed; the closing one gives the count and is an
    // error as well, since nothing was created.
    dialogs
        .expect(MessageKind::Error, QStringLiteral("Artikel gesperrt\nAdresse: 1000, Vertrag: 4-7\n"
                                                   "Der Beleg wurde nicht erstellt"))
        .expect(MessageKind::Error, QStringLiteral("0 Belege erzeugt.\rFunktion abgebrochen!"));
    ausfuehren();

    EXPECT_TRUE(rechnungen().isEmpty());
    // Positions are looked up on their own, as rows left without their document would not show in
    // rechnungen().
    EXPECT_TRUE(gespeichertePositionen(4, 4000).isEmpty());
    // No period is recorded as billed and the date stands still, so the next run takes the
    // contract up again. The check of VertragNext also proves that the record was found, as a
    // missing one would be null too.
    EXPECT_TRUE(wert(-4, 7, "VertragJahr").isNull());
    EXPECT_EQ(wert(-4, 7, "VertragNext").toDate(), faellig);
    EXPECT_EQ(gespeichertePositionen(-4, 7).size(), 2);
    // Neither table may be left in an open edit or insert after the failure, or the next action
    // would act on the half-finished record.
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
    EXPECT_EQ(dm->TBelegPositionen->state(), vx::db::State::Browse);
}

// From the address list: the run goes over the contracts its page shows, those of one
// address, in document mode, and the address list's contract mode comes back afterwards.
TEST_F(VertragslaufFensterTest, TheAddressRunCreatesTheDocumentsOfThatAddressOnly) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                        {"MatchCode", "SCHULZ"},
                                        {"GruppeIDa", "K"},
                                        {"LandIDa", "D"},
                                        {"WaehrungIDa", "EUR"}});
    dm->TAdressen->refresh();
    // Both contracts are due, 7 for address 1000 and 8 for address 2000. Only the range set below
    // decides which one is run.
    vertrag();
    vertrag(2000, 8);
    vx::db::Table& seite = *dm->TAdresseBelege;
    // The index is chosen before the range, because the range values refer to the fields of the
    // current index. Lower and upper bound are equal, which leaves only the entries with exactly
    // these two values.
    seite.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    seite.setRange({1000, 2}, {1000, 2});
    // Differs from the mode the run uses, so that both the switch to 1 and the return to 2 can be
    // seen at the end.
    module.zustand().BelegModus = 2;
    QString headline;
    int modusImLauf = 0;
    laufDialog(&headline, &modusImLauf);
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Belege erzeugt."));
    vx::documents::vertraegeFuerAdresseAusfuehren(nullptr,
                                                  {[this] { return &module; }, {}, &runner});
    dialogs.verifyAllUsed();
    EXPECT_EQ(headline, QStringLiteral("Verträge für Adresse ausführen"));
    ASSERT_EQ(rechnungen().size(), 1);
    EXPECT_EQ(wert(4, rechnungen().front(), "AdresseID").toInt(), 1000);
    // Contract 8 is just as due but lies outside the range, so its date must not move; contract 7
    // has advanced a month.
    EXPECT_EQ(wert(-4, 8, "VertragNext").toDate(), faellig);
    EXPECT_EQ(wert(-4, 7, "VertragNext").toDate(), faellig.addMonths(1));
    EXPECT_EQ(modusImLauf, 1);
    EXPECT_EQ(module.zustand().BelegModus, 2);
}

}  // namespace
