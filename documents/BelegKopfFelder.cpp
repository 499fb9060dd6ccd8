/*
 * Connects the document tables to the calculations of their display fields. install() creates the
 * fields and hooks calculation handlers onto the current-document and address cursors, while the
 * link cursor just gets its fields. Whoever shows the link cursor has to bring
 * BelegKopfFelderBerechnen into play.
 */
#include "documents/BelegKopfFelder.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "documents/BelegRechenfelder.h"
#include "documents/BelegTexte.h"
#include "documents/BelegZustand.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

namespace {

const QString kBelegKopfFelderRule = QStringLiteral("BelegKopfFelder");

// BetragBruttoGrid is a number on the link cursor, but a finished text with currency on the two
// other cursors. Code shared between them must not assume one type.
void felderAnlegen(db::Table& t) {
    const struct {
        const char* name;
        db::FieldType type;
        int size;
    } felder[] = {{"Gruppe", db::FieldType::String, 2},
                  {"StatusText", db::FieldType::String, 8},
                  {"BetragBruttoGrid", db::FieldType::Float, 0}};
    for (const auto& f : felder)
        if (!t.findField(QString::fromLatin1(f.name)))
            t.addCalculatedField(QString::fromLatin1(f.name), f.type, f.size);
}

}  // namespace

void BelegKopfFelderBerechnen(db::Table& t) {
    const int gruppe = t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const db::Field& status = t.fieldByName(QStringLiteral("Status"));
    db::Field& text = t.fieldByName(QStringLiteral("StatusText"));
    // A null status leaves the text null instead of showing the text of some status number.
    if (status.isNull())
        text.clear();
    else
        text.setValue(AktivStatusText(gruppe, status.asInteger()));
    const db::Field& brutto = t.fieldByName(QStringLiteral("BetragBrutto"));
    db::Field& grid = t.fieldByName(QStringLiteral("BetragBruttoGrid"));
    if (brutto.isNull())
        grid.clear();
    else
        grid.setValue(brutto.asFloat());
    t.fieldByName(QStringLiteral("Gruppe")).setValue(BelegArtBuchstabe(gruppe));
}

BelegKopfFelder::~BelegKopfFelder() {
    if (dm_.TBelege)
        dm_.TBelege->onCalcFields.remove(kBelegKopfFelderRule);
    if (dm_.TAdresseBelege)
        dm_.TAdresseBelege->onCalcFields.remove(kBelegKopfFelderRule);
}

// TBelege and TBelegeLink must exist; TAdresseBelege may be null and is then passed over.
void BelegKopfFelder::install() {
    TBelegeFelderAnlegen(*dm_.TBelege);
    felderAnlegen(*dm_.TBelegeLink);
    dm_.TBelege->onCalcFields.add(kBelegKopfFelderRule, db::RulePhase::Check, [this](db::Table& r) {
        // The context is built anew for each calculation, so changed settings, terminal mode or
        // table pointers count from the next record on. The handler reads them through this
        // object, which is why the destructor must remove it.
        BelegRechenKontext k;
        k.waehrungNachkomma = dm_.Mandant.NachKommaWaehrung;
        k.preisCode = dm_.Mandant.PreisCode;
        k.editionSorvanta = core::switches().EditionSorvanta;
        k.terminalModus = zustand_.TerminalModus;
        k.projekte = dm_.TProjekteLink;
        k.positionen = dm_.TBelegPosLink;
        k.produktionsStufen = dm_.TProduktionsStufen;
        TBelegeCalcFields(r, k);
    });
    if (db::Table* t = dm_.TAdresseBelege) {
        TAdresseBelegeFelderAnlegen(*t);
        t->onCalcFields.add(kBelegKopfFelderRule, db::RulePhase::Check, [this](db::Table& r) {
            TAdresseBelegeCalcFields(r, dm_.Mandant.NachKommaWaehrung);
        });
    }
}

}  // namespace vx::documents
