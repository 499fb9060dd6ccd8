#include "apps/velmarix/BirthdayWiring.h"

#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"

namespace vx::app {

namespace {

using calendar::birthdays::TDatenModulGeburtstag;

struct BirthdayWiring {
    explicit BirthdayWiring(TDatenModul& dm) : dm(dm), liste(dm) {
        dm.hooks().birthdayList = [this](int id, bool melden, const QDate& tag,
                                         const QString& name) {
            post(calendar::birthdays::Mitarbeiter, id, name, {}, tag, melden, false);
            liste.CloseTables();
        };
    }
    ~BirthdayWiring() { dm.hooks().birthdayList = nullptr; }
    BirthdayWiring(const BirthdayWiring&) = delete;
    BirthdayWiring& operator=(const BirthdayWiring&) = delete;

    void post(int code, int id, const QString& name, const QString& bezug, const QDate& tag,
              bool melden, bool geschaetzt) {
        if (!core::switches().System.Geburtstag)
            return;
        liste.SetDatabaseNames();
        liste.PostGeburtstag(code, id, name, bezug, tag, melden, geschaetzt);
    }

    TDatenModul& dm;
    TDatenModulGeburtstag liste;
};

}  // namespace

std::shared_ptr<void> installBirthdayWiring(TDatenModul& dm, BirthdayPorts& ports) {
    auto w = std::make_shared<BirthdayWiring>(dm);
    BirthdayWiring* p = w.get();
    ports.post = [p](int code, int id, const QString& name, const QString& bezug, const QDate& tag,
                     bool melden,
                     bool geschaetzt) { p->post(code, id, name, bezug, tag, melden, geschaetzt); };
    ports.close = [p] { p->liste.CloseTables(); };
    return w;
}

}  // namespace vx::app
