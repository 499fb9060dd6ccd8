#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "document_editor/AusgabeDruck.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QList>

namespace vx::test {

// A German client that sells in euros at VAT key 1 (19 %), with one number range from `ab`
// (group g numbers on from 1000·g), and an employee who reads and writes every group.
inline void editorMandantEinrichten(TDatenModul& dm, const QDate& ab) {
    add(*dm.TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    add(*dm.TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
    dm.Mandant.LandIDa = QStringLiteral("D");
    dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
    db::Table& nummern = *dm.TMandantNummern;
    nummern.append();
    nummern.fieldByName(QStringLiteral("MandantID")).setValue(dm.Mandant.ID);
    nummern.fieldByName(QStringLiteral("Code")).setValue(2);
    nummern.fieldByName(QStringLiteral("AbDatum")).setValue(ab);
    for (int g = 1; g <= 10; ++g)
        nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
    nummern.post();
    core::TBenutzerRechte& r = core::BenutzerRechte();
    r.BelegLesen.fill(true);
    r.BelegSchreiben.fill(true);
    r.BelegLesenKennungen = core::kBelegGruppenKennungen;
}

// Invoices print with form "RE" and print definition "DRE", as the client names them.
inline void rechnungsDruckEinrichten(TDatenModul& dm) {
    addPlain(*dm.TFormulare, {{"IDa", "RE"}});
    addPlain(*dm.TDruck, {{"IDa", "DRE"}});
    for (db::Table* t : {dm.TFormulare, dm.TDruck})
        t->refresh();
    db::Table& mandanten = *dm.TMandanten;
    ASSERT_TRUE(mandanten.locate(QStringLiteral("ID"), {dm.Mandant.ID}));
    mandanten.edit();
    mandanten.fieldByName(QStringLiteral("Formular4")).setValue(QStringLiteral("RE"));
    mandanten.fieldByName(QStringLiteral("Druck4")).setValue(QStringLiteral("DRE"));
    mandanten.post();
}

// The print engine the editor's output runs on: each print's channel is noted.
struct NotierterDruck : beleg::DruckMotor {
    bool RunDruckDefinition(const QString&, const QString&, beleg::OutputContext& ctx) override {
        kanaele << ctx.AusgabeArt;
        return true;
    }
    QList<int> kanaele;
};

}  // namespace vx::test
