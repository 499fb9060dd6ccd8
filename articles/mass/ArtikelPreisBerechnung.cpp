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

#include <exception>
#include <optional>

namespace vx::articles {

namespace {

using Wert = std::optional<double>;

QString nummer(const char* name, int n) {
    return QString::fromLatin1(name) + QString::number(n);
}

Wert wert(db::Table& t, const QString& name) {
    const db::Field* f = t.findField(name);
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}
Wert wert(db::Table& t, const char* name) {
    return wert(t, QString::fromLatin1(name));
}
int zahl(db::Table& t, const QString& name) {
    return t.fieldByName(name).asInteger();
}

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// A column's prices are net for the net tiers and scales, gross for every other code.
bool spalteNetto(int code) {
    return code == 2 || code == 3;
}

const QString kFeldNetto = QStringLiteral("VKNetto");
const QString kFeldBrutto = QStringLiteral("VKBrutto");

}  // namespace

// The state of one article's run.
struct ArtikelPreisRechner::Rechnung {
    db::Table& a;
    QString prefix;
    int code = 0;
    bool ok = true;
    Wert ek, ekRech;  // nothing: missing
    double fix = 0;   // the fixed sales prices of a set's elements
    double f = 1;     // VAT factor

    db::Field& feld(const QString& name) const { return a.fieldByName(prefix + name); }
    Wert ziel(const QString& name) const {
        const db::Field& fl = feld(name);
        return fl.isNull() ? Wert() : Wert(fl.asFloat());
    }
    void setze(const QString& name, Wert v) const {
        if (v)
            feld(name).setValue(*v);
        else
            feld(name).clear();
    }
};

ArtikelPreisRechner::ArtikelPreisRechner(TDatenModul& dm, db::Table& artikel, SetElements& elemente)
    : dm_(dm), artikel_(artikel), elemente_(elemente) {}

ArtikelPreisRechner::~ArtikelPreisRechner() = default;

void ArtikelPreisRechner::FehlerMelden() {
    if (!fehler_)
        return;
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
    if (mwstSatzId.isNull() || !dm_.TMwStSaetze)
        return 1;
    if (faktorenDatum_ != lauf.preisDatum) {
        faktoren_.clear();
        faktorenDatum_ = lauf.preisDatum;
    }
    const int id = mwstSatzId.toInt();
    const auto it = faktoren_.constFind(id);
    if (it != faktoren_.constEnd())
        return it.value();
    const double f =
        1 +
        shell::LoadMwStSatz(core::ownCursor(mwst_, *dm_.TMwStSaetze), id, lauf.preisDatum) / 100;
    faktoren_.insert(id, f);
    return f;
}

bool ArtikelPreisRechner::ArtikelPreiseBerechnen(db::Table* schema, bool post, bool showErrors,
                                                 int& code) {
    db::Table& a = artikel_;
    Rechnung r{a, lauf.neuePreise ? QStringLiteral("Neu") : QString(), 0, true, {}, {}, 0, 1};
    code = 0;
    const bool warEditiert = editing(a);
    try {
        // Purchase basis.
        const int typ = zahl(a, QStringLiteral("ArtikelTyp"));
        const bool set = typ == 5 || zahl(a, QStringLiteral("Produktion")) > 0;
        std::optional<BaugruppenSummen> summen;
        if (set) {
            elemente_.PreisDatum = lauf.preisDatum;
            summen = elemente_.BaugruppenEKBerechnen();
            r.code = summen->code;
            r.fix = summen->fixSumme;
            if (r.code == 0 && !summen->ekFehlt)
                r.ek = summen->ekSumme;
            if (r.code == 0 && !summen->ekRechFehlt)
                r.ekRech = summen->ekRechSumme;
            if (showErrors && r.code > 0) {
                ui::showError(summen->meldung + QLatin1Char('!'));
                r.ok = false;
            }
        } else {
            const db::Field& abMandant = a.fieldByName(QStringLiteral("NeuePreiseAbMandant"));
            const bool neu = NeuePreiseGueltig(
                abMandant.isNull() || abMandant.asBoolean(), dm_.Mandant.NeuePreiseAb,
                a.fieldByName(QStringLiteral("NeuePreiseAb")).asDate(), lauf.preisDatum);
            const Wert neuEk = wert(a, "NeuEKNetto");
            r.ek = neu && neuEk ? neuEk : wert(a, "EKNetto");
            const Wert neuEkRech = wert(a, "NeuEKNettoRech");
            r.ekRech = neu && neuEkRech ? neuEkRech : wert(a, "EKNettoRech");
            const bool ekWieVk = a.fieldByName(QStringLiteral("EKwieVK")).asBoolean() ||
                                 (a.findField(QStringLiteral("LieferantEKwieVK")) &&
                                  a.fieldByName(QStringLiteral("LieferantEKwieVK")).asBoolean());
            if (!wert(a, ekWieVk ? "VKNetto" : "EKNetto"))
                r.ekRech.reset();
        }
        r.f = mwstFaktor(a.fieldByName(QStringLiteral("MwStSatzID")).value());

        if (!warEditiert)
            a.edit();
        if (summen) {
            const int p = dm_.Mandant.NachKommaPreis;
            r.setze(QStringLiteral("EKNetto"),
                    r.code > 0 ? Wert() : Wert(core::RundeWert(p, summen->ekSumme + r.fix)));
            db::Field& gewicht = a.fieldByName(QStringLiteral("Gewicht"));
            if (r.code > 0 || summen->gewicht < 0.001)
                gewicht.clear();
            else
                gewicht.setValue(core::RundeWert(3, summen->gewicht));
        }
        berechnen(r, schema);
        if (r.ok && post) {
            // A computed price is not a user's edit.
            core::SkipNextEditStamp skip;
            a.post();
        }
    } catch (const std::exception& e) {
        QString text = QString::fromLocal8Bit(e.what());
        if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
            text = dbError->message();
        if (!warEditiert && editing(a))
            a.cancel();
        fehler_ = {a.fieldByName(QStringLiteral("IDa")).asString(),
                   text + QStringLiteral("|Artikel-Preise berechnen")};
        if (!meldungAufschieben)
            FehlerMelden();
        code = r.code;
        return false;
    }
    code = r.code;
    return r.ok;
}

void ArtikelPreisRechner::berechnen(Rechnung& r, db::Table* schema) {
    if (lauf.modus == PreisfindungLauf::Modus::Pauschal)
        pauschal(r, schema);
    else if (schema)
        formeln(r, *schema);
}

void ArtikelPreisRechner::pauschal(Rechnung& r, db::Table* schema) {
    db::Table& a = r.a;
    const auto runden = [this](bool netto, double v) {
        return rundung.RundePreis(
            lauf.rundung.runden && (netto ? lauf.rundung.netto : lauf.rundung.brutto), false, v);
    };
    const auto ersetzen = [&](const QString& name, bool netto) {
        const Wert v = wert(a, name);
        if (!v) {
            if (lauf.neuePreise)
                r.feld(name).clear();
            return;
        }
        const double neu =
            lauf.mitFaktor ? *v * lauf.wert : *v + (netto ? lauf.wert : lauf.wert * r.f);
        r.feld(name).setValue(runden(netto, neu));
    };
    if (lauf.preise[kVKNetto])
        ersetzen(kFeldNetto, true);
    if (lauf.preise[kVKBrutto])
        ersetzen(kFeldBrutto, false);
    for (int n = 1; n <= 5; ++n) {
        if (!lauf.preise[size_t(kStaffel1 + n - 1)])
            continue;
        int code = zahl(a, nummer("StaffelCode", n));
        if (schema) {
            const int schemaCode = zahl(*schema, nummer("Code", n));
            if (schemaCode != 0)
                code = schemaCode;
        }
        ersetzen(nummer("StaffelPreis", n), spalteNetto(code));
    }
}

void ArtikelPreisRechner::formeln(Rechnung& r, db::Table& s) {
    db::Table& a = r.a;
    const auto runden = [this](bool netto, bool ohneLimit, double v) {
        return rundung.RundePreis(
            lauf.rundung.runden && (netto ? lauf.rundung.netto : lauf.rundung.brutto), ohneLimit,
            v);
    };
    const int basisNetto = zahl(s, QStringLiteral("BasisNetto"));
    const int basisBrutto = zahl(s, QStringLiteral("BasisBrutto"));
    const Wert faktorNetto = wert(s, "FaktorNetto"), betragNetto = wert(s, "BetragNetto");
    const Wert faktorBrutto = wert(s, "FaktorBrutto"), betragBrutto = wert(s, "BetragBrutto");
    const bool fixDa = r.fix > 0.009;
    double nettoBerechnet = -1, bruttoBerechnet = -1;

    // A missing purchase price raises its code; the price based on it is then cleared.
    const auto ekBasis = [&r](int basis) -> double {
        const Wert& v = basis == 1 ? r.ek : r.ekRech;
        if (!v) {
            r.code = basis == 1 ? 2 : 3;
            return 0;
        }
        return *v;
    };
    const auto netto = [&] {
        if (!lauf.preise[kVKNetto] || basisNetto <= 0)
            return;
        if (!faktorNetto && !betragNetto) {
            if (basisNetto == 4)
                r.setze(kFeldNetto, fixDa ? Wert(r.fix) : Wert());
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
                v = r.ziel(kFeldBrutto).value_or(0) / r.f;
                fixFaellig = false;
            }
        }
        if (basisNetto < 4)
            v *= faktorNetto.value_or(0);
        if (betragNetto)
            v += *betragNetto;
        nettoBerechnet = v;
        if (fixFaellig && fixDa)
            v += r.fix;
        r.setze(kFeldNetto, r.code > 0 ? Wert() : Wert(v));
    };
    const auto brutto = [&] {
        if (!lauf.preise[kVKBrutto] || basisBrutto <= 0)
            return;
        bruttoBerechnet = 0;
        if (!faktorBrutto && !betragBrutto) {
            if (basisBrutto == 4)
                r.setze(kFeldBrutto, fixDa ? Wert(r.fix * r.f) : Wert());
            return;
        }
        bool fixFaellig = true;
        double v = 0;
        if (basisBrutto <= 2) {
            v = ekBasis(basisBrutto) * r.f;
        } else if (basisBrutto == 3) {
            if (nettoBerechnet > 0) {
                v = nettoBerechnet * r.f;
            } else {
                v = r.ziel(kFeldNetto).value_or(0) * r.f;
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
        r.setze(kFeldBrutto, r.code > 0 ? Wert() : Wert(v));
    };
    if (basisNetto == 3) {
        brutto();
        netto();
    } else {
        netto();
        brutto();
    }

    const bool gewaehlt = lauf.modus == PreisfindungLauf::Modus::GewaehlteFormel;
    for (int n = 1; n <= 5; ++n) {
        if (!lauf.preise[size_t(kStaffel1 + n - 1)])
            continue;
        const QString preisFeld = nummer("StaffelPreis", n);
        db::Field& artikelCode = a.fieldByName(nummer("StaffelCode", n));
        db::Field& artikelMenge = a.fieldByName(nummer("StaffelMenge", n));
        const int code = zahl(s, nummer("Code", n));
        const Wert menge = wert(s, nummer("Menge", n));
        if (code > 0) {
            artikelCode.setValue(code);
            if (code > 2) {
                if (menge)
                    artikelMenge.setValue(*menge);
                else
                    artikelMenge.clear();
            }
            const int basis = zahl(s, nummer("Basis", n));
            const Wert faktor = wert(s, nummer("Faktor", n)), betrag = wert(s, nummer("Betrag", n));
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
                        v = r.ziel(kFeldNetto).value_or(0) * fs;
                        fixFaellig = false;
                    }
                } else if (basis == 4) {
                    if (bruttoBerechnet > 0) {
                        v = bruttoBerechnet;
                    } else {
                        v = r.ziel(kFeldBrutto).value_or(0);
                        fixFaellig = false;
                    }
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
                r.setze(preisFeld, r.code > 0 || !v ? Wert() : Wert(runden(netSpalte, false, *v)));
            }
        }
        if (gewaehlt) {
            artikelCode.setValue(code < 1 ? 3 : code);
            if (menge && code >= 3)
                artikelMenge.setValue(*menge);
            else
                artikelMenge.clear();
        }
    }

    // Final rounding, and the gross never below the net.
    if (lauf.preise[kVKNetto] && basisNetto > 0 && faktorNetto && r.ziel(kFeldNetto))
        r.setze(kFeldNetto, runden(true, false, *r.ziel(kFeldNetto)));
    if (basisBrutto <= 0 || !faktorBrutto)
        return;
    const Wert ungerundet = r.ziel(kFeldBrutto);
    if (lauf.preise[kVKBrutto] && ungerundet)
        r.setze(kFeldBrutto, runden(false, false, *ungerundet));
    const Wert vkNetto = r.ziel(kFeldNetto);
    if (!(lauf.preise[kVKNetto] && lauf.preise[kVKBrutto] && lauf.rundung.runden &&
          lauf.rundung.gegenprobe && vkNetto && ungerundet))
        return;
    const int p = dm_.Mandant.NachKommaPreis;
    const double g = core::RundeWert(p, *vkNetto * r.f);
    if (*r.ziel(kFeldBrutto) < g - 0.0001) {
        r.setze(kFeldBrutto, runden(false, true, *ungerundet));
        if (*r.ziel(kFeldBrutto) < g - 0.0001 && basisNetto > 0 && faktorNetto)
            r.setze(kFeldNetto, core::RundeWert(p, *r.ziel(kFeldBrutto) / r.f));
    }
}

}  // namespace vx::articles
