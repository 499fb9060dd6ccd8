/*
 * Copies the current row of TBelegPosSumme into the row being filled in TBelegPositionen, then
 * corrects what must not travel unchanged. CopyPosition sets the switches and the error handling
 * around kopieren, which does the work in a fixed order: the general pass over the cached field
 * plan, then description, reference fields, quantity, article check and order-type prices. Later
 * steps read or overwrite what the general pass wrote, so they cannot move ahead of it. The row is
 * not posted here, and uebernahme.PositionDoppelt tells the caller that a second row is due.
 */
#include "document_editor/PositionCopier.h"

#include "articles/pricing/PositionTexts.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cmath>
#include <exception>
#include <set>

namespace vx::beleg {

namespace {

db::Field& kopieFeld(db::Table& t, const char* name) {
    return t.fieldByName(name);
}
// A field the plan found, else looked up by name (and not found).
db::Field& kopieFeld(db::Field* gefunden, db::Table& t, const char* name) {
    return gefunden ? *gefunden : t.fieldByName(name);
}

// Menge and Multiplikator are listed because kopieren fills them itself, and only when the target
// has no quantity yet. ID2 is not listed, so it travels like an ordinary field.
const std::set<QString> kNieKopiert = {
    QStringLiteral("BelegGruppeID"), QStringLiteral("BelegID"), QStringLiteral("ID"),
    QStringLiteral("Barcode"), QStringLiteral("Menge"), QStringLiteral("Multiplikator"),
    QStringLiteral("Geliefert"), QStringLiteral("Belegdatum"), QStringLiteral("AdresseID"),
    QStringLiteral("ProjektID"), QStringLiteral("WaehrungIDa"), QStringLiteral("Aktion"),
    QStringLiteral("Status"), QStringLiteral("AktionInfo"), QStringLiteral("ProduktionsStufe"),
    QStringLiteral("Checked"), QStringLiteral("ErfasstBenutzerID"), QStringLiteral("ErfasstDatum"),
    QStringLiteral("GeaendertBenutzerID"), QStringLiteral("GeaendertDatum"),
    // The new document's own head values: the position checks judge the row by them.
    QStringLiteral("BelegArtID"), QStringLiteral("BelegStatus"), QStringLiteral("MatchCode"),
    QStringLiteral("EmpfangsCode")};

// Paired by index with kQuelle: UebernahmeID2 takes ID2, for example. Both arrays need the same
// length and order, as the loops run over the size of kBezug alone.
const char* const kBezug[] = {"UebernahmeGruppeID", "UebernahmeBelID",   "UebernahmeID",
                              "UebernahmeID2",      "UebernahmeBarcode", "UebernahmeDatum"};
const char* const kQuelle[] = {"BelegGruppeID", "BelegID", "ID", "ID2", "Barcode", "Belegdatum"};

// Restores the price check on every exit.
class PreisPruefungZurueck {
public:
    // Must be created before the switch is changed, since it remembers the value found at this
    // moment.
    explicit PreisPruefungZurueck(bool& wert) : wert_(wert), alt_(wert) {}
    ~PreisPruefungZurueck() { wert_ = alt_; }
    PreisPruefungZurueck(const PreisPruefungZurueck&) = delete;
    PreisPruefungZurueck& operator=(const PreisPruefungZurueck&) = delete;

private:
    bool& wert_;
    bool alt_;
};

// The replacement and the blocked flag of the article `artikel`, empty when it does not exist.
// Without a range or a link the cursor's view holds every article, and a look-up leaves its
// record and window as they are; otherwise it is searched past them.
QVariantList artikelDaten(db::Table& link, const QString& artikel) {
    // The caller reads the result by index, 0 for the replacement and 1 for the blocked flag; the
    // fallback below returns the same order.
    const QString felder = QStringLiteral("ErsatzIDa;Gesperrt");
    if (!link.masterSource() && !link.hasRange())
        return link.lookup(QStringLiteral("IDa"), {artikel}, felder);
    const db::ViewGuard sicht(link);
    // Link and range both go, because either could hide the article and make it look as if it no
    // longer existed.
    link.setMasterSource(nullptr);
    link.cancelRange();
    link.setIndexName(QString());
    if (!link.findKey({artikel}))
        return {};
    return {kopieFeld(link, "ErsatzIDa").value(), kopieFeld(link, "Gesperrt").value()};
}

}  // namespace

// Asked while a plan is built, not for each row, so the answer may depend only on the name and the
// two flags that plan() compares.
bool PositionFeldKopieren(const QString& name, bool zielAuftragsartig, bool blockText) {
    if (kNieKopiert.count(name))
        return false;
    if (name == QLatin1String("AuftragsTypIDa"))
        return zielAuftragsartig;
    if (name == QLatin1String("Bezeichnung"))
        return blockText;
    return true;
}

PositionCopier::PositionCopier(Kontext& kontext) : k_(kontext) {}

void PositionCopier::CopyPosition(int Verknuepfung, bool PreisDoppelt, bool PreiseBehalten) {
    const PreisPruefungZurueck zurueck(k_.schalter.PreisPruefungAktiv);
    // The check is only ever switched off here. With BelegArtikelPreis set and PreiseBehalten
    // false it keeps the state the caller had.
    if (!BelegArtikelPreis || PreiseBehalten)
        k_.schalter.PreisPruefungAktiv = false;
    // Cleared on each call, also on the one for the second row, so the caller has to read the flag
    // before it copies again.
    k_.uebernahme.PositionDoppelt = false;
    try {
        // A row already in insert or edit state is used as it is. Starting the edit inside the try
        // lets its failure take the same way as a failed copy.
        if (k_.TBelegPositionen.state() == db::State::Browse)
            k_.TBelegPositionen.edit();
        kopieren(Verknuepfung, PreisDoppelt);
    } catch (const std::exception& e) {
        if (!FehlerMelden)
            throw;
        core::ReportError(QStringLiteral("FormBeleg"), QStringLiteral("CopyPosition"),
                          QString::fromUtf8(e.what()));
    }
}

const PositionCopier::Plan& PositionCopier::plan(db::Table& quelle, db::Table& ziel,
                                                 bool auftragsartig, bool blockText) {
    // The plan holds raw field pointers into both cursors, so it may be reused only while both
    // layout stamps and both flags are unchanged.
    if (plan_ && plan_->auftragsartig == auftragsartig && plan_->blockText == blockText &&
        plan_->quelle == quelle.layoutStamp() && plan_->ziel == ziel.layoutStamp())
        return *plan_;
    Plan p;
    p.auftragsartig = auftragsartig;
    p.blockText = blockText;
    p.quelle = quelle.layoutStamp();
    p.ziel = ziel.layoutStamp();
    // Fields calculated on either side and fields the target lacks drop out silently.
    for (db::Field* f : quelle.fields()) {
        if (f->isCalculated() || !PositionFeldKopieren(f->fieldName(), auftragsartig, blockText))
            continue;
        if (db::Field* z = ziel.findField(f->fieldName()); z && !z->isCalculated())
            p.paare.emplace_back(f, z);
    }
    // Missing fields are kept as null instead of being skipped, so that entry i still belongs to
    // kBezug[i].
    for (size_t i = 0; i < std::size(kBezug); ++i)
        p.bezug.emplace_back(ziel.findField(kBezug[i]), quelle.findField(kQuelle[i]));
    // Filled by position: the seven target fields, then the six source fields, in the order Felder
    // declares them. All have the same type, so a swapped pair would compile unnoticed.
    p.f = {ziel.findField("Bezeichnung"),       ziel.findField("Menge"),
           ziel.findField("Multiplikator"),     ziel.findField("MultiplikatorJN"),
           ziel.findField("ArtikelIDa"),        ziel.findField("Gebucht"),
           ziel.findField("ExternAdresseID"),   quelle.findField("Bezeichnung"),
           quelle.findField("Menge"),           quelle.findField("Multiplikator"),
           quelle.findField("MultiplikatorJN"), quelle.findField("BelegGruppeID"),
           quelle.findField("AuftragsTypIDa")};
    plan_ = std::move(p);
    return *plan_;
}

void PositionCopier::kopieren(int verknuepfung, bool preisDoppelt) {
    db::Table& ziel = k_.TBelegPositionen;
    db::Table& quelle = k_.TBelegPosSumme;
    db::Table& kopf = k_.TBelege;
    const core::SystemSwitches& sys = core::switches().System;
    // The sign is dropped, so groups -2 and 2 are treated alike. The target row must already carry
    // its group.
    const int zielGruppe = std::abs(kopieFeld(ziel, "BelegGruppeID").asInteger());
    const bool auftragsartig = zielGruppe == 2 || zielGruppe == 10;
    const bool element = kopieFeld(quelle, "ID2").asInteger() > 0;

    const Plan& pl = plan(quelle, ziel, auftragsartig, sys.BlockText);
    const Plan::Felder& f = pl.f;
    for (const auto& [von, nach] : pl.paare) {
        // Most fields of a position are blank on both sides: a blank over a blank changes
        // nothing, unless a rule of the field wants to hear of it.
        if (!nach->onChange && !nach->onValidate && von->isNull() && nach->isNull())
            continue;
        nach->setValue(von->value());
    }
    // Without block texts the plan leaves the description out, so it is set here, its placeholders
    // resolved with the new document's group and address.
    if (!sys.BlockText)
        kopieFeld(f.zielBezeichnung, ziel, "Bezeichnung")
            .setValue(articles::TextPlatzhalterErsetzen(
                kopieFeld(f.quelleBezeichnung, quelle, "Bezeichnung").asString(),
                kopieFeld(kopf, "GruppeID").asInteger(), kopieFeld(kopf, "AdresseID").asInteger(),
                false, false, false));

    // An element row belongs to its set, not to the source's set.
    if (element)
        verknuepfung = 0;
    // A value of 1 needs no branch: the general pass has already copied the source's own
    // reference. With 2, a source row with BelegID 120 and ID 3 gives UebernahmeBelID 120 and
    // UebernahmeID 3.
    for (size_t i = 0; i < std::size(kBezug); ++i) {
        const auto [nach, von] = pl.bezug[i];
        if (verknuepfung == 0)
            kopieFeld(nach, ziel, kBezug[i]).clear();
        else if (verknuepfung == 2)
            kopieFeld(nach, ziel, kBezug[i]).setValue(kopieFeld(von, quelle, kQuelle[i]).value());
    }

    const bool sorvanta = core::switches().EditionSorvanta;
    // A quantity already present in the target wins, and multiplier and flag are then left alone
    // as well. The Sorvanta edition skips the block for current groups up to 1.
    if (kopieFeld(f.zielMenge, ziel, "Menge").isNull() &&
        !(sorvanta && k_.module().zustand().BelegGruppeAktuell <= 1)) {
        if (!kopieFeld(f.quelleMenge, quelle, "Menge").isNull())
            kopieFeld(f.zielMenge, ziel, "Menge").setValue(f.quelleMenge->value());
        const db::Field& mult = kopieFeld(f.quelleMultiplikator, quelle, "Multiplikator");
        // Magnitudes below 0.001 count as no multiplier: 0.0005 is cleared, -2 is copied.
        if (!mult.isNull() && std::abs(mult.asFloat()) >= 0.001)
            kopieFeld(f.zielMultiplikator, ziel, "Multiplikator").setValue(mult.value());
        else
            kopieFeld(f.zielMultiplikator, ziel, "Multiplikator").clear();
        kopieFeld(f.zielMultiplikatorJN, ziel, "MultiplikatorJN")
            .setValue(kopieFeld(f.quelleMultiplikatorJN, quelle, "MultiplikatorJN").asBoolean() &&
                      (!mult.isNull() || sorvanta));
    }
    // The general pass may have brought the source's date along, so it is removed afterwards.
    if (std::abs(kopieFeld(kopf, "GruppeID").asInteger()) == 7)
        kopieFeld(ziel, "FixDatum").clear();

    // Read from the target after the general pass. The copy in `artikel` keeps the old number for
    // the messages even if the field is replaced below.
    db::Field& zielArtikel = kopieFeld(f.zielArtikel, ziel, "ArtikelIDa");
    const QString artikel = zielArtikel.asString();
    const QChar q = QLatin1Char('"');
    const QVariantList daten = artikelDaten(k_.TArtikelLink, artikel);
    if (!daten.isEmpty()) {
        const QString ersatz = daten.value(0).toString();
        const TDatenModulIni* ini = DatenModulIni();
        // A blocked article is only reported and stays in the row, even when it has a replacement.
        // The silent exchange applies to articles that are not blocked.
        if (daten.value(1).toBool()) {
            ui::showWarning(QStringLiteral("Der Artikel ") + q + artikel + q + " ist gesperrt!\n" +
                            (ersatz.isEmpty() ? QStringLiteral("Es ist kein Ersatzartikel "
                                                               "angegeben.")
                                              : QStringLiteral("Der Ersatzartikel ist ") + q +
                                                    ersatz + q + "."));
        } else if (!ersatz.isEmpty() && ini && ini->Belege.ArtNeuNrSilent) {
            zielArtikel.setValue(ersatz);
        }
    } else {
        ui::showWarning(QStringLiteral("Der Artikel ") + q + artikel + q +
                        " existiert nicht mehr!");
    }
    // The source's booking mark may have travelled with the general pass; the new row starts
    // unbooked.
    kopieFeld(f.zielGebucht, ziel, "Gebucht").setValue(false);
    kopieFeld(f.zielExternAdresse, ziel, "ExternAdresseID").clear();
    // Taken after a possible exchange, so it holds the replacement's number.
    k_.auswahl.LetzteArtikelIDa = zielArtikel.asString();
    if (sorvanta && produktion)
        produktion(quelle, ziel);

    const int quellGruppe =
        std::abs(kopieFeld(f.quelleGruppe, quelle, "BelegGruppeID").asInteger());
    const QString typ = kopieFeld(f.quelleTyp, quelle, "AuftragsTypIDa").asString();
    // What follows concerns only rows with an order type that come from group 2 or 10.
    if (!sys.AufTypen || typ.isEmpty() || (quellGruppe != 2 && quellGruppe != 10))
        return;
    const auto& typPreise = k_.module().summen().auftragsTypPreise;
    if (auftragsartig && typPreise && typPreise(kopf))
        return;
    // The second row keeps the EinzelPreis copied from the source and loses only Volumenpunkte
    // and, below, Preis1.
    if (preisDoppelt) {
        kopieFeld(ziel, "Volumenpunkte").clear();
    } else if (const auto art = auftragsTyp ? auftragsTyp(typ) : std::nullopt;
               art && art->PreiseDoppelt) {
        // With Preis1 12.50 and EinzelPreis 40, this row gets EinzelPreis 12.50 and the type's
        // name above the caption, and the flag asks for a second row, which keeps the 40. With
        // Preis1 0 the price stays, and the text is the caption followed by the source's
        // description, if there is one.
        const double preis1 = kopieFeld(quelle, "Preis1").asFloat();
        QString text = preis1 > 0.009 ? art->Bezeichnung + QLatin1Char('\n') : QString();
        text += kopieFeld(quelle, "Beschriftung").asString();
        if (kopieFeld(quelle, "EinzelPreis").asFloat() > 0.009 && preis1 > 0.009) {
            k_.uebernahme.PositionDoppelt = true;
            kopieFeld(ziel, "EinzelPreis").setValue(preis1);
        } else if (const QString b = kopieFeld(quelle, "Bezeichnung").asString(); !b.isEmpty()) {
            text += QLatin1Char('\n') + b;
        }
        // Replaces the description set earlier, whether it was copied or had its placeholders
        // resolved.
        kopieFeld(ziel, "Bezeichnung").setValue(text);
    }
    // Reached with or without a matching order type, so Preis1 is emptied in each of these cases.
    kopieFeld(ziel, "Preis1").clear();
}

}  // namespace vx::beleg
