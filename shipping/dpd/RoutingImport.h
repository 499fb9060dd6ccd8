#pragma once

#include "shipping/dpd/RoutingReader.h"

#include <QString>
#include <optional>
#include <vector>

namespace vx::shipping::dpd {

class TDatenModulDPD;

// The five files of one delivery, each read and checked whole.
struct RoutingDelivery {
    RoutingFile depots, country, routes, service, serviceInfo;
};

struct RoutingCounts {
    int depots = 0, countries = 0, routes = 0, services = 0, texts = 0;
};

// The columns a kind is read into: the fields of its table with their sizes.
std::vector<RoutingColumn> RoutingColumns(RoutingKind kind);

// Puts a delivery in place of the routing tables in one transaction: depots, routes and services
// replaced, countries updated by their number (the user's country mapping kept) and those not
// delivered again removed, the service texts added. On failure nothing has changed and `error`
// says why.
std::optional<RoutingCounts> WriteRoutingDelivery(TDatenModulDPD& dpd, const RoutingDelivery& d,
                                                  QString& error);

// The validity of the routing data in use, kept in DPD.ini of the program folder.
struct RoutingVersion {
    QString version;     // YYYYMMDD
    QString expiration;  // YYYYMMDD
};
RoutingVersion ReadDPDIni(const QString& programDir);
bool WriteDPDIni(const QString& programDir, const RoutingVersion& v);

}  // namespace vx::shipping::dpd
