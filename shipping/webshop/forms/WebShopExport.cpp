/*
 * Provides the article export, the category export and the export reset as catalogue commands. An
 * article export runs through folders, chosen checks, the article check, the export job over the
 * waiting articles and finally the booking, and may end at each of these steps. All jobs share one
 * batch runner, so each entry point leaves early while it is busy. Scope guards bring the article
 * list and the tables back to their normal view, and the order in which they are declared decides
 * the order of that clean-up. The state of the article check hangs on the list and so lasts from
 * one export to the next.
 */
#include "shipping/webshop/forms/WebShopExport.h"

#include "articles/exports/ShopJobs.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FileHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/engine/EngineState.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/PrintJobs.h"
#include "shipping/webshop/ShopArtikelPruefung.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "shipping/webshop/forms/TDlgWebShopExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

namespace vx::shipping::webshop {

namespace {

constexpr int kArtikelTabelle = 20;
constexpr int kKategorienTabelle = 115;
constexpr int kArtikelExportTyp = 24;
constexpr int kKategorienExportTyp = 31;
// Number of the booking lock held from just before the article run until after the booking.
constexpr int kShopSperre = 6;
// Key value of the articles waiting for export. It is both ends of the ShopIdx range and the first
// part of the key by which a stopped check finds its article.
constexpr int kWartet = 5;
const QString kSektion = QStringLiteral("WebShop");

// The check's resume point and running flag, kept by the article list from its creation.
class ShopExportStand : public QObject {
public:
    explicit ShopExportStand(QObject* list) : QObject(list) {
        // standOf finds the object by this name. The class has no Q_OBJECT and thus no type
        // information of its own to tell it from the list's other children.
        setObjectName(QStringLiteral("ShopExportStand"));
    }
    ShopArtikelPruefung pruefung;
};

// Creates the state on first use. Later calls return before the append below, so each list gets
// the Esc handler only once.
ShopExportStand& standOf(TFormArtikel& list) {
    if (auto* s = list.findChild<ShopExportStand*>(QStringLiteral("ShopExportStand"),
                                                   Qt::FindDirectChildrenOnly))
        return *s;
    auto* s = new ShopExportStand(&list);
    // Esc stops a running check instead of searching.
    list.quickSearchChoice.append([s = QPointer<ShopExportStand>(s)] {
        // The handler may be called after the state object is gone, hence the QPointer.
        if (!s || !s->pruefung.running)
            return false;
        // Clearing the flag is the stop signal. The key press can arrive in mid-check because the
        // check is given a processEvents callback.
        s->pruefung.running = false;
        return true;
    });
    return *s;
}

// A module whose category table is closed counts as absent, so callers need only one null test.
TDatenModulWebShop* shopModul(TDatenModul& dm) {
    TDatenModulWebShop* shop = WebShopModul(dm);
    return shop && shop->TKategorien->isOpen() ? shop : nullptr;
}

// The folder a file setting names (or the folder setting itself) exists or is made.
bool ordnerDa(const QString& pfad, bool datei, const QString& wofuer) {
    // An empty setting passes, as there is no folder to create.
    if (pfad.isEmpty())
        return true;
    // For a file setting such as "D:/shop/artikel.csv" the folder is "D:/shop"; a folder setting
    // is only normalised.
    const QString ordner = datei ? QFileInfo(pfad).path() : QDir::cleanPath(pfad);
    return ui::ensureDirectory(ordner, wofuer);
}

// Entries not yet in the user's file read as true, so a new user starts with all three checks
// ticked.
ShopPruefungen gespeichertePruefungen() {
    core::IniFile ini;
    ini.load(core::GetUserIniName(core::toolsGlobals().CurrentUserID));
    return {ini.readBool(kSektion, QStringLiteral("Kategorie"), true),
            ini.readBool(kSektion, QStringLiteral("AngebotsPreis"), true),
            ini.readBool(kSektion, QStringLiteral("GrundPreis"), true)};
}

void pruefungenSpeichern(const ShopPruefungen& p) {
    const auto wert = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // Section and key names must match those in gespeichertePruefungen, or the saved choice is not
    // found again.
    core::IniFile::update(core::GetUserIniName(core::toolsGlobals().CurrentUserID),
                          {{kSektion, QStringLiteral("Kategorie"), wert(p.kategorie)},
                           {kSektion, QStringLiteral("AngebotsPreis"), wert(p.angebotsPreis)},
                           {kSektion, QStringLiteral("GrundPreis"), wert(p.grundPreis)}});
}

// Starts a job and returns its outcome once Execute is done. A busy runner or a refused action
// also gives false, so the caller cannot tell these from a failed job.
bool laufen(batch::BatchRunner& runner, int aktion, const QString& text, int maximum = -1,
            int slot = -1) {
    if (runner.isBusy() || !runner.SetAktion(qint16(aktion)))
        return false;
    runner.state().PresetMax = maximum;
    // A negative slot means no choice was made and leaves the runner's slot as it is.
    if (slot >= 0)
        runner.state().PrinterSlot = qint16(slot);
    runner.SetHeadline(text);
    runner.Execute();
    return runner.state().JobOk;
}

// The export form the dialog offers for `typ`, preset `vorgabe`; runs job 42 over the records
// into `datei`. True when the run completed.
bool exportLaufen(const printforms::EtikettenDruckHooks& hooks, TDatenModul& dm, int typ,
                  int tabelle, const QString& vorgabe, const QString& datei, bool ueberschreiben,
                  const QString& text, int anzahl, const std::function<bool()>& vorDemLauf) {
    printforms::EtikettenDrucken wahl(hooks);
    wahl.setPresetForm(vorgabe);
    // Frees the dialog on each return, but only at the end of the function, because the chosen
    // slot is still read from it for the run.
    const auto frei = qScopeGuard([&wahl] { wahl.FreeDlgEtiketten(); });
    if (!wahl.open(vorgabe, typ, tabelle, 2) || wahl.dialog()->printRequested() != 1)
        return false;
    const QString form = wahl.dialog()->chosenForm();
    // Besides testing that the form exists, this leaves TFormulare on its record.
    if (!dm.TFormulare->locate(QStringLiteral("IDa"), {form})) {
        ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
        return false;
    }
    // Called once the form is settled, so that what the callback changes happens only when a run
    // is about to start. A false from it calls the run off.
    if (vorDemLauf && !vorDemLauf())
        return false;
    if (hooks.engine) {
        // The target is preset in the engine, so it has to be set before the job starts.
        hooks.engine->PresetOutputFile = datei;
        hooks.engine->PresetOverwrite = ueberschreiben;
    }
    return laufen(batch::runner(), printforms::kAktionFormularDrucken, text, anzahl,
                  wahl.dialog()->chosenSlot());
}

// Books what the export wrote under log record `id`, asking again after a failure.
void buchen(TDatenModulWebShop& shop, articles::ShopJobs& jobs, int id) {
    // The booking job takes no arguments here; the log record's number reaches it through this
    // field, which must be set before the run.
    jobs.ShopExportNummer = id;
    for (;;) {
        if (laufen(batch::runner(), articles::kAktionShopExportBuchen,
                   QStringLiteral("WebShop-Export buchen"))) {
            db::Table& e = *shop.TShopExport;
            // The status is written only after the job succeeded. A log record that cannot be
            // found is reported, but the booking still counts as done.
            if (e.locate(QStringLiteral("ID"), {id})) {
                e.edit();
                e.fieldByName(QStringLiteral("Status")).setValue(5);
                e.post();
            } else {
                core::ReportError(QStringLiteral("WebShop"), QStringLiteral("TShopExport"),
                                  QStringLiteral("Datensatz ID ") + QString::number(id) +
                                      QStringLiteral(" zum Buchen nicht gefunden"));
            }
            ui::showInformation(QStringLiteral("WebShop-Export erfolgreich gebucht!"));
            return;
        }
        ui::MessageRequest frage;
        frage.kind = ui::MessageKind::Error;
        frage.text = QStringLiteral("Fehler bei Buchung des WebShop-Exports!\nErneut versuchen?");
        frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        // Another attempt uses the same id, so repeated failures add no further log records.
        if (ui::dialogs().message(frage) == ui::DialogResult::Yes)
            continue;
        ui::showWarning(QStringLiteral(
            "Wenn Sie später erneut exportieren, wird der Export mit dem Artikel beginnen, der "
            "nicht gebucht werden konnte.\nAchten Sie darauf, dass die gerade exportierten "
            "Artikel vom Shop verarbeitet werden, bevor Sie einen neuen Export starten. Sonst "
            "werden diese überschrieben und die Änderungen gelangen nicht in den Shop."));
        return;
    }
}

// Walks up from the widget that triggered the command to the article list around it. A null origin
// or one outside a list falls back to the registered list, which the commands test for null.
TFormArtikel* listeVon(QWidget* origin) {
    for (QWidget* w = origin; w; w = w->parentWidget())
        if (auto* list = qobject_cast<TFormArtikel*>(w))
            return list;
    return articles::formArtikel();
}

}  // namespace

// Without the module, jobs, print hooks, settings or article table the export ends silently,
// before anything has been changed.
void WebShopExportArtikel(TFormArtikel& list, const WebShopExportPorts& ports) {
    TDatenModul* dm = DatenModul();
    TDatenModulWebShop* shop = dm ? shopModul(*dm) : nullptr;
    articles::ShopJobs* jobs = ports.shopJobs ? ports.shopJobs() : nullptr;
    const std::optional<printforms::EtikettenDruckHooks> hooks =
        ports.etiketten ? ports.etiketten() : std::nullopt;
    const TDatenModulIni* ini = DatenModulIni();
    if (!shop || !jobs || !hooks || !ini || !dm->TArtikel)
        return;
    batch::BatchRunner& runner = batch::runner();
    list.SuspendFilter(false, false);
    // Not const, because the guard is dismissed twice below: once to control the order of
    // restoring, once when a larger clean-up replaces it.
    auto filterZurueck = qScopeGuard([&list] { list.RestoreFilter(); });
    if (runner.isBusy())
        return;
    const core::WebShopIni& einst = ini->WebShop;
    if (!ordnerDa(einst.ExArtFile, true, QStringLiteral("den Artikel-Export")) ||
        !ordnerDa(einst.ExPicDir, false, QStringLiteral("den Bilder-Export")))
        return;
    // A reference into the list's child object: the resume point the check leaves here is seen by
    // the next export.
    ShopArtikelPruefung& pruefung = standOf(list).pruefung;
    // The first export of the list's life gives the categories their placeholders; without
    // the file store the job says so and the export goes on without pictures.
    if (pruefung.resumePoint.isEmpty() &&
        !laufen(runner, articles::kAktionKategorieLeerBilder,
                QStringLiteral("KategorieLeerBild zuweisen")) &&
        jobs->hatBildQuelle())
        return;

    TDlgWebShopExport dlg(&list);
    dlg.setPruefungen(gespeichertePruefungen());
    const ui::DialogResult wahl = ui::runModal(dlg);
    if (wahl == ui::DialogResult::Abort)
        return;
    // The ticks are also saved when the check is skipped; only Abort leaves them unsaved.
    if (dlg.speichern())
        pruefungenSpeichern(dlg.pruefungen());
    // Comes before the article check, so a 0 ends the export without making the user wait for it.
    if (shop->CheckLastShopExport() == 0)
        return;
    db::Table& a = *dm->TArtikel;
    if (wahl != ui::DialogResult::Yes && pruefung.resumePoint != QStringLiteral(").(")) {
        // Keeps the window responsive during the check, without which Esc could not reach the
        // handler set up in standOf.
        pruefung.processEvents = [] { QCoreApplication::processEvents(); };
        // A stopped check leaves the list on the article to correct.
        if (!pruefung.CheckShopArtikel(a, *shop->TArtikelKategorien, dlg.pruefungen(),
                                       core::Clock::today())) {
            // The key is read before the filter is restored, since restoring may move the table to
            // another record.
            const QString ida =
                a.isEmpty() ? QString() : a.fieldByName(QStringLiteral("IDa")).asString();
            // The filter is restored by hand, because the guard would run only after findKey and
            // could move the list off the article just found.
            filterZurueck.dismiss();
            list.RestoreFilter();
            if (!ida.isEmpty())
                a.findKey({kWartet, ida});
            return;
        }
    }

    // From here on the clean-up runs on every way out.
    filterZurueck.dismiss();
    // Guards run in reverse order of declaration, so the lock declared further down is gone before
    // this starts. An unfinished log record is cancelled before its table closes, and the article
    // table loses the export range before the list applies its own index.
    const auto aufraeumen = qScopeGuard([&] {
        if (shop->TShopExport->state() != db::State::Browse)
            shop->TShopExport->cancel();
        shop->TShopExport->close();
        list.RestoreFilter();
        a.refresh();
        a.cancelRange();
        list.ApplyIndex();
    });
    // Lifts the range and index a category view may have left, so that the categories of all
    // levels can be reached.
    shop->TKategorien->cancelRange();
    shop->TKategorien->setIndexName(QString());
    list.ApplyArtikelFilter(false);
    // The index has to be active before the range, as setRange works on its key. With 5 as both
    // ends, only articles whose first key value is 5 remain.
    a.setIndexName(QStringLiteral("ShopIdx"));
    a.setRange({kWartet}, {kWartet});
    a.first();
    if (a.isEmpty()) {
        ui::showInformation(QStringLiteral("Kein Artikel seit dem letzten Export geändert!"));
        return;
    }
    // Counted while the range is active, so the run's maximum covers just the waiting articles.
    const int anzahl = int(a.recordCount());
    // Declared outside the callback, so that the lock taken there also covers the booking question
    // and the booking itself.
    std::optional<core::BookingLockGuard> sperre;
    const bool exportiert =
        exportLaufen(*hooks, *dm, kArtikelExportTyp, kArtikelTabelle, QStringLiteral("ExArtShop"),
                     einst.ExArtFile, einst.ExOverwrite, QStringLiteral("Shop-Artikel exportieren"),
                     anzahl, [&] {
                         // Taken only after the form has been chosen, so an open dialog does not
                         // hold the lock. If it is not granted, the run does not start.
                         sperre.emplace(dm->bookingLock(), kShopSperre);
                         if (!*sperre)
                             return false;
                         if (DatenModulIni())
                             DatenModulIni()->ShopExportDate = core::Clock::today().startOfDay();
                         // Emptied so that entries from an earlier run do not mix with those of
                         // this one.
                         jobs->Exportiert.clear();
                         // Rewinds once more, since the cursor may have moved while the dialog was
                         // open.
                         a.first();
                         return true;
                     });
    // Declined, the articles wait and go with the next export.
    if (exportiert && ui::askYesNo(QStringLiteral("Soll der Export gebucht werden?")))
        buchen(*shop, *jobs, shop->AddShopExportRecord(1));
    // Empty when the user left the form dialog, as the callback that takes the lock was then never
    // called.
    if (sperre)
        sperre->release(0);
}

// Exports the full category table each time, so unlike the article export it needs no waiting
// range, lock or booking.
void WebShopExportKategorien(TFormArtikel& list, const WebShopExportPorts& ports) {
    TDatenModul* dm = DatenModul();
    TDatenModulWebShop* shop = dm ? shopModul(*dm) : nullptr;
    const std::optional<printforms::EtikettenDruckHooks> hooks =
        ports.etiketten ? ports.etiketten() : std::nullopt;
    const TDatenModulIni* ini = DatenModulIni();
    if (!shop || !hooks || !ini)
        return;
    list.SuspendFilter(false, false);
    const auto filterZurueck = qScopeGuard([&list] { list.RestoreFilter(); });
    if (batch::runner().isBusy())
        return;
    const core::WebShopIni& einst = ini->WebShop;
    if (!ordnerDa(einst.ExKatFile, true, QStringLiteral("den Kategorie-Export")) ||
        !ordnerDa(einst.ExPicDir, false, QStringLiteral("den Bilder-Export")))
        return;
    db::Table& k = *shop->TKategorien;
    k.cancelRange();
    // The index replaces the view of one level, so the categories are exported in the order of
    // PositionIdx.
    k.setIndexName(QStringLiteral("PositionIdx"));
    // Brings back the level view in its own order on each way out. Declared after the filter
    // guard, it runs before it.
    const auto ansicht = qScopeGuard([shop] { shop->ApplyKategorienView(false); });
    k.first();
    if (k.isEmpty()) {
        ui::showInformation(QStringLiteral("Kein Kategorie vorhanden!"));
        return;
    }
    // The file is overwritten whatever ExOverwrite says. The result is not needed, as no step
    // depends on it.
    exportLaufen(*hooks, *dm, kKategorienExportTyp, kKategorienTabelle, QStringLiteral("ExKatShop"),
                 einst.ExKatFile, true, QStringLiteral("Shop-Kategorien exportieren"),
                 int(k.recordCount()), [&k] {
                     k.first();
                     return true;
                 });
}

void ArtikelExportReset(const WebShopExportPorts& ports) {
    TDatenModul* dm = DatenModul();
    TDatenModulWebShop* shop = dm ? shopModul(*dm) : nullptr;
    articles::ShopJobs* jobs = ports.shopJobs ? ports.shopJobs() : nullptr;
    if (!shop || !jobs || batch::runner().isBusy())
        return;
    // Two confirmations are required, and nothing is written until both have been given.
    if (!ui::askYesNo(QStringLiteral("Der gesamte Artikel-Export wird zurückgesetzt und alle "
                                     "Artikel können neu exportiert werden.\nJetzt ausführen?")) ||
        !ui::frageNochmal())
        return;
    if (shop->CheckLastShopExport() == 0)
        return;
    // The log record is created first, because the job receives its number through the same field
    // that the booking uses.
    jobs->ShopExportNummer = shop->AddShopExportRecord(2);
    laufen(batch::runner(), articles::kAktionShopExportReset,
           QStringLiteral("Artikel-Export zurücksetzen"));
    // Refreshed whatever the outcome of the job, so the list shows what the table now holds.
    if (dm->TArtikel)
        dm->TArtikel->refresh();
    shop->TShopExport->close();
}

// Each command captures its own copy of the ports, so they remain usable after this function
// returns. The reset ignores the origin, as it needs no article list.
void registerWebShopExport(ui::Catalogue& c, WebShopExportPorts ports) {
    c.addCommand(QStringLiteral("WebShopExportArtikel"), [ports](QWidget* origin) {
        if (TFormArtikel* list = listeVon(origin))
            WebShopExportArtikel(*list, ports);
    });
    c.addCommand(QStringLiteral("WebShopExportKategorien"), [ports](QWidget* origin) {
        if (TFormArtikel* list = listeVon(origin))
            WebShopExportKategorien(*list, ports);
    });
    c.addCommand(QStringLiteral("ArtikelExportReset"),
                 [ports](QWidget*) { ArtikelExportReset(ports); });
}

}  // namespace vx::shipping::webshop
