/*
 * Picks the cell colours of the receivables grid without touching any widget. zahlungsmoralZeile
 * copies the needed fields out of a record, and ZahlungsmoralFarbe hands them to one rule per
 * coloured column. Each rule tests its cases in order and the first match wins, so the order is
 * the priority.
 */
#include "accounting/records/Zahlungsmoral.h"

namespace vx::accounting::records {

namespace {

constexpr unsigned kBlau = 0x0000FF, kLimone = 0x00FF00, kGruen = 0x008000, kFuchsia = 0xFF00FF,
                   kAqua = 0x00FFFF, kGelb = 0xFFFF00, kGrau = 0x808080, kRot = 0xFF0000;

std::optional<unsigned> statusFarbe(const ZahlungsmoralZeile& z, const QDate& heute) {
    if (z.Status != u"O")
        return std::nullopt;
    if (!z.Valuta.isValid())
        return kBlau;
    if (!z.NettoDatum.isValid())
        return std::nullopt;
    // With a discount date of 10 June and a net date of 30 June, the cell is lime up to and
    // including the 10th and green from the 11th to the 29th. The 30th itself already falls to the
    // tests below.
    if (heute < z.NettoDatum) {
        const bool ohneSkonto = !z.SkontoTage || !z.SkontoDatum.isValid();
        return ohneSkonto || heute <= z.SkontoDatum ? kLimone : kGruen;
    }
    if (z.Bankeinzug > 0)
        return kFuchsia;
    if (z.Mahnbescheid)
        return kAqua;
    // An empty maximum means that no number of reminders turns the cell yellow.
    if (z.MaxAnzahlMahnungen && z.Mahnungen >= *z.MaxAnzahlMahnungen)
        return kGelb;
    if (z.MahnStatus == u"L")
        return kGrau;
    return kRot;
}

std::optional<unsigned> bezahltFarbe(const ZahlungsmoralZeile& z) {
    if (z.Status != u"E" || z.Bankeinzug >= 1 || !z.NettoDatum.isValid() ||
        !z.BezahltDatum.isValid())
        return std::nullopt;
    // Paying 5 days late fails the limits 3 and 5 and passes 7, which gives entry 2, the colour of
    // box "6". Payment on the due day itself gives entry 0.
    const qint64 tage = z.NettoDatum.daysTo(z.BezahltDatum);
    if (tage < 0)
        return kLimone;
    // Up to 2, 4, 6, 8 and 10 days late, then more.
    for (int stufe = 0; stufe < 5; ++stufe)
        if (tage < 3 + 2 * stufe)
            return kVerspaetungFarben[stufe];
    return kVerspaetungFarben[5];
}

}  // namespace

ZahlungsmoralZeile zahlungsmoralZeile(const std::function<QVariant(const QString&)>& feld) {
    const auto wert = [&](const char* n) { return feld(QString::fromLatin1(n)); };
    const auto zahl = [&](const char* n) -> std::optional<int> {
        const QVariant v = wert(n);
        // Keeps null apart from 0, which toInt() would merge; statusFarbe tests whether SkontoTage
        // and MaxAnzahlMahnungen are present at all.
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        return v.toInt();
    };
    ZahlungsmoralZeile z;
    z.Status = wert("Status").toString();
    z.MahnStatus = wert("MahnStatus").toString();
    z.Valuta = wert("Valuta").toDate();
    z.NettoDatum = wert("NettoDatum").toDate();
    z.SkontoDatum = wert("SkontoDatum").toDate();
    z.BezahltDatum = wert("BezahltDatum").toDate();
    z.SkontoTage = zahl("SkontoTage");
    z.MaxAnzahlMahnungen = zahl("MaxAnzahlMahnungen");
    z.Bankeinzug = zahl("Bankeinzug").value_or(0);
    z.Mahnungen = zahl("Mahnungen").value_or(0);
    z.Mahnbescheid = wert("Mahnbescheid").toBool();
    return z;
}

std::optional<unsigned> ZahlungsmoralFarbe(const ZahlungsmoralZeile& zeile, const QDate& heute,
                                           const QString& spalte) {
    if (spalte == u"Status")
        return statusFarbe(zeile, heute);
    if (spalte == u"BezahltDatum")
        return bezahltFarbe(zeile);
    return std::nullopt;
}

}  // namespace vx::accounting::records
