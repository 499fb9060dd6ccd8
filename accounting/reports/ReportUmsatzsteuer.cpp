/*
 * Adds up turnover and VAT over a span of months and writes the result as lines into the job's
 * log. One run object reads the invoices, then the credit notes, and gathers both as net and tax
 * per VAT rate, with tax-free documents in a sum of their own. The income lines are written next,
 * since they need the outgoing documents but no payable; the payables are read after them. One
 * flag chooses between the VAT statement and the income surplus, which share the same sums and
 * differ in their lines and in what is finally subtracted.
 */
#include "accounting/reports/ReportUmsatzsteuer.h"

#include "accounting/reports/ReportSumme.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <QDate>
#include <cmath>
#include <memory>
#include <vector>

namespace vx::accounting::reports {

namespace {

// The group number is also the first key value of the range set in belege, so it must match what
// the document table stores.
constexpr int kRechnung = 4;
constexpr int kGutschrift = 5;
constexpr int kMaxSaetze = 5;
// Rates of 19.0 and 19.005 count as one, 19.0 and 19.01 as two. The same limit decides in run
// whether the tax-free line is worth showing.
constexpr double kSatzToleranz = 0.009;

// Default-made sums have two decimals; eintrag therefore fills both with sums in the client's
// decimals.
struct SatzEintrag {
    double satz = 0;
    ReportSumme netto, mwst;
};

double ustFeld(db::Table& t, const QString& name) {
    return t.fieldByName(name).asFloat();
}

QString betrag(const ReportSumme& s) {
    return core::FormatAmount(s.value(), 2);
}

// The report's working state for one run.
class UStLauf {
public:
    // The last day is found by going to the first of the month after bisMonat and one day back:
    // month 2 of 2023 gives 1 March, then 28 February. This needs no table of month lengths and
    // also works for December.
    UStLauf(batch::JobContext& job, TDatenModul& dm, const UStZeitraum& z, bool ueberschuss)
        : job_(job),
          dm_(dm),
          ueberschuss_(ueberschuss),
          dec_(dm.Mandant.NachKommaWaehrung),
          waehrung_(dm.Mandant.WaehrungIDa),
          modell_(dm.Mandant.UmsatzsteuerSystem),
          von_(z.jahr, z.vonMonat, 1),
          bis_(QDate(z.jahr, z.bisMonat, 1).addMonths(1).addDays(-1)),
          zeitraum_(z) {}

    void run();

private:
    // Adding one ReportSumme to another adds bare units without converting them, so sums that meet
    // must share the same decimals. New ones are made here for that reason.
    ReportSumme summe() const { return ReportSumme(dec_); }
    void belege(int gruppe);
    void beleg(db::Table& b, int gruppe);
    SatzEintrag* eintrag(double satz);
    void eingangsbelege();
    bool zeilenDerSaetze();

    batch::JobContext& job_;
    TDatenModul& dm_;
    const bool ueberschuss_;
    // Must stay declared above the sums, because their initialisers read it and members are built
    // in order of declaration.
    const int dec_;
    const QString waehrung_;
    const int modell_;
    const QDate von_, bis_;
    const UStZeitraum zeitraum_;

    std::vector<SatzEintrag> saetze_;
    ReportSumme ohneMwSt_{dec_}, einnahmen_{dec_}, ustSumme_{dec_};
    // Credit notes from suppliers are gathered as positive amounts and taken off the expenses only
    // in run.
    ReportSumme ausgabenNetto_{dec_}, ausgabenMwSt_{dec_}, gutschriftNetto_{dec_},
        gutschriftMwSt_{dec_};
    int ungebucht_ = 0;
    bool fremdeWaehrung_ = false;
};

// Finds the entry for a rate or appends one, and returns null after reporting an error when five
// rates are already in use. The pointer is good only until the next call, as appending may move
// the vector's contents; beleg fetches it anew for each rate.
SatzEintrag* UStLauf::eintrag(double satz) {
    for (SatzEintrag& e : saetze_)
        if (std::fabs(e.satz - satz) <= kSatzToleranz)
            return &e;
    if (int(saetze_.size()) >= kMaxSaetze) {
        job_.ReportJobError(QString(), QStringLiteral("Zu viele unterschiedliche MwSt-Sätze"));
        return nullptr;
    }
    saetze_.push_back({satz, summe(), summe()});
    return &saetze_.back();
}

// Adds one outgoing document to the sums: an invoice with a plus, a credit note with a minus. Only
// a status from 8 to 19 counts.
void UStLauf::beleg(db::Table& b, int gruppe) {
    const int status = b.fieldByName(QStringLiteral("Status")).asInteger();
    // These documents stay out of the sums but are counted, so that run can mention them in its
    // last line.
    if (status < 8) {
        ++ungebucht_;
        return;
    }
    if (status >= 20)
        return;
    const QString waehrung = b.fieldByName(QStringLiteral("WaehrungIDa")).asString();
    if (waehrung != waehrung_) {
        job_.ReportJobError(
            QStringLiteral("Währungsfehler"),
            (gruppe == kRechnung ? QStringLiteral("Rechnung") : QStringLiteral("Gutschrift")) +
                QStringLiteral("-Nr. ") + b.fieldByName(QStringLiteral("ID")).asString() +
                QStringLiteral(" nicht in Mandantenwährung ") + waehrung_);
        return;
    }
    const bool rechnung = gruppe == kRechnung;
    // A tax-free document goes in whole by its net amount, and its rate fields are not read.
    if (b.fieldByName(QStringLiteral("MwStfrei")).asBoolean()) {
        const double netto = ustFeld(b, QStringLiteral("BetragNetto"));
        rechnung ? ohneMwSt_.add(netto) : ohneMwSt_.subtract(netto);
        return;
    }
    const bool brutto = b.fieldByName(QStringLiteral("Bruttopreise")).asBoolean();
    for (int k = 1; k <= 3 && job_.jobOk(); ++k) {
        const QString n = QString::number(k);
        const double pos = ustFeld(b, QStringLiteral("MwStPosSumme") + n);
        const double mwst = ustFeld(b, QStringLiteral("MwStBetrag") + n);
        // Only an empty slot is skipped. An amount with zero tax still gets an entry under its own
        // rate.
        if (pos == 0 && mwst == 0)
            continue;
        SatzEintrag* e = eintrag(ustFeld(b, QStringLiteral("MwStProzent") + n));
        if (!e)
            return;
        if (rechnung) {
            // With gross prices the position sum contains the tax, so the tax is taken off again:
            // 119 with 19 tax leaves 100 net.
            e->netto.add(pos);
            if (brutto)
                e->netto.subtract(mwst);
            e->mwst.add(mwst);
            // A final invoice names the down payments it was lowered by; their own invoices
            // are counted themselves.
            if (k == 1) {
                // The down payment is one amount per document and is charged to the first rate
                // slot alone. With 1000 net and 190 tax, a down payment of 400 and 76 leaves 600
                // and 114.
                const double abschlag = ustFeld(b, QStringLiteral("AbschlagNetto"));
                if (abschlag != 0) {
                    e->netto.subtract(abschlag);
                    e->mwst.subtract(ustFeld(b, QStringLiteral("AbschlagMwSt")));
                }
            }
        } else {
            // The invoice case with its signs turned: a gross credit of 119 with 19 tax changes
            // net by -119 + 19 = -100 and tax by -19.
            e->netto.subtract(pos);
            if (brutto)
                e->netto.add(mwst);
            e->mwst.subtract(mwst);
        }
    }
}

void UStLauf::belege(int gruppe) {
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm_.TBelege);
    b->setIndexName(QStringLiteral("DatumIdx"));
    // Both bounds carry the same group, so the range holds one kind of document from the first to
    // the last day, both included.
    b->setRange({gruppe, von_}, {gruppe, bis_});
    job_.SetStepHeadline(
        gruppe == kRechnung ? 1 : 2, 3,
        QStringLiteral("Umsatzsteuer in ") +
            (gruppe == kRechnung ? QStringLiteral("Rechnungen") : QStringLiteral("Gutschriften")));
    job_.SetMaximum(int(b->recordCount()));
    job_.SetPosition(0);
    for (b->first(); !b->eof() && job_.jobOk(); b->next()) {
        job_.Step();
        beleg(*b, gruppe);
    }
}

void UStLauf::eingangsbelege() {
    const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm_.TOffenePosten);
    op->setIndexName(QStringLiteral("DatumIdx"));
    op->setRange({QStringLiteral("V"), von_}, {QStringLiteral("V"), bis_});
    job_.SetStepHeadline(3, 3, QStringLiteral("Umsatzsteuer in Eingangsbelegen"));
    job_.SetMaximum(int(op->recordCount()));
    job_.SetPosition(0);
    for (op->first(); !op->eof() && job_.jobOk(); op->next()) {
        job_.Step();
        // A cancelled payable is no expense.
        if (op->fieldByName(QStringLiteral("Status")).asString() == u"S")
            continue;
        const QString waehrung = op->fieldByName(QStringLiteral("WaehrungIDa")).asString();
        // A payable without a currency is taken to be in the client's; for outgoing documents the
        // comparison has no such exception.
        if (!waehrung.isEmpty() && waehrung != waehrung_) {
            fremdeWaehrung_ = true;
            job_.ReportJobError(QStringLiteral("Währungsfehler"),
                                QStringLiteral("Eingangsrechnung-Nr. ") +
                                    op->fieldByName(QStringLiteral("Jahr")).asString() + u'-' +
                                    op->fieldByName(QStringLiteral("LfdNr")).asString() +
                                    QStringLiteral(" nicht in Mandantenwährung ") + waehrung);
            return;
        }
        const bool gutschrift = op->fieldByName(QStringLiteral("Gutschrift")).asBoolean();
        ReportSumme& netto = gutschrift ? gutschriftNetto_ : ausgabenNetto_;
        ReportSumme& mwst = gutschrift ? gutschriftMwSt_ : ausgabenMwSt_;
        // Payables carry up to five net and tax pairs. They are summed without regard to the rate,
        // as only the totals are reported.
        for (int k = 1; k <= 5; ++k) {
            netto.add(ustFeld(*op, QStringLiteral("Netto") + QString::number(k)));
            mwst.add(ustFeld(*op, QStringLiteral("MwSt") + QString::number(k)));
        }
    }
}

// Runs the three readings and writes the lines between them. The order matters: the rate lines
// need invoices and credit notes complete, and the result needs the payables as well.
void UStLauf::run() {
    if (!core::SetLastMandant(dm_, false)) {
        job_.state().JobOk = false;
        return;
    }
    const auto zahl = [](int n) { return QString::number(n); };
    if (ueberschuss_) {
        job_.AddLine(QStringLiteral("Einnahmen-Überschuss ") + zahl(zeitraum_.jahr));
    } else {
        QString titel = QStringLiteral("Summe der Umsatzsteuer ") + zahl(zeitraum_.vonMonat);
        if (zeitraum_.bisMonat > zeitraum_.vonMonat)
            titel += u'-' + zahl(zeitraum_.bisMonat);
        job_.AddLine(titel + u'/' + zahl(zeitraum_.jahr));
    }
    job_.AddLine(QString());
    if (!ueberschuss_)
        job_.AddLine(QStringLiteral("Umsätze in Ausgangsbelegen (MwSt in Klammern)"));
    else if (modell_ == 2)
        job_.AddLine(QStringLiteral("Umsätze in Ausgangsbelegen"));
    else
        job_.AddLine(QStringLiteral("Netto-Umsätze in Ausgangsbelegen"));

    belege(kRechnung);
    if (job_.jobOk())
        belege(kGutschrift);
    // After an error in the outgoing documents no sum is written, since it would cover only part
    // of the period.
    if (!job_.jobOk())
        return;

    if (std::fabs(ohneMwSt_.value()) > kSatzToleranz)
        job_.AddLine(QStringLiteral("ohne MwSt:  \t") + betrag(ohneMwSt_));
    // Exchanges neighbours until a pass changes nothing, which puts the rates in ascending order.
    // There are at most five entries, and with none or one the inner loop does not run.
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (size_t i = 1; i < saetze_.size(); ++i)
            if (saetze_[i - 1].satz > saetze_[i].satz) {
                std::swap(saetze_[i - 1], saetze_[i]);
                getauscht = true;
            }
    }
    // The tax-free sum always enters the income, even when its line was too small to be shown.
    einnahmen_.add(ohneMwSt_);
    for (const SatzEintrag& e : saetze_) {
        einnahmen_.add(e.netto);
        ustSumme_.add(e.mwst);
        QString zeile = core::FormatNumber(e.satz, 5, false, true) + QStringLiteral("% MwSt:  \t") +
                        betrag(e.netto);
        if (!ueberschuss_)
            zeile += QStringLiteral(" (") + core::TrimText(betrag(e.mwst)) + u')';
        job_.AddLine(zeile);
    }
    job_.AddSeparator();
    job_.AddLine(QStringLiteral("Einnahmen:  \t") + betrag(einnahmen_));
    job_.AddLine(QString());
    job_.AddLine(QStringLiteral("Eingangsbelege"));

    eingangsbelege();
    // A payable in another currency stops the report as a document does.
    if (fremdeWaehrung_)
        return;

    ReportSumme ausgabenNetto = ausgabenNetto_, vorsteuer = ausgabenMwSt_;
    ausgabenNetto.subtract(gutschriftNetto_);
    vorsteuer.subtract(gutschriftMwSt_);
    // Under model 2 input tax is a cost like any other, so the surplus counts expenses gross. With
    // income of 1000 and expenses of 500 plus 95 tax it is 405; under another model it is 500.
    const bool ohneUSt = ueberschuss_ && modell_ == 2;
    if (ohneUSt) {
        ReportSumme ausgaben = ausgabenNetto;
        ausgaben.add(vorsteuer);
        job_.AddLine(QStringLiteral("Ausgaben:     \t") + betrag(ausgaben));
    } else {
        job_.AddLine(QStringLiteral("Netto-Summe:  \t") + betrag(ausgabenNetto));
    }
    if (!ueberschuss_)
        job_.AddLine(QStringLiteral("Vorsteuer:       \t") + betrag(vorsteuer));

    ReportSumme ueberschuss = einnahmen_;
    ueberschuss.subtract(ausgabenNetto);
    if (ohneUSt)
        ueberschuss.subtract(vorsteuer);
    // Tax on sales less input tax: 190 less 95 leaves 95 to pay. The figure turns negative when
    // the input tax is larger.
    ReportSumme zahllast = ustSumme_;
    zahllast.subtract(vorsteuer);

    job_.SetHeadline(QStringLiteral("Fertig"));
    // The sign is tested on whole units, so no rounding remainder can decide the wording. Exactly
    // zero is labelled as a deficit.
    job_.AddSummaryLine((ueberschuss.units() > 0 ? QStringLiteral("Überschuss:       \t")
                                                 : QStringLiteral("Defizit:       \t")) +
                            betrag(ueberschuss) + waehrung_,
                        false);
    if (!ueberschuss_)
        job_.AddSummaryLine(QStringLiteral("Umsatzsteuer:  \t") + betrag(zahllast) + waehrung_,
                            false);
    if (ungebucht_ > 0) {
        job_.AddSeparator();
        job_.AddLine(QString::number(ungebucht_) +
                     QStringLiteral(" ungebuchte Ausgangsbelege im Zeitraum!"));
    }
}

}  // namespace

void ReportUmsatzsteuer(batch::JobContext& job, TDatenModul& dm, const UStZeitraum& zeitraum,
                        bool ueberschuss) {
    // Together the three month tests keep both months within 1 to 12. They come before the run
    // object is made, because its constructor builds dates from these values.
    if (zeitraum.vonMonat < 1 || zeitraum.bisMonat > 12 || zeitraum.vonMonat > zeitraum.bisMonat ||
        zeitraum.jahr < 1) {
        job.state().JobOk = false;
        return;
    }
    // The run object lives for this call only, so each report starts with empty sums.
    UStLauf(job, dm, zeitraum, ueberschuss).run();
}

}  // namespace vx::accounting::reports
