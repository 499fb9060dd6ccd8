/*
 * Loads the settings file into the module's fields and the process-wide switches, and answers
 * questions that rest on them. The constructor registers the instance and then reads.
 * ReadIniSettings fills fresh copies and replaces the live values only at the end, so a file that
 * fails to load changes none of them.
 */
#include "core/settings/TDatenModulIni.h"

#include "core/settings/IniFile.h"
#include "core/settings/IniSettingsReader.h"
#include "core/settings/SettingsHelpers.h"
#include "core/tools/ToolsGlobals.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

TDatenModulIni* g_instance = nullptr;

}  // namespace

TDatenModulIni::TDatenModulIni(QObject* parent) : QObject(parent) {
    Q_ASSERT_X(!g_instance, "TDatenModulIni", "only one settings module may exist");
    // Registered before the read, so code that runs during it can already reach the module through
    // DatenModulIni().
    g_instance = this;
    vx::core::SwitchesAccess::writable().System.Modus = 1;
    IsWow64Result = vx::core::IsWow64();
    ReadIniSettings();
    if (System.VirtualStore > 0)
        vx::core::VirtualStoreCleanup();
}

TDatenModulIni::~TDatenModulIni() {
    if (g_instance == this)
        g_instance = nullptr;
}

TDatenModulIni* DatenModulIni() {
    return g_instance;
}

QString TDatenModulIni::IniFileName() {
    return vx::core::ProgramDir() + QStringLiteral("Velmarix.ini");
}

bool TDatenModulIni::ReadIniSettings() {
    vx::core::IniFile ini;
    if (!ini.load(IniFileName())) {
        readError_ = ini.errorString();
        return false;
    }
    readError_.clear();

    // Every read starts from the start values, so that a value the file no longer sets does not
    // linger from an earlier read. Only the client switch's value survives.
    vx::core::IniValues values;
    vx::core::Switches next;
    next.AufKalkAktiv = vx::core::switches().AufKalkAktiv;
    vx::core::readIniSettings(ini, vx::core::ProgramDir(), values, next);
    // The command line wins over the file, so its choice is put into each newly read set again.
    if (versandUpsFromCommandLine_)
        next.System.VersandUPS = true;

    // Assigning through the base reference replaces the file's values alone; members declared in
    // TDatenModulIni itself are not touched.
    static_cast<vx::core::IniValues&>(*this) = std::move(values);
    vx::core::SwitchesAccess::writable() = next;
    vx::core::toolsGlobals().ArtikelTextPlus = next.System.ArtikelTextPlus;
    return true;
}

QString TDatenModulIni::BuildInventarNummer(const QString& kennung, const QString& nummer) const {
    if (kennung.isEmpty() || nummer.isEmpty())
        return {};
    const int digits = std::clamp(int(System.InventarNummer), 0, System.InventarNummerMax);
    // With 3 digits, "A" and "7" give "A-007". A longer number such as "12345" is not cut.
    return kennung + u'-' + nummer.rightJustified(digits, u'0');
}

bool TDatenModulIni::IsAktionsPreisValid(const AktionsPreisFelder& artikel) const {
    // The bound just below zero lets a price of 0 pass despite rounding, while an empty price is
    // refused.
    if (!WebShop.PseudoAktion || !artikel.AktionsPreis || !(*artikel.AktionsPreis > -0.001))
        return false;
    if (artikel.AktionVon.isValid() && artikel.AktionVon > ShopExportDate)
        return false;
    return !artikel.AktionBis.isValid() || artikel.AktionBis >= ShopExportDate;
}

void TDatenModulIni::SetVersandUPSFromCommandLine() {
    versandUpsFromCommandLine_ = true;
    vx::core::SwitchesAccess::writable().System.VersandUPS = true;
}

void TDatenModulIni::SetAufKalkAktiv(int mandantId) {
    vx::core::Switches& s = vx::core::SwitchesAccess::writable();
    // Works on the AufKalk text of the latest read. A later read carries the result over without
    // working it out again.
    s.AufKalkAktiv = s.System.AufKalk.contains(QString::number(mandantId));
}

void AppendEditionToTitle() {
    QGuiApplication::setApplicationDisplayName(QGuiApplication::applicationDisplayName() + u' ' +
                                               vx::core::switches().EditionName);
}

namespace vx::core {

bool IsWow64() {
    return false;
}

void VirtualStoreCleanup() {}

}  // namespace vx::core
