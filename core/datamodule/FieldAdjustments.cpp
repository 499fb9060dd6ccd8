/*
 * Fits field labels to the settings and the edition. Labels are tied to the opening of a table
 * through a rule named "fieldLabels", and a table already open gets them at once.
 */
#include "core/datamodule/FieldAdjustments.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"

#include <utility>
#include <vector>

namespace vx::core {

namespace {

using Labels = std::vector<std::pair<QString, QString>>;  // field, label

void labelOnOpen(db::Table* table, Labels labels) {
    // Blank labels are dropped before the list is captured, so a field without a setting keeps its
    // own label.
    std::erase_if(labels, [](const auto& l) { return l.second.isEmpty(); });
    auto apply = [labels](db::Table& t) {
        for (const auto& [field, label] : labels) {
            if (db::Field* f = t.findField(field))
                f->setDisplayLabel(label);
        }
    };
    // With nothing left to set, a rule from an earlier call is taken off.
    if (labels.empty()) {
        table->afterOpen.remove(QStringLiteral("fieldLabels"));
        return;
    }
    table->afterOpen.add(QStringLiteral("fieldLabels"), db::RulePhase::After, apply);
    // The rule waits for the next opening, so an open table is labelled here.
    if (table->isOpen())
        apply(*table);
}

}  // namespace

void installFieldAdjustments(TDatenModul& dm, const Switches& sw, const IniValues* ini) {
    // The findField() test keeps a repeated call from adding the field twice.
    if (!sw.System.PaarAnrede && !dm.TAdressen->findField(QStringLiteral("AnredePaar")))
        dm.TAdressen->addCalculatedField(QStringLiteral("AnredePaar"), db::FieldType::String, 30);

    Labels adressen, artikel, belege;
    if (ini) {
        QString garantie = ini->Artikel.GarantieMonate;
        // Only one leading # is cut: "#Monate" becomes "Monate", and a lone # becomes empty and is
        // dropped.
        if (garantie.startsWith(QLatin1Char('#')))
            garantie.remove(0, 1);
        adressen = {{QStringLiteral("Beruf"), ini->Adressen.Beruf},
                    {QStringLiteral("Kennung1IDa"), ini->Adressen.Kennung1},
                    {QStringLiteral("Kennung2IDa"), ini->Adressen.Kennung2}};
        artikel = {{QStringLiteral("GarantieMonate"), garantie},
                   {QStringLiteral("GarantieHersteller"), ini->Artikel.GarantieHersteller},
                   {QStringLiteral("KennungIDa"), ini->Artikel.Kennung},
                   {QStringLiteral("Kennung2IDa"), ini->Artikel.Kennung2},
                   {QStringLiteral("Kennung3IDa"), ini->Artikel.Kennung3}};
        belege = {{QStringLiteral("Ausfuehrung"), ini->Belege.Ausfuehrung}};
    }
    labelOnOpen(dm.TAdressen, adressen);
    labelOnOpen(dm.TArtikel, artikel);
    labelOnOpen(dm.TBelege, belege);

    // An empty text means no label of its own for Geliefert.
    const QString produktion =
        sw.EditionSorvanta && sw.System.MultiLager ? QStringLiteral("Produktion") : QString();
    labelOnOpen(dm.TArtikelSprachen, {{QStringLiteral("MengenEinheitIDa"),
                                       sw.EditionSorvanta ? QStringLiteral("PE") : QString()}});
    labelOnOpen(dm.TBelegPositionen, {{QStringLiteral("Geliefert"), produktion}});
    labelOnOpen(dm.TBelegPosSumme, {{QStringLiteral("Geliefert"), produktion}});
}

}  // namespace vx::core
