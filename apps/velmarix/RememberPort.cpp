#include "apps/velmarix/RememberPort.h"

#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/keys/KeyPorts.h"
#include "shell/search/ScanResult.h"

namespace vx::app {

namespace {

constexpr int kAdressen = 10;
constexpr int kArtikel = 20;
constexpr int kBelege = 30;
constexpr int kOffenePosten = 40;
constexpr int kSchnellBrief = 10;

const db::Field* current(db::Table* t, const char* field) {
    return t && t->isOpen() && !t->isEmpty() ? t->findField(QString::fromLatin1(field)) : nullptr;
}

// The record: its number, and the key text the quick search shows it by.
void remember() {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return;
    const int kind = core::datenModulFlags().ActiveListKind;
    shell::RememberedRecord r;
    r.MandantID = dm->Mandant.ID;
    r.Kind = kind;
    // The address list remembers its sort choice and page as well.
    if (kind == kAdressen)
        if (TFormAdressen* f = addresses::formAdressen()) {
            f->DatensatzMerken();
            return;
        }
    switch (kind) {
        case kAdressen:
        case kOffenePosten: {
            const db::Field* id =
                current(kind == kAdressen ? dm->TAdressen : dm->TOffenePosten, "ID");
            if (!id || id->isNull())
                return;
            r.Number = id->asInteger();
            break;
        }
        case kArtikel: {
            const db::Field* ida = current(dm->TArtikel, "IDa");
            if (!ida || ida->isNull())
                return;
            r.KeyText = ida->asString();
            break;
        }
        case kBelege: {
            const db::Field* id = current(dm->TBelege, "ID");
            const db::Field* gruppe = current(dm->TBelege, "GruppeID");
            if (!id || id->isNull() || !gruppe)
                return;
            r.Number = id->asInteger();
            r.KeyText = gruppe->asInteger() == kSchnellBrief ? QStringLiteral("A")
                                                             : QString::number(gruppe->asInteger());
            break;
        }
        default:
            return;
    }
    shell::rememberedRecord() = r;
}

}  // namespace

void installRememberPort() {
    shell::keyPorts().datensatzMerken = &remember;
}

void removeRememberPort() {
    shell::keyPorts().datensatzMerken = nullptr;
}

}  // namespace vx::app
