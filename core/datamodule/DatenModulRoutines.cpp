// The shared routines of the data module that other modules call: the per-run job log, the
// employee's display name and the calendar's delivery-date view.

#include "core/datamodule/TDatenModul.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"

using namespace vx;
using namespace vx::core;

namespace {

// The employee's field `field`, found by the primary key without moving the table; nullopt
// when the table is not open or has no such record.
std::optional<QString> employeeField(db::Table* link, int id, const QString& field) {
    if (!link || !link->isOpen())
        return std::nullopt;
    const QVariantList v = link->lookup(QStringLiteral("ID"), {id}, field);
    if (v.isEmpty())
        return std::nullopt;
    return v.first().toString();
}

}  // namespace

bool TDatenModul::UniqueFile(const QString& name) {
    const int user = toolsGlobals().CurrentUserID;
    const std::optional<QString> userName =
        employeeField(TBenutzerLink, user, QStringLiteral("Name"));
    const QString employee = userName ? QString::number(user) + QStringLiteral(" - ") + *userName
                                      : QString::number(user);
    const TDatenModulIni* ini = DatenModulIni();
    const bool archive = switches().DateiAblageAktiv && ini && !ini->DateiAblage.Statisch.isEmpty();
    const QString folder = archive ? ini->DateiAblage.Statisch : programDir_;
    const bool ok =
        openUniqueLog(UniqueFileText, folder, archive ? UniqueStampText() : name, employee);
    UniqueFileName = ok ? UniqueFileText.fileName() : QString();
    return ok;
}

QString TDatenModul::MitarbeiterText(int id) const {
    const std::optional<QString> name = employeeField(TBenutzerLink, id, QStringLiteral("Name"));
    if (!name)
        return QStringLiteral("Mitarbeiter-Nr. ") + QString::number(id);
    const Switches& s = switches();
    // The standard edition keeps the name as a comma list and joins it for display.
    return (s.EditionAuftrag || s.EditionSorvanta) ? *name : JoinNameList(*name);
}

void TDatenModul::ShowFormKalender() {
    if (hooks_.showFormKalender)
        hooks_.showFormKalender();
}
