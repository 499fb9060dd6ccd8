/*
 * Builds the financial status by running the chosen sections in a fixed order. Each of the item
 * and credit sections walks an index range, converts amounts to the client's currency, gathers
 * them in local Topf buckets, and then writes rows and adds to the run-wide soll_, haben_ and
 * ustDifferenz_. An amount that cannot be converted is left out of the sums and their counts.
 * run() has to set the step count and the VAT cut-off date before the first section starts, and it
 * prints the totals last.
 */
#include "accounting/reports/ReportFinanzStatus.h"

#include "accounting/export/ExportFields.h"
#include "accounting/records/RegelCursor.h"
#include "accounting/reports/FinanzStatusLauf.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QLocale>
#include <memory>

namespace vx::accounting::reports {

namespace {

double feld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asFloat();
}

// Adds five VAT fields although mwstErgaenzen fills at most the first three; amounts already held
// in the other two count as well.
double mwstSumme(db::Table& t) {
    double s = 0;
    for (int k = 1; k <= 5; ++k)
        s += t.fieldByName(QStringLiteral("MwSt") + QString::number(k)).asFloat();
    return s;
}

QString datumText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// What the conversion's box said about `waehrung` or the client's currency `ziel`.
QString umrechnungsFehler(db::Table& waehrungen, const QString& waehrung, const QString& ziel) {
    // The conversion reports only that it failed, so the cause is looked up again here: first the
    // item's currency, then the client's, and the first one with a problem names the message.
    for (const auto& [w, rolle] : {std::pair{waehrung, "ist"}, std::pair{ziel, "soll"}}) {
        const QVariantList row =
            waehrungen.lookup(QStringLiteral("IDa"), {w}, QStringLiteral("Umrechnung"));
        const QString name = u'"' + w + u'"';
        if (row.isEmpty())
            return QStringLiteral("Währung ") + QString::fromLatin1(rolle) + u' ' + name +
                   QStringLiteral(" nicht gefunden");
        if (!(row.value(0).toDouble() > 0))
            return QStringLiteral("Der Umrechnungsfaktor der Währung ") + name +
                   QStringLiteral(" ist 0");
    }
    return QStringLiteral("Währung \"") + waehrung + QStringLiteral("\" nicht umrechenbar");
}

}  // namespace

// The sums take their decimals from dec_, which works because the class declares dec_ before them
// and members are initialised in declaration order. Today's date is read once, so a run past
// midnight keeps judging due dates by the same day.
FinanzStatusLauf::FinanzStatusLauf(batch::JobContext& job, TDatenModul& dm,
                                   const FinanzStatusOptionen& o)
    : job_(job),
      dm_(dm),
      o_(o),
      dec_(dm.Mandant.NachKommaWaehrung),
      waehrung_(dm.Mandant.WaehrungIDa),
      heute_(core::Clock::today()),
      leistungenModul_(core::switches().System.Leistungen),
      vertraegeModul_(core::switches().System.Vertraege),
      soll_(dec_),
      haben_(dec_),
      ustDifferenz_(dec_) {}

// An empty currency counts as the client's own, and such amounts come back unchanged, without
// rounding. Callers must handle the empty result by leaving the amount out.
std::optional<double> FinanzStatusLauf::umrechnen(const QString& waehrung, double betrag) {
    if (waehrung.isEmpty() || waehrung == waehrung_)
        return betrag;
    // This test comes before the conversion so that a currency that failed once is not tried again
    // for each further item, which would repeat its box and its error row.
    if (fehlerWaehrungen_.contains(waehrung))
        return std::nullopt;
    const std::optional<double> r =
        articles::WaehrungUmrechnen(*dm_.TWaehrungen, waehrung, waehrung_, betrag, dec_);
    if (!r) {
        fehlerWaehrungen_.insert(waehrung);
        fehlerzeile(umrechnungsFehler(*dm_.TWaehrungen, waehrung, waehrung_));
    }
    return r;
}

// The counter is raised before use, so the first section shows step 1. The number of calls in a
// run should agree with schritte_, which run() works out beforehand.
void FinanzStatusLauf::schritt(const QString& titel) {
    job_.SetStepHeadline(++schritt_, schritte_, titel);
    job_.SetPosition(0);
}

QString FinanzStatusLauf::betrag(const ReportSumme& s) {
    return core::FormatAmount(s.value(), 2);
}

QString FinanzStatusLauf::minus(const ReportSumme& s) {
    return u'-' + betrag(s);
}

void FinanzStatusLauf::zeile(const QString& text, const QString& anzahl, const QString& betrag,
                             const QString& soll, const QString& haben) {
    // Ends each number cell with one blank, without doubling one that is already there; an empty
    // cell becomes a single blank.
    const auto zelle = [](const QString& s) -> QString { return s.endsWith(u' ') ? s : s + u' '; };
    job_.AddListRow({u' ' + text, zelle(anzahl), zelle(betrag), zelle(soll), zelle(haben)});
}

void FinanzStatusLauf::zeile(const QString& text, const Topf& t, const QString& soll,
                             const QString& haben) {
    zeile(text, core::IntToDottedText(t.anzahl), betrag(t.summe), soll, haben);
}

void FinanzStatusLauf::leerzeile() {
    job_.AddListRow({QStringLiteral(" ")});
}

void FinanzStatusLauf::fehlerzeile(const QString& meldung) {
    job_.AddListRow({QChar(5) + QStringLiteral(" FEHLER: ") + meldung + u'!'});
}

// Copies the VAT split of the invoice into the item the cursor stands on. If no invoice of group 4
// has the item's BelegID, the item stays as it is and the caller goes on with its present VAT
// fields.
void FinanzStatusLauf::mwstErgaenzen(db::Table& op) {
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm_.TBelege);
    if (!b->locate(QStringLiteral("GruppeID;ID"),
                   {4, op.fieldByName(QStringLiteral("BelegID")).asInteger()}))
        return;
    const bool brutto = b->fieldByName(QStringLiteral("Bruttopreise")).asBoolean();
    const bool frei = b->fieldByName(QStringLiteral("MwStfrei")).asBoolean();
    try {
        op.edit();
        for (int k = 1; k <= 3; ++k) {
            const QString n = QString::number(k);
            const double pos = b->fieldByName(QStringLiteral("MwStPosSumme") + n).asFloat();
            // A rate without a position sum is skipped, so the item's fields for that number keep
            // what they hold.
            if (pos == 0)
                continue;
            const double mwst = b->fieldByName(QStringLiteral("MwStBetrag") + n).asFloat();
            // With gross prices the position sum contains the VAT: 119 with 19 VAT gives a net of
            // 100. With net prices the sum is taken as it stands.
            op.fieldByName(QStringLiteral("Netto") + n).setValue(brutto ? pos - mwst : pos);
            if (!frei)
                op.fieldByName(QStringLiteral("MwSt") + n).setValue(mwst);
            op.fieldByName(QStringLiteral("MwStSatzID") + n)
                .setValue(b->fieldByName(QStringLiteral("MwStSatzID") + n).value());
        }
        op.post();
    } catch (const db::DbError& e) {
        // A failed post leaves the record in edit mode; cancelling drops the half-filled fields so
        // that the caller's loop can move on. If edit() itself failed, the cursor may still be
        // browsing and there is nothing to cancel. Either way the report continues after the
        // message.
        if (op.state() != db::State::Browse)
            op.cancel();
        ui::showInformation(e.message());
    }
}

// Handles both receivables and payables, since range, open amount and VAT are worked out alike;
// only the sorting into buckets and the side of the totals differ. Each converted receivable lands
// in exactly one of bank, ueber, faellig and nichtFaellig, so these add up to gesamt. Payables
// have no such split: one that is neither manual nor due counts in gesamt alone.
void FinanzStatusLauf::offenePosten(bool forderungen) {
    const QString art = forderungen ? QStringLiteral("O") : QStringLiteral("V");
    schritt(forderungen ? QStringLiteral("Offene Posten") : QStringLiteral("Verbindlichkeiten"));
    const QDate ueberfaellig = exports::SubtractDaysAsMonths(o_.OPWert, heute_);
    const QDate faelligBis = core::AddDaysAsMonths(o_.VWert, heute_);
    Topf gesamt = topf(), spaeter = topf();
    Topf bank = topf(), bankFaellig = topf(), faellig = topf(), ueber = topf(), ueberUSt = topf(),
         nichtFaellig = topf();
    Topf manuell = topf(), manuellFaellig = topf(), manuellSkonto = topf();

    // A receivable whose VAT split is completed is saved with the items' rules, as any save.
    const std::unique_ptr<db::Table> op = records::regelCursor(*dm_.TOffenePosten);
    op->setIndexName(QStringLiteral("DebitorKreditorIdx"));
    // Equal lower and upper bounds select the entries with exactly these two leading index values;
    // the first is the kind, "O" for receivables and "V" for payables.
    op->setRange({art, QStringLiteral("O")}, {art, QStringLiteral("O")});
    job_.SetMaximum(int(op->recordCount()));
    // An abort ends the walk at the next record, but the rows below are still written from what
    // has been counted so far.
    for (op->first(); !op->eof() && job_.jobOk(); op->next()) {
        job_.Step();
        const QString waehrung = op->fieldByName(QStringLiteral("WaehrungIDa")).asString();
        // Still open is the amount plus fees less payments and discount taken: 100 + 5 - 40 - 2 =
        // 63, in the item's own currency.
        const double offen = feld(*op, "Betrag") + feld(*op, "Gebuehren") -
                             feld(*op, "BisherBezahlt") - feld(*op, "BisherBezahltSkonto");
        const std::optional<double> wert = umrechnen(waehrung, offen);
        if (!wert)
            continue;
        gesamt.add(*wert);
        // A first net amount of 0 is the sign of a missing split. This must happen before
        // mwstSumme reads the VAT fields, or the completed VAT would be missing from this run.
        if (forderungen && feld(*op, "Netto1") == 0)
            mwstErgaenzen(*op);
        const QDate belegDatum = op->fieldByName(QStringLiteral("BelegDatum")).asDate();
        // Stays empty when the VAT lines are off or the VAT cannot be converted; the overdue
        // branch below relies on that to skip its VAT share.
        std::optional<double> mwst;
        if (o_.UStVA) {
            mwst = umrechnen(waehrung, mwstSumme(*op));
            if (mwst && belegDatum > ustDatum_)
                spaeter.add(*mwst);
        }
        const QDate faelligAm = op->fieldByName(QStringLiteral("NaechsteFaelligkeit")).asDate();
        if (forderungen) {
            // Direct debit is tested first, so such an item never counts as overdue, however old
            // it is, and is not taken off the Haben total.
            if (op->fieldByName(QStringLiteral("Bankeinzug")).asInteger() > 0) {
                bank.add(*wert);
                if (faelligAm.isValid() && faelligAm <= heute_)
                    bankFaellig.add(*wert);
            } else if (faelligAm.isValid() && faelligAm < ueberfaellig) {
                ueber.add(*wert);
                // Only documents dated up to the cut-off belong here; the VAT of later ones is
                // already in spaeter.
                if (mwst && belegDatum <= ustDatum_) {
                    double anteil = *mwst;
                    // Of a partly paid item only the VAT of the part still open; an item of
                    // amount 0 (fees alone) has none.
                    if (feld(*op, "BisherBezahlt") > 0.009) {
                        const double betrag = feld(*op, "Betrag");
                        // The ratio uses two amounts in the item's currency, so the share stays in
                        // the client's. With an amount of 119, VAT of 19 and 59.50 paid, 59.50 is
                        // open and the share is 19 * 59.50 / 119 = 9.50.
                        anteil = betrag == 0 ? 0 : core::RundeWert(dec_, anteil * offen / betrag);
                    }
                    ueberUSt.add(anteil);
                }
            } else if (faelligAm.isValid() && faelligAm <= heute_) {
                // Due from the overdue limit up to and including today; the limit day itself is
                // not yet overdue.
                faellig.add(*wert);
            } else {
                // Also takes items without a valid due date.
                nichtFaellig.add(*wert);
            }
        } else {
            const QDate valuta = op->fieldByName(QStringLiteral("Valuta")).asDate();
            // The net due date is the value date plus the net days: 1 March and 30 days give 31
            // March. Without a value date it stays invalid, and the item never counts as due.
            const QDate netto =
                valuta.isValid()
                    ? valuta.addDays(op->fieldByName(QStringLiteral("NettoTage")).asInteger())
                    : QDate();
            const int aktion = op->fieldByName(QStringLiteral("Aktion")).asInteger();
            const bool nettoFaellig = netto.isValid() && netto <= faelligBis;
            if (aktion == 1 || aktion == 6) {
                manuell.add(*wert);
                const int skontoTage = op->fieldByName(QStringLiteral("SkontoTage")).asInteger();
                // The two buckets exclude each other: once the net date falls within the horizon,
                // the item counts as due and is not listed under discount as well. Zero discount
                // days mean no discount.
                if (nettoFaellig)
                    manuellFaellig.add(*wert);
                else if (skontoTage > 0 && valuta.isValid() &&
                         valuta.addDays(skontoTage) <= faelligBis)
                    manuellSkonto.add(*wert);
            } else if (nettoFaellig) {
                faellig.add(*wert);
            }
        }
    }

    const QString ustZeitraum = QStringLiteral(" (nach ") + QString::number(o_.UStVAM) + u'/' +
                                QString::number(o_.UStVAJ) + u')';
    if (forderungen) {
        zeile(QStringLiteral("Offene Posten"), gesamt, {}, betrag(gesamt.summe));
        haben_.add(gesamt.summe);
        // Sums below one cent suppress the direct debit rows, and the next row then drops the word
        // "sonstige", which would have nothing to refer to.
        const bool bankZeilen = bank.summe.value() > 0.009;
        if (bankZeilen) {
            zeile(QStringLiteral("   davon Bankeinzug"), bank);
            zeile(QStringLiteral("      davon fällig"), bankFaellig);
        }
        zeile(QStringLiteral("   davon ") + (bankZeilen ? QStringLiteral("sonstige ") : QString()) +
                  QStringLiteral("fällig (höchstens ") + QString::number(o_.OPWert) +
                  QStringLiteral(" Tage)"),
              faellig);
        if (o_.OPX) {
            // The full open sum is already in Haben, so the overdue part is shown there with a
            // minus and taken off again: 1000 open with 200 overdue leaves 800. Without OPX the
            // row is for information and the total keeps the 1000.
            zeile(QStringLiteral("   davon überfällig (vor dem ") + datumText(ueberfaellig) + u')',
                  ueber, {}, minus(ueber.summe));
            haben_.subtract(ueber.summe);
        } else {
            zeile(QStringLiteral("   davon überfällig (>") + QString::number(o_.OPWert) +
                      QStringLiteral(" Tage)"),
                  ueber);
        }
        // For information only; this VAT enters neither Soll nor Haben.
        if (ueberUSt.anzahl > 0)
            zeile(QStringLiteral("       für überfällige OPs abgeführte USt"), ueberUSt);
        zeile(QStringLiteral("   übrige, nicht fällig"), nichtFaellig);
        if (o_.UStVA) {
            zeile(QStringLiteral("Abzuführende Umsatzsteuer") + ustZeitraum, spaeter,
                  betrag(spaeter.summe));
            soll_.add(spaeter.summe);
            // VAT on receivables raises the difference and input tax on payables lowers it: 190
            // here and 70 there end as 120 in the closing row.
            ustDifferenz_.add(spaeter.summe);
        }
    } else {
        zeile(QStringLiteral("Verbindlichkeiten"), gesamt, betrag(gesamt.summe));
        soll_.add(gesamt.summe);
        const bool manuellZeilen = manuell.summe.value() > 0.009;
        const QString tage = QString::number(o_.VWert);
        if (manuellZeilen) {
            zeile(QStringLiteral("   davon manuell"), manuell);
            zeile(QStringLiteral("      davon bis in ") + tage + QStringLiteral(" Tagen fällig"),
                  manuellFaellig);
            zeile(QStringLiteral("      davon bis in ") + tage +
                      QStringLiteral(" Tagen Skonto möglich"),
                  manuellSkonto);
        }
        zeile(QStringLiteral("   davon ") +
                  (manuellZeilen ? QStringLiteral("sonstige ") : QString()) +
                  QStringLiteral("fällig"),
              faellig);
        if (o_.UStVA) {
            zeile(QStringLiteral("Zurückzufordernde Vorsteuer") + ustZeitraum, spaeter, {},
                  betrag(spaeter.summe));
            haben_.add(spaeter.summe);
            ustDifferenz_.subtract(spaeter.summe);
        }
    }
}

// Credits run on the opposite side to the items of the same kind: those found under "O" go to
// Soll, those under "V" to Haben.
void FinanzStatusLauf::guthaben(bool forderungen) {
    const QString art = forderungen ? QStringLiteral("O") : QStringLiteral("V");
    const QString titel =
        forderungen ? QStringLiteral("Fremdguthaben") : QStringLiteral("Guthaben");
    schritt(titel);
    Topf frei = topf();
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm_.TZahlungen);
    z->setIndexName(QStringLiteral("GuthabenIdx"));
    z->setRange({art, QStringLiteral("N")}, {art, QStringLiteral("N")});
    job_.SetMaximum(int(z->recordCount()));
    // Runs to its end also after an abort, so that the credits are never half counted.
    for (z->first(); !z->eof(); z->next()) {
        job_.Step();
        if (const std::optional<double> w = umrechnen(
                z->fieldByName(QStringLiteral("WaehrungIDa")).asString(), feld(*z, "BetragFrei")))
            frei.add(*w);
    }
    // Both texts stay empty when credits are not to be counted; the row then still shows number
    // and sum but leaves the totals untouched.
    QString soll, haben;
    if (o_.Guthaben) {
        if (forderungen) {
            soll = betrag(frei.summe);
            soll_.add(frei.summe);
        } else {
            haben = betrag(frei.summe);
            haben_.add(frei.summe);
        }
    }
    zeile(titel, frei, soll, haben);
    leerzeile();
}

void FinanzStatusLauf::run() {
    job_.ShowListView();
    job_.SetListColumns({{QStringLiteral("Bezeichnung"), 230, batch::ListColumn::Align::Left},
                         {QStringLiteral("Anzahl"), 46, batch::ListColumn::Align::Right},
                         {QStringLiteral("Betrag"), 85, batch::ListColumn::Align::Right},
                         {QStringLiteral("Soll"), 85, batch::ListColumn::Align::Right},
                         {QStringLiteral("Haben"), 85, batch::ListColumn::Align::Right}});
    const bool mitLeistungen = leistungenModul_ && o_.Leistung;
    const bool mitVertraegen = vertraegeModul_ && o_.Vertrag;
    // Receivables and payables take two steps each, one for the items and one for the credits.
    // With every section chosen and both modules on, this gives 2 * 3 + 1 + 1 = 8.
    schritte_ =
        2 * (int(o_.OP) + int(o_.V) + int(o_.Auftrag)) + int(mitLeistungen) + int(mitVertraegen);
    // The VAT cut-off is the last day of the pre-registered month: 1/2014 gives 31 January 2014,
    // so a document of 1 February counts as still to be declared. The date is needed only where
    // items are read.
    if (o_.UStVA && (o_.OP || o_.V))
        ustDatum_ = core::LastDayOfMonth(QDate(o_.UStVAJ, o_.UStVAM, 1));
    bool erster = true;
    // The first chosen section runs without asking for the job's state; each later one is skipped
    // once the job is no longer ok.
    const auto abschnitt = [&](bool an, auto&& f) {
        if (!an || (!erster && !job_.jobOk()))
            return;
        erster = false;
        f();
    };
    // Items and credits form one section, so after an abort among the items the credits are still
    // read in full.
    abschnitt(o_.OP, [&] {
        offenePosten(true);
        guthaben(true);
    });
    abschnitt(o_.V, [&] {
        offenePosten(false);
        guthaben(false);
    });
    abschnitt(o_.Auftrag, [&] { auftraege(); });
    abschnitt(mitLeistungen, [&] { leistungen(); });
    abschnitt(mitVertraegen, [&] { vertraege(); });

    // The closing rows and the final headline are written after an abort too, with the totals
    // reached by then.
    if (o_.UStVA)
        zeile(QStringLiteral("MwSt-Differenz"), QString(), betrag(ustDifferenz_), {}, {});
    zeile(QStringLiteral("Summen"), QString(), QString(), betrag(soll_), betrag(haben_));
    job_.SetHeadline(QStringLiteral("Finanz-Status (fertig)"));
}

// Each call builds a new run, so totals, step counter and the set of failed currencies start
// empty.
void ReportFinanzStatus(batch::JobContext& job, TDatenModul& dm, const FinanzStatusOptionen& o) {
    FinanzStatusLauf(job, dm, o).run();
}

}  // namespace vx::accounting::reports
