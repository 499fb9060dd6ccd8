#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vx::printforms {

// The bytes of a DirectPrint line: "€€" is the escape character, "\ddd\" the byte ddd, and
// only the literal text goes through code page 437. nullopt with `error` set for a bad escape.
std::optional<QByteArray> directPrintBytes(const QString& line, QString* error);

}  // namespace vx::printforms
