/*
 * Turns the client's record and the program settings into the FibuLauf that an export run works
 * with: format, folder, file extension, separator and mask. The format is checked before the
 * folder is prepared, so a client without one stops the run before any directory is touched. An
 * empty result means the run must not start.
 */
#include "accounting/fibu/FibuVorbereitung.h"

#include "accounting/export/ExportFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniValues.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::fibu {

namespace {

// The client's format and general debtor account as its record holds them now.
struct MandantFibu {
    int schnittstelle = 0;
    // -1 stands for a null account; BarverkaufKonto accepts only values above 0.
    int debKtoAllgemein = -1;
};

MandantFibu mandantFibu(TDatenModul& dm) {
    MandantFibu m;
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TMandanten);
    // A missing record returns format 0, which the caller treats like a client without a format.
    if (!t->locate(QStringLiteral("ID"), {dm.Mandant.ID}))
        return m;
    m.schnittstelle = t->fieldByName(QStringLiteral("FiBuSchnittstelle")).asInteger();
    const db::Field& konto = t->fieldByName(QStringLiteral("DebKtoAllgemein"));
    if (!konto.isNull())
        m.debKtoAllgemein = konto.asInteger();
    return m;
}

core::CsvSettings csvSettings(const core::CsvIni& csv) {
    core::CsvSettings s;
    s.Trenner = csv.Trenner;
    s.TrennerFibu = csv.TrennerFibu;
    s.TrennerVersand = csv.TrennerVersand;
    s.Maske = csv.Maske;
    s.MaskeFibu = csv.MaskeFibu;
    s.MaskeVersand = csv.MaskeVersand;
    return s;
}

}  // namespace

std::optional<FibuLauf> PrepareFibuExport(TDatenModul& dm, const core::FibuIni& fibu,
                                          const core::CsvIni& csv, bool meldung) {
    const MandantFibu m = mandantFibu(dm);
    // `meldung` silences only this message; the folder check below does not depend on it.
    if (m.schnittstelle < 1) {
        if (meldung)
            ui::showError(QStringLiteral(
                "In den Einstellungen ist kein Format für die FiBu-Export definiert!"));
        return std::nullopt;
    }
    FibuLauf lauf;
    // Values 1 to 3 are kept as the format, anything higher becomes 0. The character still comes
    // from the stored value, so 4 gives format 0 with "4".
    lauf.FibuFormat = m.schnittstelle <= 3 ? m.schnittstelle : 0;
    lauf.FibuFormatZeichen = QString::number(m.schnittstelle).left(1);
    lauf.FibuStammdaten = lauf.FibuFormat == 1 || lauf.FibuFormat == 3;
    lauf.DebKtoAllgemein = m.debKtoAllgemein;
    lauf.FibuKontoKennung = dm.Mandant.FibuFormat == 3 && dm.Mandant.FibuVarialKontoInkl;

    const QString mandant = QString::number(dm.Mandant.ID);
    QString ordner = fibu.ExportVerzeichnis;
    if (ordner.isEmpty()) {
        ordner = dm.Datenpfad;
        core::IncludeTrailingSeparator(ordner);
        ordner += QStringLiteral("Fibu/");
    }
    // The separator must be there before the client's number is appended, or the number would run
    // into the folder name.
    core::IncludeTrailingSeparator(ordner);
    // The client's number goes either into the folder or into the extension. For client 7 under
    // the default folder that is Fibu/7/ with .blg, or Fibu/ with .7; format 3 has no extension in
    // either case.
    if (!fibu.MandExtension)
        ordner += mandant + u'/';
    if (!exports::EnsureExportDirectory(ordner, QStringLiteral("Fibu-Export")))
        return std::nullopt;
    lauf.FibuVerzeichnis = ordner;

    if (lauf.FibuFormat == 3)
        lauf.FibuExtension.clear();
    else if (fibu.MandExtension)
        lauf.FibuExtension = u'.' + mandant;
    else
        lauf.FibuExtension = QStringLiteral(".blg");

    lauf.TrennerFibu = csv.TrennerFibu;
    lauf.Csv.CSVMaskieren(2, csvSettings(csv));
    return lauf;
}

std::optional<FibuLauf> PrepareFibuExport(TDatenModul& dm, bool meldung) {
    const TDatenModulIni* ini = DatenModulIni();
    // Without loaded settings the run is prepared from default-constructed ones instead of being
    // refused.
    if (!ini)
        return PrepareFibuExport(dm, core::FibuIni{}, core::CsvIni{}, meldung);
    return PrepareFibuExport(dm, ini->Fibu, ini->Csv, meldung);
}

}  // namespace vx::accounting::fibu
