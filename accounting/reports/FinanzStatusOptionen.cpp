/*
 * Loads and saves the status options in one INI section. A single key table, jedeOption, is walked
 * by two visitors: one assigns each member from the file, the other turns each member into an
 * edit. A key added to that table is therefore both read and written.
 */
#include "accounting/reports/FinanzStatusOptionen.h"

#include "core/settings/IniFile.h"

#include <QList>

namespace vx::accounting::reports {

namespace {

const QString kSektion = QStringLiteral("FinanzStatus");

// Every key in the order the file holds them, with its member.
template <typename F>
void jedeOption(F&& f, FinanzStatusOptionen& o) {
    f("OP", o.OP);
    f("OPWert", o.OPWert);
    f("OPX", o.OPX);
    f("V", o.V);
    f("VWert", o.VWert);
    f("UStVA", o.UStVA);
    f("UStVAM", o.UStVAM);
    f("UStVAJ", o.UStVAJ);
    f("Guthaben", o.Guthaben);
    f("Auftrag", o.Auftrag);
    f("AuftragProzent", o.AuftragProzent);
    f("AuftragAlt", o.AuftragAlt);
    f("AuftragAltMonate", o.AuftragAltMonate);
    f("AuftragAltSumme", o.AuftragAltSumme);
    f("Leistung", o.Leistung);
    f("Vertrag", o.Vertrag);
    f("VertragWert", o.VertragWert);
}

struct Leser {
    const core::IniFile& ini;
    void operator()(const char* key, bool& v) const {
        // The member's present value is passed as the fallback, so the struct's own initialisers
        // serve as defaults and need no second list here.
        v = ini.readBool(kSektion, QString::fromLatin1(key), v);
    }
    void operator()(const char* key, int& v) const {
        v = ini.readInt(kSektion, QString::fromLatin1(key), v);
    }
};

struct Schreiber {
    QList<core::IniEdit>& edits;
    void operator()(const char* key, bool v) const {
        // Written as 1 or 0, apart from the int overload, which would print any number.
        edits.append(
            {kSektion, QString::fromLatin1(key), v ? QStringLiteral("1") : QStringLiteral("0")});
    }
    void operator()(const char* key, int v) const {
        edits.append({kSektion, QString::fromLatin1(key), QString::number(v)});
    }
};

}  // namespace

std::optional<FinanzStatusOptionen> LoadFinanzStatusOptionen(const QString& path) {
    core::IniFile ini;
    if (!ini.load(path))
        return std::nullopt;
    FinanzStatusOptionen o;
    jedeOption(Leser{ini}, o);
    return o;
}

bool SaveFinanzStatusOptionen(const QString& path, const FinanzStatusOptionen& o) {
    QList<core::IniEdit> edits;
    // jedeOption takes a mutable reference because Leser assigns through it, so the const argument
    // must be copied even though Schreiber changes nothing.
    FinanzStatusOptionen kopie = o;
    jedeOption(Schreiber{edits}, kopie);
    return core::IniFile::update(path, edits);
}

}  // namespace vx::accounting::reports
