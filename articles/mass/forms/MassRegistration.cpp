/*
 * Starts the mass changes to article prices, fields, EAN codes, assemblies and supplier prices
 * from menu commands. The larger runs go through the batch runner: settings are placed in the
 * shared ArtikelMassenfunktionen object or in the runner's state, SetAktion selects the job,
 * Execute runs it and the counters are read afterwards. Taking over new prices and completing EAN
 * codes are direct calls that return a count and report database errors themselves. The list
 * window found from the triggering widget decides whether a mass function may run and serves as
 * parent for dialogs.
 */
#include "articles/mass/forms/MassRegistration.h"

#include "articles/forms/ArticleListRegistration.h"
#include "articles/mass/ArtikelMassenfunktionen.h"
#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/BaugruppenSummenJob.h"
#include "articles/mass/FeldAenderung.h"
#include "articles/mass/PreisMassenfunktionen.h"
#include "articles/mass/PreisermittlungJob.h"
#include "articles/mass/forms/TDlgArtikelFeldaenderung.h"
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"
#include "articles/suppliers/SupplierRules.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QComboBox>
#include <QScopeGuard>

namespace vx::articles {

// Prefers the list window the command came from, so that with several lists open the right one is
// used; otherwise it falls back to formArtikel(). The result can be null, and callers test it.
TFormArtikel* ArtikelListeVon(QWidget* origin) {
    QWidget* w = origin ? origin->window() : nullptr;
    if (auto* list = qobject_cast<TFormArtikel*>(w))
        return list;
    return formArtikel();
}

// Refuses employees who may only read, and lists in global mode. Without any list only the
// employee's right counts.
bool MassenfunktionErlaubt(QWidget* origin) {
    if (core::NurLesen())
        return false;
    const TFormArtikel* list = ArtikelListeVon(origin);
    return !(list && list->globalMode());
}

void VKPreiseBerechnen(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner, int modus,
                       QWidget* origin) {
    if (!MassenfunktionErlaubt(origin) || runner.isBusy())
        return;
    TDatenModul& dm = mass.dataModule();
    TFormArtikel* list = ArtikelListeVon(origin);
    QWidget* parent = list ? static_cast<QWidget*>(list) : (origin ? origin->window() : nullptr);
    // The job walks the list in article-number order.
    if (list && list->ComboBoxIndex->currentIndex() != 0) {
        list->ComboBoxIndex->setCurrentIndex(0);
        list->ApplyIndex();
    }
    // The dialog is looked up among the window's children, so one opened earlier is used again
    // with the state it kept, and the window owns it.
    auto* dlg = parent ? parent->findChild<TDlgArtikelPreisfindung*>() : nullptr;
    if (!dlg)
        dlg = new TDlgArtikelPreisfindung(dm, mass.preise(), TDatenModulIni::IniFileName(), parent);
    // The empty first argument takes the place of the article number that the single-article
    // calculation passes. Mode 2 sets the third argument, mode 3 the fourth, and mode 1 neither.
    dlg->SetMode({}, dm.TArtikel && dm.TArtikel->filtered(), modus == 2, modus == 3);
    if (ui::runModal(*dlg) != ui::DialogResult::Ok)
        return;
    if (!runner.SetAktion(kAktionArtikelPreisermittlung))
        return;
    runner.Execute();
}

void ArtikelPreiseNeuBerechnen(ArtikelMassenfunktionen& mass, QWidget* origin) {
    TDatenModul& dm = mass.dataModule();
    ArtikelPreisRechner& rechner = mass.preise();
    db::Table& artikel = rechner.artikel();
    // Without an article number or a scheme table there is nothing to calculate, and the function
    // returns silently.
    const QString ida = artikel.fieldByName(QStringLiteral("IDa")).asString();
    if (ida.isEmpty() || !dm.TPreisfindung)
        return;
    if (core::switches().EditionSorvanta) {
        ui::showError(QStringLiteral(
            "Während der Baugruppenbearbeitung kann keine Preisfindung durchgeführt werden!"));
        return;
    }
    db::Table& schemen = *dm.TPreisfindung;
    // Set up before the first search, because each locate below moves the cursor of the shared
    // scheme table.
    const db::ViewGuard view(schemen);
    // An empty key counts as not found without a search.
    const auto vorhanden = [&schemen](const QString& key) {
        return !key.isEmpty() && schemen.locate(QStringLiteral("IDa"), {key});
    };
    const QString eigene = artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString();
    // Only an article that names a scheme which no longer exists is stopped here; one without a
    // scheme goes on and gets the choice in the dialog.
    if (!eigene.isEmpty() && !vorhanden(eigene)) {
        ui::showError(QStringLiteral("Preisfindung \"") + eigene +
                      QStringLiteral("\" nicht gefunden!"));
        return;
    }
    // The dialog stays with the editor's window; what it was last confirmed for is used again
    // while the article has a scheme as the one then had, or lacks one as it did.
    QWidget* parent = origin ? origin->window() : nullptr;
    auto* dlg = parent ? parent->findChild<TDlgArtikelPreisfindung*>() : nullptr;
    if (!dlg)
        dlg = new TDlgArtikelPreisfindung(dm, rechner, TDatenModulIni::IniFileName(), parent);
    const bool mitSchema = !eigene.isEmpty();
    // The property is invalid until the dialog has been confirmed here once, so the first call
    // shows it. Confirmed for an article with a scheme, it holds true: the next article with a
    // scheme is calculated directly, while one without gives true against false and the dialog
    // opens again.
    const QVariant bisher = dlg->property("mitSchema");
    if (!dlg->prepared() || !bisher.isValid() || bisher.toBool() != mitSchema) {
        dlg->SetMode(ida, false, !mitSchema, false);
        if (ui::runModal(*dlg) != ui::DialogResult::Ok)
            return;
        // Recorded only after OK; a cancelled dialog leaves the earlier value in place.
        dlg->setProperty("mitSchema", mitSchema);
    }
    const QString gewaehlt = rechner.lauf.formel;
    // The order matters, because a successful locate leaves the cursor on its record and this
    // table is handed to the calculation. The chosen formula wins; the article's own scheme is
    // searched only when the chosen one is empty or missing.
    if (!vorhanden(gewaehlt) && !vorhanden(eigene))
        return;
    int code = 0;
    // The second argument is true only while the article record is being browsed, and false when
    // the editor already has it in edit or insert state.
    rechner.ArtikelPreiseBerechnen(&schemen, artikel.state() == db::State::Browse, true, code);
    // Code 0 passes without a message; codes from 1 upwards are shown as text behind the article
    // number.
    if (code >= 1)
        ui::showError(ida + QStringLiteral(": ") + ArtikelPreisRechner::GetFehlerText(code) +
                      QLatin1Char('!'));
}

void FeldinhaltErsetzen(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner,
                        QWidget* origin) {
    if (!MassenfunktionErlaubt(origin) || runner.isBusy())
        return;
    TDatenModul& dm = mass.dataModule();
    db::Table& artikel = *dm.TArtikel;
    TDlgArtikelFeldaenderung dlg(artikel, origin ? origin->window() : nullptr);
    dlg.setHeadline(QStringLiteral("Feldinhalte aller ") +
                    (artikel.filtered() ? QStringLiteral("gefilterten ") : QString()) +
                    QStringLiteral("Artikel ersetzen"));
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return;
    // The job receives its changes through this shared member, so it must be filled before the
    // run.
    mass.feldAenderungen = dlg.lines();
    if (!runner.SetAktion(kAktionArtikelFelderAendern))
        return;
    runner.Execute();
    // Emptied after the run so that these replacements do not linger for a later one.
    mass.feldAenderungen.clear();
    // The message appears after an aborted run too; the count then stands next to the runner's
    // abort text.
    ui::showInformation(QStringLiteral("Felder bei ") + QString::number(runner.state().Counter0) +
                        QStringLiteral(" Artikeln geändert.") + runner.AbortText());
}

void BaugruppenSummieren(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner,
                         QWidget* origin) {
    if (!MassenfunktionErlaubt(origin) || runner.isBusy())
        return;
    TDatenModul& dm = mass.dataModule();
    // Both client checks come before the question, so the user is not asked about a run that could
    // not start.
    if (!core::CheckHauptmandant(dm.Mandant.EigeneArtikelDaten, dm.Mandant.ArtikelMandantID) ||
        !core::SetLastMandant(dm, false))
        return;
    if (!ui::askYesNo(QStringLiteral("Die EK-Preise werden nur bei Artikeln summiert, denen keine "
                                     "Preisfindungsformel zugewiesen ist!\rDurchführen?")))
        return;
    if (!runner.SetAktion(kAktionBaugruppenSummieren))
        return;
    // Set between selecting the job and executing it, so that the log is visible during the run.
    runner.state().LogVisible = true;
    runner.Execute();
    // Once the run has added lines to the log, the closing summary is left out.
    if (runner.LineAdded())
        return;
    const batch::JobState& s = runner.state();
    // Counter0 holds the assemblies checked, Counter1 the changed weights and Counter2 the changed
    // purchase prices.
    ui::showInformation(
        QStringLiteral("EK-Preise und Gewichte bei ") + core::IntToDottedText(s.Counter0) +
        QStringLiteral(" Set- und Produktionsartikeln überprüft,\r") +
        core::IntToDottedText(s.Counter1) + QStringLiteral(" Gewichte und\r") +
        core::IntToDottedText(s.Counter2) + QStringLiteral(" EK-Preise aktualisiert."));
}

void NeuePreiseAlsStandard(ArtikelMassenfunktionen& mass, QWidget* origin) {
    if (!MassenfunktionErlaubt(origin))
        return;
    TDatenModul& dm = mass.dataModule();
    // Evaluated from left to right: a No to either question ends the function before
    // SetLastMandant is called.
    if (!ui::askYesNo(QStringLiteral(
            "Sollen alle heute gültigen neuen Preise als Standardpreise gesetzt werden?")) ||
        !ui::askYesNo(QStringLiteral("Sicher?")) || !core::SetLastMandant(dm, false))
        return;
    int n = 0;
    // A database error is shown and an abort passes silently; in both cases the closing count is
    // skipped, because n was never assigned.
    try {
        n = NeuePreiseUebernehmen(dm, *dm.TArtikel, core::Clock::today());
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    } catch (const db::Aborted&) {
        return;
    }
    ui::showInformation(QString::number(n) + QStringLiteral(" Artikel geändert."));
}

void EANCodesErgaenzen(ArtikelMassenfunktionen& mass, const QString& iniPath, QWidget* origin) {
    // An empty prefix switches the function off without a message.
    const QString praefix = EANPraefix(iniPath);
    if (!MassenfunktionErlaubt(origin) || praefix.isEmpty())
        return;
    int n = 0;
    try {
        n = EANCodesVervollstaendigen(*mass.dataModule().TArtikel, praefix);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    } catch (const db::Aborted&) {
        return;
    }
    ui::showInformation(QString::number(n) + QStringLiteral(" Artikel angepasst."));
}

// Builds the supplier line of the question: 4711 with a hit gives "4711 - Name, Ort", without one
// "4711 (Adressen nicht gefunden)". A missing address table is treated like a missing address.
QString LieferantText(TDatenModul& dm, int lieferant) {
    const QString nummer = QString::number(lieferant);
    const QVariantList a = dm.TAdressenLink
                               ? dm.TAdressenLink->lookup(QStringLiteral("ID"), {lieferant},
                                                          QStringLiteral("Name1;Ort"))
                               : QVariantList();
    if (a.isEmpty())
        return nummer + QStringLiteral(" (Adressen nicht gefunden)");
    // The two positions follow the field list of the lookup, name first and town second; a change
    // to that list must be repeated here.
    return nummer + QStringLiteral(" - ") + a[0].toString() + QStringLiteral(", ") +
           a[1].toString();
}

void AllePreiseDesLieferanten(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner,
                              bool loeschen, QWidget* origin) {
    TDatenModul& dm = mass.dataModule();
    db::Table* t = dm.TArtikelLieferanten;
    if (!MassenfunktionErlaubt(origin) || runner.isBusy() || !t || !t->isOpen() || t->isEmpty() ||
        !core::CheckHauptmandant(dm.Mandant.EigeneArtikelDaten, dm.Mandant.ArtikelMandantID))
        return;
    // Read before the master link and the range are changed, since the cursor may stand on another
    // row afterwards.
    const int lieferant = t->fieldByName(QStringLiteral("LieferantID")).asInteger();
    const QString verb = loeschen ? QStringLiteral("löschen") : QStringLiteral("deaktivieren");
    if (!ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie alle Preise des Lieferanten\r") +
                      LieferantText(dm, lieferant) + QLatin1Char('\r') + verb +
                      QStringLiteral(" wollen?")) ||
        !ui::frageNochmal())
        return;
    // The rows of this supplier across all articles; afterwards those of the article again.
    db::DataSource* master = t->masterSource();
    const QString masterFields = t->masterFields();
    const QString index = t->indexName();
    t->disableControls();
    // The old link, fields and index are captured by value before they are changed. The guard
    // stands ahead of the first change, so the return for an unavailable job restores the view as
    // well.
    const auto zurueck = qScopeGuard([t, master, masterFields, index] {
        t->cancelRange();
        t->setIndexName(index);
        t->setMasterFields(masterFields);
        t->setMasterSource(master);
        t->enableControls();
    });
    // The link to the article has to go first, as it would keep limiting the rows to the current
    // article; only then can the range select one supplier in the address index.
    t->setMasterSource(nullptr);
    t->setMasterFields({});
    t->setIndexName(QStringLiteral("AdresseIdx"));
    t->setRange({lieferant}, {lieferant});
    const int code =
        loeschen ? kAktionLieferantenArtikelLoeschen : kAktionLieferantenPreiseDeaktivieren;
    if (!runner.isRegistered(code) || !runner.SetAktion(qint16(code)))
        return;
    runner.SetHeadline(QStringLiteral("Artikel-Lieferant ") + verb);
    runner.Execute();
    const batch::JobState& s = runner.state();
    QString text =
        core::IntToDottedText(s.Counter1) + QStringLiteral(" Artikel-Lieferantenpreise ") +
        (loeschen ? QStringLiteral("gelöscht") : QStringLiteral("deaktiviert")) + QLatin1Char('.');
    // When deactivating, Counter2 may exceed Counter1: with 5 and 12 the text names 5 deactivated
    // prices and 12 entries in total. With equal numbers the second line is left out.
    if (!loeschen && s.Counter2 > s.Counter1)
        text += QStringLiteral("\rInsgesamt ") + core::IntToDottedText(s.Counter2) +
                QStringLiteral(" Einträge für diesen Lieferanten.");
    // An interrupted run still shows its count, because the rows handled up to then are already
    // changed.
    if (!s.JobOk)
        text += QStringLiteral("\rFunktion abgebrochen!");
    // Shown while the guard is still pending, so the table returns to the article's own rows only
    // after the message is closed.
    ui::showInformation(text);
}

// The provider is called on each click, so the mass functions may be created after registration;
// without a provider or an object the command does nothing.
void registerArticleMassCommands(ui::Catalogue& c, std::function<ArtikelMassenfunktionen*()> mass) {
    for (const auto& [name, m] :
         {std::pair{"HinterlegteFormelnverwenden1", 1}, std::pair{"Formelfreiwhlen1", 2},
          std::pair{"PauschaleSenkungErhhung1", 3}}) {
        // A plain copy for the lambda, which cannot capture the structured binding itself before
        // C++20.
        const int modus = m;
        c.addCommand(QLatin1String(name), [mass, modus](QWidget* origin) {
            if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
                VKPreiseBerechnen(*mf, batch::runner(), modus, origin);
        });
    }
    // The article editor's "Preise neu berechnen".
    c.addCommand(QStringLiteral("ButtonKalk"), [mass](QWidget* origin) {
        if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
            ArtikelPreiseNeuBerechnen(*mf, origin);
    });
    c.addCommand(QStringLiteral("PreiseNeuAlt1"), [mass](QWidget* origin) {
        if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
            NeuePreiseAlsStandard(*mf, origin);
    });
    c.addCommand(QStringLiteral("EANCodesvervollstaendigen1"), [mass](QWidget* origin) {
        if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
            EANCodesErgaenzen(*mf, TDatenModulIni::IniFileName(), origin);
    });
    for (const auto& [name, loeschen] :
         {std::pair{"deaktivieren1", false}, std::pair{"lschen1", true}}) {
        // The flag separates the two items: false deactivates the supplier's prices, true deletes
        // them.
        const bool l = loeschen;
        c.addCommand(QLatin1String(name), [mass, l](QWidget* origin) {
            if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
                AllePreiseDesLieferanten(*mf, batch::runner(), l, origin);
        });
    }
    c.addCommand(QStringLiteral("Feldinhaltersetzen1"), [mass](QWidget* origin) {
        if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
            FeldinhaltErsetzen(*mf, batch::runner(), origin);
    });
    c.addCommand(QStringLiteral("EKPreisederBaugruppensummieren1"), [mass](QWidget* origin) {
        if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
            BaugruppenSummieren(*mf, batch::runner(), origin);
    });
}

}  // namespace vx::articles
