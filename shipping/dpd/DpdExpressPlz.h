#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::shipping::dpd {

class TDatenModulDPD;

// The carrier's file of the postcodes Express 8:30 does not reach, in the DPD folder.
QString ExpressPlzFile(const QString& programDir);
// The postcodes of the file's first line: separated by ",", each trimmed, empty ones left out.
QStringList ExpressPlzOfLine(const QString& line);

// Replaces the stored exclusions with those of the file after the user's word, in one
// transaction: a postcode that cannot be stored twice is passed over with its message, any other
// failure keeps the old ones. The number stored; nothing when the table was left as it was.
std::optional<int> ReimportExpressPlz(TDatenModulDPD& dpd);

}  // namespace vx::shipping::dpd
