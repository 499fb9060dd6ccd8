#include "apps/screens/RoutingShots.h"

#include "apps/screens/Antworten.h"
#include "batch/forms/TDlgProgress.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

namespace vx::screens {

namespace {

QByteArray routingHead(const char* kind, const char* fields, const QByteArray& version) {
    return "#FILENAME: " + QByteArray(kind) + "\n#VERSION: " + version +
           "\n#EXPIRATION: 20270601\n#FIELDS: " + fields + "\n";
}

bool writeRouting(const QDir& dpd, const char* kind, const QByteArray& bytes) {
    QFile f(dpd.filePath(QLatin1String(kind)));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Four depots, two countries, a few routes and services: a small delivery as the carrier sends.
bool writeDelivery(const QDir& dpd, const QByteArray& version, const QByteArray& routes) {
    return writeRouting(dpd, "DEPOTS",
                        routingHead("DEPOTS", "GeoPostDepotNumber|GroupID|Name1|", version) +
                            "0101|0001|Depot Berlin\n0120|0001|Depot Hamburg\n"
                            "0168|0002|Depot München\n0148|0002|Depot Köln\n") &&
           writeRouting(dpd, "COUNTRY",
                        routingHead("COUNTRY",
                                    "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|",
                                    version) +
                            "276|DE|DEU\n040|AT|AUT\n") &&
           writeRouting(dpd, "ROUTES",
                        routingHead("ROUTES",
                                    "DestinationCountry|BeginPostCode|EndPostCode|OSort|DDepot|"
                                    "DSort|",
                                    version) +
                            routes) &&
           writeRouting(dpd, "SERVICE",
                        routingHead("SERVICE", "ServiceCode|ServiceText|", version) +
                            "101|Classic\n136|Classic Klein\n155|Express\n350|Express 830\n") &&
           writeRouting(dpd, "SERVICEINFO.DE",
                        routingHead("SERVICEINFO.DE", "Code|Text|", version) + "101|Paket\n");
}

// The main menu's item, each run of the runner saved as the next of `pictures` once its job
// has ended; the question is answered "Ja", any other box saved and closed.
int runImport(const QDir& out, const QStringList& pictures, const QString& questionPicture,
              int settleMs) {
    int saved = 0;
    int next = 0;
    ui::WindowService& fenster = ui::WindowService::instance();
    ui::WindowService::ModalRunner vorher;
    vorher = fenster.setModalRunner([&](ui::Form& dlg) {
        if (dlg.objectName() != u"TDlgProgress")
            return vorher(dlg);
        dlg.show();
        dlg.activateWindow();
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        // The job runs once the window is active; its end shows the log's OK button.
        for (int i = 0; i < 200 && !(ok && ok->isVisible()); ++i)
            QTest::qWait(50);
        QTest::qWait(settleMs);
        if (next < pictures.size() &&
            gespeichert(dlg.grab(), out.filePath(pictures[next++] + QStringLiteral(".png"))))
            ++saved;
        if (ok && ok->isVisible())
            ok->click();
        dlg.hide();
        return dlg.modalResult();
    });
    mitAntworten([] { ui::catalogue().run(QStringLiteral("DPDImportRouting")); },
                 [&](QWidget* modal) {
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     if (!box)
                         return;
                     if (QAbstractButton* ja = knopf(box, QStringLiteral("Ja"))) {
                         if (!questionPicture.isEmpty() &&
                             gespeichert(box->grab(),
                                         out.filePath(questionPicture + QStringLiteral(".png"))))
                             ++saved;
                         ja->click();
                         return;
                     }
                     std::printf("box %s\n", qUtf8Printable(box->text()));
                     box->accept();
                 },
                 settleMs);
    fenster.setModalRunner(std::move(vorher));
    return saved;
}

}  // namespace

bool photographDpdRouting(const QDir& out, int settleMs) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return false;
    QDir dpd(dm->programDir());
    if (!dpd.mkpath(QStringLiteral("DPD")) || !dpd.cd(QStringLiteral("DPD")))
        return false;
    const QByteArray routes =
        "DE|01000|39999|11|0101|22\nDE|40000|59999|12|0148|23\n"
        "DE|60000|99999|13|0168|24\nAT|1000|9999|31|0168|40\n";
    if (!writeDelivery(dpd, "20261201", routes))
        return false;
    // The runner's window, as the program makes it at its start.
    std::unique_ptr<batch::TDlgProgress> runnerWindow;
    if (!ui::FormRegistry::instance().find(QStringLiteral("TDlgProgress")))
        runnerWindow = std::make_unique<batch::TDlgProgress>();
    const int good = runImport(
        out, {QStringLiteral("DPD-Routing-Pruefung"), QStringLiteral("DPD-Routing-Import")},
        QStringLiteral("DPD-Routing-Frage"), settleMs);
    // A newer delivery whose ROUTES file is cut off in its last line: the headers pass the check,
    // the import refuses it and keeps the data in use.
    if (!writeDelivery(dpd, "20261215", routes + "AT|1000|9999|3"))
        return false;
    const int refused = runImport(
        out, {QStringLiteral("DPD-Routing-Neu-Pruefung"), QStringLiteral("DPD-Routing-Abgelehnt")},
        QString(), settleMs);
    return good == 3 && refused == 2;
}

}  // namespace vx::screens
