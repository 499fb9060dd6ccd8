#include "documents/BelegeOnline.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDate>
#include <exception>

namespace vx::documents {

namespace {

// StatusExport: below 500 not marked, up to 999 marked, above exported.
constexpr int kMarkiert = 550;

}  // namespace

std::optional<int> ExportJahrWaehlen() {
    ui::InputRequest r;
    r.caption = QStringLiteral("Beleg exportieren ab");
    r.prompt = QStringLiteral("Jahr");
    r.value = QString::number(QDate::currentDate().year());
    const std::optional<QString> jahr = ui::dialogs().input(r);
    bool ok = false;
    const int j = jahr ? jahr->trimmed().toInt(&ok) : 0;
    return ok ? std::optional<int>(j) : std::nullopt;
}

std::optional<OnlineMarkierung> BelegeOnlineMarkieren(
    TDatenModul& dm, int adresseId, const std::function<std::optional<int>()>& jahrWaehlen) {
    const TDatenModulIni* ini = DatenModulIni();
    bool eine = false;
    for (int g = 1; g <= 10; ++g)
        eine = eine || (ini && ini->Belege.ExportOnline[size_t(g)]);
    if (!eine) {
        ui::showError(QStringLiteral("Keine Beleggruppe für den Online-Export definiert!"));
        return std::nullopt;
    }
    const std::optional<int> jahr = jahrWaehlen ? jahrWaehlen() : ExportJahrWaehlen();
    if (!jahr || *jahr <= 1900)
        return std::nullopt;
    if (!ui::askYesNo(QStringLiteral("Alle Belege der Adresse %1 ab %2 für den Export markieren?")
                          .arg(adresseId)
                          .arg(*jahr)))
        return std::nullopt;

    OnlineMarkierung n;
    db::Table& t = *dm.TBelegeLink;
    const QString index = t.indexName();
    try {
        t.setIndexName(QStringLiteral("AdresseIdx"));
        const auto f = [&t](const char* name) -> db::Field& {
            return t.fieldByName(QString::fromLatin1(name));
        };
        for (int g = 1; g <= 10; ++g) {
            if (!ini->Belege.ExportOnline[size_t(g)])
                continue;
            for (t.findNearest({g, adresseId, QDate(*jahr, 1, 1)});
                 !t.eof() && f("GruppeID").asInteger() == g &&
                 f("AdresseID").asInteger() == adresseId;
                 t.next()) {
                const int status = f("StatusExport").asInteger();
                if (status < 500) {
                    t.edit();
                    f("StatusExport").setValue(kMarkiert);
                    t.post();
                    ++n.markiert;
                } else if (status > 999) {
                    ++n.exportiert;
                } else {
                    ++n.bereitsMarkiert;
                }
            }
        }
    } catch (const std::exception& e) {
        if (t.state() != db::State::Browse)
            t.cancel();
        core::ReportError(QStringLiteral("Adressen"), QStringLiteral("BelegeOnline"),
                          QString::fromUtf8(e.what()) +
                              QStringLiteral("|Fehler beim Markieren der Belege für den "
                                             "Online-Export!"));
    }
    t.setIndexName(index);
    ui::showInformation(
        core::IntToDottedText(n.markiert) + QStringLiteral(" Belege markiert,\r") +
        core::IntToDottedText(n.bereitsMarkiert) + QStringLiteral(" Belege bereits markiert,\r") +
        core::IntToDottedText(n.exportiert) + QStringLiteral(" Belege bereits exportiert."));
    return n;
}

}  // namespace vx::documents
