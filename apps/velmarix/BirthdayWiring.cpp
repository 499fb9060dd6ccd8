/*
 * Keeps one birthday list for the run and connects it to the data module, the task services and
 * the caller's ports. Saves arrive through post, which writes an entry to the list, while zeigen
 * opens the same list in a modal window and returns what the user chose. Both do nothing when the
 * birthday switch is off. The object returned by installBirthdayWiring keeps the connections
 * alive, and releasing it removes the two global hooks.
 */
#include "apps/velmarix/BirthdayWiring.h"

#include "calendar/birthdays/GeburtstagFelder.h"
#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "calendar/birthdays/forms/TFormGeburtstag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "shell/tasks/TaskServices.h"

#include <QCheckBox>

namespace vx::app {

namespace {

using calendar::birthdays::TDatenModulGeburtstag;

// The hooks store this, so the object must stay at one address; that is why copying is deleted and
// the destructor clears them.
struct BirthdayWiring {
    explicit BirthdayWiring(TDatenModul& dm) : dm(dm), liste(dm) {
        dm.hooks().birthdayList = [this](int id, bool melden, const QDate& tag,
                                         const QString& name) {
            // Employee saves have no reference text and are never marked as estimated. The tables
            // are closed after a successful post; after a failed one, post has closed them itself.
            post(calendar::birthdays::Mitarbeiter, id, name, {}, tag, melden, false);
            liste.CloseTables();
        };
        shell::tasks::taskServices().birthdayList = [this](bool akut, bool nurMitarbeiter) {
            return zeigen(akut, nurMitarbeiter);
        };
    }
    ~BirthdayWiring() {
        dm.hooks().birthdayList = nullptr;
        shell::tasks::taskServices().birthdayList = nullptr;
    }

    // The list in its window, acute or all: empty when no birthday is acute.
    shell::tasks::BirthdayListResult zeigen(bool akut, bool nurMitarbeiter) {
        using shell::tasks::BirthdayListResult;
        BirthdayListResult result;
        if (!core::switches().System.Geburtstag)
            return result;
        const core::UserOptionen o =
            core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false);
        db::Table& t = liste.TGeburtstage;
        liste.SetDatabaseNames();
        t.open();
        // Clears the filter and closes the tables on every way out, including the early return and
        // an exception. The form is declared later and so is destroyed first, while the tables are
        // still open.
        struct Schliessen {
            TDatenModulGeburtstag& l;
            ~Schliessen() {
                l.TGeburtstage.setFiltered(false);
                l.CloseTables();
            }
        } schliessen{liste};
        // The filter text is always set, but it takes effect just when nurMitarbeiter is true;
        // otherwise all codes are shown.
        t.setFilter(QStringLiteral("Code=-1 or Code=3"));
        t.setFiltered(nurMitarbeiter);
        if (akut) {
            liste.ShowAkuteGeburtstage(o.GeburtstagTageVorher, o.GeburtstagTageNachher);
            // The result still has its default status here, which tells the caller that no window
            // was shown.
            if (t.isEmpty())
                return result;
        } else {
            // The index has to be active before the search, because the key for today is built for
            // it. The full list then opens near today's date instead of at its first record.
            t.setIndexName(QStringLiteral("GebIdx1"));
            t.findNearest({calendar::birthdays::GebKey1(core::Clock::today())});
        }
        calendar::birthdays::TFormGeburtstag form(liste, o.GeburtstagTageVorher,
                                                  o.GeburtstagTageNachher);
        form.CheckBoxMitarbeiter->setChecked(nurMitarbeiter);
        form.setAkut(akut);
        ui::runModal(form);
        result.status = BirthdayListResult::Shown;
        // The reminder box counts for the acute list alone; for the full list the result is false
        // whatever the box shows.
        result.erinnern = akut && form.CheckBoxErinnern->isChecked();
        const calendar::birthdays::GeburtstagWahl& w = form.wahl();
        result.chosen = {w.code, w.masterId, w.mandantId};
        return result;
    }
    BirthdayWiring(const BirthdayWiring&) = delete;
    BirthdayWiring& operator=(const BirthdayWiring&) = delete;

    void post(int code, int id, const QString& name, const QString& bezug, const QDate& tag,
              bool melden, bool geschaetzt) {
        if (!core::switches().System.Geburtstag)
            return;
        liste.SetDatabaseNames();
        try {
            liste.PostGeburtstag(code, id, name, bezug, tag, melden, geschaetzt);
        } catch (...) {
            // The save that called goes back: the list reads the table afresh next time.
            liste.CloseTables();
            throw;
        }
    }

    TDatenModul& dm;
    TDatenModulGeburtstag liste;
};

}  // namespace

std::shared_ptr<void> installBirthdayWiring(TDatenModul& dm, BirthdayPorts& ports) {
    auto w = std::make_shared<BirthdayWiring>(dm);
    BirthdayWiring* p = w.get();
    // The ports hold a plain pointer, so the caller must keep the returned handle for as long as
    // it uses them.
    ports.post = [p](int code, int id, const QString& name, const QString& bezug, const QDate& tag,
                     bool melden,
                     bool geschaetzt) { p->post(code, id, name, bezug, tag, melden, geschaetzt); };
    ports.close = [p] { p->liste.CloseTables(); };
    // The handle hides the type, but releasing the last copy still runs the BirthdayWiring
    // destructor.
    return w;
}

}  // namespace vx::app
