#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vx::shipping::dpd {

// The kinds of routing files, numbered as the carrier delivers them.
enum class RoutingKind { Depots = 1, Country, Routes, Service, ServiceInfo };
QString RoutingKindName(RoutingKind kind);

// A column of the table a kind is read into, with its size in characters (0: any).
using RoutingColumn = std::pair<QString, int>;

struct RoutingFile {
    QString version;     // YYYYMMDD
    QString expiration;  // YYYYMMDD
    // The columns kept, in file order; the routes get EndPostCode and SC when the file lacks
    // them. The service texts keep no columns: each row holds the first two values of its line.
    QStringList fields;
    std::vector<QStringList> rows;
};

struct RoutingRead {
    bool ok = false;
    RoutingFile file;
    int lines = 0;        // lines read, the one with the error included
    QString error;        // the line error as shown, empty when ok
    QStringList notices;  // columns dropped, shown without stopping
};

// Reads one routing file's bytes for `kind` into the rows of a table with `columns`. A file
// passes only whole: its header complete and its dates real, a data line in every kind but the
// service texts, values that fit their columns, a line end after the last line and no character
// a text file of the carrier cannot hold. `headerOnly` stops at the first data line with the
// header checked. `path` names the file in messages.
RoutingRead ReadRoutingFile(const QByteArray& bytes, RoutingKind kind,
                            const std::vector<RoutingColumn>& columns, const QString& path,
                            bool headerOnly = false);

// The YYYYMMDD text as a date; invalid unless it is a real day.
QDate RoutingDate(const QString& yyyymmdd);

}  // namespace vx::shipping::dpd
