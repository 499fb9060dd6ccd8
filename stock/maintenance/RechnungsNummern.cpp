/*
 * Logs the numbers skipped in the invoices and credit notes of one business year.
 * CheckRechnungsNummern works out the year, learns whether both groups share one number range,
 * takes the span of each group from the date index and then walks the documents in number order.
 * Where a number is higher than expected, the skipped ones go to NummernLauf, which looks for what
 * is left of them in positions, open items and payments and writes the lines. The walks end early
 * once jobOk() turns false.
 */
#include "stock/maintenance/RechnungsNummern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/UtilityRoutines.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/maintenance/LaufCursor.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <memory>

namespace vx::stock {

using documents::feld;

namespace {

constexpr int kRechnung = 4;
constexpr int kGutschrift = 5;

// One run's state: the cursors and what was written.
class NummernLauf {
public:
    NummernLauf(TDatenModul& dm, batch::JobContext& job, bool gemeinsam)
        : job_(job),
          gemeinsam_(gemeinsam),
          pos_(laufCursor(dm, *dm.TBelegPosLink)),
          op_(laufCursor(dm, *dm.TOffenePosten, QStringLiteral("BelegIdx"))),
          zahlungen_(laufCursor(dm, *dm.TZahlungen, QStringLiteral("BelegIdx"))) {}

    // Reports the numbers [von, bis) of group `gruppe` as missing.
    void luecke(int von, int bis, int gruppe) {
        // Each heading is written just before the first gap of its group, so a group without gaps
        // gets none. In shared numbering the caller passes kRechnung for every gap, and the one
        // heading names both kinds.
        if (gruppe == kRechnung && !rechnungKopf_) {
            job_.AddLine(gemeinsam_ ? QStringLiteral("fehlende Rechnungs-/Gutschriftnummern:")
                                    : QStringLiteral("fehlende Rechnungsnummern:"));
            rechnungKopf_ = true;
        } else if (gruppe == kGutschrift && !gutschriftKopf_) {
            // The empty line only separates two lists, so it is left out when the invoices had no
            // gap.
            if (rechnungKopf_)
                job_.AddLine(QString());
            job_.AddLine(QStringLiteral("fehlende Gutschriftnummern:"));
            gutschriftKopf_ = true;
        }
        // In shared numbering the missing number could have been either kind, so the traces of
        // both are counted.
        const bool alsRechnung = gruppe == kRechnung || gemeinsam_;
        const bool alsGutschrift = gruppe == kGutschrift || gemeinsam_;
        for (int n = von; n < bis; ++n) {
            int bp = 0, offen = 0, erledigt = 0, sonst = 0, z = 0;
            if (alsRechnung)
                bp += anzahl(*pos_, {kRechnung, n});
            if (alsGutschrift)
                bp += anzahl(*pos_, {kGutschrift, n});
            if (alsRechnung) {
                op_->setRange({QStringLiteral("O"), n}, {QStringLiteral("O"), n});
                for (op_->first(); !op_->eof(); op_->next()) {
                    // The first letter of the status sorts the item; every other status, an empty
                    // one too, counts as OP-S.
                    const QString status = feld(*op_, "Status").asString();
                    if (status.startsWith(u'O'))
                        ++offen;
                    else if (status.startsWith(u'E'))
                        ++erledigt;
                    else
                        ++sonst;
                }
            }
            if (alsGutschrift)
                z = anzahl(*zahlungen_, {QStringLiteral("O"), n});
            if (bp + offen + erledigt + sonst + z > 0) {
                // The collected run has to be written before this number's own line, or the log
                // would no longer be in ascending order.
                laufSchreiben();
                QString zeile = QString::number(n);
                const std::pair<const char*, int> spuren[] = {{", BP: ", bp},
                                                              {", OP-O: ", offen},
                                                              {", OP-E: ", erledigt},
                                                              {", OP-S: ", sonst},
                                                              {", Z: ", z}};
                for (const auto& [name, wert] : spuren)
                    if (wert > 0)
                        zeile += QLatin1String(name) + QString::number(wert);
                job_.AddLine(zeile);
            } else if (laufVon_ < 0) {
                laufVon_ = n;
            } else {
                laufBis_ = n;
            }
            // Lets waiting window events in, so that an abort can reach jobOk() in the middle of a
            // long gap.
            QCoreApplication::processEvents();
            if (!job_.jobOk())
                break;
        }
        // Writes the run still open at the end of the gap, also after an abort; otherwise it would
        // merge with the next gap. The counter goes up once per gap, not per number: 102 and 103
        // missing together count as one.
        laufSchreiben();
        ++job_.state().Counter1;
    }

private:
    // The same key at both ends narrows the table to the records that begin with it, so their
    // count is the number of traces. The range stays set until the next call replaces it.
    static int anzahl(db::Table& t, const QVariantList& key) {
        t.setRange(key, key);
        return int(t.recordCount());
    }
    void laufSchreiben() {
        if (laufVon_ < 0)
            return;
        // A run of one number has no end yet: 102 alone gives "102", 102 followed by 103 gives
        // "102 - 103".
        job_.AddLine(laufBis_ < 0 ? QString::number(laufVon_)
                                  : QString::number(laufVon_) + QStringLiteral(" - ") +
                                        QString::number(laufBis_));
        laufVon_ = laufBis_ = -1;
    }

    batch::JobContext& job_;
    bool gemeinsam_;
    std::unique_ptr<db::Table> pos_, op_, zahlungen_;
    bool rechnungKopf_ = false, gutschriftKopf_ = false;
    // The run of traceless numbers not yet written; -1 means no start or no end, and an end is
    // only set after a start.
    int laufVon_ = -1, laufBis_ = -1;
};

// -1 in both fields means that the group has no document in the period.
struct Spanne {
    int erste = -1, letzte = -1;
};

// The first and last number of group `gruppe` dated in [von, bis), by the date index.
Spanne spanne(db::Table& belege, int gruppe, const QDate& von, const QDate& bis) {
    Spanne s;
    if (belege.isEmpty())
        return s;
    // Needs the index by group and date. The cursor lands on the first document dated von or
    // later, which may already belong to a later date or another group, hence the check that
    // follows.
    belege.findNearest({gruppe, von});
    const auto imZeitraum = [&] {
        const QDate d = feld(belege, "Belegdatum").asDate();
        return !belege.eof() && feld(belege, "GruppeID").asInteger() == gruppe && d >= von &&
               d < bis;
    };
    if (!imZeitraum())
        return s;
    s.erste = feld(belege, "ID").asInteger();
    // The search aims at the first document after the period, and the one before it is the last
    // one inside. When nothing follows the period, the cursor already stands on a document inside
    // it and must not step back.
    belege.findNearest({gruppe, bis});
    const int g = feld(belege, "GruppeID").asInteger();
    if (g > gruppe || (g == gruppe && feld(belege, "Belegdatum").asDate() >= bis))
        belege.prior();
    s.letzte = feld(belege, "ID").asInteger();
    return s;
}

}  // namespace

RechnungsNummern::RechnungsNummern(TDatenModul& dm) : dm_(dm) {}

void RechnungsNummern::Pruefen(batch::JobContext& job) {
    job.state().ConfirmAbort = true;
    CheckRechnungsNummern(job);
}

void RechnungsNummern::CheckRechnungsNummern(batch::JobContext& job) {
    const int jahr = job.state().JobYear;
    // A month of 0 or an empty field counts as January.
    const int monat = std::max(1, int(feld(*dm_.TMandanten, "WirtschaftsJahrMonat").asInteger()));
    const QDate von(jahr, monat, 1);
    // The end is exclusive: year 2015 with month 4 runs from 1 April 2015 up to and including 31
    // March 2016.
    const QDate bis = von.addYears(1);

    // The number range of invoices valid at the start of the year tells whether credit notes
    // draw from it.
    const auto nummern = laufCursor(dm_, *dm_.TMandantNummern);
    db::Table& nr = *nummern;
    const int mandant = dm_.Mandant.ID;
    bool gemeinsam = false;
    if (!nr.isEmpty()) {
        // Entries are ordered by client, code and start date. The search finds the one starting
        // exactly on the first day of the year or the next later one; in the second case the entry
        // before it is the one in force.
        nr.findNearest({mandant, 2, von});
        const auto gueltig = [&] {
            return feld(nr, "MandantID").asInteger() == mandant &&
                   feld(nr, "Code").asInteger() == 2 && feld(nr, "AbDatum").asDate() <= von;
        };
        if (!gueltig())
            nr.prior();
        // Client and code are compared again because the step back may land on an entry of another
        // client or code.
        gemeinsam = feld(nr, "MandantID").asInteger() == mandant &&
                    feld(nr, "Code").asInteger() == 2 &&
                    feld(nr, "GutschriftWieRechnung").asInteger() == 1;
    }

    const auto belegCursor = laufCursor(dm_, *dm_.TBelegeLink, QStringLiteral("DatumIdx"));
    db::Table& b = *belegCursor;
    // The walk over the year's documents reads their numbers and dates only.
    b.setNeededFields(QStringLiteral("Belegdatum"));
    const Spanne r = spanne(b, kRechnung, von, bis);
    const Spanne g = spanne(b, kGutschrift, von, bis);
    // A year without documents ends here without a headline or a line in the log.
    if (r.erste < 0 && g.erste < 0)
        return;
    // The spans needed the date index; the walks below set ranges by group and number, which need
    // the default index again.
    b.setIndexName(QString());
    NummernLauf lauf(dm_, job, gemeinsam);

    if (gemeinsam) {
        core::BelegCopyView* sicht = dm_.belegCopyView();
        // The reservation has to live until the walk is over, since the credit notes are looked up
        // in the view's copy of the table. That leaves the invoice range and position of b
        // untouched.
        std::unique_ptr<core::BelegCopyReservation> reserviert;
        if (sicht)
            reserviert = std::make_unique<core::BelegCopyReservation>(*sicht, *dm_.TBelegeLink);
        if (!reserviert || !*reserviert) {
            ui::showError(QStringLiteral(
                "Datenquelle für die Prüfung der Gutschriften konnte nicht geöffnet werden"));
            job.state().JobOk = false;
            return;
        }
        db::Table& kopie = sicht->TBelegeCopy();
        job.SetHeadline(QStringLiteral("Rechnungs- und Gutschriftnummern prüfen"));
        // A plain minimum would pick the -1 of a group without documents. The maximum below needs
        // no such care.
        const int ab = r.erste < 0 ? g.erste : g.erste < 0 ? r.erste : std::min(r.erste, g.erste);
        const int bisNr = std::max(r.letzte, g.letzte);
        job.AddLine(QStringLiteral("Belegnummern von ") + QString::number(ab) +
                    QStringLiteral(" bis ") + QString::number(bisNr));
        b.setRange({kRechnung, ab}, {kRechnung, bisNr});
        job.SetMaximum(int(b.recordCount()));
        job.SetPosition(0);
        int erwartet = ab;
        for (b.first(); job.jobOk() && !b.eof(); b.next()) {
            job.Step();
            const int nummer = feld(b, "ID").asInteger();
            // Start of the gap being collected, or -1 when there is none. A credit note closes the
            // gap before it: with invoices 100 and 103 and credit note 101, the walk at 103 passes
            // 101 as taken, opens a gap at 102 and reports [102, 103).
            int offen = -1;
            for (; erwartet < nummer && job.jobOk(); ++erwartet) {
                if (kopie.findKey({kGutschrift, erwartet})) {
                    if (offen >= 0)
                        lauf.luecke(offen, erwartet, kRechnung);
                    offen = -1;
                } else if (offen < 0) {
                    offen = erwartet;
                }
            }
            if (offen >= 0)
                lauf.luecke(offen, erwartet, kRechnung);
            erwartet = nummer + 1;
        }
        return;
    }

    const auto pruefen = [&](int gruppe, const Spanne& s, const QString& kopf, const QString& was) {
        job.SetHeadline(kopf);
        b.setRange({gruppe, s.erste}, {gruppe, s.letzte});
        job.SetMaximum(int(b.recordCount()));
        job.SetPosition(0);
        job.AddLine(was + QStringLiteral(" von ") + QString::number(s.erste) +
                    QStringLiteral(" bis ") + QString::number(s.letzte));
        int erwartet = s.erste;
        for (b.first(); job.jobOk() && !b.eof(); b.next()) {
            job.Step();
            const int nummer = feld(b, "ID").asInteger();
            // With 100, 101 and 104, the expected number at 104 is 102, so [102, 104) is reported.
            if (erwartet < nummer)
                lauf.luecke(erwartet, nummer, gruppe);
            erwartet = nummer + 1;
        }
    };
    if (r.erste >= 0)
        pruefen(kRechnung, r, QStringLiteral("Schritt 1/2: Rechnungsnummern prüfen"),
                QStringLiteral("Rechnungsnummern"));
    if (job.jobOk() && g.erste >= 0)
        pruefen(kGutschrift, g, QStringLiteral("Schritt 2/2: Gutschriftnummern prüfen"),
                QStringLiteral("Gutschriftnummern"));
}

bool registerRechnungsNummernJob(batch::ActionRegistry& registry, RechnungsNummern& job) {
    // The action keeps a reference to the job, so the job must outlive the registration. A refused
    // registration comes back as false.
    return registry.add(kAktionRechnungsNummern, batch::actionOwner(kAktionRechnungsNummern),
                        [&job](batch::JobContext& ctx) { job.Pruefen(ctx); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeRechnungsNummernJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionRechnungsNummern);
}

}  // namespace vx::stock
