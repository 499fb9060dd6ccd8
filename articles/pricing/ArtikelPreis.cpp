/*
 * Works out what one article costs in a given document. The article row is read once, checked for
 * currency and VAT key, and its five price columns are combined with the codes of an optional
 * scheme. A tier price, a promotion and a quantity scale then compete, and the base price is used
 * only when none of them applies. The product group's levy is added to the winner before the
 * currency is converted or the amount rounded. The helper class Rechnung turns each candidate into
 * the document's net or gross mode before it is compared, so the order of these steps matters.
 */
#include "articles/pricing/ArtikelPreis.h"

#include "articles/ArticleSaveSteps.h"
#include "articles/CurrencyConversion.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"
#include "shell/lists/VatRates.h"

#include <QVariantList>

namespace vx::articles {

namespace {

// Float noise must not make two equal prices differ.
bool lower(double a, double b) {
    // 9.99999995 is not lower than 10, while 9.99 is. On a tie the callers keep the candidate they
    // already prefer.
    return a < b - 1e-7;
}

QString artikelPreisQuoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The article fields read, in this order.
enum Feld {
    Typ,
    SpalteEinheit,
    Schema,
    Waehrung,
    MwSt,
    Gruppe,
    VKNetto,
    VKBrutto,
    NeuVKNetto,
    NeuVKBrutto,
    Aktion,
    AktionBrutto,
    AktionVon,
    AktionBis,
    NeuAb,
    NeuAbMandant,
    // From here each name marks the first of five consecutive columns, so column n is found at
    // Code1 + n - 1. The blocks start at 16, 21, 26 and 31.
    Code1,
    Menge1 = Code1 + 5,
    Preis1 = Menge1 + 5,
    NeuPreis1 = Preis1 + 5,
};

// The positions must match the enum above exactly: sixteen single fields, then the four blocks of
// five. A field inserted in only one of the two places shifts every value behind it. The text is
// built once and then shared.
const QString& artikelFelder() {
    static const QString felder = [] {
        QStringList f{QStringLiteral("ArtikelTyp"),      QStringLiteral("PreisEinheit"),
                      QStringLiteral("PreisFindungIDa"), QStringLiteral("WaehrungIDa"),
                      QStringLiteral("MwStSatzID"),      QStringLiteral("WarenGruppeIDa"),
                      QStringLiteral("VKNetto"),         QStringLiteral("VKBrutto"),
                      QStringLiteral("NeuVKNetto"),      QStringLiteral("NeuVKBrutto"),
                      QStringLiteral("AktionsPreis"),    QStringLiteral("AktionsPreisBrutto"),
                      QStringLiteral("AktionVon"),       QStringLiteral("AktionBis"),
                      QStringLiteral("NeuePreiseAb"),    QStringLiteral("NeuePreiseAbMandant")};
        for (const char* name : {"StaffelCode", "StaffelMenge", "StaffelPreis", "NeuStaffelPreis"})
            for (int n = 1; n <= 5; ++n)
                f << QString::fromLatin1(name) + QString::number(n);
        return f.join(QLatin1Char(';'));
    }();
    return felder;
}

// Yields Code1 to Code5 at positions 0 to 4 and Menge1 to Menge5 at 5 to 9, which is what the
// scheme loop in ermitteln relies on.
const QString& schemaFelder() {
    static const QString felder = [] {
        QStringList f;
        for (const char* name : {"Code", "Menge"})
            for (int n = 1; n <= 5; ++n)
                f << QString::fromLatin1(name) + QString::number(n);
        return f.join(QLatin1Char(';'));
    }();
    return felder;
}

// One call: the article's row, whether new prices apply, and the VAT factor once loaded.
class Rechnung {
public:
    // Keeps references only, so the request and the row must outlive the object.
    Rechnung(const PreisTabellen& t, const PreisfindungEinstellungen& e, const PreisAnfrage& a,
             const QVariantList& row)
        : t_(t), e_(e), a_(a), row_(row) {}

    // A tax-free document counts as net even when it shows gross prices.
    bool zielNetto() const { return !(a_.brutto && !a_.mwstFrei); }

    void neuePreise(bool gelten) { neu_ = gelten; }

    // The price of field `feld`, its new price instead when new prices apply and it is set.
    std::optional<double> preis(int feld, int neuFeld) const {
        // The choice is made per field: where no new price is entered, the old one goes on
        // applying. Null in both gives no price, which is different from a price of 0.
        if (neu_ && !row_[neuFeld].isNull())
            return row_[neuFeld].toDouble();
        if (row_[feld].isNull())
            return std::nullopt;
        return row_[feld].toDouble();
    }
    std::optional<double> spaltenPreis(int n) const {
        // `n` runs from 1 to 5; column 3, for instance, reads positions 28 and 33.
        return preis(Preis1 + n - 1, NeuPreis1 + n - 1);
    }

    std::optional<double> faktor() {
        // The rate is looked up at most once, and only when a conversion needs it. The flag is set
        // before the look-up, so a missing rate shows its error once and later calls return
        // nothing silently.
        if (!faktorGeladen_) {
            faktorGeladen_ = true;
            if (const std::optional<double> satz =
                    shell::MwStSatz(t_.mwstSaetze, a_.mwstSatzID, a_.datum))
                faktor_ = 1 + *satz / 100;
            else
                ui::showError(QStringLiteral("Der Umsatzsteuersatz zur Kennung ") +
                              QString::number(a_.mwstSatzID) +
                              QStringLiteral(" konnte nicht geladen werden!"));
        }
        return faktor_;
    }

    // `value` in the document's mode; nothing when the VAT rate is missing.
    std::optional<double> modus(double value, bool quelleNetto, const char* label) {
        // With equal modes no rate is needed, so a missing one cannot spoil such a price.
        if (quelleNetto == zielNetto())
            return value;
        const std::optional<double> f = faktor();
        if (!f)
            return std::nullopt;
        // Only the step from gross to net is announced. At 19 percent, 119 gross becomes 100 net
        // here, and 100 net becomes 119 below.
        if (!quelleNetto) {
            if (a_.melden && !e_.TerminalModus)
                ui::showInformation(
                    QStringLiteral("Der ") + QString::fromLatin1(label) +
                    QStringLiteral("preis wird von Brutto nach Netto umgerechnet!"));
            return value / *f;
        }
        return value * *f;
    }

private:
    const PreisTabellen& t_;
    const PreisfindungEinstellungen& e_;
    const PreisAnfrage& a_;
    const QVariantList& row_;
    bool neu_ = false;
    // Kept apart from faktor_, since an empty faktor_ alone could mean either "not tried" or
    // "failed".
    bool faktorGeladen_ = false;
    std::optional<double> faktor_;
};

}  // namespace

QString PreisArtWort(unsigned preisArt) {
    // The number may lie outside the enum; it then ends in the default branch, as Keine does.
    switch (PreisArt(preisArt)) {
        case PreisArt::Grund:
            return QStringLiteral("Grund");
        case PreisArt::Staffel:
            return QStringLiteral("Staffel");
        case PreisArt::Mengenstaffel:
            return QStringLiteral("Mengenstaffel");
        case PreisArt::Aktion:
            return QStringLiteral("Aktions");
        default:
            return QStringLiteral("undefiniert");
    }
}

bool ArtikelPreisfindung::GetArtikelPreis(const PreisAnfrage& a, PreisErgebnis& out) {
    // One read lock over all look-ups of a price instead of one per look-up; the boxes wait
    // until it is released, so no workstation waits for this one's user.
    const ui::MessagesAfterwards boxes;
    // Declared after `boxes` because locals are destroyed in reverse order: the lock goes first,
    // then the boxes appear. Swapping the two lines would keep the lock while the user reads.
    const db::ReadScope read(t_.artikel.database());
    return ermitteln(a, out);
}

bool ArtikelPreisfindung::ermitteln(const PreisAnfrage& a, PreisErgebnis& out) {
    // Later returns can leave some fields filled, such as preisEinheit, so on false the caller
    // should not use `out`.
    out = PreisErgebnis{};
    if (a.artikel.isEmpty())
        return false;
    if (a.waehrung.isEmpty()) {
        ui::showError(QStringLiteral("Keine Preisermittlung ohne Währungsangabe!"));
        return false;
    }
    const QVariantList row = t_.artikel.lookup(QStringLiteral("IDa"), {a.artikel}, artikelFelder());
    if (row.isEmpty()) {
        ui::showError(QStringLiteral("Artikel ") + artikelPreisQuoted(a.artikel) +
                      QStringLiteral(" zur Preisermittlung nicht gefunden!"));
        return false;
    }
    const int typ = row[Typ].toInt();
    // These two article types end without a message, unlike the failed checks around them.
    if (typ == 7 || typ == 8)
        return false;
    if (!row[SpalteEinheit].isNull())
        out.preisEinheit = row[SpalteEinheit].toInt();

    const QString waehrung = row[Waehrung].toString();
    if (waehrung.isEmpty()) {
        ui::showError(QStringLiteral("Zur Preisermittlung muß beim Artikel ") + a.artikel +
                      QStringLiteral(" eine Währung hinterlegt werden!"));
        return false;
    }
    // Null is tested separately because toInt() would turn it into 0, which could match a request
    // with key 0.
    if (row[MwSt].isNull() || row[MwSt].toInt() != a.mwstSatzID) {
        ui::showError(
            QStringLiteral("Zur Preisermittlung aus den Artikeldaten ist eine "
                           "einheitliche Umsatzsteuerkennung erforderlich."));
        return false;
    }
    // The column rule: a scheme's code that is not 0 replaces the article's code and threshold.
    std::array<int, 6> code{};
    // Six slots let the column number 1 to 5 serve as the index; slot 0 stays unused.
    std::array<QVariant, 6> schwelle;
    for (int n = 1; n <= 5; ++n) {
        code[n] = row[Code1 + n - 1].toInt();
        schwelle[n] = row[Menge1 + n - 1];
    }
    const QString schema = row[Schema].toString();
    if (!schema.isEmpty()) {
        const QVariantList s =
            t_.preisfindung.lookup(QStringLiteral("IDa"), {schema}, schemaFelder());
        // A missing scheme ends the search, since the column codes would be incomplete. A missing
        // product group further down is only reported, and the price is found without a levy.
        if (s.isEmpty()) {
            core::ReportError(QStringLiteral("DatenModul"), QStringLiteral("GetArtikelPreis"),
                              QStringLiteral("Preisfindungs-Formel ") + artikelPreisQuoted(schema) +
                                  QStringLiteral(" nicht gefunden!"));
            return false;
        }
        // If the scheme has code 3 and threshold 100 in column 2, both replace the article's
        // values there, while the price still comes from the article. The threshold is taken over
        // even when null, which then rules the column out as a scale.
        for (int n = 1; n <= 5; ++n)
            if (const int c = s[n - 1].toInt(); c != 0) {
                code[n] = c;
                schwelle[n] = s[5 + n - 1];
            }
    }
    const QString gruppe = row[Gruppe].toString();
    if (!gruppe.isEmpty()) {
        const QVariantList g = t_.warengruppen.lookup(QStringLiteral("IDa"), {gruppe},
                                                      QStringLiteral("AbgabeCode;AbgabeWert"));
        if (g.isEmpty())
            core::ReportError(QStringLiteral("GetArtikelPreis"), QStringLiteral("WarenGruppe"),
                              QStringLiteral("Warengruppe ") + artikelPreisQuoted(gruppe) +
                                  QStringLiteral(" zum Artikel ") + artikelPreisQuoted(a.artikel) +
                                  QStringLiteral(" nicht gefunden"));
        else if (g[0].toInt() > 0) {
            // Reached only for codes above 0; otherwise code and value both stay 0 and no levy is
            // added.
            out.abgabeCode = unsigned(g[0].toInt());
            out.abgabeWert = g[1].toDouble();
        }
    }

    Rechnung r(t_, e_, a, row);
    // An empty NeuePreiseAbMandant counts as true.
    const bool mandantDatum = row[NeuAbMandant].isNull() || row[NeuAbMandant].toBool();
    r.neuePreise(NeuePreiseGueltig(mandantDatum, e_.NeuePreiseAb, row[NeuAb].toDate(), a.datum));

    // Tier price of the address, then the promotion when strictly lower.
    std::optional<double> sonder;
    unsigned sonderArt = 0;
    if (a.staffel >= 1 && a.staffel <= 5) {
        const std::optional<double> p = r.spaltenPreis(a.staffel);
        // A tier price of 0 is valid; a negative one is ignored.
        if (p && *p > -0.001) {
            // Codes 2 and 3 mark the column as net, any other code as gross.
            sonder = r.modus(*p, code[a.staffel] == 2 || code[a.staffel] == 3, "Staffel");
            if (!sonder)
                return false;
            sonderArt = unsigned(PreisArt::Staffel);
            out.rabattEntziehen = e_.StaffelRabatt[size_t(a.staffel)];
        }
    }
    // A missing date leaves that end of the promotion open, and both end days count as inside.
    const QDate von = row[AktionVon].toDate(), bis = row[AktionBis].toDate();
    // The promotion takes part only if its gross flag equals the document's. A conversion is
    // therefore needed only for a tax-free gross document.
    if (!row[Aktion].isNull() && row[AktionBrutto].toBool() == a.brutto &&
        (!von.isValid() || von <= a.datum) && (!bis.isValid() || bis >= a.datum)) {
        const std::optional<double> p =
            r.modus(row[Aktion].toDouble(), !row[AktionBrutto].toBool(), "Staffel");
        if (!p)
            return false;
        if (!sonder || lower(*p, *sonder)) {
            sonder = p;
            sonderArt = unsigned(PreisArt::Aktion);
            // The tier set this flag for its own price, so it must be withdrawn when the promotion
            // wins.
            out.rabattEntziehen = false;
        }
    }
    // Quantity scales: the highest column that matches wins.
    std::optional<double> skala;
    int skalaSpalte = 0;
    // Only columns whose code fits the document's display take part: 4 for gross, 3 for net.
    const int skalaCode = a.brutto ? 4 : 3;
    // Counts down and stops at the first match, so the column number decides, not the lowest
    // price. With thresholds 10, 50 and 100 in columns 1 to 3, a quantity of 60 takes column 2.
    for (int n = 5; n >= 1 && !skalaSpalte; --n) {
        const std::optional<double> p = r.spaltenPreis(n);
        // The tolerance lets 9.9995 reach a threshold of 10.
        if (code[n] != skalaCode || schwelle[n].isNull() || !p ||
            !(a.menge + 0.0009 > schwelle[n].toDouble()))
            continue;
        skala = r.modus(*p, !a.brutto, "Staffel");
        if (!skala)
            return false;
        skalaSpalte = n;
    }

    std::optional<double> preis;
    if (skala) {
        // On a tie the scale wins. If the special price wins, rabattEntziehen keeps the value set
        // with it.
        if (sonder && lower(*sonder, *skala)) {
            preis = sonder;
            out.preisArt = sonderArt;
        } else {
            preis = skala;
            out.preisArt = unsigned(PreisArt::Mengenstaffel);
            out.rabattEntziehen = e_.StaffelRabatt[size_t(skalaSpalte)];
        }
    } else if (sonder) {
        preis = sonder;
        out.preisArt = sonderArt;
    } else {
        const std::optional<double> netto = r.preis(VKNetto, NeuVKNetto);
        const std::optional<double> brutto = r.preis(VKBrutto, NeuVKBrutto);
        // Whenever VKBrutto is set, `brutto` holds a value, so the dereference below is defined.
        const bool bruttoDa = !row[VKBrutto].isNull();
        // A gross document prefers the gross price and falls back to net; a net document does the
        // reverse. With neither set, `preis` stays empty and the result is false.
        const bool ausBrutto = a.brutto ? bruttoDa : !netto && bruttoDa;
        if (ausBrutto || netto) {
            preis = ausBrutto ? r.modus(*brutto, false, "Grund") : r.modus(*netto, true, "Grund");
            if (!preis)
                return false;
            out.preisArt = unsigned(PreisArt::Grund);
        }
    }

    double wert = preis.value_or(0);
    // A surcharge levy goes on once, in the document's mode, so that the levy amount of the
    // position is exactly what was added.
    if (preis) {
        const double w = out.abgabeWert;
        switch (out.abgabeCode) {
            case 3:
            case 4:
                // A value of 5 turns 100 into 105; as a percentage it works alike in net and
                // gross.
                wert *= 1 + w / 100;
                break;
            case 7:
            case 8: {
                const bool netto = r.zielNetto();
                // Code 7 is a net amount and 8 a gross one, added unchanged when the document uses
                // the same mode.
                if ((out.abgabeCode == 7) == netto) {
                    wert += w;
                    break;
                }
                const std::optional<double> f = r.faktor();
                if (!f)
                    return false;
                // At 19 percent, a code 7 value of 2.00 adds 2.38 to a gross price, and a code 8
                // value of 2.38 adds 2.00 to a net one.
                wert += netto ? w / *f : w * *f;
                break;
            }
            default:
                break;
        }
    }
    if (waehrung != a.waehrung) {
        ui::showInformation(QStringLiteral("Der Preis des Artikels ist in der Währung ") +
                            waehrung + QStringLiteral(" und wird nach ") + a.waehrung +
                            QStringLiteral(" umgerechnet!"));
        // Comes after the levy, so price and levy are converted as one sum.
        const std::optional<double> umgerechnet =
            WaehrungUmrechnen(t_.waehrungen, waehrung, a.waehrung, wert, e_.NachKommaPreis);
        if (!umgerechnet)
            return false;
        wert = *umgerechnet;
    } else {
        wert = core::RundeWert(e_.NachKommaPreis, wert);
    }
    out.preis = preis ? wert : 0;
    return preis.has_value();
}

}  // namespace vx::articles
