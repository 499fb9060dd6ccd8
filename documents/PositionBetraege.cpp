/*
 * Turns the stored values of one position, with the settings of its document and client, into
 * amounts and display texts without touching a table. BerechnePosition() drives the rest: it
 * derives the purchase price and GesamtMenge first, because totals, margin and code texts are
 * built from those rounded values, and adds the run prices only for the edition that uses them.
 * The smaller public functions also work alone, which the totals view relies on. An absent number
 * counts as 0 in the sums, while the grid copies keep it empty.
 */
#include "documents/PositionBetraege.h"

#include "articles/LevyAmount.h"
#include "core/tools/DateTools.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "documents/PositionWert.h"

#include <array>
#include <cstdlib>

namespace vx::documents {

using core::RundeWert;

namespace {

double positionBetraegeWert(const std::optional<double>& v) {
    return v.value_or(0);
}

// Without a place the text is empty, whatever the other parts hold. With one the three hyphens
// stay even for empty parts: "H1", "3 ", "" and "7" give "H1-3--7".
QString lager(const QString& ort, const QString& regal, const QString& boden,
              const QString& platz) {
    if (ort.isEmpty())
        return {};
    return ort + QLatin1Char('-') + regal.trimmed() + QLatin1Char('-') + boden.trimmed() +
           QLatin1Char('-') + platz.trimmed();
}

// The plain text of a number, as the code letters are read from it.
QString zahlText(double v) {
    // Fifteen significant digits hide the binary noise of a double, and the comma replaces the
    // point: 12.5 becomes "12,5".
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// The index is the stored action number, so entries may not be reordered; 4 to 6 show just their
// digit. The range test comes before the array access.
QString PositionAktion(int aktion) {
    static const std::array<const char*, 10> namen = {
        "", "Werkstatt", "Büro", "Extern", "4", "5", "6", "Sonstige", "Fertig", "erledigt"};
    return aktion >= 0 && aktion < int(namen.size()) ? QString::fromUtf8(namen[size_t(aktion)])
                                                     : QString();
}

QString AbgabeText(int code) {
    static const std::array<const char*, 9> texte = {"keine",
                                                     "Prozent im Netto",
                                                     "Prozent im Brutto",
                                                     "Netto zzgl. Prozent",
                                                     "Brutto zzgl. Prozent",
                                                     "Fix im Netto",
                                                     "Fix im Brutto",
                                                     "Netto zzgl. Fix",
                                                     "Brutto zzgl. Fix"};
    return code >= 0 && code < int(texte.size()) ? QString::fromUtf8(texte[size_t(code)])
                                                 : QString();
}

QString PositionNummerText(const PositionZeile& z) {
    return z.ID2 ? QString::number(z.ID) + QLatin1Char('.') + QString::number(*z.ID2)
                 : QString::number(z.ID);
}

// Documents of groups 2 and 10 show Beschriftung when order types are on, and an empty one is not
// replaced by Bezeichnung.
QString BezeichnungGrid(const PositionZeile& z, bool auftragsEdition) {
    if (auftragsEdition && (z.BelegGruppeID == 2 || z.BelegGruppeID == 10))
        return z.Beschriftung.left(50);
    return core::TextToOneLine(z.Bezeichnung, 50);
}

double EKNetto(const PositionZeile& z, int preisNachkomma) {
    return z.EKRabatt ? RundeWert(preisNachkomma,
                                  positionBetraegeWert(z.Einkaufspreis) / 100 * (100 - *z.EKRabatt))
                      : positionBetraegeWert(z.Einkaufspreis);
}

double GesamtMenge(const PositionZeile& z, int mengeNachkomma, bool sorvanta) {
    if (sorvanta)
        return RundeWert(mengeNachkomma, positionBetraegeWert(z.Menge));
    return MengenFaktor(positionBetraegeWert(z.Menge), positionBetraegeWert(z.Multiplikator),
                        z.MultiplikatorJN, z.PreisEinheit, mengeNachkomma);
}

// An empty key and an unknown one both return quantity 0, which the callers take as "the price is
// for the whole quantity" and which keeps them from dividing by it.
std::pair<QString, int> PreiseinheitAnzeige(
    const QString& einheitIDa, const std::optional<std::pair<QString, int>>& gefunden) {
    if (einheitIDa.isEmpty())
        return {QStringLiteral("Gesamtpreis"), 0};
    return gefunden.value_or(std::pair{QStringLiteral("Unbekannt"), 0});
}

// A calculated price of 50 for a run of 500, with a price unit of 1000, gives 50 * 1000 / 500 =
// 100. With pem 0 the price passes through unchanged, even for a run of 0.
std::array<std::optional<double>, 4> KalkPreiseJeEinheit(const PositionZeile& z, int pem) {
    std::array<std::optional<double>, 4> out;
    for (size_t k = 0; k < 4; ++k)
        if (z.Auflage[k] && z.KalkPreis[k]) {
            // A run of quantity 0 has no price per unit rather than an infinite one.
            if (pem == 0)
                out[k] = *z.KalkPreis[k];
            else if (*z.Auflage[k] != 0)
                out[k] = *z.KalkPreis[k] * pem / *z.Auflage[k];
        }
    return out;
}

namespace {

// The run prices of the screen-printing edition: an offer prices its print runs, every other
// document its quantity, per price unit of the price-unit table.
void laufPreise(const PositionZeile& z, const PositionRahmen& r, PositionBetraege& b) {
    // A sub-position keeps pem at 0 and its unit fields empty, so its prices are taken as totals
    // and not scaled.
    int pem = 0;
    if (!z.ID2) {
        const auto [text, menge] = PreiseinheitAnzeige(z.MengeneinheitIDa, r.preiseinheit);
        b.PreiseinheitText = text;
        b.PreiseinheitMenge = pem = menge;
    }
    // A price of 20 per 1000 and a quantity of 2500 give 20 * 2500 / 1000 = 50.
    const auto jeEinheit = [pem](double preis, double menge) {
        return pem == 0 ? preis : preis * menge / pem;
    };
    const bool angebot = z.BelegGruppeID == 1;
    // An offer needs only its first run, and a missing price then counts as 0; other documents
    // need both quantity and price, or the three amounts stay empty.
    if ((angebot && z.Auflage[0]) || (!angebot && z.Menge && z.Preis[0])) {
        const double q = angebot ? *z.Auflage[0] : *z.Menge;
        const double netto =
            RundeWert(r.waehrungNachkomma, jeEinheit(positionBetraegeWert(z.Preis[0]), q));
        b.PreisNetto = netto;
        if (r.mwstFrei) {
            b.PreisBrutto = netto;
        } else {
            // The tax is rounded to the price decimals, the net amount to those of the currency.
            // Net 50 at 19 percent gives 9.5 tax and 59.5 gross; a missing rate counts as 0.
            b.PreisMwSt = RundeWert(r.preisNachkomma, r.mwstSatz.value_or(0) * netto / 100);
            b.PreisBrutto = netto + *b.PreisMwSt;
        }
    }
    // Runs 2 to 4 exist for offers only. Run 1 is already in PreisNetto, so PreisNettoLauf[0]
    // stays empty.
    if (angebot)
        for (size_t k = 1; k < 4; ++k)
            if (z.Auflage[k] && z.Preis[k])
                b.PreisNettoLauf[k] =
                    RundeWert(r.waehrungNachkomma, jeEinheit(*z.Preis[k], *z.Auflage[k]));
    b.KalkPreisPE = KalkPreiseJeEinheit(z, pem);
    if (z.FixDatum && z.FixDatum->isValid())
        b.KW = core::IsoWeekNumber(*z.FixDatum);
}

}  // namespace

PositionBetraege BerechnePosition(const PositionZeile& z, const PositionRahmen& r) {
    PositionBetraege b;
    const int p = r.preisNachkomma;
    // The order type's fee is part of the unit price from here on, so it is multiplied by the
    // quantity and discounted along with it.
    const double preis =
        positionBetraegeWert(z.EinzelPreis) +
        (r.auftragsEdition && r.auftragsTypPreise ? positionBetraegeWert(z.Preis[0]) : 0);

    b.Pos = PositionNummerText(z);
    // A negative source group gets the prefix "V-". The cuts here and below match the sizes of the
    // calculated text fields in PositionFelder.
    const int ug = z.UebernahmeGruppeID.value_or(0);
    b.UebernahmeGruppe =
        (ug < 0 ? QStringLiteral("V-") + BelegGruppeName(ug) : BelegGruppeName(ug)).left(12);
    b.BezeichnungGrid = BezeichnungGrid(z, r.auftragsEdition);
    b.RabattGrid = z.Rabatt;

    b.EKNetto = EKNetto(z, p);
    b.EKNettoCode = core::ZiffernCodieren(zahlText(b.EKNetto), r.preisCode).left(10);

    // This must be set before the totals, the weight and PositionWertDaten below, which all take
    // it as their factor.
    b.GesamtMenge = GesamtMenge(z, r.mengeNachkomma, r.sorvanta);
    b.GesamtOR = RundeWert(p, b.GesamtMenge * preis);
    b.GesamtGewicht = RundeWert(3, b.GesamtMenge * positionBetraegeWert(z.Gewicht));
    if (z.UebernahmeBelID)
        b.Uebernahme =
            QString(BelegArtBuchstabe(ug) + QLatin1Char('-') + QString::number(*z.UebernahmeBelID) +
                    QLatin1Char('-') + QString::number(z.UebernahmeID.value_or(0)))
                .left(16);

    const PositionWertDaten daten{.preis = preis,
                                  .rabatt = z.Rabatt,
                                  .faktor = b.GesamtMenge,
                                  .rabattdruck = r.rabattdruck,
                                  .preisNachkomma = p};
    b.GesamtPreis = PositionWert(daten);
    b.EinzelpreisNetto = EinzelpreisNachRabatt(daten);
    // A discount shows as a negative amount: GesamtPreis 27 against GesamtOR 30 gives -3.
    b.RabattPreis = b.GesamtPreis - b.GesamtOR;

    b.SummeEK = RundeWert(p, b.EKNetto * b.GesamtMenge);
    b.SummeEKCode = core::ZiffernCodieren(zahlText(b.SummeEK), r.preisCode).left(10);
    // The purchase sum is rounded before it is subtracted, as in SummeEK, so the two columns
    // agree: 27 less 3 * 6 is 9.
    b.Erloes = b.GesamtPreis - RundeWert(p, b.GesamtMenge * b.EKNetto);

    b.MwStSatz = r.mwstSatz;
    if (z.AbgabeCode > 0)
        b.AbgabeBetrag = articles::SteuerBetragBerechnen(z.AbgabeCode, !r.bruttopreise, preis,
                                                         positionBetraegeWert(z.AbgabeWert),
                                                         r.mwstSatz.value_or(0), p);

    b.MengeGrid = z.Menge;
    b.MultiplikatorGrid = z.Multiplikator;
    // Sub-positions leave the grid column empty, while MwStSatz above still carries their rate.
    if (!z.ID2)
        b.MwStGrid = r.mwstSatz;
    b.GeliefertGrid = z.Geliefert;

    if (r.multiLager) {
        b.AbLager = lager(z.AbLagerOrtIDa, z.AbLagerRegal, z.AbLagerBoden, z.AbLagerPlatz).left(16);
        b.ZuLager = lager(z.ZuLagerOrtIDa, z.ZuLagerRegal, z.ZuLagerBoden, z.ZuLagerPlatz).left(16);
    }
    if (r.sorvanta)
        laufPreise(z, r, b);
    // The mark appears on offers whose first run has a calculated price, and a stored 0 counts as
    // one.
    if ((r.aufKalkAktiv || r.sorvanta) && z.BelegGruppeID == 1 && z.KalkPreis[0])
        b.Vorkalkulation = QStringLiteral("V");
    if (r.objekte) {
        // An invalid action leaves the text empty and raises the flag; reporting is left to the
        // caller, since nothing here reaches the error log.
        if (z.Aktion < 0 || z.Aktion > 9) {
            b.aktionUngueltig = true;
        } else {
            b.AktionText = PositionAktion(z.Aktion);
            if (z.Aktion == 3 && !r.externName.isEmpty())
                b.AktionText += QStringLiteral(" bei ") + r.externName;
            b.AktionText = b.AktionText.left(40);
        }
    }
    return b;
}

}  // namespace vx::documents
