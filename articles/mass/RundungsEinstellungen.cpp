/*
 * Maps four rounding flags to keys of one settings section; reading and writing name the same
 * keys, which must stay in step or a saved option falls back to its default on the next load.
 */
#include "articles/mass/RundungsEinstellungen.h"

#include "core/settings/IniFile.h"

namespace vx::articles {

namespace {

const QString kSection = QStringLiteral("Rundung");

}  // namespace

RundungsOptionen LoadRundung(const QString& path) {
    core::IniFile ini;
    ini.load(path);
    // A default-constructed object supplies the fallback for each key, so the defaults live in the
    // struct alone.
    const RundungsOptionen d;
    RundungsOptionen o;
    o.runden = ini.readBool(kSection, QStringLiteral("Runden"), d.runden);
    o.netto = ini.readBool(kSection, QStringLiteral("Netto"), d.netto);
    o.brutto = ini.readBool(kSection, QStringLiteral("Brutto"), d.brutto);
    o.gegenprobe = ini.readBool(kSection, QStringLiteral("Check"), d.gegenprobe);
    return o;
}

bool SaveRundung(const QString& path, const RundungsOptionen& o, QString* error) {
    // Each flag is stored as the text 1 or 0.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return core::IniFile::update(path,
                                 {{kSection, QStringLiteral("Runden"), flag(o.runden)},
                                  {kSection, QStringLiteral("Netto"), flag(o.netto)},
                                  {kSection, QStringLiteral("Brutto"), flag(o.brutto)},
                                  {kSection, QStringLiteral("Check"), flag(o.gegenprobe)}},
                                 error);
}

}  // namespace vx::articles
