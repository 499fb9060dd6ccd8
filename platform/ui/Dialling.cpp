#include "platform/ui/Dialling.h"

#include "platform/ui/DialogService.h"

namespace vx::ui {

namespace {
Dialler*& diallingCurrent() {
    static Dialler* d = nullptr;
    return d;
}
}  // namespace

void installDialler(Dialler* dialler) {
    diallingCurrent() = dialler;
}

bool telefonNummerWaehlen(const QString& number, const QString& name) {
    Dialler* d = diallingCurrent();
    if (!d)
        return false;
    if (!d->workstationConfirmed() && !d->checkWorkstation())
        return false;
    d->dial(number, name);
    return true;
}

bool telefonwahlDialog(const QString& headline, const QList<PhoneEntry>& entries) {
    QList<PhoneEntry> offered;
    for (const PhoneEntry& e : entries) {
        if (!e.number.trimmed().isEmpty())
            offered << e;
    }
    if (offered.isEmpty()) {
        showInformation(QStringLiteral("Keine Rufnummer hinterlegt."));
        return false;
    }
    Dialler* d = diallingCurrent();
    if (!d)
        return false;
    if (offered.size() == 1 && d->workstationConfirmed()) {
        d->dial(offered.first().number, offered.first().name);
        return true;
    }
    const std::optional<int> chosen = d->choose(headline, offered);
    if (!chosen || *chosen < 0 || *chosen >= offered.size())
        return false;
    return telefonNummerWaehlen(offered[*chosen].number, offered[*chosen].name);
}

}  // namespace vx::ui
