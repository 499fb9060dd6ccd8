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
#include "stock/booking/MonatsSenke.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/UmsatzBuchung.h"
#include "stock/jobs/MitMandanten.h"
#include "stock/jobs/NeuBuchungsProtokoll.h"

#include <QDate>
#include <QScopeGuard>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>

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
    // The check sums of the records before the run, and what the documents add up to.
    std::map<MonatsSenke::Schluessel, std::array<double, 5>> alt;
    MonatsSenke senke;

    QString kopf(const QString& text) const {
        return QStringLiteral("Schritt %1/%2: ").arg(schritt).arg(schritte) + text;
    }
};

UmsatzNeuBuchung::UmsatzNeuBuchung(TDatenModul& dm, MengenBuchung& mengen, UmsatzBuchung& umsatz)
    : dm_(dm), mengen_(mengen), umsatz_(umsatz) {}

namespace {

MonatsSenke::Schluessel schluesselVon(db::Table& s) {
    return {feld(s, "MandantID").asInteger(), feld(s, "ArtikelIDa").asString(),
            feld(s, "Jahr").asInteger(), feld(s, "Monat").asInteger()};
}

std::array<double, 5> pruefSummen(db::Table& s) {
    std::array<double, 5> a{};
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = summe(s, summen()[i]);
    return a;
}

// Whether the record would change: check fields that are not the old sums, value fields that are
// not what the documents added up to (nothing: empty).
bool weicheAb(db::Table& s, const std::array<double, 5>& pruef, const MonatsSenke::Werte* w) {
    for (size_t i = 0; i < pruef.size(); ++i) {
        const db::Field& f = feld(s, summen()[i].pruef);
        if (f.isNull() || f.asFloat() != pruef[i])
            return true;
    }
    for (const char* name : kWerte) {
        const db::Field& f = feld(s, name);
        const auto neu = w ? w->find(QLatin1String(name)) : MonatsSenke::Werte::const_iterator{};
        if (!w || neu == w->end()) {
            if (!f.isNull())
                return true;
        } else if (f.isNull() || f.asFloat() != neu->second) {
            return true;
        }
    }
    return false;
}

void werteSetzen(db::Table& s, const MonatsSenke::Werte* w) {
    for (const char* name : kWerte) {
        db::Field& f = feld(s, name);
        const auto neu = w ? w->find(QLatin1String(name)) : MonatsSenke::Werte::const_iterator{};
        if (w && neu != w->end())
            f.setValue(neu->second);
        else
            f.clear();
    }
}

}  // namespace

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
        Lauf l(dm_, job, jahr);
        // Step 1: the sums the records hold now, their check fields afterwards. The locks keep
        // bookings out, so nothing is written until all is computed.
        l.schritt = 1;
        job.SetHeadline(l.kopf(QStringLiteral("Vorbereitung - Artikel initialisieren")));
        db::Table& s = *l.statistik;
        job.SetMaximum(int(s.recordCount()));
        job.SetPosition(0);
        for (s.first(); !s.eof() && job.jobOk(); s.next()) {
            job.Step();
            if (feld(s, "MandantID").asInteger() == mandant)
                l.alt[schluesselVon(s)] = pruefSummen(s);
        }
        // Step 2: the documents of the year, added up in the sink.
        if (job.jobOk()) {
            ++l.schritt;
            for (const int g : {9, 3, 4, 5}) {
                if (!job.jobOk() || !gruppeBuchen(l, g))
                    break;
            }
        }
        if (!job.jobOk()) {
            abbruch();
            return;
        }
        // Then every record that changes is written once, all in one transaction, and the
        // deviations are read back from what was written.
        db::Transaction tx(*dm_.database());
        if (schreiben(l, kontext))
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
    NeuBuchung neu{MengenModus::Statistik, &l.protokoll, false};
    neu.senke = &l.senke;
    neu.beleg = &belege;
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
        // A failure has stopped the run through its protocol.
        if (w.umsatz && job.jobOk())
            umsatz_.neuBuchen(gruppe, id, l.protokoll, &l.senke, &belege);
    }
    return job.jobOk();
}

bool UmsatzNeuBuchung::schreiben(Lauf& l, const QString& kontext) {
    batch::JobContext& job = l.job;
    const int mandant = dm_.Mandant.ID;
    const auto& werte = l.senke.werte();
    db::Table& s = *l.statistik;
    const auto speichern = [&](const MonatsSenke::Schluessel& k) {
        try {
            s.post();
            return true;
        } catch (const std::exception& e) {
            s.cancel();
            core::ReportError(kontext + QStringLiteral(".1"),
                              QStringLiteral("%1-%2-%3-%4")
                                  .arg(k.mandant)
                                  .arg(k.artikel)
                                  .arg(k.jahr)
                                  .arg(k.monat),
                              QString::fromUtf8(e.what()));
            job.state().JobOk = false;
            return false;
        }
    };
    // The records there: check fields and value fields, where they change.
    std::set<MonatsSenke::Schluessel> gesehen;
    for (s.first(); !s.eof(); s.next()) {
        if (feld(s, "MandantID").asInteger() != mandant)
            continue;
        const MonatsSenke::Schluessel k = schluesselVon(s);
        const auto w = werte.find(k);
        const MonatsSenke::Werte* neu = w == werte.end() ? nullptr : &w->second;
        if (neu)
            gesehen.insert(k);
        const auto a = l.alt.find(k);
        const std::array<double, 5> pruef = a == l.alt.end() ? pruefSummen(s) : a->second;
        if (!weicheAb(s, pruef, neu))
            continue;
        s.edit();
        for (size_t i = 0; i < pruef.size(); ++i)
            feld(s, summen()[i].pruef).setValue(pruef[i]);
        werteSetzen(s, neu);
        if (!speichern(k))
            return false;
    }
    // The months the documents reached first.
    for (const auto& [k, w] : werte) {
        if (gesehen.count(k))
            continue;
        if (s.findKey({k.jahr, k.monat, k.artikel, k.mandant})) {
            // Found under another spelling of the article: added as a booking would.
            s.edit();
            for (const auto& [name, v] : w) {
                db::Field& f = feld(s, name);
                f.setValue(f.asFloat() + v);
            }
        } else {
            s.append();
            feld(s, "MandantID").setValue(k.mandant);
            feld(s, "ArtikelIDa").setValue(k.artikel);
            feld(s, "Jahr").setValue(k.jahr);
            feld(s, "Monat").setValue(k.monat);
            werteSetzen(s, &w);
        }
        if (!speichern(k))
            return false;
    }
    // The sums of sets that did not carry them yet.
    if (!l.senke.setSummen().empty()) {
        const std::unique_ptr<db::Table> pos = indexCursor(dm_, *dm_.TBelegPositionen, QString());
        for (const MonatsSenke::SetSummen& su : l.senke.setSummen()) {
            if (!pos->findKey({su.gruppe, su.beleg, su.position}))
                continue;
            pos->edit();
            feld(*pos, "KalkPreis3").setValue(su.einkauf);
            feld(*pos, "KalkPreis4").setValue(su.verkauf);
            try {
                pos->post();
            } catch (const std::exception& e) {
                pos->cancel();
                core::ReportError(
                    kontext + QStringLiteral(".1"),
                    QStringLiteral("%1-%2-%3").arg(su.gruppe).arg(su.beleg).arg(su.position),
                    QString::fromUtf8(e.what()));
                job.state().JobOk = false;
                return false;
            }
        }
    }
    return true;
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
