/*
 * Fills the context from the program settings, the loaded client values, the switches and the
 * client's own record, and gives cash sales their debtor account. The record pointers and
 * callbacks are not set here; the calling job supplies them before lines are built.
 */
#include "accounting/fibu/FibuSatzKontext.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::fibu {

FibuSatzKontext::FibuSatzKontext(TDatenModul& d, FibuLauf l) : dm(d), lauf(std::move(l)) {
    // Without loaded settings `fibu` keeps its default values.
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
    // If the client's record is not found, the accounts and firm stay 0 and the tax number stays
    // empty; no error is raised.
    if (m->locate(QStringLiteral("ID"), {dm.Mandant.ID})) {
        FiBuKontoVKEU = m->fieldByName(QStringLiteral("FiBuKontoVKEU")).asInteger();
        FiBuKontoVKWelt = m->fieldByName(QStringLiteral("FiBuKontoVKWelt")).asInteger();
        FibuFirma = m->fieldByName(QStringLiteral("FibuFirma")).asInteger();
        const db::Field& ohne = m->fieldByName(QStringLiteral("FibuStSatzNrOhneMwSt"));
        // Null leaves the text empty, meaning none, while a stored 0 becomes "0" and counts as a
        // number.
        if (!ohne.isNull())
            FibuStSatzNrOhneMwSt = QString::number(ohne.asInteger());
    }
}

std::optional<QString> BarverkaufKonto(const FibuLauf& lauf, int gruppeId, const QString& belegId) {
    // Both 0 and the -1 that PrepareFibuExport uses for a null account count as missing; 10000 is
    // returned as "10000".
    if (lauf.DebKtoAllgemein > 0)
        return QString::number(lauf.DebKtoAllgemein);
    core::ReportError(QStringLiteral("GetFibuSatz"), QStringLiteral("DebKontoBar"),
                      QStringLiteral("In den Einstellungen des Mandanten ist kein allgemeines "
                                     "Debitorenkonto für Barverkaufsrechnungen ohne Kundenkonto "
                                     "eingetragen!|Dieses wird für ") +
                          documents::BelegGruppeName(gruppeId) + QStringLiteral(" Nummer ") +
                          belegId + QStringLiteral(" benötigt."));
    return std::nullopt;
}

}  // namespace vx::accounting::fibu
