/*
 * Listens to changes of the quantity and of four print-run fields and passes them on to price
 * checks supplied from outside. A quantity is rounded first and then checked under the price field
 * that fits the edition; a run goes straight to its own check. The handlers hang on the table's
 * fields and point back to this object, so they are detached when it ends.
 */
#include "document_editor/PositionMenge.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "document_editor/Kontext.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::beleg {

namespace {

QString auflage(int lauf) {
    return QStringLiteral("Auflage") + QString::number(lauf);
}

}  // namespace

PositionMenge::~PositionMenge() {
    // Without install nothing is touched, so handlers set by others stay in place.
    if (!installiert_)
        return;
    db::Table& t = k_.TBelegPositionen;
    if (db::Field* f = t.findField(QStringLiteral("Menge")))
        f->onChange = nullptr;
    for (int lauf = 1; lauf <= 4; ++lauf) {
        if (db::Field* f = t.findField(auflage(lauf)))
            f->onChange = nullptr;
    }
}

void PositionMenge::install() {
    db::Table& t = k_.TBelegPositionen;
    if (db::Field* f = t.findField(QStringLiteral("Menge")))
        f->onChange = [this](db::Field& m) { MengeChange(m); };
    for (int lauf = 1; lauf <= 4; ++lauf) {
        if (db::Field* f = t.findField(auflage(lauf)))
            f->onChange = [this, lauf](db::Field& a) { AuflageChange(lauf, a); };
    }
    installiert_ = true;
}

void PositionMenge::MengeChange(db::Field& menge) {
    // The flag lives in the context, not here, and is known to be true past this point; that is
    // why both exits below may simply set it back to true. With two decimals, 1.237 becomes 1.24
    // and the check sees 1.24.
    bool& aktiv = k_.schalter.PreisPruefungAktiv;
    if (menge.isNull() || !aktiv)
        return;
    // Rounding assigns the field again; the cleared flag makes that second call return at once.
    aktiv = false;
    try {
        menge.setValue(core::RundeWert(k_.dm().Mandant.NachKommaMenge, menge.asFloat()));
    } catch (...) {
        aktiv = true;
        throw;
    }
    aktiv = true;
    if (!editorSichtbar || !editorSichtbar() || !CheckArtikelPreis)
        return;
    db::Table& t = k_.TBelegPositionen;
    // In that edition only rows with a null ID2 are checked, under Preis1; rows with a value there
    // get no check.
    if (!core::switches().EditionSorvanta)
        CheckArtikelPreis(t, QStringLiteral("EinzelPreis"), menge.asFloat());
    else if (t.fieldByName(QStringLiteral("ID2")).isNull())
        CheckArtikelPreis(t, QStringLiteral("Preis1"), menge.asFloat());
}

void PositionMenge::AuflageChange(int lauf, db::Field& wert) {
    if (wert.isNull() || !CheckArtikelPreisAuflage)
        return;
    CheckArtikelPreisAuflage(k_.TBelegPositionen, lauf, wert.asFloat());
}

}  // namespace vx::beleg
