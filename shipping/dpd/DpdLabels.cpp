/*
 * Finds the route of the current parcel, prints its label forms and prints the day lists.
 * PrintEtikett checks the sender's settings, the depot, service, route and form before it prints
 * through the functions in `printing`, then sets Status to 1, which the day-list filters ask for.
 * The methods work on the current records of shared tables, so the order of findKey and locate
 * calls matters. While a RouteRun lives, routes and depot groups are kept in memory, and the last
 * one to end clears them.
 */
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdLabelTexts.h"
#include "shipping/dpd/DpdRouteFinder.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QScopeGuard>

namespace vx::shipping::dpd {

namespace {

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asString();
}

DpdRoute routeOf(db::Table& routes) {
    DpdRoute r;
    r.country = text(routes, "DestinationCountry");
    r.sc = routes.fieldByName("SC").asInteger();
    r.beginPostCode = text(routes, "BeginPostCode");
    r.endPostCode = text(routes, "EndPostCode");
    r.serviceCodes = text(routes, "ServiceCodes");
    r.routingPlaces = text(routes, "RoutingPlaces");
    r.oSort = text(routes, "OSort");
    r.dDepot = text(routes, "DDepot");
    r.dSort = text(routes, "DSort");
    return r;
}

// The routes of `country`, read over the routing index; with `plz` only those a parcel of that
// postcode can take: the limited ones from its postcode on that begin at or before it (the
// others cannot hold it), and the first unlimited one at or after it.
std::vector<DpdRoute> readRoutes(db::Table& routes, const QString& country,
                                 const std::optional<QString>& plz) {
    std::vector<DpdRoute> out;
    // A closed table gives an empty list rather than an error.
    if (!routes.isOpen())
        return out;
    const QString index = routes.indexName();
    const QString filter = routes.filter();
    const bool filtered = routes.filtered();
    // Runs twice, before the unlimited routes are read and again at the end; the early return
    // spares the second run a needless filter change.
    const auto restoreFilter = [&] {
        if (routes.filtered() == filtered && routes.filter() == filter)
            return;
        routes.setFiltered(false);
        routes.setFilter(filter);
        routes.setFiltered(filtered);
    };
    // The table is shared, so every way out, exceptions included, puts its state back. The range
    // was set on the index chosen below, so it is cancelled before the index changes.
    const auto restore = qScopeGuard([&] {
        routes.cancelRange();
        restoreFilter();
        routes.setIndexName(index);
    });
    routes.setIndexName(QStringLiteral("PaketIdx"));
    routes.setFiltered(false);
    if (plz) {
        // The store tests the begin, so that only routes holding the postcode are read.
        QString quoted = *plz;
        // A quote in the postcode is doubled so that it stays inside the filter's text literal.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        routes.setFilter(QStringLiteral("BeginPostCode<='") + quoted + QLatin1Char('\''));
        routes.setFiltered(true);
        // The upper bound names no postcode, so the range runs to the end of the country's limited
        // routes. For 50667 the filter drops a route beginning at 51000.
        routes.setRange({country, 1, *plz}, {country, 1});
    } else {
        routes.setRange({country, 1}, {country, 1});
    }
    for (routes.first(); !routes.eof(); routes.next())
        out.push_back(routeOf(routes));
    // The test on the begin is meant for limited routes only and must be gone before the unlimited
    // ones are read.
    restoreFilter();
    if (plz) {
        routes.setRange({country, 0, *plz}, {country, 0});
        routes.first();
        // One record is enough here. Limited routes stand before unlimited ones in the list, with
        // or without a postcode.
        if (!routes.eof())
            out.push_back(routeOf(routes));
    } else {
        routes.setRange({country, 0}, {country, 0});
        for (routes.first(); !routes.eof(); routes.next())
            out.push_back(routeOf(routes));
    }
    return out;
}

}  // namespace

// Fills the Routing members from the route found for the current parcel and sender; without a
// route they keep their former values.
bool TDatenModulDPD::FindRoute() {
    db::Table& p = TDPDPakete;
    RouteQuery q;
    q.country = text(p, "ISOAlpha2CountryCode");
    q.plz = text(p, "Plz");
    q.serviceCode = text(p, "ServiceCode");
    q.senderDepot = text(TDPDMandanten, "GeoPostDepotNumber");
    const auto groupOf = [this](const QString& depot) -> std::optional<QString> {
        if (!TDepots.isOpen())
            return std::nullopt;
        const QVariantList group = TDepots.lookup(QStringLiteral("GeoPostDepotNumber"), {depot},
                                                  QStringLiteral("GroupID"));
        if (group.isEmpty())
            return std::nullopt;
        return group.first().toString();
    };
    RouteResult result;
    if (routeRuns_ > 0) {
        // An unknown depot is remembered too, as nothing, so each depot is looked up once per run.
        q.depotGroup = [&](const QString& depot) {
            auto it = runDepotGroups_.find(depot);
            if (it == runDepotGroups_.end())
                it = runDepotGroups_.emplace(depot, groupOf(depot)).first;
            return it->second;
        };
        auto it = runRoutes_.find(q.country);
        // A run reads the whole country, because later parcels may have other postcodes. Changes
        // to a country's routes after this read are not seen until the run ends.
        if (it == runRoutes_.end())
            it =
                runRoutes_
                    .emplace(q.country, DpdRouteTable(readRoutes(TRoutes, q.country, std::nullopt)))
                    .first;
        result = dpd::FindRoute(it->second, q);
    } else {
        q.depotGroup = groupOf;
        result = dpd::FindRoute(DpdRouteTable(readRoutes(TRoutes, q.country, q.plz)), q);
    }
    // Messages are shown even when a route was found.
    for (const QString& message : result.messages)
        ui::showError(message);
    if (!result.route)
        return false;
    RoutingOSort = result.route->oSort;
    RoutingDDepot = result.route->dDepot;
    RoutingDSort = result.route->dSort;
    return true;
}

// Runs may nest: the counter goes from 1 to 2 and back, and the kept routes are cleared only when
// it reaches 0.
TDatenModulDPD::RouteRun::RouteRun(TDatenModulDPD& dpd) : dpd_(dpd) {
    ++dpd_.routeRuns_;
}

TDatenModulDPD::RouteRun::~RouteRun() {
    if (--dpd_.routeRuns_ == 0)
        dpd_.ForgetRoutes();
}

void TDatenModulDPD::ForgetRoutes() {
    runRoutes_.clear();
    runDepotGroups_.clear();
}

// True only when the label was printed and the new Status was saved.
bool TDatenModulDPD::PrintEtikett() {
    db::Table& s = TDPDMandanten;
    db::Table& p = TDPDPakete;
    const QString ida = text(s, "IDa");
    if (s.fieldByName("Drucker").asInteger() <= 0) {
        ui::showError(NoLabelPrinterText(ida));
        return false;
    }
    const QString labelForm = text(s, "FormularDruck");
    if (labelForm.isEmpty()) {
        ui::showError(NoLabelFormText(ida));
        return false;
    }
    const QString depot = text(s, "GeoPostDepotNumber");
    // findKey also makes the sender's depot the current record, which is what the forms are later
    // bound to; the service lookup below does the same.
    if (!TDepots.isOpen() || !TDepots.findKey({depot})) {
        ui::showError(LabelDepotMissingText(depot));
        return false;
    }
    if (printing.mayOpenForm && !printing.mayOpenForm())
        return false;
    const QString service = text(p, "ServiceCode");
    if (!TService.isOpen() || !TService.findKey({service})) {
        ui::showError(ServiceMissingText(service));
        return false;
    }
    if (!FindRoute())
        return false;
    db::Table& forms = *dm_.TFormulare;
    // A label that cannot print leaves the parcel as it was, before anything went out.
    if (!forms.locate(QStringLiteral("IDa"), {labelForm})) {
        ui::showError(FormMissingText(labelForm));
        return false;
    }
    const int id = p.fieldByName("ID").asInteger();
    p.refresh();
    // The refresh may move the cursor, so the parcel is found again by its ID. One that has gone
    // in the meantime is not printed.
    if (!p.locate(QStringLiteral("ID"), {id}))
        return false;
    if (!printLabelForms())
        return false;
    // A parcel already at Status 1 or higher is printed again, but not saved, and the result is
    // false.
    if (p.fieldByName("Status").asInteger() >= 1)
        return false;
    try {
        p.edit();
        p.fieldByName("Status").setValue(1);
        p.post();
    } catch (const db::DbError& e) {
        // If edit() itself failed, there is nothing to cancel.
        if (p.state() != db::State::Browse)
            p.cancel();
        ui::showError(e.message() + QStringLiteral("\r") + LabelStatusFailedText());
        return false;
    } catch (const db::Aborted&) {
        // A rule refused the save after its own message.
        p.cancel();
        return false;
    }
    return true;
}

// Prints up to three forms in a fixed order, before, for and after the label; only the middle one
// decides the result.
bool TDatenModulDPD::printLabelForms() {
    db::Table& s = TDPDMandanten;
    db::Table& forms = *dm_.TFormulare;
    const int slot = s.fieldByName("Drucker").asInteger();
    if (printing.bind)
        printing.bind({&s, &TDPDPakete, &TService, &TDepots, std::nullopt});
    // The binding holds pointers to the tables, so it is emptied on every way out.
    const auto unbind = qScopeGuard([this] {
        if (printing.bind)
            printing.bind({});
    });
    bool labelPrinted = false;
    for (const char* field : {"FormularInit", "FormularDruck", "FormularExit"}) {
        const QString key = text(s, field);
        if (key.isEmpty())
            continue;
        // locate makes the form current for printCurrentForm. A missing first or last form is
        // reported, but the others still print.
        if (!forms.locate(QStringLiteral("IDa"), {key})) {
            ui::showError(FormMissingText(key));
            continue;
        }
        bool ok = printing.printCurrentForm && printing.printCurrentForm(slot, 1);
        if (printing.jobOpen && printing.jobOpen()) {
            // A single "&" would mark a shortcut key in a caption, so "A&B" is passed as "A&&B".
            const QString caption =
                text(forms, "Bezeichnung").replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The job call stands before `ok`, so an open job is run even when printing the form
            // failed.
            ok = (printing.runLabelJob && printing.runLabelJob(caption)) && ok;
        }
        if (printing.printCurrentForm)
            printing.printCurrentForm(-1, 1);
        if (qstrcmp(field, "FormularDruck") == 0)
            labelPrinted = ok;
    }
    return labelPrinted;
}

// Normally prints the standard list and then the express list, both to slot 0; with `faxOnly` just
// the express list, to slot 9 with fax switched on.
void TDatenModulDPD::PrintTagesliste(bool faxOnly) {
    db::Table& s = TDPDMandanten;
    db::Table& p = TDPDPakete;
    db::Table& forms = *dm_.TFormulare;
    const QString listForm = text(s, "FormularListe");
    if (listForm.isEmpty()) {
        ui::showError(NoListFormText(text(s, "IDa"), text(s, "Bezeichnung")));
        return;
    }
    const QString depot = text(s, "GeoPostDepotNumber");
    if (!TDepots.isOpen() || !TDepots.findKey({depot})) {
        ui::showError(LabelDepotMissingText(depot));
        return;
    }
    const QString filterBefore = p.filter();
    const bool filteredBefore = p.filtered();
    const auto restore = qScopeGuard([&] {
        p.setFiltered(false);
        p.setFilter(filterBefore);
        p.setFiltered(filteredBefore);
        forms.setFiltered(true);
        if (printing.setFax)
            printing.setFax(false);
        if (printing.bind)
            printing.bind({});
    });
    // The form is looked up without the table's filter, which could hide it.
    forms.setFiltered(false);
    const auto printOne = [&](const QString& filter, int slot) {
        p.setFilter(filter);
        p.setFiltered(true);
        // Counted under the filter just set; an empty list is skipped without a message.
        const int count = int(p.recordCount());
        if (count <= 0)
            return;
        if (!forms.locate(QStringLiteral("IDa"), {listForm})) {
            ui::showError(FormMissingText(listForm));
            return;
        }
        if (printing.bind)
            printing.bind({&s, &p, &TService, &TDepots, count});
        p.first();
        if (printing.printList)
            printing.printList(slot);
    };
    if (!faxOnly)
        printOne(StandardListFilter(), 0);
    if (faxOnly && printing.setFax)
        printing.setFax(true);
    printOne(ExpressListFilter(), faxOnly ? 9 : 0);
}

}  // namespace vx::shipping::dpd
