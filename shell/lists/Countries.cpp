/*
 * Turns a country key into its ISO2 code with one lookup in the country table, telling the user by
 * message when the row or its code is missing; the second overload passes the data module's own
 * table.
 */
#include "shell/lists/Countries.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shell {

QString GetLandISOCode(db::Table& laender, const QString& landIDa) {
    if (landIDa.isEmpty())
        return {};
    const QVariantList row =
        laender.lookup(QStringLiteral("IDa"), {landIDa}, QStringLiteral("ISO2"));
    const QString quoted = QLatin1Char('"') + landIDa + QLatin1Char('"');
    // No row means the key is unknown, while a row with an empty ISO2 gets its own message below;
    // callers receive an empty string either way.
    if (row.isEmpty()) {
        ui::showError(QStringLiteral("Länderkennung ") + quoted +
                      QStringLiteral(" zum Laden des 2stelligen ISO-Code nicht gefunden!"));
        return {};
    }
    const QString iso = row.first().toString();
    if (iso.isEmpty()) {
        ui::showError(QStringLiteral("Für die Länderkennung ") + quoted +
                      QStringLiteral(" ist kein 2stelliger ISO-Code hinterlegt!"));
        return {};
    }
    return iso;
}

QString GetLandISOCode(const QString& landIDa) {
    return GetLandISOCode(*DatenModul()->TLaender, landIDa);
}

}  // namespace vx::shell
