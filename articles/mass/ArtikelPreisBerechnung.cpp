/*
 * Computes the sales prices of the current article and writes them to its record.
 * ArtikelPreiseBerechnen reads the scheme, then PreiseBerechnen settles the purchase basis and VAT
 * factor, and berechnen applies either a flat change or the scheme's formulas. `lauf` and
 * `rundung` steer the run; the `Rechnung` of one run carries basis, error code and the pending net
 * and gross from step to step. The formulas' net and gross are normally held back and written
 * once, before the post. An exception ends in fehlgeschlagen, which takes back an edit begun here.
 */
#include "articles/mass/ArtikelPreisBerechnung.h"

#include "articles/ArticleSaveSteps.h"
#include "articles/SetElements.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

#include <cmath>
#include <exception>
#include <optional>

namespace vx::articles {

namespace {

using Wert = std::optional<double>;

QString nummer(const char* name, int n) {
    return QString::fromLatin1(name) + QString::number(n);
}

// A missing field and an empty one both come back as no value, so an optional column needs no
// check of its own and 0 stays a real price.
Wert wert(const db::Field* f) {
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// A column's prices are net for the net tiers and scales, gross for every other code.
bool spalteNetto(int code) {
    return code == 2 || code == 3;
}

// The net or gross of one run: its steps are kept here and only the last is written. A field
// that refuses a value, or has a rule of its own, gets each step as it comes.
struct Zwischenpreis {
    db::Field* feld = nullptr;
    Zwischenpreis* anderer = nullptr;
    Wert v;
    bool offen = false;

    // Readers in the same run get the pending value first, since the field may still hold the old
    // price.
    Wert wert() const { return offen ? v : wert(feld); }
    static Wert wert(const db::Field* f) { return f->isNull() ? Wert() : Wert(f->asFloat()); }
    void setze(Wert w) {
        v = w;
        offen = true;
        // Both are written here, the partner first, so a handler on this field reads the partner's
        // latest value.
        if ((w && std::isnan(*w)) || feld->readOnly() || feld->isCalculated() || feld->onChange ||
            feld->onValidate) {
            anderer->schreiben();
            schreiben();
        }
    }
    void schreiben() {
        if (!offen)
            return;
        // Reset before the write: if the field throws, a second vkSchreiben() skips this price and
        // can still write the other.
        offen = false;
        if (v)
            feld->setValue(*v);
        else
            feld->clear();
    }
};

}  // namespace

// The article fields a run reads and writes, looked up as the computation used to ask for
// them: the optional ones may be missing (null), the others fail the look-up at once.
struct ArtikelPreisRechner::Felder {
    // Prefix "Neu" sends the results to fields such as `NeuVKNetto`; without it the target fields
    // are the source fields themselves.
    Felder(db::Table& t, const QString& p) : prefix(p) {
        const auto noetig = [&t](const QString& name) { return &t.fieldByName(name); };
        const auto optional = [&t](const QString& name) { return t.findField(name); };
        artikelTyp = noetig(QStringLiteral("ArtikelTyp"));
        produktion = noetig(QStringLiteral("Produktion"));
        abMandant = noetig(QStringLiteral("NeuePreiseAbMandant"));
        neuePreiseAb = noetig(QStringLiteral("NeuePreiseAb"));
        ekWieVk = noetig(QStringLiteral("EKwieVK"));
        mwst = noetig(QStringLiteral("MwStSatzID"));
        gewicht = noetig(QStringLiteral("Gewicht"));
        lieferantEkWieVk = optional(QStringLiteral("LieferantEKwieVK"));
        ekNetto = optional(QStringLiteral("EKNetto"));
        neuEkNetto = optional(QStringLiteral("NeuEKNetto"));
        ekNettoRech = optional(QStringLiteral("EKNettoRech"));
        neuEkNettoRech = optional(QStringLiteral("NeuEKNettoRech"));
        vkNetto = optional(QStringLiteral("VKNetto"));
        vkBrutto = optional(QStringLiteral("VKBrutto"));
        zielEkNetto = noetig(p + QStringLiteral("EKNetto"));
        zielVkNetto = noetig(p + QStringLiteral("VKNetto"));
        zielVkBrutto = noetig(p + QStringLiteral("VKBrutto"));
        for (int n = 1; n <= 5; ++n) {
            const size_t i = size_t(n - 1);
            staffelCode[i] = noetig(nummer("StaffelCode", n));
            staffelMenge[i] = noetig(nummer("StaffelMenge", n));
            staffelPreis[i] = optional(nummer("StaffelPreis", n));
            zielStaffelPreis[i] = noetig(p + nummer("StaffelPreis", n));
        }
    }
    QString prefix;
    db::Field *artikelTyp, *produktion, *abMandant, *neuePreiseAb, *ekWieVk, *mwst, *gewicht;
    db::Field *lieferantEkWieVk, *ekNetto, *neuEkNetto, *ekNettoRech, *neuEkNettoRech, *vkNetto,
        *vkBrutto;
    std::array<db::Field*, 5> staffelCode{}, staffelMenge{}, staffelPreis{};
    // With the prefix: where the results go.
    db::Field *zielEkNetto, *zielVkNetto, *zielVkBrutto;
    std::array<db::Field*, 5> zielStaffelPreis{};
};

// The state of one article's run.
struct ArtikelPreisRechner::Rechnung {
    db::Table& a;
    const Felder& fd;
    int code = 0;
    bool ok = true;
    Wert ek, ekRech;  // nothing: missing
    double fix = 0;   // the fixed sales prices of a set's elements
    double f = 1;     // VAT factor
    // The formulas' net and gross, written when the run has them.
    Zwischenpreis vkNetto{}, vkBrutto{};

    // Links net and gross to each other by address, so it has to run after the object has reached
    // its final place; a copy would still point into the old one.
    void vkVorbereiten() {
        vkNetto.feld = fd.zielVkNetto;
        vkNetto.anderer = &vkBrutto;
        vkBrutto.feld = fd.zielVkBrutto;
        vkBrutto.anderer = &vkNetto;
    }
    void vkSchreiben() {
        vkNetto.schreiben();
        vkBrutto.schreiben();
    }

    static void setze(db::Field* fl, Wert v) {
        if (v)
            fl->setValue(*v);
        else
            fl->clear();
    }
};

ArtikelPreisRechner::ArtikelPreisRechner(TDatenModul& dm, db::Table& artikel, SetElements& elemente)
    : dm_(dm), artikel_(artikel), elemente_(elemente) {}

ArtikelPreisRechner::~ArtikelPreisRechner() = default;

// Ends the time in which runs reuse one field look-up; the cached pointers are dropped, so the
// next run looks the fields up again.
ArtikelPreisRechner::FelderHalten::~FelderHalten() {
    r_.felderHalten_ = false;
    r_.felder_.reset();
}

void ArtikelPreisRechner::FehlerMelden() {
    if (!fehler_)
        return;
    // Copied out and reset before the report, so one failure is reported once, even if reporting
    // leads back here.
    const auto [ida, text] = *fehler_;
    fehler_.reset();
    core::ReportError(QStringLiteral("DlgArtikelPreisfindung.ArtikelPreiseBerechnen"), ida, text);
}

QString ArtikelPreisRechner::GetFehlerText(int code) {
    switch (code) {
        case 2:
            return QStringLiteral("Kein Netto-EK vorhanden");
        case 3:
            return QStringLiteral("Kein rechnerischer Netto-EK vorhanden");
        case 5:
            return QStringLiteral("Artikel-Lieferant nicht gefunden");
        case 6:
            return QStringLiteral("Element nicht gefunden");
        default:
            return {};
    }
}

double ArtikelPreisRechner::mwstFaktor(const QVariant& mwstSatzId) {
    // Without a VAT ID or a VAT table the factor is 1 and gross equals net.
    if (mwstSatzId.isNull() || !dm_.TMwStSaetze)
        return 1;
    // The cached factors hold for one price date, as rates change over time; another date empties
    // the cache.
    if (faktorenDatum_ != lauf.preisDatum) {
        faktoren_.clear();
        faktorenDatum_ = lauf.preisDatum;
    }
    const int id = mwstSatzId.toInt();
    const auto it = faktoren_.constFind(id);
    if (it != faktoren_.constEnd())
        return it.value();
    // A rate of 19 gives 1.19.
    const double f =
        1 +
        shell::LoadMwStSatz(core::ownCursor(mwst_, *dm_.TMwStSaetze), id, lauf.preisDatum) / 100;
    faktoren_.insert(id, f);
    return f;
}

bool ArtikelPreisRechner::ArtikelPreiseBerechnen(db::Table* schema, bool post, bool showErrors,
                                                 int& code) {
    std::optional<PreisSchema> formeln;
    if (schema) {
        try {
            formeln = PreisSchema::lesen(*schema);
        } catch (const std::exception& e) {
            // Nothing has been edited yet; passing the current state makes fehlgeschlagen leave
            // the record as it is.
            code = 0;
            return fehlgeschlagen(e, editing(artikel_));
        }
    }
    return PreiseBerechnen(formeln ? &*formeln : nullptr, post, showErrors, code);
}

bool ArtikelPreisRechner::PreiseBerechnen(const PreisSchema* schema, bool post, bool showErrors,
                                          int& code) {
    db::Table& a = artikel_;
    code = 0;
    // If the caller is already editing, no edit is begun here and none is cancelled on failure.
    const bool warEditiert = editing(a);
    const QString prefix = lauf.neuePreise ? QStringLiteral("Neu") : QString();
    std::optional<Rechnung> rechnung;
    try {
        // The look-up is reused only while a hold is on and the prefix is the same; a change
        // between current and new prices needs other target fields.
        if (!felderHalten_ || !felder_ || felder_->prefix != prefix)
            felder_ = std::make_unique<Felder>(a, prefix);
        const Felder& fd = *felder_;
        Rechnung& r = rechnung.emplace(Rechnung{a, fd, 0, true, {}, {}, 0, 1});
        r.vkVorbereiten();
        // Purchase basis.
        const int typ = fd.artikelTyp->asInteger();
        const bool set = typ == 5 || fd.produktion->asInteger() > 0;
        std::optional<BaugruppenSummen> summen;
        if (set) {
            elemente_.PreisDatum = lauf.preisDatum;
            summen = elemente_.BaugruppenEKBerechnen();
            r.code = summen->code;
            r.fix = summen->fixSumme;
            // A sum with an element price missing is not taken as a basis; `ek` stays empty and
            // the formulas clear what rests on it.
            if (r.code == 0 && !summen->ekFehlt)
                r.ek = summen->ekSumme;
            if (r.code == 0 && !summen->ekRechFehlt)
                r.ekRech = summen->ekRechSumme;
            // The run goes on either way. With the message it returns false and does not post;
            // without it the caller learns of the failed sums from `code` alone.
            if (showErrors && r.code > 0) {
                ui::showError(summen->meldung + QLatin1Char('!'));
                r.ok = false;
            }
        } else {
            const db::Field& abMandant = *fd.abMandant;
            const bool neu = NeuePreiseGueltig(abMandant.isNull() || abMandant.asBoolean(),
                                               dm_.Mandant.NeuePreiseAb, fd.neuePreiseAb->asDate(),
                                               lauf.preisDatum);
            const Wert neuEk = wert(fd.neuEkNetto);
            r.ek = neu && neuEk ? neuEk : wert(fd.ekNetto);
            const Wert neuEkRech = wert(fd.neuEkNettoRech);
            r.ekRech = neu && neuEkRech ? neuEkRech : wert(fd.ekNettoRech);
            const bool ekWieVk = fd.ekWieVk->asBoolean() ||
                                 (fd.lieferantEkWieVk && fd.lieferantEkWieVk->asBoolean());
            // `ekRech` serves as a basis only if its counterpart is filled: VKNetto when the
            // purchase price follows the sales price, EKNetto otherwise.
            if (!wert(ekWieVk ? fd.vkNetto : fd.ekNetto))
                r.ekRech.reset();
        }
        r.f = mwstFaktor(fd.mwst->value());

        if (!warEditiert)
            a.edit();
        if (summen) {
            // A set's purchase price includes the fixed sums: with two decimals, 10.004 plus 5
            // gives 15.00.
            const int p = dm_.Mandant.NachKommaPreis;
            r.setze(fd.zielEkNetto,
                    r.code > 0 ? Wert() : Wert(core::RundeWert(p, summen->ekSumme + r.fix)));
            db::Field& gewicht = *fd.gewicht;
            if (r.code > 0 || summen->gewicht < 0.001)
                gewicht.clear();
            else
                gewicht.setValue(core::RundeWert(3, summen->gewicht));
        }
        berechnen(r, schema);
        r.vkSchreiben();
        // A purchase price found missing by the formulas sets `code` but leaves `ok` true, so the
        // record is posted with its cleared prices and the result is true; callers must look at
        // `code` as well. Without `post` the record stays in edit for the caller.
        if (r.ok && post) {
            // A computed price is not a user's edit.
            core::SkipNextEditStamp skip;
            a.post();
        }
    } catch (const std::exception& e) {
        code = rechnung ? rechnung->code : 0;
        // The steps before the failure stay written, as they would have been one by one.
        if (rechnung) {
            // A second failure is swallowed so that the first one is reported. The values last
            // only if the caller was editing; otherwise fehlgeschlagen cancels the record.
            try {
                rechnung->vkSchreiben();
            } catch (const std::exception&) {
            }
        }
        return fehlgeschlagen(e, warEditiert);
    }
    code = rechnung->code;
    return rechnung->ok;
}

bool ArtikelPreisRechner::fehlgeschlagen(const std::exception& e, bool warEditiert) {
    db::Table& a = artikel_;
    QString text = QString::fromLocal8Bit(e.what());
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        text = dbError->message();
    if (!warEditiert && editing(a))
        a.cancel();
    fehler_ = {a.fieldByName(QStringLiteral("IDa")).asString(),
               text + QStringLiteral("|Artikel-Preise berechnen")};
    // When reporting is put off, `fehler_` waits for FehlerMelden(); a further failure before that
    // replaces it.
    if (!meldungAufschieben)
        FehlerMelden();
    return false;
}

// A flat change works without a scheme. Formulas without one compute no sales price, though a set
// still gets its purchase price and weight.
void ArtikelPreisRechner::berechnen(Rechnung& r, const PreisSchema* schema) {
    if (lauf.modus == PreisfindungLauf::Modus::Pauschal)
        pauschal(r, schema);
    else if (schema)
        formeln(r, *schema);
}

void ArtikelPreisRechner::pauschal(Rechnung& r, const PreisSchema* schema) {
    const Felder& fd = r.fd;
    const auto runden = [this](bool netto, double v) {
        return rundung.RundePreis(
            lauf.rundung.runden && (netto ? lauf.rundung.netto : lauf.rundung.brutto), false, v);
    };
    // `aktuell` the price as it is, `ziel` where the new one goes.
    const auto ersetzen = [&](const db::Field* aktuell, db::Field* ziel, bool netto) {
        // In new-price mode the source is the current price, so a rerun gives the same result.
        // Otherwise source and target are one field and a rerun adds up: with factor 1.05 and no
        // rounding, 100 becomes 105 and then 110.25.
        const Wert v = wert(aktuell);
        if (!v) {
            if (lauf.neuePreise)
                ziel->clear();
            return;
        }
        // The amount is net, so gross prices rise by it times the VAT factor: with 10 and 1.19,
        // net 100 becomes 110 and gross 119 becomes 130.90.
        const double neu =
            lauf.mitFaktor ? *v * lauf.wert : *v + (netto ? lauf.wert : lauf.wert * r.f);
        ziel->setValue(runden(netto, neu));
    };
    if (lauf.preise[kVKNetto])
        ersetzen(fd.vkNetto, fd.zielVkNetto, true);
    if (lauf.preise[kVKBrutto])
        ersetzen(fd.vkBrutto, fd.zielVkBrutto, false);
    for (size_t i = 0; i < 5; ++i) {
        if (!lauf.preise[kStaffel1 + i])
            continue;
        int code = fd.staffelCode[i]->asInteger();
        // A code in the scheme takes the place of the article's own, here only to decide between
        // net and gross; it is not stored.
        if (schema) {
            const int schemaCode = schema->spalten[i].code;
            if (schemaCode != 0)
                code = schemaCode;
        }
        ersetzen(fd.staffelPreis[i], fd.zielStaffelPreis[i], spalteNetto(code));
    }
}

void ArtikelPreisRechner::formeln(Rechnung& r, const PreisSchema& s) {
    const Felder& fd = r.fd;
    const auto runden = [this](bool netto, bool ohneLimit, double v) {
        return rundung.RundePreis(
            lauf.rundung.runden && (netto ? lauf.rundung.netto : lauf.rundung.brutto), ohneLimit,
            v);
    };
    const int basisNetto = s.basisNetto;
    const int basisBrutto = s.basisBrutto;
    const Wert faktorNetto = s.faktorNetto, betragNetto = s.betragNetto;
    const Wert faktorBrutto = s.faktorBrutto, betragBrutto = s.betragBrutto;
    const bool fixDa = r.fix > 0.009;
    // Unrounded results without the fixed sums, for prices based on them. A value not above 0
    // counts as not computed, and the stored price is used.
    double nettoBerechnet = -1, bruttoBerechnet = -1;

    // A missing purchase price raises its code; the price based on it is then cleared.
    const auto ekBasis = [&r](int basis) -> double {
        const Wert& v = basis == 1 ? r.ek : r.ekRech;
        if (!v) {
            // The code stays for the rest of the run, so later prices with a factor or an amount
            // are cleared too, whatever their basis.
            r.code = basis == 1 ? 2 : 3;
            return 0;
        }
        return *v;
    };
    const auto netto = [&] {
        if (!lauf.preise[kVKNetto] || basisNetto <= 0)
            return;
        // Without factor and amount only basis 4 writes, and that is the bare fixed sum; for the
        // others the price stays untouched.
        if (!faktorNetto && !betragNetto) {
            if (basisNetto == 4)
                r.vkNetto.setze(fixDa ? Wert(r.fix) : Wert());
            return;
        }
        bool fixFaellig = true;
        double v = 0;
        if (basisNetto <= 2) {
            v = ekBasis(basisNetto);
        } else if (basisNetto == 3) {
            if (bruttoBerechnet > 0) {
                v = bruttoBerechnet / r.f;
            } else {
                // The stored gross may already hold the fixed sums, so they are not added again.
                v = r.vkBrutto.wert().value_or(0) / r.f;
                fixFaellig = false;
            }
        }
        // An empty factor counts as 0, so a formula with just an amount gives that amount: 50 * 0
        // + 8 = 8.
        if (basisNetto < 4)
            v *= faktorNetto.value_or(0);
        if (betragNetto)
            v += *betragNetto;
        // Taken before the fixed sums are added; a price derived from it adds them itself, so they
        // count once.
        nettoBerechnet = v;
        if (fixFaellig && fixDa)
            v += r.fix;
        r.vkNetto.setze(r.code > 0 ? Wert() : Wert(v));
    };
    const auto brutto = [&] {
        if (!lauf.preise[kVKBrutto] || basisBrutto <= 0)
            return;
        bruttoBerechnet = 0;
        if (!faktorBrutto && !betragBrutto) {
            if (basisBrutto == 4)
                r.vkBrutto.setze(fixDa ? Wert(r.fix * r.f) : Wert());
            return;
        }
        bool fixFaellig = true;
        double v = 0;
        if (basisBrutto <= 2) {
            // Purchase price 50, VAT factor 1.19, factor 2 and amount 1 give 59.50 * 2 + 1.19 =
            // 120.19, before fixed sums.
            v = ekBasis(basisBrutto) * r.f;
        } else if (basisBrutto == 3) {
            if (nettoBerechnet > 0) {
                v = nettoBerechnet * r.f;
            } else {
                v = r.vkNetto.wert().value_or(0) * r.f;
                fixFaellig = false;
            }
        }
        if (basisBrutto < 4)
            v *= faktorBrutto.value_or(0);
        if (betragBrutto)
            v += *betragBrutto * r.f;
        bruttoBerechnet = v;
        if (fixFaellig && fixDa)
            v += r.fix * r.f;
        r.vkBrutto.setze(r.code > 0 ? Wert() : Wert(v));
    };
    // A net price based on the gross needs the gross first; otherwise it would start from the
    // stored one.
    if (basisNetto == 3) {
        brutto();
        netto();
    } else {
        netto();
        brutto();
    }

    const bool gewaehlt = lauf.modus == PreisfindungLauf::Modus::GewaehlteFormel;
    for (size_t i = 0; i < 5; ++i) {
        if (!lauf.preise[kStaffel1 + i])
            continue;
        db::Field* preisFeld = fd.zielStaffelPreis[i];
        db::Field& artikelCode = *fd.staffelCode[i];
        db::Field& artikelMenge = *fd.staffelMenge[i];
        const PreisSchema::Spalte& spalte = s.spalten[i];
        const int code = spalte.code;
        const Wert menge = spalte.menge;
        if (code > 0) {
            artikelCode.setValue(code);
            if (code > 2) {
                if (menge)
                    artikelMenge.setValue(*menge);
                else
                    artikelMenge.clear();
            }
            const int basis = spalte.basis;
            const Wert faktor = spalte.faktor, betrag = spalte.betrag;
            if (basis > 0 && !faktor && !betrag) {
                if (basis == 5)
                    r.setze(preisFeld, fixDa ? Wert(r.fix) : Wert());
            } else if (basis > 0) {
                const bool netSpalte = spalteNetto(code);
                const double fs = netSpalte ? 1 : r.f;
                bool fixFaellig = true;
                Wert v = 0.0;
                if (basis <= 2) {
                    // A column never comes from a purchase price that is not there.
                    v = basis == 1 ? r.ek : r.ekRech;
                    if (v)
                        *v *= fs;
                } else if (basis == 3) {
                    if (nettoBerechnet > 0) {
                        v = nettoBerechnet * fs;
                    } else {
                        v = r.vkNetto.wert().value_or(0) * fs;
                        fixFaellig = false;
                    }
                } else if (basis == 4) {
                    if (bruttoBerechnet > 0) {
                        v = bruttoBerechnet;
                    } else {
                        v = r.vkBrutto.wert().value_or(0);
                        fixFaellig = false;
                    }
                    // The gross basis already includes VAT, so it is divided for net columns and
                    // not multiplied for gross ones.
                    if (netSpalte)
                        *v /= r.f;
                }
                if (v) {
                    if (basis < 5)
                        *v *= faktor.value_or(0);
                    if (betrag)
                        *v += *betrag * fs;
                    if (fixFaellig && fixDa)
                        *v += r.fix * fs;
                }
                // Columns are rounded as they are written; the final rounding of net and gross
                // follows only after the loop and does not reach them.
                r.setze(preisFeld, r.code > 0 || !v ? Wert() : Wert(runden(netSpalte, false, *v)));
            }
        }
        if (gewaehlt) {
            // With a chosen formula the article takes over the column's definition: an unused
            // column gets code 3 and an empty quantity, and codes 1 and 2 lose theirs.
            artikelCode.setValue(code < 1 ? 3 : code);
            if (menge && code >= 3)
                artikelMenge.setValue(*menge);
            else
                artikelMenge.clear();
        }
    }

    // Final rounding, and the gross never below the net.
    if (lauf.preise[kVKNetto] && basisNetto > 0 && faktorNetto && r.vkNetto.wert())
        r.vkNetto.setze(runden(true, false, *r.vkNetto.wert()));
    if (basisBrutto <= 0 || !faktorBrutto)
        return;
    const Wert ungerundet = r.vkBrutto.wert();
    if (lauf.preise[kVKBrutto] && ungerundet)
        r.vkBrutto.setze(runden(false, false, *ungerundet));
    const Wert vkNetto = r.vkNetto.wert();
    if (!(lauf.preise[kVKNetto] && lauf.preise[kVKBrutto] && lauf.rundung.runden &&
          lauf.rundung.gegenprobe && vkNetto && ungerundet))
        return;
    const int p = dm_.Mandant.NachKommaPreis;
    const double g = core::RundeWert(p, *vkNetto * r.f);
    // With two decimals and VAT factor 1.19, net 99.99 needs a gross of at least 118.99. A gross
    // rounded to 118.90 is rounded again from the exact value with `ohneLimit` set; if it still
    // comes to 118.90, a net that has a formula factor is lowered to 118.90 / 1.19 = 99.92. The
    // 0.0001 absorbs floating-point noise.
    if (*r.vkBrutto.wert() < g - 0.0001) {
        r.vkBrutto.setze(runden(false, true, *ungerundet));
        if (*r.vkBrutto.wert() < g - 0.0001 && basisNetto > 0 && faktorNetto)
            r.vkNetto.setze(core::RundeWert(p, *r.vkBrutto.wert() / r.f));
    }
}

}  // namespace vx::articles
