/*
 * Sorts a late or timely payment into discount, no discount or a question. The tests run from the
 * strongest reason down, so their order decides the result.
 */
#include "accounting/payments/SkontoEntscheidung.h"

#include "accounting/FibuDaten.h"

namespace vx::accounting::payments {

SkontoEntscheidung SkontoEntscheiden(const SkontoLage& l) {
    // Comes before vorgeschlagen, so even a proposed item gets nothing without a rate and a
    // deadline.
    if (l.SkontoProzent <= 0.0009 || !l.SkontoDatum.isValid())
        return {};
    if (l.vorgeschlagen || !l.ZahlungsDatum.isValid() || l.ZahlungsDatum <= l.SkontoDatum)
        return {Skonto::Ja, {}};
    const qint64 tage = l.SkontoDatum.daysTo(l.ZahlungsDatum);
    if (l.Bankeinzug > 0) {
        if (!l.Ratenzahler)
            return {Skonto::Ja, {}};
        return {Skonto::Fragen, QStringLiteral("Skonto gewähren?")};
    }
    // With TageSkontoAsk 5, a payment 5 days late asks and one 6 days late falls through to no
    // discount.
    if (l.Bankeinzug == 0 && (l.TageSkontoAsk == 0 || tage <= l.TageSkontoAsk))
        return {Skonto::Fragen, QStringLiteral("Skontofrist um ") + QString::number(tage) +
                                    QStringLiteral(" Tage überschritten!\rSkonto in Höhe von ") +
                                    prozentText(l.SkontoProzent) +
                                    QStringLiteral("% dennoch akzeptieren?")};
    return {};
}

}  // namespace vx::accounting::payments
