/*
 * Prints and exports documents, positions and statistics through ListenDruck, after choosing the
 * records and the form. Functions that narrow or relink a shared table of TDatenModul do so under
 * a local object whose destructor resets the view, so early returns are covered too. Where a
 * dialog callback supplies the selection, a missing callback or a cancelled dialog ends the
 * function before a table is touched.
 */
#include "documents/commands/BelegAusgabe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::documents {

namespace {

// The end of time of a date range.
const QDate kLetztesDatum(3999, 12, 31);

QString formularFehlt(const QString& name) {
    return QStringLiteral("Formular ") + name + QStringLiteral(" nicht gefunden!");
}

}  // namespace

void BelegeNachStatus(TDatenModul& dm, ListenDruck& druck, int gruppe, bool export_,
                      const std::function<std::optional<BelegAusgabeWahl>()>& dialog) {
    if (!dialog)
        return;
    const std::optional<BelegAusgabeWahl> w = dialog();
    if (!w)
        return;
    db::Table& t = *dm.TBelege;
    // Created before the narrowing, so that it holds the view as it was found, and alive until the
    // printing call has returned.
    const db::ViewGuard zurueck(t);
    belegeEingrenzen(t, gruppe, *w);
    if (export_)
        druck.EtikettenFormatDrucken(QStringLiteral("ExBelege"), kSatzArtBelege);
    else
        druck.ListeDrucken(QStringLiteral("LiBelege"), kSatzArtBelege);
}

void BelegListeDrucken(ListenDruck& druck) {
    druck.ListeDrucken(QStringLiteral("LiBelege"), kSatzArtBelege);
}

void BelegeExportieren(ListenDruck& druck) {
    druck.EtikettenFormatDrucken(QStringLiteral("ExBelege"), kSatzArtBelege);
}

void BelegPositionenExportieren(ListenDruck& druck) {
    // The export itself runs over the positions; the documents are named as their master
    // beforehand.
    druck.setMasterSatzArt(kSatzArtBelege);
    druck.EtikettenFormatDrucken(QStringLiteral("ExBelegPos"), kSatzArtPositionen);
}

void UmsatzStatistik(TDatenModul& dm, ListenDruck& druck,
                     const std::function<std::optional<Zeitraum>()>& dialog) {
    if (!dialog)
        return;
    const std::optional<Zeitraum> z = dialog();
    if (!z)
        return;
    db::Table& link = *dm.TBelegeLink;
    // Clears filter, range and index instead of restoring earlier ones: TBelegeLink ends up on its
    // default index, showing all records.
    struct Zurueck {
        db::Table& t;
        ~Zurueck() {
            t.setFiltered(false);
            t.setFilter(QString());
            t.cancelRange();
            t.setIndexName(QString());
        }
    } zurueck{link};
    link.setIndexName(QStringLiteral("DatumIdx"));
    // Both bounds are exclusive, so status 8 to 19 counts.
    link.setFilter(QStringLiteral("Status>7 and Status<20"));
    link.setFiltered(true);
    // An open start becomes a null bound, an open end the last date. With only 1 January 2026
    // given, group 4 runs from there to 31 December 3999.
    const QVariant von = z->von.isValid() ? QVariant(z->von) : QVariant();
    const QDate bis = z->bis.isValid() ? z->bis : kLetztesDatum;
    int anzahl = 0;
    for (int gruppe : {4, 5}) {
        // A new range replaces the one before, so the groups are counted singly and added: 3 and 2
        // records give 5.
        link.setRange({gruppe, von}, {gruppe, bis});
        anzahl += int(link.recordCount());
    }
    if (anzahl < 1) {
        ui::showInformation(
            QStringLiteral("Keine gebuchten Rechnungen und Gutschriften im angegebenen Zeitraum."));
        return;
    }
    druck.StatistikFormularDrucken(QStringLiteral("UmsErl"), kSatzArtBelege, anzahl);
}

void PrintPositionForm(TDatenModul& dm, ListenDruck& druck, bool formular,
                       batch::BatchRunner* runner) {
    // A runner passed in takes precedence over the shared one.
    batch::BatchRunner& r = runner ? *runner : batch::runner();
    db::Table& pos = *dm.TBelegPositionen;
    if (!pos.isOpen() || pos.isEmpty() || r.isBusy() || !r.isRegistered(kPositionsFormularJob))
        return;
    // The time records follow the position only for this print.
    db::Table* zeit =
        dm.TZeiterfassung && dm.TZeiterfassung->isOpen() ? dm.TZeiterfassung : nullptr;
    // Declared outside the block so that the link to the position lasts through the form selection
    // and the job.
    std::optional<db::ViewGuard> zeitZurueck;
    if (!formular && zeit) {
        zeitZurueck.emplace(*zeit);
        zeit->setIndexName(QStringLiteral("BelegIdx"));
        // With ZeitGlobal the client number leads the linked fields.
        zeit->setMasterFields(core::switches().System.ZeitGlobal
                                  ? QStringLiteral("MandantID;BelegGruppeID;BelegID;Barcode")
                                  : QStringLiteral("BelegGruppeID;BelegID;Barcode"));
        zeit->setMasterSource(dm.dataSource(&pos));
    }
    const std::optional<FormularWahl> wahl =
        formular ? druck.EtikettenDrucken(5, QStringLiteral("Tasche"))
                 : druck.EtikettenDrucken(7, QStringLiteral("Nachkalkulation"));
    if (wahl) {
        if (!druck.FormularVorhanden(wahl->name)) {
            ui::showError(formularFehlt(wahl->name));
        } else if (r.SetAktion(kPositionsFormularJob)) {
            // Qt labels take a single & as a shortcut mark, so "A & B" is passed as "A && B".
            r.SetHeadline(
                QString(wahl->beschreibung).replace(QLatin1Char('&'), QStringLiteral("&&")));
            r.Execute();
        }
    }
    // Also reached when the selection was cancelled or the form is missing.
    druck.FreeDlgEtiketten();
}

void EinzeltascheDrucken(TDatenModul& dm,
                         const std::function<std::optional<QString>(const QString&)>& auftragsTyp,
                         const std::function<void(int druckArt)>& printBeleg) {
    db::Table& t = *dm.TBelege;
    if (!printBeleg || !t.isOpen() || t.isEmpty() || leer(t, "GruppeID"))
        return;
    const QString typ = feld(t, "AuftragsTypIDa").asString();
    int art = 3;
    // Without the order edition or an order type the form stays 3 and nothing is looked up.
    if (core::switches().EditionAuftrag && !typ.isEmpty()) {
        const std::optional<QString> formular2 =
            auftragsTyp ? auftragsTyp(typ) : std::optional<QString>();
        // No value means that the type is unknown, also when there is no lookup, and nothing is
        // printed. An empty name means a known type without a second form, which keeps 3; any
        // other name gives 5.
        if (!formular2) {
            ui::showError(QStringLiteral("Auftrags-Typ \"") + typ +
                          QStringLiteral("\" nicht gefunden!"));
            return;
        }
        if (!formular2->isEmpty())
            art = 5;
    }
    printBeleg(art);
}

}  // namespace vx::documents
