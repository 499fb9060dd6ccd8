/*
 * Builds Varial records as text from the document in the shared context: Buc and Div give a main
 * record, Sab a split line, and Div with VAT on a second rate a tax record as well.
 * GetVarialSatz() looks up the payment term and VAT code on cursors of its own, settles tax
 * number, signs and accounts, fills a structure of values and has it formatted. Accounts and
 * record numbers go back into the context, and the caller's remainder ties successive split lines
 * together. Failures clear ok_, which becomes the return value.
 */
#include "accounting/fibu/VarialSatzBauer.h"

#include "accounting/export/ExportFields.h"
#include "accounting/export/VarialSatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <cmath>

namespace vx::accounting::fibu {

namespace {

using db::Table;
namespace ex = exports;

constexpr int kVsGruppeGutschrift = 5;
constexpr int kVsArtBarverkauf = 6;

const db::Field& vsFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}

double vsBetrag(Table& t, const QString& name) {
    const db::Field& f = vsFeld(t, name);
    return f.isNull() ? 0.0 : f.asFloat();
}

int vsZahl(Table& t, const QString& name) {
    const db::Field& f = vsFeld(t, name);
    return f.isNull() ? 0 : f.asInteger();
}

QString vsText(Table& t, const QString& name) {
    return vsFeld(t, name).asString();
}

// An account column as text; empty or 0 gives an empty text.
QString vsKonto(const db::Field& f) {
    return f.isNull() || f.asInteger() == 0 ? QString() : QString::number(f.asInteger());
}

// The "Neu" suffix of a VAT code once its date has come.
QString vsNeu(Table& mwst, const QDate& belegdatum) {
    // The change takes effect on the day itself: with AbDatum 01.07.2020 a document of that day
    // reads the columns ending in Neu, one of 30.06.2020 the plain ones.
    const db::Field& ab = vsFeld(mwst, QStringLiteral("AbDatum"));
    return !ab.isNull() && ab.asDate().isValid() && ab.asDate() <= belegdatum
               ? QStringLiteral("Neu")
               : QString();
}

QChar vsGegenteil(QChar v) {
    return v == u'+' ? u'-' : u'+';
}

}  // namespace

// Opened once per builder and reused for each record, rather than opened again for every line.
struct VarialSatzBauer::Cursoren {
    explicit Cursoren(TDatenModul& dm)
        : bedingungen(printforms::ownCursor(*dm.TZahlungsbedingungen)),
          mwst(printforms::ownCursor(*dm.TMwStSaetze)) {}
    std::unique_ptr<Table> bedingungen, mwst;
};

VarialSatzBauer::VarialSatzBauer(FibuSatzKontext& kontext)
    : k_(kontext), c_(std::make_unique<Cursoren>(kontext.dm)) {}

// Defined here because the unique_ptr can delete Cursoren only where that type is complete.
VarialSatzBauer::~VarialSatzBauer() = default;

// Shows the message and clears ok_ but does not end the caller, so several messages can appear for
// one record. Only Buc adds the document's group and number.
void VarialSatzBauer::fehler(const QString& text, int art) {
    ok_ = false;
    QString meldung = text;
    if (art == Buc)
        meldung += u'\n' +
                   documents::BelegGruppeName(vsZahl(*k_.beleg, QStringLiteral("GruppeID"))) +
                   u' ' + vsText(*k_.beleg, QStringLiteral("ID"));
    ui::showError(QStringLiteral("Fibu: ") + meldung);
}

// For Buc a positive `konto` is the counter account. For Sab -1 means the rate's discount account,
// 0 its sales account and any other value the account itself. Only Sab uses `betrag` as the amount
// and reads or lowers `rest`. Some failures come after `satz` is filled, so the return value
// decides, not the text.
bool VarialSatzBauer::GetVarialSatz(QString& satz, QString& steuerSatz, double& rest, int art,
                                    int mwStSatzId, int konto, double betrag, double prozent) {
    satz.clear();
    steuerSatz.clear();
    ok_ = true;
    Table& b = *k_.beleg;
    FibuLauf& lauf = k_.lauf;
    const QDate belegdatum = vsFeld(b, QStringLiteral("Belegdatum")).asDate();

    // The payment term and the VAT code; a failure here ends the call.
    Table& zb = *c_->bedingungen;
    const QString bedingung = vsText(b, QStringLiteral("ZahlungsbedingungIDa"));
    bool bedingungGefunden = false;
    // A document may do without a payment term, but a term it names must exist.
    if (!bedingung.isEmpty()) {
        bedingungGefunden = zb.locate(QStringLiteral("IDa"), {bedingung});
        if (!bedingungGefunden)
            fehler(QStringLiteral("Zahlungsbedingung \"") + bedingung +
                       QStringLiteral("\" nicht gefunden!"),
                   art);
    }
    Table& m = *c_->mwst;
    QString neu;
    // Looked up even for a VAT-free document, because the sales account may be read from this
    // record.
    if (!m.locate(QStringLiteral("ID"), {mwStSatzId}))
        fehler(QStringLiteral("Umsatzsteuer-Kennung ") + QString::number(mwStSatzId) +
                   QStringLiteral(" nicht gefunden!"),
               art);
    else
        neu = vsNeu(m, belegdatum);
    // Tested after both look-ups, so that a document lacking both shows both messages. No record
    // number has been used yet.
    if (!ok_) {
        k_.FibuDateiLink.clear();
        return false;
    }

    const bool gutschrift = vsZahl(b, QStringLiteral("GruppeID")) == kVsGruppeGutschrift;
    const bool mwstFrei = vsFeld(b, QStringLiteral("MwStfrei")).asBoolean();
    ex::VarialHauptsatzWerte w;
    w.kopf.firma = QString::number(k_.FibuFirma);
    w.kopf.periode = belegdatum.toString(QStringLiteral("yyyyMM"));
    w.kopf.exportDatum = lauf.ExportDatum;
    // Shows the number after the last one; FibuLaufNr itself is not raised here.
    w.kopf.laufNr = QString::number(lauf.FibuLaufNr + 1);
    w.satzArt = art == Buc ? QStringLiteral("BUC")
                           : (art == Div ? QStringLiteral("DIV") : QStringLiteral("SAB"));
    w.belegId = vsText(b, QStringLiteral("ID"));
    w.belegdatum = belegdatum;
    w.belegTyp = gutschrift ? QStringLiteral("AG ") : QStringLiteral("AR ");
    w.prozent = QStringLiteral("0,00");
    QString skontoTage = QStringLiteral("0");
    QString skontoProzent = QStringLiteral("0,00");
    QString nettoTage = QStringLiteral("0");
    QString skontoDatum = QStringLiteral("000000");
    bool ohneBedingung = true;

    // The tax number.
    if (art == Div && !mwstFrei && !vsFeld(b, QStringLiteral("MwStSatzID2")).isNull()) {
        // With a second rate on the document no single tax number applies, and the percentage
        // stays at 0,00.
        w.steuerNr = QStringLiteral("999");
    } else if (mwstFrei) {
        w.steuerNr = k_.FibuStSatzNrOhneMwSt;
    } else {
        const db::Field& nr = vsFeld(m, QStringLiteral("FiBuSatzNummer") + neu);
        w.steuerNr = nr.isNull() ? QString() : QString::number(nr.asInteger());
        w.prozent = ex::VarialBetrag(prozent);
    }

    // The signs.
    QChar vorzeichen1 = gutschrift ? u'-' : u'+';
    if (art == Sab)
        vorzeichen1 = vsGegenteil(vorzeichen1);
    if (betrag < -0.009)
        vorzeichen1 = vsGegenteil(vorzeichen1);
    // The VAT amounts carry the opposite sign of the gross amount.
    const QChar vorzeichen2 = vsGegenteil(vorzeichen1);

    // The document's account and its kind.
    QString debitor = vsKonto(vsFeld(b, QStringLiteral("DebKredKonto")));
    if (debitor.isEmpty() && vsZahl(b, QStringLiteral("ArtID")) == kVsArtBarverkauf) {
        // A cash sale without an account of its own asks for one here. Getting none fails the
        // record without leaving the method.
        if (const std::optional<QString> konto =
                BarverkaufKonto(lauf, vsZahl(b, QStringLiteral("GruppeID")), w.belegId))
            debitor = *konto;
        else
            ok_ = false;
    }
    // With accounts of kind the last digit of a stored account is its kind.
    const auto teilen = [&](QString kontoText, QChar ohneKennung) {
        // With FibuKontoKennung the stored 100011 becomes account 10001 of kind 1. Without it the
        // account stays whole and the kind is the default passed in: 1 for the document's account,
        // 0 for the other side.
        std::pair<QString, QChar> r{kontoText, ohneKennung};
        if (lauf.FibuKontoKennung && !kontoText.isEmpty()) {
            r.second = kontoText.back();
            r.first = kontoText.left(kontoText.size() - 1);
        }
        return r;
    };
    const auto [debKonto, debArt] = teilen(debitor, u'1');

    if (art == Buc || art == Div) {
        w.kontoArt = debArt;
        w.konto = debKonto;
        k_.Konto = debKonto;
        w.buchungsArt = gutschrift ? u'2' : u'1';
        // All due dates count from this day, not from the document date: a document of 01.03. with
        // 10 ValutaTage and 30 net days falls due on 10.04.
        const QDate valuta = belegdatum.addDays(vsZahl(b, QStringLiteral("ValutaTage")));
        int netto = 0;
        int skonto = 0;
        if (bedingungGefunden) {
            ohneBedingung = false;
            const double sp = vsBetrag(zb, QStringLiteral("SkontoProzent"));
            const int st = vsZahl(zb, QStringLiteral("SkontoTage"));
            const int nt = vsZahl(zb, QStringLiteral("NettoTage"));
            // For direct debit NettoTage has no effect. With a discount the net term ends 7 days
            // after the discount term, so 10 days give 17; without one SkontoTage is the term, or
            // 7 days when that is 0.
            if (vsZahl(zb, QStringLiteral("Bankeinzug")) > 0) {
                if (sp > 0.009) {
                    skonto = st;
                    skontoProzent = ex::VarialBetrag(sp);
                    netto = st + 7;
                } else {
                    netto = st > 0 ? st : 7;
                }
            } else if (sp > 0.009) {
                skonto = st;
                skontoProzent = ex::VarialBetrag(sp);
                // The net term must lie beyond the discount term: with 10 discount days, 30 net
                // days stay 30, while 5 net days become 17.
                netto = nt > st ? nt : st + 7;
            } else if (nt > 0) {
                netto = nt;
            } else {
                // A term with neither a discount nor net days is treated as no term, and the due
                // date is the value date itself.
                ohneBedingung = true;
            }
            skontoTage = QString::number(skonto);
            nettoTage = QString::number(netto);
        }
        if (skonto > 0)
            skontoDatum = ex::FormatExportDate(valuta.addDays(skonto));
        w.valuta = ex::FormatExportDate(valuta);
        const QDate faellig = valuta.addDays(netto);

        const double brutto = vsBetrag(b, QStringLiteral("BetragBrutto"));
        const double abschlagNetto = vsBetrag(b, QStringLiteral("AbschlagNetto"));
        const double abschlagMwSt = vsBetrag(b, QStringLiteral("AbschlagMwSt"));
        // The Abschlag amounts are taken off both figures: gross 119.00, net 100.00, AbschlagNetto
        // 40.00 and AbschlagMwSt 7.60 leave 71.40 gross and 11.40 VAT.
        w.brutto = ex::VarialBetrag(brutto - abschlagNetto - abschlagMwSt, vorzeichen1);
        w.mwst = ex::VarialBetrag(
            mwstFrei ? 0.0 : brutto - vsBetrag(b, QStringLiteral("BetragNetto")) - abschlagMwSt,
            vorzeichen2);
        // With VorSummenSkonto the discount goes out in lines of its own, so nothing is left here
        // that could earn one.
        const double skontofaehig = vsFeld(b, QStringLiteral("VorSummenSkonto")).asBoolean()
                                        ? 0.0
                                        : vsBetrag(b, QStringLiteral("SkontoSumme1")) +
                                              vsBetrag(b, QStringLiteral("SkontoSumme2")) +
                                              vsBetrag(b, QStringLiteral("SkontoSumme3")) -
                                              abschlagNetto;

        // With a setting other than 0 or 1 no text is set.
        const int textArt = k_.fibu.BuchTextLang;
        if (textArt == 0)
            w.text = vsText(b, QStringLiteral("Zeile2"));
        else if (textArt == 1)
            w.text = vsText(b, QStringLiteral("Matchcode")) + u' ' +
                     vsText(b, QStringLiteral("AdresseID")) + u' ' +
                     vsText(b, QStringLiteral("Zeile2"));

        // Div skips this, because its split lines name the sales accounts.
        if (art == Buc) {
            QString gegen;
            if (konto > 0) {
                gegen = QString::number(konto);
            } else {
                const int zone = vsZahl(b, QStringLiteral("FiBuZone"));
                // An account of 0 counts as not set up: the record fails with a message, though
                // the rest of it is still built.
                const auto mandant = [&](int wert, const QString& bezeichnung) {
                    if (wert == 0)
                        fehler(QStringLiteral(
                                   "In den Einstellungen zum Mandanten ist kein Fibu-Konto für ") +
                                   bezeichnung + QStringLiteral(" hinterlegt!"),
                               art);
                    return wert == 0 ? QString() : QString::number(wert);
                };
                if (zone == 1)
                    gegen = mandant(k_.FiBuKontoVKEU, QStringLiteral("Verkauf EU"));
                else if (zone == 2)
                    gegen = mandant(k_.FiBuKontoVKWelt, QStringLiteral("Verkauf Welt"));
                else
                    gegen = vsKonto(vsFeld(m, QStringLiteral("FiBuKontoVK") + neu));
            }
            const auto [g, gArt] = teilen(gegen, u'0');
            w.gegenkonto = g;
            w.gegenkontoArt = gArt;
        }
        k_.Gegenkonto = w.gegenkonto;

        w.zahlung.art = ohneBedingung ? ex::VarialZahlungsblock::Art::KeineBedingung
                                      : ex::VarialZahlungsblock::Art::Bedingung;
        w.zahlung.skontoTage = skontoTage;
        w.zahlung.skontoProzent = skontoProzent;
        w.zahlung.nettoTage = nettoTage;
        w.zahlung.skontoDatum = skontoDatum;
        w.zahlung.faellig = faellig;
        w.zahlung.skontofaehig = ex::VarialBetrag(skontofaehig, vorzeichen1);
    } else {
        // A split line mirrors the main record: the booking kinds 1 and 2 change places, and the
        // document's account moves to the counter side.
        w.buchungsArt = gutschrift ? u'1' : u'2';
        w.gegenkonto = debKonto;
        w.gegenkontoArt = debArt;
        QString eigenes;
        if (konto == -1)
            eigenes = vsKonto(vsFeld(m, QStringLiteral("FiBuSkontoVK") + neu));
        else if (konto == 0)
            eigenes = vsKonto(vsFeld(m, QStringLiteral("FiBuKontoVK") + neu));
        else
            eigenes = QString::number(konto);
        const auto [e, eArt] = teilen(eigenes, u'0');
        w.konto = e;
        w.kontoArt = eArt;
        k_.Konto = e;
        k_.Gegenkonto = debKonto;

        // The remainder is net, so a gross amount has to be converted before the two are compared:
        // 119.00 at 19 percent becomes 100.00.
        if (vsFeld(b, QStringLiteral("Bruttopreise")).asBoolean())
            betrag = core::RundeWert(k_.NachKommaWaehrung, betrag / (prozent / 100 + 1));
        // A cent lost to rounding goes into the last split line rather than to the document.
        const double abstand = std::fabs(betrag - rest);
        // Catches a difference of about one cent; the 1e-9 keeps floating-point noise from
        // deciding at the edges. An amount of 33.33 against a remainder of 33.34 becomes 33.34,
        // while a difference of 0.02 or more is taken as an ordinary remainder for further lines.
        if (k_.fibu.CentKorrektur && abstand > 0.009 + 1e-9 && abstand < 0.02 - 1e-9) {
            // Without a protocol callback the amount is corrected all the same, but neither logged
            // nor counted.
            if (k_.RundungProtokoll) {
                k_.RundungProtokoll(QString::number(lauf.VarialSatzNr) +
                                    QStringLiteral("  Betrag: ") + ex::VarialBetrag(betrag) +
                                    QStringLiteral("  Rest: ") + ex::VarialBetrag(rest));
                ++k_.RundungAnzahl;
            }
            betrag = rest;
        }
        // Lowers the caller's variable, so the next split line is compared with what is left;
        // after a correction it is 0.
        rest -= betrag;
        // The amount's own sign is already part of vorzeichen1, so only its size is passed.
        w.brutto = ex::VarialBetrag(std::fabs(betrag), vorzeichen1);
        w.zahlung.art = ex::VarialZahlungsblock::Art::Ohne;
    }

    // Raised only here, so a failed look-up at the start uses up no number.
    w.kopf.satzNr = QString::number(++lauf.VarialSatzNr);
    satz = ex::VarialHauptsatz(w);

    // The tax record of a divided document with more than one rate.
    if (art == Div && !mwstFrei && vsBetrag(b, QStringLiteral("MwStBetrag2")) != 0) {
        ex::VarialSteuersatzWerte s;
        s.kopf = w.kopf;
        // Tax records have a sequence of their own, so the number copied with the header is
        // replaced.
        s.kopf.satzNr = QString::number(++lauf.VarialSplitNr);
        s.kontoArt = w.kontoArt;
        s.konto = w.konto;
        s.belegId = w.belegId;
        s.belegdatum = belegdatum;
        const bool bruttopreise = vsFeld(b, QStringLiteral("Bruttopreise")).asBoolean();
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            const db::Field& id = vsFeld(b, QStringLiteral("MwStSatzID") + n);
            if (id.isNull())
                continue;
            // Moves the VAT cursor away from the record's own rate; tax number and accounts must
            // therefore be settled before this loop.
            if (!m.locate(QStringLiteral("ID"), {id.asInteger()})) {
                fehler(QStringLiteral("Umsatzsteuer-Kennung ") + QString::number(id.asInteger()) +
                           QStringLiteral(" nicht gefunden!"),
                       art);
                // The slot stays empty and the call will return false, but the remaining rates are
                // still checked.
                continue;
            }
            const db::Field& nr =
                vsFeld(m, QStringLiteral("FiBuSatzNummer") + vsNeu(m, belegdatum));
            const double mwst = vsBetrag(b, QStringLiteral("MwStBetrag") + n);
            double netto = vsBetrag(b, QStringLiteral("MwStPosSumme") + n);
            // With gross prices the position sum contains the VAT: 119.00 less 19.00 gives the net
            // 100.00.
            if (bruttopreise)
                netto -= mwst;
            // Each rate keeps its place from the document, so an empty second rate leaves a gap
            // instead of moving the third one up.
            ex::VarialSteuerSlot& slot = s.slots[i - 1];
            slot.steuerNr = nr.isNull() ? QString() : QString::number(nr.asInteger());
            slot.mwst = ex::VarialBetrag(mwst, vorzeichen2);
            slot.netto = ex::VarialBetrag(netto, vorzeichen2);
        }
        steuerSatz = ex::VarialSteuersatz(s);
    }
    k_.FibuDateiLink.clear();
    return ok_;
}

}  // namespace vx::accounting::fibu
