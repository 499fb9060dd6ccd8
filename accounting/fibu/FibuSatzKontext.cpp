#include "accounting/fibu/FibuSatzKontext.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::fibu {

FibuSatzKontext::FibuSatzKontext(TDatenModul& d, FibuLauf l) : dm(d), lauf(std::move(l)) {
    if (const TDatenModulIni* ini = DatenModulIni())
        fibu = ini->Fibu;
    UmsatzsteuerSystem = dm.Mandant.UmsatzsteuerSystem;
    SammelDebKto = dm.Mandant.SammelDebKto;
    MandantWaehrung = dm.Mandant.WaehrungIDa;
    NachKommaWaehrung = dm.Mandant.NachKommaWaehrung;
    MultiBank = dm.Mandant.MultiBank;
    FibuKontenIndividuell = dm.Mandant.FibuKontenIndividuell;
    KontoPool = core::switches().System.KontoPool;
    Sorvanta = core::switches().EditionSorvanta;
    const std::unique_ptr<db::Table> m = printforms::ownCursor(*dm.TMandanten);
    if (m->locate(QStringLiteral("ID"), {dm.Mandant.ID})) {
        FiBuKontoVKEU = m->fieldByName(QStringLiteral("FiBuKontoVKEU")).asInteger();
        FiBuKontoVKWelt = m->fieldByName(QStringLiteral("FiBuKontoVKWelt")).asInteger();
        FibuFirma = m->fieldByName(QStringLiteral("FibuFirma")).asInteger();
        const db::Field& ohne = m->fieldByName(QStringLiteral("FibuStSatzNrOhneMwSt"));
        if (!ohne.isNull())
            FibuStSatzNrOhneMwSt = QString::number(ohne.asInteger());
    }
}

}  // namespace vx::accounting::fibu
