#pragma once

#include "calendar/appointments/TDatenModulTermin.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <memory>

namespace vx::test {

// Client 1 open with employee 1 logged in, the appointment module on its tables and a type
// "BES"; the reminder program counts as running unless a test says otherwise.
class TerminFixture : public ClientFixture {
protected:
    TerminFixture() {
        modul = std::make_unique<calendar::TDatenModulTermin>(*dm);
        modul->SetDatabaseNames();
        modul->OpenTables();
        modul->regeln().reminder.running = [this] { return reminderRunning; };
        modul->regeln().reminder.start = [this](const QString&, const QStringList&,
                                                const QString&) {
            ++reminderStarts;
            return true;
        };
        add(*modul->TTerminArten, {{"IDa", "BES"},
                                   {"Bezeichnung", "Besuch"},
                                   {"Farbe", 3},
                                   {"Signal", 2},
                                   {"DruckAB", false}});
    }
    ~TerminFixture() override { modul.reset(); }

    db::Table& termine() { return *modul->TTermine; }
    db::Field& feld(const char* name) { return termine().fieldByName(QString::fromLatin1(name)); }
    static db::Field& feld(db::Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name));
    }
    // Appends an appointment of type "BES" with `values` through the module's cursor and saves.
    int termin(FieldValues values) {
        db::Table& t = termine();
        t.append();
        feld("ArtIDa").setValue(QStringLiteral("BES"));
        for (const FieldValue& v : values)
            feld(v.field).setValue(v.value);
        t.post();
        return feld("ID").asInteger();
    }

    bool reminderRunning = true;
    int reminderStarts = 0;
    std::unique_ptr<calendar::TDatenModulTermin> modul;
};

}  // namespace vx::test
