/*
 * Rebuilds the stock, on-order or reserved quantities of the articles from the documents. A run
 * saves each old quantity in a check field, sets the quantity to its starting value, books the
 * relevant documents again through MengenBuchung and logs where old and new differ.
 * ArtikelBestaendeBuchen does all this as a job in one transaction, so a failed run does not
 * commit its resets; BelegeNachInventurBuchen offers the document pass alone. The steps share
 * their cursors, flags and sums through a Lauf object, and the order of the steps matters because
 * each reads what the one before has written.
 */
#include "stock/jobs/BestandsNeuBuchung.h"

#include "articles/batches/BatchRules.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessagesAfterwards.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/LagerplatzBuchung.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/SchrittCursor.h"
#include "stock/jobs/MitMandanten.h"
#include "stock/jobs/NeuBuchungsProtokoll.h"

#include <QDate>
#include <QScopeGuard>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace vx::stock {

using core::RundeWert;
using documents::feld;

namespace {

constexpr double kNeuBuchungSchwelle = 0.0009;
// What the booking lock tells others meanwhile: "bucht gerade den Artikelbestand neu".
constexpr int kSperreBestandsNeuBuchung = 4;

// The rebuilt quantity of a run kind and its check field.
const char* mengenFeld(int laufArt) {
    // Whatever is neither 1 nor 2 ends up at the reservations, so the run kind has to be checked
    // beforehand, as ArtikelBestaendeBuchen does.
    return laufArt == 1 ? "Bestand" : laufArt == 2 ? "Bestellt" : "Reserviert";
}
const char* pruefFeld(int laufArt) {
    return laufArt == 1 ? "PruefWert1" : laufArt == 2 ? "PruefWert2" : "PruefWert3";
}

// Of the groups that gruppen() delivers, 9 is the one without a case of its own, so the default
// stands for it. A group added there needs a case here.
QString gruppenName(int gruppe) {
    switch (gruppe) {
        case 2:
            return QStringLiteral("Auftrag");
        case 3:
            return QStringLiteral("Lieferschein");
        case 4:
            return QStringLiteral("Rechnung");
        case 5:
            return QStringLiteral("Gutschrift");
        case 7:
            return QStringLiteral("Bestellung");
        default:
            return QStringLiteral("Wareneingang");
    }
}

// The groups are booked and logged in this order. A group listed here also has to be admitted by
// NeuBuchungsAktion, or its documents are walked without being booked.
std::vector<int> gruppen(int laufArt) {
    if (laufArt == 1)
        return {9, 3, 4, 5};
    if (laufArt == 2)
        return {7};
    return {2, 3, 4};
}

// The place rows of the articles, in article order.
std::unique_ptr<db::Table> platzZeilen(TDatenModul& dm) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(dm.TArtikel->folder());
    t->setTableName(QStringLiteral("LagerArtikel"));
    t->open();
    t->setIndexName(QStringLiteral("ArtikelIdx"));
    return t;
}

// Takes over only the folder and the name. Ranges, index changes and moves therefore leave the
// shared table alone, but its event handlers do not come along either; loseZuruecksetzen sets the
// one it needs by hand.
std::unique_ptr<db::Table> eigenerCursor(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

// A row whose save fails would stay in edit state; cancel() ends that before the same exception
// goes on to the caller.
void speichernOderVerwerfen(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

}  // namespace

// Picks the booking action for a document, with 0 for one that adds nothing to this quantity. In
// groups 3 and 4 the stock run takes statuses 4 to 7 and 9 to 19 and the reservation run 1, 2 and
// 8. The sets do not overlap, so no such document is booked in both runs. With group 3 and art 3,
// for example, status 5 gives action 2 in the stock run and status 8 gives action 13 in the
// reservation run.
int NeuBuchungsAktion(int laufArt, int gruppe, int status, int art) {
    switch (laufArt) {
        case 1: {
            if (gruppe != 3 && gruppe != 4 && gruppe != 5 && gruppe != 9)
                return 0;
            if (!((status >= 4 && status <= 7) || (status >= 9 && status <= 19)))
                return 0;
            // The group only admits the document; from here on the art alone decides, so art 7
            // gives action 9 in each of the four groups.
            if (art == 3 || art == 5 || art == 6)
                return 2;
            if (art == 7)
                return 9;
            return art == 12 ? 3 : 0;
        }
        case 2:
            // Goods in not yet booked adds nothing to what is on order.
            return gruppe == 7 && status == 3 && art == 10 ? 7 : 0;
        case 3:
            if (gruppe == 2)
                return status == 3 && art == 2 ? 11 : 0;
            if ((gruppe == 3 || gruppe == 4) && (status == 1 || status == 2 || status == 8) &&
                (art == 3 || art == 5 || art == 6))
                return 13;
            return 0;
        default:
            return 0;
    }
}

// State of one run, passed from step to step. Its cursors are its own, so ranges and moves in the
// run do not disturb the shared tables.
struct BestandsNeuBuchung::Lauf {
    Lauf(TDatenModul& dm, batch::JobContext& j, int laufArt, int schritt0, int schritteN)
        : job(j),
          art(laufArt),
          schritt(schritt0),
          schritte(schritteN),
          artikel(eigenerCursor(dm, *dm.TArtikel)),
          belege(eigenerCursor(dm, *dm.TBelege)),
          pos(eigenerCursor(dm, *dm.TBelegPositionen)),
          protokoll(j) {}

    batch::JobContext& job;
    int art = 0, schritt = 0, schritte = 3;
    std::unique_ptr<db::Table> artikel, belege, pos;
    JobProtokoll protokoll;
    ArtikelReservierung::ArtikelTypen typen;
    // Reserved quantity per article, summed over the positions of all groups and added to the
    // articles only after the last group.
    ArtikelReservierung::Mengen positionsAnteil;
    bool positionsReservierung = false;
    bool altbestand = false;
    bool plaetze = false;
    bool lose = false;
    // Opened only when plaetze or lose is set, and null otherwise; whoever uses them must have
    // checked the flag first.
    std::unique_ptr<db::Table> zeilen, losTabelle;

    QString kopf(const QString& text) const {
        return QStringLiteral("Schritt %1/%2: ").arg(schritt).arg(schritte) + text;
    }
};

// The reservation and batch objects may be null. Their use hangs on positionsReservierung and on
// explicit checks, so a new call needs the same care.
BestandsNeuBuchung::BestandsNeuBuchung(TDatenModul& dm, MengenBuchung& mengen,
                                       ArtikelReservierung* reservierung,
                                       articles::BatchRules* lose)
    : dm_(dm), mengen_(mengen), reservierung_(reservierung), lose_(lose) {}

// Runs one rebuild, with laufArt 1 for stock, 2 for on order and 3 for reserved. Failure is
// reported through JobOk, and on failure after the preparation Counter1, the number of logged
// deviations, is set back to 0.
void BestandsNeuBuchung::ArtikelBestaendeBuchen(batch::JobContext& job, int laufArt) {
    if (laufArt < 1 || laufArt > 3) {
        core::ReportError(QStringLiteral("DlgProgress"), QStringLiteral("ArtikelBestaendeBuchen"),
                          QStringLiteral("Ungültiger Aufruf ") + QString::number(laufArt));
        job.state().JobOk = false;
        return;
    }
    job.state().ConfirmAbort = true;
    const QString kontext = QStringLiteral("ArtikelBestaendeBuchen.") + QString::number(laufArt);
    const auto abbruch = [&job] {
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        job.state().JobOk = false;
    };
    // Both this check and the booking lock come before the first change, so a refusal here has
    // nothing to roll back.
    if (!alleinAufDenArtikeln(dm_, kontext)) {
        abbruch();
        return;
    }
    core::BookingLockGuard sperre(dm_.bookingLock(), kSperreBestandsNeuBuchung);
    if (!sperre) {
        abbruch();
        return;
    }

    Lauf l(dm_, job, laufArt, 0, 3);
    // The batches' quantities are rebuilt with the stock; their active flag is settled after.
    l.lose = laufArt == 1 && core::switches().System.ArtikelLose && dm_.TArtikelLose;
    // The batches add a reset before the documents and a follow-up after the log. The order is
    // then articles 1, batches 2, documents 3, deviations 4, follow-up 5.
    if (l.lose)
        l.schritte += 2;
    if (l.lose && lose_)
        lose_->BestandsUmbuchung = true;
    // The guard resets the flag on every way out, exceptions and early returns included.
    const auto loseZurueck = qScopeGuard([this, &l] {
        if (l.lose && lose_)
            lose_->BestandsUmbuchung = false;
    });
    const char* menge = mengenFeld(laufArt);
    const char* pruef = pruefFeld(laufArt);

    // The positions' own reservations are counted apart, as their saves reserve them; the
    // booking's actions must not add them again.
    TDatenModulIni* ini = DatenModulIni();
    // The setting has to be remembered before it is switched off below, since both
    // positionsReservierung and the restoring guard work with the old value.
    const bool reservierungEin = ini && ini->Belege.ArtikelReservierung;
    l.positionsReservierung =
        laufArt == 3 && reservierungEin && reservierung_ && !core::switches().EditionSorvanta;
    if (ini)
        ini->Belege.ArtikelReservierung = false;
    const auto zurueck = qScopeGuard([ini, reservierungEin] {
        if (ini)
            ini->Belege.ArtikelReservierung = reservierungEin;
    });

    // In multi-warehouse mode the place rows carry the stock; the articles' is not touched.
    l.plaetze = laufArt == 1 && core::switches().System.MultiLager;
    SchrittCursor platzCursor(dm_);
    LagerplatzBuchung platzSperre(dm_, platzCursor);
    try {
        // Declared ahead of the transaction, so it is destroyed after it; keep the two in this
        // order.
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        // No booking of the places comes between; the lock is held to the transaction's end.
        if (l.plaetze && !platzSperre.sperren(0, 0, kontext)) {
            tx.rollback();
            abbruch();
            return;
        }
        l.schritt = 1;
        job.SetHeadline(l.kopf(QStringLiteral("Vorbereitung - Artikel initialisieren")));
        db::Table& artikel = *l.artikel;
        if (l.plaetze) {
            l.zeilen = platzZeilen(dm_);
            db::Table& z = *l.zeilen;
            job.SetMaximum(int(z.recordCount()));
            job.SetPosition(0);
            for (z.first(); !z.eof() && job.jobOk(); z.next()) {
                job.Step();
                // protokollieren passes over the same rows. The two conditions must stay alike, or
                // a row whose PruefWert was not set here would be compared.
                if (feld(z, "ID").asInteger() == 0 || feld(z, "KeinBestand").asInteger() != 0)
                    continue;
                z.edit();
                // The old value must be copied before the next line overwrites it. With Bestand 12
                // and InventurBestand 10, PruefWert becomes 12 and Bestand 10; documents adding 3
                // bring it to 13, and the log then shows 12 against 13.
                feld(z, "PruefWert").setValue(feld(z, "Bestand").value());
                feld(z, "Bestand").setValue(feld(z, "InventurBestand").value());
                speichernOderVerwerfen(z);
            }
        }
        // Step 1: every article's check field takes the old value, the quantity its start.
        if (!l.plaetze) {
            job.SetMaximum(int(artikel.recordCount()));
            job.SetPosition(0);
        }
        for (artikel.first(); !artikel.eof() && job.jobOk(); artikel.next()) {
            if (!l.plaetze)
                job.Step();
            // The article types are gathered in every run, also where the articles themselves are
            // not changed; the position reservations look them up later.
            l.typen.insert(feld(artikel, "IDa").asString(),
                           feld(artikel, "ArtikelTyp").asInteger());
            if (l.plaetze)
                continue;
            artikel.edit();
            // As with the places, the old value is saved first. Stock starts from the stocktaking
            // value, while the other two start empty because they consist of open documents alone.
            feld(artikel, pruef).setValue(feld(artikel, menge).value());
            if (laufArt == 1)
                feld(artikel, menge).setValue(feld(artikel, "InventurBestand").value());
            else
                feld(artikel, menge).clear();
            // Caught here rather than further out so that the report can name the article. JobOk
            // then makes the remaining steps drop out and leads to the rollback below.
            try {
                speichernOderVerwerfen(artikel);
            } catch (const std::exception& e) {
                core::ReportError(kontext + QStringLiteral(".1"), feld(artikel, "IDa").asString(),
                                  QString::fromUtf8(e.what()));
                job.state().JobOk = false;
                break;
            }
        }
        if (job.jobOk() && l.lose)
            loseZuruecksetzen(l);
        // Step 2: the documents of the client.
        if (job.jobOk()) {
            ++l.schritt;
            for (const int g : gruppen(laufArt)) {
                if (!job.jobOk() || !gruppeBuchen(l, g))
                    break;
            }
        }
        // Runs after all groups, so each article is saved once with its total, and before the log,
        // which would otherwise report the missing share as a deviation. The share goes on top of
        // what the actions booked: 4.5 and a share of 1.25 make 5.75. Shares of unknown articles
        // are passed over.
        if (job.jobOk() && l.positionsReservierung) {
            for (const auto& [ida, m] : l.positionsAnteil) {
                if (std::abs(m) <= kNeuBuchungSchwelle || !artikel.findKey({ida}))
                    continue;
                artikel.edit();
                db::Field& f = feld(artikel, "Reserviert");
                f.setValue(RundeWert(dm_.Mandant.NachKommaMenge, f.asFloat() + m));
                speichernOderVerwerfen(artikel);
            }
        }
        // Step 3: the deviations.
        if (job.jobOk())
            protokollieren(l);
        if (job.jobOk() && l.lose)
            loseNachbereiten(l);
        if (job.jobOk() && l.plaetze)
            platzSperre.freigeben();
        // Reached after a failed step or when the job was stopped. The rollback takes back the
        // resets as well, and the counter goes to 0 because the deviations counted so far were not
        // kept.
        if (!job.jobOk()) {
            tx.rollback();
            job.state().Counter1 = 0;
            abbruch();
            return;
        }
        tx.commit();
    } catch (const documents::DatensatzGesperrt& g) {
        // The lock error brings its own detail and report text; the general handler below has only
        // an empty detail to pass on.
        core::ReportError(kontext, g.detail, g.bericht);
        job.state().Counter1 = 0;
        abbruch();
        return;
    } catch (const std::exception& e) {
        core::ReportError(kontext, QString(), QString::fromUtf8(e.what()));
        job.state().Counter1 = 0;
        abbruch();
        return;
    }
}

// Books the documents of the stock run for a caller that has its own frame. It does not reset
// quantities, open a transaction, take the booking lock or log deviations. The step numbers only
// go into the headings. False means that a booking failed or the job was stopped.
bool BestandsNeuBuchung::BelegeNachInventurBuchen(batch::JobContext& job, bool altbestand,
                                                  int schritt, int schritte) {
    Lauf l(dm_, job, 1, schritt, schritte);
    l.altbestand = altbestand;
    TDatenModulIni* ini = DatenModulIni();
    const bool reservierungEin = ini && ini->Belege.ArtikelReservierung;
    if (ini)
        ini->Belege.ArtikelReservierung = false;
    // Puts the reservation setting back on each way out, also when a booking throws.
    const auto zurueck = qScopeGuard([ini, reservierungEin] {
        if (ini)
            ini->Belege.ArtikelReservierung = reservierungEin;
    });
    for (const int g : gruppen(1)) {
        if (!job.jobOk() || !gruppeBuchen(l, g))
            return false;
    }
    return job.jobOk();
}

// Walks the documents of one group, books those that have an action and, in the reservation run,
// sums up the reservations of their positions. It stops at the first booking that fails and
// returns false.
bool BestandsNeuBuchung::gruppeBuchen(Lauf& l, int gruppe) {
    batch::JobContext& job = l.job;
    job.AddLine(gruppenName(gruppe));
    db::Table& belege = *l.belege;
    const QDate inventur = dm_.Mandant.InventurDatum;
    if (l.art == 1) {
        belege.setIndexName(QStringLiteral("DatumIdx"));
        // The starting value already covers the stocktaking day, so booking begins on the day
        // after. Without a valid stocktaking date the range reaches back to year 1 and takes in
        // all earlier documents.
        const QDate ab = inventur.isValid() ? inventur.addDays(1) : QDate(1, 1, 1);
        belege.setRange({gruppe, ab}, {gruppe, QDate(3999, 12, 31)});
    } else {
        // These runs do not go by date; in them the stocktaking date limits only the position
        // reservations further down.
        belege.setIndexName(QStringLiteral("BearbeitungIdx"));
        belege.setRange({1, gruppe}, {1, gruppe});
    }
    job.SetHeadline(l.kopf(gruppenMehrzahl(gruppe) + QStringLiteral(" buchen")));
    job.SetMaximum(int(belege.recordCount()));
    job.SetPosition(0);
    const NeuBuchung neu{MengenModus::Mengen, &l.protokoll, l.altbestand};
    for (belege.first(); !belege.eof() && job.jobOk(); belege.next()) {
        job.Step();
        const int status = feld(belege, "Status").asInteger();
        const int art = feld(belege, "ArtID").asInteger();
        const int id = feld(belege, "ID").asInteger();
        const int aktion = NeuBuchungsAktion(l.art, gruppe, status, art);
        // A document without an action is not finished yet: group 3, art 3, status 3 gives action
        // 0 in the reservation run, but its positions still reserve below.
        if (aktion != 0) {
            job.AddLine(QStringLiteral("Nummer ") + QString::number(id));
            documents::BelegDaten b;
            b.GruppeID = gruppe;
            b.ID = id;
            b.ArtID = art;
            b.Status = status;
            const MengenErgebnis e = mengen_.buchen(b, aktion, neu);
            if (!e.ok()) {
                job.state().JobOk = false;
                return false;
            }
        }
        // Delivery documents before their goods issue reserve through their positions.
        const QDate datum = feld(belege, "Belegdatum").asDate();
        // Art 3 reserves up to status 3, arts 5 and 6 up to status 6. Group 2 is left to its
        // booking action alone. A document dated on or before the stocktaking day is left out,
        // while one without a valid date still counts.
        if (l.positionsReservierung && gruppe != 2 &&
            ((art == 3 && status < 4) || ((art == 5 || art == 6) && status < 7)) &&
            !(inventur.isValid() && datum.isValid() && datum <= inventur)) {
            db::Table& pos = *l.pos;
            pos.setRange({gruppe, id}, {gruppe, id});
            reservierung_->BelPosArtikelReservieren(pos, l.typen, l.positionsAnteil);
        }
    }
    return job.jobOk();
}

// Compares each rebuilt quantity with its check field, writes a line per deviation and counts it
// in Counter1; the quantities stay as they are. The heading is written with the first deviation,
// so a run without any leaves no heading behind.
void BestandsNeuBuchung::protokollieren(Lauf& l) {
    batch::JobContext& job = l.job;
    ++l.schritt;
    db::Table& artikel = *l.artikel;
    schrittUeber(job, l.kopf(QStringLiteral("Abweichungen protokollieren")), artikel);
    const int nk = dm_.Mandant.NachKommaMenge;
    const char* menge = mengenFeld(l.art);
    const char* pruef = pruefFeld(l.art);
    const auto zeile = [this, &job](const QString& text) { protokollZeile(dm_, job, text); };
    bool kopf = false;
    if (l.plaetze) {
        db::Table& z = *l.zeilen;
        // The bookings wrote to the places through other cursors, so the rows are read again
        // before comparing.
        z.refresh();
        job.SetMaximum(int(z.recordCount()));
        for (z.first(); !z.eof() && job.jobOk(); z.next()) {
            job.Step();
            if (feld(z, "ID").asInteger() == 0 || feld(z, "KeinBestand").asInteger() != 0)
                continue;
            const double neu = feld(z, "Bestand").asFloat();
            const double alt = feld(z, "PruefWert").asFloat();
            if (!neuBuchungAbweichend(neu, alt))
                continue;
            if (!kopf) {
                kopf = true;
                zeile(QString());
                zeile(QStringLiteral("Abweichungen bei den Artikel-MultilagerBeständen:"));
            }
            zeile(feld(z, "ArtikelIDa").asString() + QStringLiteral("  ") +
                  feld(z, "LagerOrtIDa").asString() + u'-' + feld(z, "Regal").asString() + u'-' +
                  feld(z, "Boden").asString() + u'-' + feld(z, "Platz").asString() +
                  QStringLiteral(" alt: ") + core::FormatNumber(alt, nk) +
                  QStringLiteral(", korrigiert: ") + core::FormatNumber(neu, nk));
            ++job.state().Counter1;
        }
        // With places, step 1 left the articles' check fields untouched, so comparing the articles
        // as well would report old values.
        return;
    }
    for (artikel.first(); !artikel.eof() && job.jobOk(); artikel.next()) {
        job.Step();
        const double neu = feld(artikel, menge).asFloat();
        const double alt = feld(artikel, pruef).asFloat();
        if (!neuBuchungAbweichend(neu, alt))
            continue;
        if (!kopf) {
            kopf = true;
            zeile(QString());
            zeile(l.art == 1   ? QStringLiteral("Abweichungen bei den Artikel-Beständen:")
                  : l.art == 2 ? QStringLiteral("Abweichungen bei den bestellten Mengen:")
                               : QStringLiteral("Abweichungen bei den Artikel-Reservierungen:"));
            zeile(QStringLiteral("Nummer\talt\tneu\tDifferenz"));
        }
        // The difference is new minus old: from 12 to 10 it reads -2.
        zeile(feld(artikel, "IDa").asString() + u'\t' + core::FormatNumber(alt, nk) + u'\t' +
              core::FormatNumber(neu, nk) + u'\t' + core::FormatNumber(neu - alt, nk));
        ++job.state().Counter1;
    }
}

// Puts all batches, active or not, back to their stocktaking values and keeps the old total and
// free quantities in the two check fields for loseNachbereiten. The cursor stays open in the run
// for that step.
void BestandsNeuBuchung::loseZuruecksetzen(Lauf& l) {
    batch::JobContext& job = l.job;
    ++l.schritt;
    job.SetHeadline(l.kopf(QStringLiteral("Vorbereitung - Losartikel initialisieren")));
    l.losTabelle = eigenerCursor(dm_, *dm_.TArtikelLose);
    db::Table& t = *l.losTabelle;
    // Saved as the batch list saves them: used up or not follows the new free quantity.
    t.beforePost = dm_.TArtikelLose->beforePost;
    job.SetMaximum(int(t.recordCount()));
    job.SetPosition(0);
    for (t.first(); !t.eof() && job.jobOk(); t.next()) {
        job.Step();
        t.edit();
        feld(t, "PruefWert1").setValue(feld(t, "Menge").value());
        feld(t, "PruefWert2").setValue(feld(t, "MengeFrei").value());
        // A null InventurMenge falls back to InventurBestand, while a stored 0 counts as a value.
        // With InventurBestand 8 and InventurMenge 20, the total starts at 20 and the free
        // quantity at 8; with null both start at 8.
        const db::Field& inventurMenge = feld(t, "InventurMenge");
        feld(t, "Menge")
            .setValue(inventurMenge.isNull() ? feld(t, "InventurBestand").value()
                                             : inventurMenge.value());
        feld(t, "MengeFrei").setValue(feld(t, "InventurBestand").value());
        speichernOderVerwerfen(t);
    }
}

// Logs the deviations of the active batches and then settles their active flag. It must follow the
// document pass, because Erledigt and the free quantity are final only then.
void BestandsNeuBuchung::loseNachbereiten(Lauf& l) {
    batch::JobContext& job = l.job;
    ++l.schritt;
    job.SetHeadline(l.kopf(QStringLiteral("Nachbereitung - Losartikel aktiv/inaktiv")));
    db::Table& t = *l.losTabelle;
    t.refresh();
    job.SetMaximum(int(t.recordCount()));
    job.SetPosition(0);
    const int nk = dm_.Mandant.NachKommaMenge;
    const auto zeile = [this, &job](const QString& text) { protokollZeile(dm_, job, text); };
    bool kopf = false;
    for (t.first(); !t.eof(); t.next()) {
        if (feld(t, "Aktiv").asInteger() != 1)
            continue;
        job.Step();
        const double menge = feld(t, "Menge").asFloat(), frei = feld(t, "MengeFrei").asFloat();
        const double altMenge = feld(t, "PruefWert1").asFloat();
        const double altFrei = feld(t, "PruefWert2").asFloat();
        // Total and free quantity are compared separately. A batch that deviates in both still
        // gives one line and counts once.
        const bool gesamt = neuBuchungAbweichend(menge, altMenge),
                   verfuegbar = neuBuchungAbweichend(frei, altFrei);
        if (gesamt || verfuegbar) {
            if (!kopf) {
                kopf = true;
                zeile(QString());
                zeile(QStringLiteral("Abweichungen bei den Artikel-Losen:"));
            }
            QString text = feld(t, "ArtikelIDa").asString() + QStringLiteral("  ") +
                           feld(t, "LosIDa").asString();
            if (gesamt)
                text += QStringLiteral(" Gesamtmenge alt: ") + core::FormatNumber(altMenge, nk) +
                        QStringLiteral(", korrigiert: ") + core::FormatNumber(menge, nk);
            if (verfuegbar)
                text += QStringLiteral(" verfügbar alt: ") + core::FormatNumber(altFrei, nk) +
                        QStringLiteral(", korrigiert: ") + core::FormatNumber(frei, nk);
            zeile(text);
            ++job.state().Counter1;
        }
        // A batch the reset woke that the documents used up again goes back to sleep; one still
        // available stays active for good.
        if (feld(t, "AktivKopie").asInteger() != 0)
            continue;
        // Only batches with Aktiv 1 and AktivKopie 0 get here. A used-up one gets Aktiv 0 and is
        // skipped at the top of the loop while that holds; any other gets AktivKopie 1, so a later
        // run still compares it but no longer changes its flag.
        t.edit();
        if (feld(t, "Erledigt").asString() == u"J")
            feld(t, "Aktiv").setValue(0);
        else
            feld(t, "AktivKopie").setValue(1);
        speichernOderVerwerfen(t);
    }
}

// Ties the three action codes to run kinds 1 to 3. The handlers keep a reference to jobs, so that
// object must live until removeBestandsJobs has run.
bool registerBestandsJobs(batch::ActionRegistry& registry, BestandsNeuBuchung& jobs) {
    bool ok = true;
    for (const auto& [code, art] :
         {std::pair{kAktionBestaendeBuchen, 1}, std::pair{kAktionBestellungenBuchen, 2},
          std::pair{kAktionReservierungenBuchen, 3}}) {
        const int laufArt = art;
        // add() stands before "&& ok", so it is called for each code even after one was refused;
        // the result is true only if all three were accepted.
        ok = registry.add(code, batch::actionOwner(code),
                          [&jobs, laufArt](batch::JobContext& job) {
                              jobs.ArtikelBestaendeBuchen(job, laufArt);
                          }) == batch::ActionRegistry::Refusal::None &&
             ok;
    }
    return ok;
}

void removeBestandsJobs(batch::ActionRegistry& registry) {
    for (const int code :
         {kAktionBestaendeBuchen, kAktionBestellungenBuchen, kAktionReservierungenBuchen})
        registry.remove(code);
}

}  // namespace vx::stock
