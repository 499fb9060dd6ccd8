/*
 * Marks the open items of instalment payers for debit, up to the instalment of each address. A
 * first pass reads the items, lets RateBerechnen split the address's budget over them and asks the
 * user where a part falls below the minimum; its results are only collected. A second pass writes
 * them in one transaction, which is thus never open while a question waits. Items whose open
 * amount changed in between stop the run with nothing marked.
 */
#include "accounting/banking/RatenzahlerMarkieren.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/banking/OffenerBetrag.h"
#include "accounting/export/ExportCents.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "printforms/OwnCursor.h"

#include <map>
#include <vector>

namespace vx::accounting::banking {

namespace {

const QDate kRatenNullTag{1899, 12, 30};

// A missing date counts as day 0, far before a present run date. An address without a last
// instalment is therefore due at once, and an item without Valuta gets no discount.
qint64 ratenTag(const QDate& d) {
    return d.isValid() ? kRatenNullTag.daysTo(d) : 0;
}

// The instalment values of an address; `faellig` when an instalment is due by the run date.
struct RatenAdresse {
    bool faellig = false;
    bool sammel = false;
    double rate = 0;
};

RatenAdresse ratenAdresse(db::Table& a, int id, const QDate& stichtag) {
    RatenAdresse r;
    // Without a valid run date or a matching address the defaults stand: not due and rate 0, so
    // its items are skipped.
    if (!stichtag.isValid() || !a.locate(QStringLiteral("ID"), {id}))
        return r;
    // The due day itself counts: with the last instalment on day 100 and RateTage 30, a run on day
    // 130 takes the address, one on day 129 does not.
    r.faellig =
        a.fieldByName("Ratenzahler").asBoolean() && a.fieldByName("RateAutomatisch").asBoolean() &&
        !a.fieldByName("LastschriftSperre").asBoolean() &&
        ratenTag(a.fieldByName("RateLetzte").asDate()) + a.fieldByName("RateTage").asInteger() <=
            ratenTag(stichtag);
    r.sammel = a.fieldByName("SammelAbbuchung").asBoolean();
    r.rate = a.fieldByName("Rate").asFloat();
    return r;
}

}  // namespace

QString MindestbetragText(double minimum, double betrag, double rest, const QString& waehrung,
                          int stellen) {
    // The first label is 22 characters long with its trailing space; the second is padded to the
    // same length so that the tabs line up.
    return QStringLiteral("Mindestbetrag von ") + core::FormatAmount(minimum, stellen) + waehrung +
           QStringLiteral(" unterschritten!\r\rAbzubuchender Betrag: \t") +
           core::FormatAmount(betrag, stellen) + waehrung + QLatin1Char('\r') +
           QStringLiteral("Restbetrag:").leftJustified(22) + QLatin1Char('\t') +
           core::FormatAmount(rest, stellen) + waehrung;
}

bool RateBerechnen(const RatenPosten& p, double& budget, RatenMarke& m,
                   const std::function<RatenAntwort(double betrag, double rest)>& frage) {
    const int s = p.stellen;
    const bool skonto = p.skontoProzent > 0;
    const double faellig =
        skonto ? core::RundeWert(s, p.nochOffen / 100 * (100 - p.skontoProzent)) : p.nochOffen;
    // The budget covers the item: 200 open at 2 percent discount needs 196, so a budget of 250
    // gives amount 196, discount 4 and leaves 54 for the next item.
    if (faellig <= budget) {
        m.betrag = faellig;
        m.skonto = core::RundeWert(s, p.nochOffen - faellig);
        budget -= faellig;
        return true;
    }
    m.betrag = budget;
    double rest = 0;
    if (skonto) {
        // The discount is worked back from the net part: with 200 open at 2 percent and a budget
        // of 98, the discount is 98 / 98 * 2 = 2. That settles 100, and the other 100 leaves a net
        // rest of 98.
        m.skonto = core::RundeWert(s, m.betrag / (100 - p.skontoProzent) * p.skontoProzent);
        rest =
            core::RundeWert(s, (p.nochOffen - m.betrag - m.skonto) / 100 * (100 - p.skontoProzent));
    } else {
        m.skonto = 0;
        rest = p.nochOffen - m.betrag;
    }
    // The budget is spent whatever the answer below, so later items of this address are skipped
    // and it causes one question at most.
    budget = 0;
    // Both the part and the rest must reach the minimum: with a minimum of 10, taking 45 of 50
    // leaves 5 and raises the question. Collective debits are exempt.
    if (p.sammelAbbuchung || (p.mindestRate <= m.betrag && p.mindestRate <= rest))
        return true;
    switch (frage ? frage(m.betrag, rest) : RatenAntwort::Teilbetrag) {
        case RatenAntwort::Alles:
            m.betrag = faellig;
            m.skonto = core::RundeWert(s, p.nochOffen - faellig);
            return true;
        case RatenAntwort::Nichts:
            // The mark still holds the partial amounts here, so the caller must drop it on false.
            return false;
        case RatenAntwort::Teilbetrag:
            break;
    }
    return true;
}

void RatenzahlerMarkieren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.markiert = 0;
    e.fehler.clear();
    e.fertig = false;
    const QDate stichtag = e.auftrag.laufDatum;
    const int stellen = dm.Mandant.NachKommaWaehrung;
    const QVariantList mindest = dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID},
                                                       QStringLiteral("MindAbbuchungRate"));
    // Without a client row the minimum is 0, and taking 45 of 50 then goes through unasked.
    const double mindestRate = mindest.isEmpty() ? 0.0 : mindest.first().toDouble();

    // The questions first, over the view in the list's order.
    std::vector<RatenMarke> marken;
    {
        const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm.TOffenePosten);
        op->setIndexName(QStringLiteral("BankeinzugIdx"));
        const QVariantList schluessel{QStringLiteral("O"), QString(e.einzugArt)};
        op->setRange(schluessel, schluessel);
        const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
        std::map<int, RatenAdresse> gelesen;
        std::map<int, double> budgets;
        job.SetMaximum(op->recordCount());
        for (op->first(); !op->eof() && job.jobOk(); op->next()) {
            job.Step();
            const int adresseId = op->fieldByName("AdresseID").asInteger();
            auto a = gelesen.find(adresseId);
            if (a == gelesen.end()) {
                a = gelesen.emplace(adresseId, ratenAdresse(*adressen, adresseId, stichtag)).first;
                // The budget starts once per address and lasts over all its items: with a rate of
                // 100, items of 60 and 70 without discount get 60 and 40.
                budgets[adresseId] = a->second.rate;
            }
            double& budget = budgets[adresseId];
            const double offen = NochOffenAmSatz(*op, records::OPArt::Forderung, stellen);
            if (!a->second.faellig || offen <= 0.0009 || budget <= 0.009)
                continue;
            RatenPosten p;
            p.nochOffen = offen;
            const db::Field& prozent = op->fieldByName("SkontoProzent");
            if (!prozent.isNull() &&
                ratenTag(op->fieldByName("Valuta").asDate()) >= ratenTag(stichtag))
                p.skontoProzent = prozent.asFloat();
            p.sammelAbbuchung = a->second.sammel;
            p.mindestRate = mindestRate;
            p.stellen = stellen;
            const QString waehrung = op->fieldByName("WaehrungIDa").asString();
            RatenMarke m;
            m.id = op->fieldByName("ID").asInteger();
            m.nochOffenCent = exports::toCents(offen);
            const auto frage = [&](double betrag, double rest) {
                const ui::DialogResult r = ui::askWithButtons(
                    MindestbetragText(mindestRate, betrag, rest, waehrung, stellen),
                    ui::MessageKind::Confirmation,
                    {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
                    {QStringLiteral("Teilbetrag abbuchen"), QStringLiteral("Alles abbuchen"),
                     QStringLiteral("Nichts abbuchen")});
                // Cancel and any other result count as nothing, so only an explicit choice marks
                // the item.
                return r == ui::DialogResult::Yes  ? RatenAntwort::Teilbetrag
                       : r == ui::DialogResult::No ? RatenAntwort::Alles
                                                   : RatenAntwort::Nichts;
            };
            if (RateBerechnen(p, budget, m, frage))
                marken.push_back(m);
        }
    }
    if (!job.jobOk())
        return;

    // Then every mark in one transaction, on items still as they were read; a failed save
    // rolls it back and goes to the runner's report.
    db::Transaction tx(*dm.database());
    const std::unique_ptr<db::Table> op = records::regelCursor(*dm.TOffenePosten);
    for (const RatenMarke& m : marken) {
        // The open amount is computed again and compared in cents with the first pass. One
        // difference also takes back the marks already written in this loop.
        if (!op->locate(QStringLiteral("ID"), {m.id}) ||
            exports::toCents(NochOffenAmSatz(*op, records::OPArt::Forderung, stellen)) !=
                m.nochOffenCent) {
            e.fehler = QStringLiteral("Der Offene Posten Nummer ") + QString::number(m.id) +
                       QStringLiteral(" wurde während des Laufs geändert!");
            tx.rollback();
            job.state().JobOk = false;
            return;
        }
        op->edit();
        op->fieldByName("Abbuchen").setValue(true);
        op->fieldByName("AlsRateWerten").setValue(true);
        op->fieldByName("AbbuchenBetrag").setValue(m.betrag);
        // Below half a cent the field is emptied, which also removes a discount left from an
        // earlier mark.
        if (m.skonto >= 0.005)
            op->fieldByName("AbbuchenBetragSkonto").setValue(m.skonto);
        else
            op->fieldByName("AbbuchenBetragSkonto").clear();
        op->post();
    }
    tx.commit();
    // Set only after the commit, so a failed or cancelled run reports 0 marked items.
    e.markiert = int(marken.size());
    e.fertig = true;
}

}  // namespace vx::accounting::banking
