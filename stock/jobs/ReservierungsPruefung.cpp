#include "stock/jobs/ReservierungsPruefung.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/jobs/MitMandanten.h"

#include <QDate>
#include <QDir>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace vx::stock {

using core::RundeWert;
using documents::feld;

namespace {

constexpr double kPruefSchwelle = 0.0009;
// The status code the booking lock shows to others meanwhile.
constexpr int kSperreBestandNeu = 4;

std::unique_ptr<db::Table> cursorWie(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

// What an order (`auftrag`) or a delivery document still holds of the article per position, as
// its booking counts it: an order its open quantity, a delivery what it took from an order.
void auftragsAnteil(db::Table& pos, const ArtikelReservierung::ArtikelTypen& typen, bool auftrag,
                    int nkMenge, ArtikelReservierung::Mengen& mengen) {
    const bool sorvanta = core::switches().EditionSorvanta;
    double faktor = 1;
    for (pos.first(); !pos.eof(); pos.next()) {
        const QString ida = feld(pos, "ArtikelIDa").asString();
        if (ida.isEmpty() || !typen.contains(ida))
            continue;
        const int typ = feld(pos, "ArtikelTyp").asInteger();
        const double gesamt =
            documents::GesamtMenge(documents::PositionFelder::mengenZeile(pos), nkMenge, sorvanta);
        const bool mitGeliefert = !feld(pos, "Geliefert").isNull();
        const double geliefert = feld(pos, "Geliefert").asFloat();
        if (feld(pos, "ID2").isNull())
            faktor = 1;
        if (typ == 5) {
            faktor = RundeWert(nkMenge, auftrag ? gesamt - geliefert : gesamt);
            continue;
        }
        double q = auftrag ? (gesamt - geliefert) * faktor : gesamt * faktor;
        if (sorvanta && feld(pos, "BelegGruppeID").asInteger() == 3)
            q = gesamt - geliefert;
        q = RundeWert(nkMenge, q);
        // Batch articles keep their quantities in their batches.
        if (typ == 9 || !ArtikelTypBuchtLager(typ) || std::abs(q) <= kPruefSchwelle)
            continue;
        if (auftrag && q > kPruefSchwelle)
            mengen[ida] += q;
        else if (!auftrag && mitGeliefert)
            mengen[ida] += geliefert;
    }
}

}  // namespace

ReservierungsPruefung::ReservierungsPruefung(TDatenModul& dm, ArtikelReservierung& reservierung)
    : dm_(dm), reservierung_(reservierung) {}

void ReservierungsPruefung::Pruefen(batch::JobContext& job) {
    const int nkMenge = dm_.Mandant.NachKommaMenge;
    // No booking of the client comes between the count and its write.
    core::BookingLockGuard sperre(dm_.bookingLock(), kSperreBestandNeu);
    if (!sperre) {
        job.state().JobOk = false;
        return;
    }
    const auto artikel = cursorWie(dm_, *dm_.TArtikel);
    const auto belege = cursorWie(dm_, *dm_.TBelege);
    const auto pos = cursorWie(dm_, *dm_.TBelegPositionen);

    job.SetHeadline(QStringLiteral("Vorbereitung: Reservierungen zurücksetzen"));
    job.SetMaximum(int(artikel->recordCount()));
    std::map<QString, std::optional<double>> alt;
    ArtikelReservierung::ArtikelTypen typen;
    double vorher = 0;
    for (artikel->first(); !artikel->eof() && job.jobOk(); artikel->next()) {
        job.Step();
        const db::Field& r = feld(*artikel, "Reserviert");
        const std::optional<double> wert =
            r.isNull() ? std::nullopt : std::optional<double>(r.asFloat());
        const QString ida = feld(*artikel, "IDa").asString();
        alt[ida] = wert;
        typen.insert(ida, feld(*artikel, "ArtikelTyp").asInteger());
        if (wert && std::abs(*wert) > kPruefSchwelle)
            vorher += *wert;
    }

    ArtikelReservierung::Mengen neu;
    const auto name = [this](int id) -> QString {
        return QStringLiteral("%1 - ").arg(id) +
               dm_.TMandanten->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Bezeichnung"))
                   .value(0)
                   .toString()
                   .replace(u'&', QStringLiteral("&&"));
    };
    zaehlen(job, *belege, *pos, typen, name(dm_.Mandant.ID), neu);
    // The clients whose documents book on the same articles count with them, each from its own
    // documents.
    for (const auto& [id, ordner] : mitMandanten()) {
        if (!job.jobOk())
            break;
        db::Table andereBelege(*dm_.database()), anderePos(*dm_.database());
        try {
            for (db::Table* t : {&andereBelege, &anderePos}) {
                t->setFolder(ordner);
                t->setTableName(t == &andereBelege ? dm_.TBelege->tableName()
                                                   : dm_.TBelegPositionen->tableName());
                t->open();
            }
        } catch (const std::exception& e) {
            // Without that client's share the count would be short: nothing is written.
            core::ReportError(
                QStringLiteral("ArtikelReservierung.Pruefen"), QString(),
                QString::fromUtf8(e.what()) + QStringLiteral("Fehler beim Mandantenwechsel!"));
            job.state().JobOk = false;
            break;
        }
        zaehlen(job, andereBelege, anderePos, typen, name(id), neu);
    }
    if (!job.jobOk()) {
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        return;
    }

    // Every changed article once, all or none.
    double nachher = 0;
    try {
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        for (const auto& [ida, wert] : alt) {
            const auto n = neu.find(ida);
            const double menge = n == neu.end() ? 0 : RundeWert(nkMenge, n->second);
            const bool gefuellt = menge > kPruefSchwelle;
            if (gefuellt)
                nachher += menge;
            if (gefuellt ? wert && std::abs(menge - *wert) < 1e-9 : !wert)
                continue;
            if (!artikel->findKey({ida}))
                continue;
            artikel->edit();
            if (gefuellt)
                feld(*artikel, "Reserviert").setValue(menge);
            else
                feld(*artikel, "Reserviert").clear();
            try {
                artikel->post();
            } catch (...) {
                artikel->cancel();
                throw;
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("ArtikelReservierung.Pruefen"), QString(),
                          QString::fromUtf8(e.what()));
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        job.state().JobOk = false;
        return;
    }
    sperre.release(0);
    if (std::abs(vorher - nachher) < 0.001)
        ui::showInformation(
            QStringLiteral("Artikel-Reservierung geprüft und bestätigt!\rGesamtmenge: ") +
            core::FormatAmount(nachher, nkMenge));
    else
        ui::showError(QStringLiteral("Differenz in der Artikel-Reservierung gefunden!\rVorher: ") +
                      core::FormatAmount(vorher, nkMenge) + QStringLiteral("\rNachher: ") +
                      core::FormatAmount(nachher, nkMenge));
}

void ReservierungsPruefung::zaehlen(batch::JobContext& job, db::Table& belege, db::Table& pos,
                                    const ArtikelReservierung::ArtikelTypen& typen,
                                    const QString& mandant, ArtikelReservierung::Mengen& neu) {
    const int nkMenge = dm_.Mandant.NachKommaMenge;
    const TDatenModulIni* ini = DatenModulIni();
    const bool positionsAnteil =
        ini && ini->Belege.ArtikelReservierung && !core::switches().EditionSorvanta;
    const QDate inventur = dm_.Mandant.InventurDatum;
    belege.setIndexName(QStringLiteral("BearbeitungIdx"));
    struct Gruppe {
        int gruppe;
        const char* kennung;
    };
    for (const Gruppe g : {Gruppe{2, " (A)"}, Gruppe{3, " (L)"}, Gruppe{4, " (R)"}}) {
        if (!job.jobOk())
            break;
        job.SetHeadline(mandant + QLatin1String(g.kennung));
        belege.setRange({1, g.gruppe}, {1, g.gruppe});
        job.SetMaximum(int(belege.recordCount()));
        job.SetPosition(0);
        for (belege.first(); !belege.eof() && job.jobOk(); belege.next()) {
            job.Step();
            const QDate datum = feld(belege, "Belegdatum").asDate();
            if (inventur.isValid() && datum.isValid() && datum <= inventur)
                continue;
            const int art = feld(belege, "ArtID").asInteger();
            const int status = feld(belege, "Status").asInteger();
            const bool auftrag = g.gruppe == 2 && art == 2 && status == 3;
            const bool lieferung = g.gruppe != 2 && (art == 3 || art == 5 || art == 6) &&
                                   (status == 1 || status == 2 || status == 8);
            const bool positionen =
                g.gruppe != 2 && positionsAnteil &&
                ((art == 3 && status < 4) || ((art == 5 || art == 6) && status < 7));
            if (!auftrag && !lieferung && !positionen)
                continue;
            const int id = feld(belege, "ID").asInteger();
            pos.setRange({g.gruppe, id}, {g.gruppe, id});
            if (auftrag || lieferung)
                auftragsAnteil(pos, typen, auftrag, nkMenge, neu);
            if (positionen)
                reservierung_.BelPosArtikelReservieren(pos, typen, neu);
        }
    }
    belege.cancelRange();
}

std::vector<std::pair<int, QString>> ReservierungsPruefung::mitMandanten() {
    return stock::mitMandanten(dm_);
}

void ReservierungsPruefung::Bestellvorschlaege() {
    ui::showInformation(
        QStringLiteral("ArtikelIdx von TArtikelBelegPositionen hat sich geändert!\revtl. eigenen "
                       "Index für Bestell- und Produktionsvorschläge erzeugen."));
}

bool registerReservierungsJobs(batch::ActionRegistry& registry, ReservierungsPruefung& jobs) {
    const auto ok = [](batch::ActionRegistry::Refusal r) {
        return r == batch::ActionRegistry::Refusal::None;
    };
    const bool pruefen =
        ok(registry.add(kAktionReservierungPruefen, batch::actionOwner(kAktionReservierungPruefen),
                        [&jobs](batch::JobContext& job) { jobs.Pruefen(job); }));
    const bool vorschlaege =
        ok(registry.add(kAktionBestellvorschlaege, batch::actionOwner(kAktionBestellvorschlaege),
                        [](batch::JobContext&) { ReservierungsPruefung::Bestellvorschlaege(); }));
    return pruefen && vorschlaege;
}

void removeReservierungsJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionReservierungPruefen);
    registry.remove(kAktionBestellvorschlaege);
}

}  // namespace vx::stock
