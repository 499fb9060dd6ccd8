/*
 * Keeps the batch rows in step with the positions of batch articles. Issues and their reversals
 * touch the free quantity alone, while goods in and its reversal change the total and the free
 * quantity together. The position is read and not written: a batch made by a goods in is not noted
 * in it, so the reversal finds that batch again by group, document and barcode. The result tells
 * whether a batch changed, which the quantity booking uses to report whether the document moved
 * anything.
 */
#include "stock/booking/LosBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/SchrittCursor.h"

#include <cmath>

namespace vx::stock {

using documents::feld;

namespace {

void plus(db::Table& los, const char* name, double menge, int nachkomma) {
    db::Field& f = feld(los, name);
    f.setValue(core::RundeWert(nachkomma, f.asFloat() + menge));
}

}  // namespace

db::Table& LosBuchung::lose() {
    db::Table& t = cursor_.wie(*dm_.TArtikelLose);
    // A batch made or changed by a booking keeps the rules the batch list saves it with.
    t.onNewRecord = dm_.TArtikelLose->onNewRecord;
    t.beforePost = dm_.TArtikelLose->beforePost;
    t.beforeDelete = dm_.TArtikelLose->beforeDelete;
    return t;
}

// Actions outside 1 to 4 and quantities that are practically zero return false without a report,
// so the caller may pass on whatever action it has.
bool LosBuchung::buchen(db::Table& pos, const LosBeleg& beleg, int aktion, double q,
                        bool neuBuchung, const QString& kontext) {
    // A client that keeps no batches has no table for them.
    if (aktion < 1 || aktion > 4 || std::abs(q) <= 0.0009 || !core::switches().System.ArtikelLose ||
        !dm_.TArtikelLose)
        return false;
    const int nk = dm_.Mandant.NachKommaMenge;
    const db::Field& losId = feld(pos, "LosID");
    const QString artikel = feld(pos, "ArtikelIDa").asString();
    const auto nichtGefunden = [&](const QString& detail) {
        core::ReportError(kontext, detail,
                          QStringLiteral("Los \"%1\" zum Artikel \"%2\" nicht gefunden")
                              .arg(losId.asString(), artikel));
        return false;
    };
    // Here a position without a batch, or with a negative quantity, is passed over quietly. Action
    // 2 takes q from MengeFrei and action 1 gives it back; Menge keeps saying how much came in.
    if (aktion <= 2) {
        if (losId.isNull() || q <= 0.0009)
            return false;
        db::Table& los = lose();
        if (!los.findKey({losId.asInteger()}))
            return nichtGefunden(QString());
        los.edit();
        plus(los, "MengeFrei", aktion == 1 ? q : -q, nk);
        speichern(los);
        return true;
    }
    if (aktion == 3 && losId.isNull()) {
        if (neuBuchung)
            return false;
        db::Table& los = lose();
        los.append();
        for (const char* name : {"ArtikelIDa", "LosIDa", "MHDatum", "BelegGruppeID", "BelegID",
                                 "Barcode", "Bezeichnung"})
            feld(los, name).setValue(feld(pos, name).value());
        feld(los, "Konfektionsgroesse").setValue(feld(pos, "Groesse").value());
        feld(los, "Datum").setValue(beleg.Belegdatum);
        feld(los, "AdresseID").setValue(beleg.AdresseID);
        // The new batch starts wholly unused: with q = 12 all four fields hold 12. The reversal
        // compares Menge and MengeFrei to see whether that is still so.
        for (const char* name : {"Menge", "MengeFrei", "InventurMenge", "InventurBestand"})
            feld(los, name).setValue(q);
        feld(los, "EKNetto").setValue(feld(pos, "EinzelPreis").value());
        // The sales prices come from the position's Einkaufspreis and Volumenpunkte; its
        // EinzelPreis has already gone in as the purchase price.
        if (beleg.GruppeID != 10 && core::switches().System.ArtikelLosePreis) {
            feld(los, "VKNetto").setValue(feld(pos, "Einkaufspreis").value());
            feld(los, "VKBrutto").setValue(feld(pos, "Volumenpunkte").value());
        }
        speichern(los);
        return true;
    }
    db::Table& los = lose();
    if (!losId.isNull()) {
        if (!los.findKey({losId.asInteger()}))
            return nichtGefunden(positionSchluessel(pos));
    } else {
        // Only action 4 gets here, since a goods in without a batch has returned above. The three
        // key fields are ones that the goods in copied from the position.
        los.setIndexName(QStringLiteral("BelegIdx"));
        if (!los.findKey({feld(pos, "BelegGruppeID").value(), feld(pos, "BelegID").value(),
                          feld(pos, "Barcode").value()})) {
            core::ReportError(kontext, positionSchluessel(pos),
                              QStringLiteral("Los zu Position %1 / Artikel \"%2\" nicht gefunden")
                                  .arg(feld(pos, "ID").asInteger())
                                  .arg(artikel));
            return false;
        }
        const double menge = feld(los, "Menge").asFloat();
        // Exactly what this goods in brought, none of it used: the batch goes with it.
        if (std::abs(menge - q) < 0.001 &&
            std::abs(menge - feld(los, "MengeFrei").asFloat()) < 0.001) {
            los.deleteRecord();
            return true;
        }
    }
    los.edit();
    const double um = aktion == 3 ? q : -q;
    plus(los, "Menge", um, nk);
    plus(los, "MengeFrei", um, nk);
    speichern(los);
    return true;
}

}  // namespace vx::stock
