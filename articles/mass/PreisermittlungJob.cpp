/*
 * Walks the articles of the calculator's cursor and has the calculator price each one that the
 * run's mode selects. The mode decides which articles take part and which scheme applies: the
 * article's own, one chosen for all, or none. Schemes are cached for the run, and saves are
 * committed in groups. A scope guard commits the last group and reports a deferred error on every
 * way out, so code added here may return or throw early.
 */
#include "articles/mass/PreisermittlungJob.h"

#include "articles/mass/ArtikelPreisBerechnung.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QScopeGuard>
#include <map>
#include <memory>
#include <optional>

namespace vx::articles {

namespace {

QString preisermittlungJobQuoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// True when at least one of the five tier prices is to be computed, at positions 2 to 6 of the
// selection.
bool spaltenGewaehlt(const PreisfindungLauf& lauf) {
    for (int n = 0; n < 5; ++n)
        if (lauf.preise[size_t(kStaffel1 + n)])
            return true;
    return false;
}

}  // namespace

void ArtikelPreisermittlung(batch::JobContext& job, ArtikelPreisRechner& rechner,
                            db::Table& schemen) {
    db::Table& artikel = rechner.artikel();
    using Modus = PreisfindungLauf::Modus;
    using Auswahl = PreisfindungLauf::FormelAuswahl;
    const PreisfindungLauf& lauf = rechner.lauf;
    job.SetHeadline(QStringLiteral("Artikel-Preisermittlung"));
    // The lookups below use the scheme key alone, so a range, filter or other index left on the
    // cursor would hide schemes or search the wrong field.
    schemen.cancelRange();
    schemen.setFiltered(false);
    schemen.setIndexName({});
    db::Field& ida = artikel.fieldByName(QStringLiteral("IDa"));
    db::Field& formel = artikel.fieldByName(QStringLiteral("PreisFindungIDa"));
    db::Field& shopFeld = artikel.fieldByName(QStringLiteral("Shop"));
    db::Field& warengruppe = artikel.fieldByName(QStringLiteral("WarenGruppeIDa"));
    const auto nichtGefunden = [&](const QString& key) {
        job.AddLine(ida.asString() + QStringLiteral(": Preisfindung ") +
                    preisermittlungJobQuoted(key) + QStringLiteral(" nicht gefunden"));
    };
    // Each scheme is read once in a run (nothing: not found); the job changes none.
    std::map<QString, std::optional<PreisSchema>> gelesen;
    const auto finden = [&](const QString& key) -> const PreisSchema* {
        // A key that was not found is stored as well, so it costs one lookup however many articles
        // name it. The returned pointer stays valid while further schemes are added, because
        // std::map does not move its entries.
        auto it = gelesen.find(key);
        if (it == gelesen.end())
            it = gelesen
                     .emplace(key, schemen.findKey({key})
                                       ? std::optional(PreisSchema::lesen(schemen))
                                       : std::nullopt)
                     .first;
        return it->second ? &*it->second : nullptr;
    };
    int verarbeitet = 0, offen = 0;
    ArtikelPreisRechner::FelderHalten felder(rechner);
    rechner.meldungAufschieben = true;
    auto tx = std::make_unique<db::Transaction>(artikel.database());
    // What was saved stays saved, also when an article or an error ends the job; an error of
    // the run is shown only once no transaction is open.
    const auto ende = qScopeGuard([&] {
        // The guard also runs while an exception unwinds, where a second one leaving it would end
        // the program; a failed commit is therefore caught here.
        try {
            if (tx)
                tx->commit();
        } catch (const std::exception&) {
        }
        tx.reset();
        rechner.meldungAufschieben = false;
        rechner.FehlerMelden();
    });
    // Declared after the guard, so the walk is destroyed before the guard commits.
    db::SnapshotWalk walk(artikel, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        // Counted before any article is skipped, so the progress matches the maximum taken from
        // the walk's size.
        job.Step();
        const QString key = formel.asString();
        const PreisSchema* schema = nullptr;
        if (lauf.modus == Modus::Pauschal) {
            if (lauf.nurWarengruppe && warengruppe.asString() != lauf.warengruppe)
                continue;
            // A flat-rate run needs the scheme only for tier prices. With none selected, or
            // without a key, the calculator gets a null scheme and the article is still processed.
            if (!key.isEmpty() && spaltenGewaehlt(lauf)) {
                schema = finden(key);
                if (!schema) {
                    nichtGefunden(key);
                    continue;
                }
            }
        } else if (lauf.modus == Modus::GewaehlteFormel) {
            // The chosen scheme is meant for articles without one of their own; those with a key
            // are left alone.
            if (!key.isEmpty())
                continue;
            schema = finden(lauf.formel);
            if (!schema) {
                job.AddLine(QStringLiteral("Gewählte Preisfindung ") +
                            preisermittlungJobQuoted(lauf.formel) +
                            QStringLiteral(" nicht gefunden"));
                // The same scheme would be missing for every further article, so the run ends
                // instead of logging each.
                break;
            }
        } else {
            // "Nur" compares the whole key with case, "BeginntMit" ignores case: the beginning
            // "ab" also takes "AB1".
            if (key.isEmpty() || (lauf.auswahl == Auswahl::Nur && key != lauf.formel) ||
                (lauf.auswahl == Auswahl::BeginntMit &&
                 !key.startsWith(lauf.formel, Qt::CaseInsensitive)))
                continue;
            schema = finden(key);
            if (!schema) {
                nichtGefunden(key);
                continue;
            }
        }
        const QString nummer = ida.asString();
        const bool shop = shopFeld.asInteger() == 1;
        int code = 0;
        // Two results count here: a positive code is a problem with this article, which is logged
        // while the run goes on; a false return ends the run, and that article is not counted.
        const bool ok = rechner.PreiseBerechnen(schema, true, false, code);
        if (lauf.modus != Modus::Pauschal && code > 0)
            job.AddLine(nummer + QStringLiteral(": ") + ArtikelPreisRechner::GetFehlerText(code) +
                        (shop ? QStringLiteral(" - Shop-Artikel") : QString()));
        if (!ok)
            break;
        ++verarbeitet;
        // For 1200 articles this commits after 500 and 1000; the guard commits the remaining 200.
        if (++offen == kArtikelProCommit) {
            tx->commit();
            tx = std::make_unique<db::Transaction>(artikel.database());
            offen = 0;
        }
    }
    // Also reached after a cancelled or broken-off run, with the count up to that point.
    job.AddSummaryLine(QStringLiteral("Preise von ") + QString::number(verarbeitet) +
                           QStringLiteral(" Artikeln neu ermittelt."),
                       false);
}

}  // namespace vx::articles
