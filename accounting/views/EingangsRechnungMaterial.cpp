/*
 * Prepares the proposal for charging a supplier invoice to a document as material. With the
 * edition switch set, it first walks through the material records already charged from the invoice
 * and asks about each, then looks up the VAT rate that makes the amount net. Without the switch
 * both steps fall away and the amount is proposed as booked. A refusal or an unknown rate ends it
 * before a proposal is built.
 */
#include "accounting/views/EingangsRechnungMaterial.h"

#include "accounting/payables/KatalogCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

namespace vx::accounting::views {

namespace {

// The position in this list is the document group number, so entries must not be reordered, and
// the bound in gruppenName has to grow with the list.
const char* const kGruppen[] = {" ",           "Angebot",      "Auftrag",      "Lieferschein",
                                "Rechnung",    "Gutschrift",   "Preisanfrage", "Bestellung",
                                "Stornierung", "Wareneingang", "Schnell-Brief"};

// A group outside 0 to 10 gives an empty name, which keeps a stray number in a record from reading
// past the array.
QString gruppenName(int gruppe) {
    return gruppe >= 0 && gruppe <= 10 ? QString::fromUtf8(kGruppen[gruppe]) : QString();
}

}  // namespace

std::optional<MaterialVorschlag> EingangsRechnungMaterial(TDatenModul& dm, db::Table& op) {
    if (op.isEmpty())
        return std::nullopt;
    const auto f = [&op](const char* name) -> db::Field& {
        return op.fieldByName(QString::fromLatin1(name));
    };
    const bool sorvanta = core::switches().EditionSorvanta;
    const int preis = dm.Mandant.NachKommaPreis;
    const int opId = f("ID").asInteger();
    if (sorvanta) {
        // If no cursor can be had for the material table, the questions are skipped and the
        // proposal still goes ahead.
        if (std::unique_ptr<db::Table> m =
                payables::katalogCursor(dm, QStringLiteral("ZeitMaterial"))) {
            m->setIndexName(QStringLiteral("VerbindlichkeitIdx"));
            // The payable's ID is searched together with the current client.
            const QVariantList key{core::toolsGlobals().CurrentMandantID, opId};
            m->setRange(key, key);
            for (m->first(); !m->eof(); m->next()) {
                const auto g = [&m](const char* name) -> db::Field& {
                    return m->fieldByName(QString::fromLatin1(name));
                };
                // One question per record: each Yes moves on to the next, and the first No
                // abandons the whole assignment.
                if (!ui::askYesNo(QStringLiteral("Sie haben bereits einen Betrag von ") +
                                  core::FormatAmount(g("EinzelPreis").asFloat(), preis) +
                                  QStringLiteral("dieser Rechnung als Material verbucht!\r") +
                                  gruppenName(g("BelegGruppeID").asInteger()) +
                                  QStringLiteral(" Nr. %1 Pos. %2\r")
                                      .arg(g("BelegID").asInteger())
                                      .arg(g("BelegPosID").asInteger()) +
                                  QStringLiteral("Weiteren Beleg zuweisen?")))
                    return std::nullopt;
            }
        }
    }
    // Stays 1.0 when the edition, the first line's VAT key or the rate table is missing, so the
    // division below leaves the amount unchanged.
    double faktor = 1.0;
    if (sorvanta && !f("MwStSatzID1").isNull() && dm.TMwStSaetze) {
        const int key = f("MwStSatzID1").asInteger();
        // The rate is looked up for the document date, so an older invoice uses the rate of its
        // own time.
        const std::optional<double> satz =
            shell::MwStSatz(*dm.TMwStSaetze, key, f("BelegDatum").asDate());
        if (!satz) {
            ui::showError(QStringLiteral("Umsatzsteuersatz-ID %1 nicht gefunden!").arg(key));
            return std::nullopt;
        }
        // A rate of 19 gives 1.19, and an amount of 119.00 is proposed as 100.00.
        faktor = *satz / 100 + 1;
    }
    MaterialVorschlag v;
    // Not every cursor passed in has to carry the address field; without it the text stays empty.
    v.bezeichnung = op.findField(QStringLiteral("Adresse")) ? f("Adresse").asString() : QString();
    v.belegText =
        f("Jahr").asString() + u'-' + f("LfdNr").asString() + u' ' + f("BelegNummer").asString();
    v.betrag = core::FormatAmount(f("Betrag").asFloat() / faktor, preis).trimmed();
    return v;
}

}  // namespace vx::accounting::views
