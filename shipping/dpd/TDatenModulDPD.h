#pragma once

#include "core/datamodule/OptionalModules.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/DpdPrintPorts.h"
#include "shipping/dpd/DpdRouteFinder.h"
#include "shipping/dpd/RoutingValidity.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}  // namespace vx::db

namespace vx::core {
class SaveTransaction;
}  // namespace vx::core

namespace vx::shipping::dpd {

// The DPD tables in the folder all clients share, with the rules that number parcels. Made by the
// optional modules in place of the plain frame once CheckDMDPD has registered it.
class TDatenModulDPD : public core::TDatenModulOptional {
    // First: the routing tables' references below point into it.
    std::vector<std::unique_ptr<db::Table>> routing_;

public:
    explicit TDatenModulDPD(TDatenModul& dm);
    ~TDatenModulDPD() override;

    db::Table& TDPDMandanten;
    db::Table& TDPDPakete;
    db::Table &TCountry, &TRoutes, &TService, &TDepots, &TDPDExpressPlz;

    void SetDatabaseNames() override;
    // The senders and parcels; the routing tables once an import has made them. The express
    // postcodes are opened by their users.
    void OpenTables() override;
    void CloseTables() override;

    // Draws the next number of sender `senderIDa` and stores the sender; empty, after the reason
    // was shown, when none can be given.
    QString NextPaketNummer(const QString& senderIDa);

    // Whether parcels may be captured or labelled with the routing data in use; the reason is
    // shown when not, a warning or notice when they may.
    bool CheckRoutingValidity();
    RoutingCheckState routingCheck;

    // Between two tries to store a sender another workstation holds.
    std::function<void()> pause;

    // Routes the current parcel with the routing table and keeps the result in the three
    // routing fields; false, after the message, when there is no route.
    bool FindRoute();
    // While one is alive, FindRoute reads each country's routes and each depot's group once and
    // keeps them for the parcels of the run; the last one to end drops them.
    class RouteRun {
    public:
        explicit RouteRun(TDatenModulDPD& dpd);
        ~RouteRun();
        RouteRun(const RouteRun&) = delete;
        RouteRun& operator=(const RouteRun&) = delete;

    private:
        TDatenModulDPD& dpd_;
    };
    // Drops what a run keeps, so that the routing read next is the one stored.
    void ForgetRoutes();
    // Prints the current parcel's label with the current sender's forms on its label printer;
    // true only when the parcel went from unprinted to printed.
    bool PrintEtikett();
    // The day lists of the printed parcels in the parcel table's current range: standard
    // services, then guaranteed and express services (`faxOnly`: only those, to the fax).
    void PrintTagesliste(bool faxOnly);
    // The print engine and the runner as labels and lists reach them.
    DpdPrintPorts printing;

    TDatenModul& dataModule() const { return dm_; }

    QString RoutingOSort, RoutingDDepot, RoutingDSort;
    QString TabellenVersion, TabellenAblauf, DateiVersion, DateiAblauf;

private:
    void newPaket(db::Table& t);
    void beforePostPaket(db::Table& t);
    NumberDraw drawNumber(const QString& senderIDa);
    // Draws the parcel's number inside the save's transaction; after a refusal, rolled back,
    // shown and the save aborted.
    void drawPaketNummer(db::Table& t);
    void calcPaket(db::Table& t);
    bool printLabelForms();

    TDatenModul& dm_;
    // The parcel's save with the draw of its number: a failed write gives the number back.
    std::unique_ptr<core::SaveTransaction> paketSave_;
    bool numberDrawn_ = false;
    int routeRuns_ = 0;
    std::map<QString, DpdRouteTable> runRoutes_;
    std::map<QString, std::optional<QString>> runDepotGroups_;
};

// Refuses a change by a read-only employee, after the message.
void RefuseReadOnly();

// The text a parcel's status is shown by.
QString PaketStatusText(int status);

// Creates the DPD module in `modules` on demand and opens its tables; nullptr, after the reported
// error, when they could not be opened.
TDatenModulDPD* CheckDMDPD(core::OptionalModules& modules);

}  // namespace vx::shipping::dpd
