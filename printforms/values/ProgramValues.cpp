/*
 * Joins the print forms to the running program: programValueSources fills a ValueSources with
 * callbacks into the data module and the settings, and markClientTables marks tables 1 to 3 in the
 * run as far as they have a record. The callbacks keep a reference to the data module, so it must
 * outlive the ValueSources. Language, folders and switches are asked for on each call, while
 * decimals and price code are read once, when the sources are built.
 */
#include "printforms/values/ProgramValues.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "printforms/engine/RunState.h"
#include "printforms/values/AddressLines.h"

namespace vx::printforms {

ValueSources programValueSources(TDatenModul& dm) {
    ValueSources s;
    s.table = [&dm](const QString& component) { return dm.table(component); };
    // Table 23 is present while the MultiLieferant switch is on and 68 while ProdStufen is; rows
    // that need Module or AddressWindow fall to the default and count as absent.
    s.present = [](const TableDescriptor& d) {
        switch (d.need) {
            case TableNeed::MultiLieferant:
                return core::switches().System.MultiLieferant;
            case TableNeed::ProdStufen:
                return core::switches().System.ProdStufen;
            case TableNeed::None:
                return true;
            default:
                return false;  // the optional modules are not part of this program yet
        }
    };
    s.clientLanguage = [&dm] { return dm.Mandant.SpracheIDa; };
    s.folders = [&dm] {
        const core::schema::TableFolders f = dm.tableFolders();
        return PlaceholderFolders{f.address, f.client, f.data, f.program, f.article};
    };
    s.recordContext = [](int tableNumber, db::Table& record) {
        return core::defaultRecordContext(tableNumber, record);
    };
    s.salutation = [&dm](int addressId, int contactId) {
        AddressSources a;
        a.adressen = dm.TAdressenLink;
        a.ansprechpartner = dm.TAnsprechpartner;
        a.anreden = dm.TAnreden;
        a.laender = dm.TLaender;
        a.clientCountry = dm.Mandant.LandIDa;
        a.paarAnrede = core::switches().System.PaarAnrede;
        return AdresseAnredeZeilen(a, addressId, contactId);
    };
    // Laender, clientCountry and paarAnrede keep their defaults here; without a TBelege table the
    // result is an empty LetterSalutation.
    s.letterSalutation = [&dm] {
        AddressSources a;
        a.adressen = dm.TAdressenLink;
        a.ansprechpartner = dm.TAnsprechpartner;
        a.anreden = dm.TAnreden;
        return dm.TBelege ? BelegBriefanrede(a, *dm.TBelege) : LetterSalutation{};
    };
    s.decimals = {dm.Mandant.NachKommaWaehrung, dm.Mandant.NachKommaPreis,
                  dm.Mandant.NachKommaMenge, dm.Mandant.NachKommaRabatt};
    s.priceCode = dm.Mandant.PreisCode;
    return s;
}

void markClientTables(RunState& run, TDatenModul& dm) {
    run.markUsed(1);
    run.markUsed(2);
    // Tables 1 and 2 are marked before this point, so the early return below costs a run no more
    // than its bank.
    db::Table* banks = dm.TMandantBanken;
    // A bank record being edited is not moved off; the run prints without the bank then.
    if (!banks || !banks->isOpen() || banks->state() != db::State::Browse)
        return;
    // Table 3 reads the current record: the client's first bank, not whichever was last shown.
    if (banks->locate(QStringLiteral("MandantID"), {dm.Mandant.ID}) &&
        !banks->fieldByName(QStringLiteral("Bank")).asString().isEmpty())
        run.markUsed(3);
}

}  // namespace vx::printforms
