#include "stock/jobs/UmsatzNeuBuchung.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessagesAfterwards.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/UmsatzBuchung.h"
#include "stock/jobs/MitMandanten.h"
#include "stock/jobs/NeuBuchungsProtokoll.h"

#include <QDate>
#include <QScopeGuard>
#include <array>
#include <cmath>
#include <memory>

namespace vx::stock {

using documents::feld;

namespace {

// What the booking lock tells others meanwhile: "bucht gerade den Artikelumsatz neu".
constexpr int kSperreUmsatzNeuBuchung = 5;

// The value fields the run empties: stock statistics, invoices, credits.
constexpr std::array<const char*, 40> kWerte{
    "LMengeEK",    "LBetragEK",   "LMenge",      "LMengeBG",      "LMengeGS",  "LMengeGSBG",
    "LMengeAS",    "LMengeEB",    "RMenge",      "RUmsatz",       "RBetragEK", "RMengeBG",
    "RUmsatzBG",   "RBetragEKBG", "RMengeAS",    "RBetragEKAS",   "GMenge",    "GUmsatz",
    "GBetragEK",   "GMengeBG",    "GUmsatzBG",   "GBetragEKBG",   "GMengeWR",  "GUmsatzWR",
    "GBetragEKWR", "GMengeWRBG",  "GUmsatzWRBG", "GBetragEKWRBG", "GMengeAS",  "GUmsatzAS",
    "GBetragEKAS", "GMengeASBG",  "GUmsatzASBG", "GBetragEKASBG", "GMengePN",  "GUmsatzPN",
    "GBetragEKPN", "GMengePNBG",  "GUmsatzPNBG", "GBetragEKPNBG"};

// The five check sums: their label and the quantity fields they add.
struct Summe {
    const char* pruef;
    const char* name;
    std::vector<const char*> felder;
};
const std::array<Summe, 5>& summen() {
    static const std::array<Summe, 5> s{
        Summe{"PruefWert1", "Einkauf", {"LMengeEK"}},
        Summe{"PruefWert2", "Verkauf", {"LMenge", "LMengeBG", "LMengeGS", "LMengeGSBG"}},
        Summe{"PruefWert3", "Abschreibung", {"LMengeAS", "LMengeEB"}},
        Summe{"PruefWert4", "Rechnung", {"RMenge", "RMengeBG", "RMengeAS"}},
        Summe{"PruefWert5",
              "Gutschrift",
              {"GMenge", "GMengeBG", "GMengeWR", "GMengeWRBG", "GMengeAS", "GMengeASBG", "GMengePN",
               "GMengePNBG"}}};
    return s;
}

double summe(db::Table& t, const Summe& s) {
    double v = 0;
    for (const char* f : s.felder)
        v += feld(t, f).asFloat();
    return v;
}

double mengenBetrag(db::Table& t) {
    double v = 0;
    for (const Summe& s : summen())
        for (const char* f : s.felder)
            v += std::abs(feld(t, f).asFloat());
    return v;
}

std::unique_ptr<db::Table> indexCursor(TDatenModul& dm, const db::Table& like,
                                       const QString& index) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    t->setIndexName(index);
    return t;
}

}  // namespace

UmsatzNeuBuchungsWahl UmsatzNeuBuchungsAktion(int status, int art) {
    if (status < 4 || status > 19)
        return {};
    switch (art) {
        case 3:
            return {2, false};
        case 4:
            return {0, true};
        case 5:
        case 6:
            return {status == 8 ? 0 : 2, status >= 8};
        case 7:
            return {status == 8 ? 0 : 9, status != 7};
        case 8:
            return {0, status != 7};
        case 12:
            return {3, false};
        default:
            return {};
    }
}

struct UmsatzNeuBuchung::Lauf {
    Lauf(TDatenModul& dm, batch::JobContext& j, int jahr)
        : job(j),
          jahr(jahr),
          statistik(indexCursor(dm, *dm.TArtikelUmsatz, QStringLiteral("JahrMonatArtikelIdx"))),
          belege(indexCursor(dm, *dm.TBelege, QStringLiteral("DatumIdx"))),
          protokoll(j) {
        statistik->setRange({jahr}, {jahr});
    }

    batch::JobContext& job;
    int jahr = 0, schritt = 0, schritte = 3;
    std::unique_ptr<db::Table> statistik, belege;
    JobProtokoll protokoll;

    QString kopf(const QString& text) const {
        return QStringLiteral("Schritt %1/%2: ").arg(schritt).arg(schritte) + text;
    }
};

UmsatzNeuBuchung::UmsatzNeuBuchung(TDatenModul& dm, MengenBuchung& mengen, UmsatzBuchung& umsatz)
    : dm_(dm), mengen_(mengen), umsatz_(umsatz) {}

void UmsatzNeuBuchung::ArtikelUmsaetzeBuchen(batch::JobContext& job) {
    job.state().ConfirmAbort = true;
    job.state().Counter1 = 0;
    job.state().Counter2 = 0;
    const int jahr = job.state().JobYear;
    const QString kontext = QStringLiteral("ArtikelUmsätzeBuchen.") + QString::number(jahr);
    const auto abbruch = [&job] {
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        job.state().JobOk = false;
        job.state().Counter1 = 0;
        job.state().Counter2 = 0;
    };
    if (jahr <= 1950) {
        core::ReportError(kontext, QString(), QStringLiteral("Ungültiges Jahr"));
        abbruch();
        return;
    }
    if (!alleinAufDenArtikeln(dm_, kontext)) {
        abbruch();
        return;
    }
    core::BookingLockGuard sperre(dm_.bookingLock(), kSperreUmsatzNeuBuchung);
    if (!sperre) {
        abbruch();
        return;
    }
    // The positions' reservations have nothing to do with the statistics.
    TDatenModulIni* ini = DatenModulIni();
    const bool reservierungEin = ini && ini->Belege.ArtikelReservierung;
    if (ini)
        ini->Belege.ArtikelReservierung = false;
    const auto zurueck = qScopeGuard([ini, reservierungEin] {
        if (ini)
            ini->Belege.ArtikelReservierung = reservierungEin;
    });
    const int mandant = dm_.Mandant.ID;
    try {
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        Lauf l(dm_, job, jahr);
        // Step 1: the check fields take the old sums, the value fields are emptied.
        l.schritt = 1;
        job.SetHeadline(l.kopf(QStringLiteral("Vorbereitung - Artikel initialisieren")));
        db::Table& s = *l.statistik;
        job.SetMaximum(int(s.recordCount()));
        job.SetPosition(0);
        for (s.first(); !s.eof() && job.jobOk(); s.next()) {
            job.Step();
            if (feld(s, "MandantID").asInteger() != mandant)
                continue;
            s.edit();
            for (const Summe& su : summen())
                feld(s, su.pruef).setValue(summe(s, su));
            for (const char* f : kWerte)
                feld(s, f).clear();
            try {
                s.post();
            } catch (const std::exception& e) {
                s.cancel();
                core::ReportError(kontext + QStringLiteral(".1"),
                                  QStringLiteral("%1-%2-%3-%4")
                                      .arg(mandant)
                                      .arg(feld(s, "ArtikelIDa").asString())
                                      .arg(feld(s, "Jahr").asInteger())
                                      .arg(feld(s, "Monat").asInteger()),
                                  QString::fromUtf8(e.what()));
                job.state().JobOk = false;
            }
        }
        // Step 2: the documents of the year.
        if (job.jobOk()) {
            ++l.schritt;
            for (const int g : {9, 3, 4, 5}) {
                if (!job.jobOk() || !gruppeBuchen(l, g))
                    break;
            }
        }
        // Step 3: the deviations.
        if (job.jobOk())
            protokollieren(l);
        if (!job.jobOk()) {
            tx.rollback();
            abbruch();
            return;
        }
        tx.commit();
    } catch (const documents::DatensatzGesperrt& g) {
        core::ReportError(kontext, g.detail, g.bericht);
        abbruch();
    } catch (const std::exception& e) {
        core::ReportError(kontext, QString(), QString::fromUtf8(e.what()));
        abbruch();
    }
}

bool UmsatzNeuBuchung::gruppeBuchen(Lauf& l, int gruppe) {
    batch::JobContext& job = l.job;
    db::Table& belege = *l.belege;
    belege.setRange({gruppe, QDate(l.jahr, 1, 1)}, {gruppe, QDate(l.jahr, 12, 31)});
    job.SetHeadline(l.kopf(gruppenMehrzahl(gruppe) + QStringLiteral(" buchen")));
    job.SetMaximum(int(belege.recordCount()));
    job.SetPosition(0);
    const NeuBuchung neu{MengenModus::Statistik, &l.protokoll, false};
    for (belege.first(); !belege.eof() && job.jobOk(); belege.next()) {
        job.Step();
        const int id = feld(belege, "ID").asInteger();
        const UmsatzNeuBuchungsWahl w = UmsatzNeuBuchungsAktion(feld(belege, "Status").asInteger(),
                                                                feld(belege, "ArtID").asInteger());
        if (w.mengenAktion != 0) {
            documents::BelegDaten b;
            b.GruppeID = gruppe;
            b.ID = id;
            b.ArtID = feld(belege, "ArtID").asInteger();
            if (!mengen_.buchen(b, w.mengenAktion, neu).ok())
                job.state().JobOk = false;
        }
        // A failed write has stopped the run through its protocol.
        if (w.umsatz && job.jobOk())
            umsatz_.neuBuchen(gruppe, id, l.protokoll);
    }
    return job.jobOk();
}

void UmsatzNeuBuchung::protokollieren(Lauf& l) {
    batch::JobContext& job = l.job;
    ++l.schritt;
    db::Table& s = *l.statistik;
    schrittUeber(job, l.kopf(QStringLiteral("Abweichungen protokollieren")), s);
    const int nk = dm_.Mandant.NachKommaMenge;
    const int mandant = dm_.Mandant.ID;
    const auto zeile = [this, &job](const QString& text) { protokollZeile(dm_, job, text); };
    bool kopf = false;
    QString letzte;
    for (s.first(); !s.eof() && job.jobOk(); s.next()) {
        job.Step();
        if (feld(s, "MandantID").asInteger() != mandant)
            continue;
        bool gezaehlt = false;
        for (const Summe& su : summen()) {
            const double neu = summe(s, su), alt = feld(s, su.pruef).asFloat();
            if (!neuBuchungAbweichend(neu, alt))
                continue;
            if (!kopf) {
                kopf = true;
                zeile(QString());
                zeile(QStringLiteral("Abweichungen bei den Artikel-Umsatzmengen"));
                zeile(QStringLiteral("Nummer\tWert\talt\tneu\tDifferenz"));
            }
            // The number once for the lines of one article.
            const QString nummer = feld(s, "ArtikelIDa").asString();
            zeile((nummer == letzte ? QString() : nummer) + u'\t' + QLatin1String(su.name) + u'\t' +
                  core::FormatNumber(alt, nk) + u'\t' + core::FormatNumber(neu, nk) + u'\t' +
                  core::FormatNumber(neu - alt, nk));
            letzte = nummer;
            if (!gezaehlt)
                ++job.state().Counter1;
            gezaehlt = true;
        }
        if (job.state().Counter2 == 0 && mengenBetrag(s) > 0)
            job.state().Counter2 = 1;
    }
}

bool registerUmsatzNeuBuchungJob(batch::ActionRegistry& registry, UmsatzNeuBuchung& job) {
    return registry.add(kAktionArtikelUmsaetzeBuchen,
                        batch::actionOwner(kAktionArtikelUmsaetzeBuchen),
                        [&job](batch::JobContext& j) { job.ArtikelUmsaetzeBuchen(j); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeUmsatzNeuBuchungJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionArtikelUmsaetzeBuchen);
}

}  // namespace vx::stock
