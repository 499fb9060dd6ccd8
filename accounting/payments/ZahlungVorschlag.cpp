/*
 * Works out the amount to propose for paying one open item, and whether its cash discount goes
 * with it. PostenLesen copies the current record into a plain struct, VorschlagBetrag decides from
 * that copy alone and reaches the user only through the callback, and SkontoVorschlagGilt tests
 * whether a payment still matches the proposal.
 */
#include "accounting/payments/ZahlungVorschlag.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <cmath>

namespace vx::accounting::payments {

VorschlagPosten PostenLesen(db::Table& op) {
    const auto f = [&op](const char* name) -> const db::Field& {
        return op.fieldByName(QString::fromLatin1(name));
    };
    VorschlagPosten p;
    p.ID = f("ID").asInteger();
    p.AdresseID = f("AdresseID").asInteger();
    p.NochOffen = f("NochOffen").asFloat();
    // A null rate stays nullopt, which VorschlagBetrag counts as 0 and so as no discount.
    if (!f("SkontoProzent").isNull())
        p.SkontoProzent = f("SkontoProzent").asFloat();
    p.SkontoDatum = f("SkontoDatum").asDate();
    p.SkontoBetrag = f("SkontoBetrag").asFloat();
    return p;
}

Vorschlag VorschlagBetrag(const VorschlagPosten& op, const QDate& datum, int tageSkontoAsk,
                          const std::function<bool(const QString&)>& akzeptieren) {
    Vorschlag v;
    v.Betrag = op.NochOffen;
    const double prozent = op.SkontoProzent.value_or(0);
    if (prozent <= 0.0009 || !op.SkontoDatum.isValid() || !datum.isValid())
        return v;
    const qint64 tage = op.SkontoDatum.daysTo(datum);
    // With the deadline on the 10th, a payment on the 10th gives 0 and takes the discount unasked;
    // on the 13th it gives 3, which asks when `tageSkontoAsk` is 0 or at least 3 and otherwise
    // proposes the open amount.
    if (tage > 0) {
        if (tageSkontoAsk != 0 && tage > tageSkontoAsk)
            return v;
        const QString frage = QStringLiteral(
                                  "Skontofrist um %1 Tage überschritten!\n"
                                  "Skonto in Höhe von %2% dennoch akzeptieren?")
                                  .arg(tage)
                                  .arg(core::FormatNumber(prozent, 6, false, true));
        if (!akzeptieren || !akzeptieren(frage))
            return v;
    }
    v.Betrag = op.SkontoBetrag;
    v.SkontoOPID = op.ID;
    return v;
}

bool SkontoVorschlagGilt(int zahlungAdresseId, int opAdresseId, double vorschlag, double betrag) {
    // Amounts carry at most three decimals here; the margin only absorbs the binary noise.
    return zahlungAdresseId == opAdresseId && std::abs(vorschlag - betrag) <= 0.011 + 1e-7;
}

}  // namespace vx::accounting::payments
