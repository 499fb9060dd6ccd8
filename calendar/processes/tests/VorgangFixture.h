#pragma once

#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/OptionalModules.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>
#include <optional>

namespace vx::calendar::processes::test {

// Client 1 with processes on, the task rules on the data module's task views and the processes
// module reached by them as the program connects it.
class VorgangFixture : public vx::test::ClientFixture {
protected:
    VorgangFixture()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Vorgaenge=1"),
          clock(QDateTime(QDate(2025, 5, 15), QTime(12, 0))),
          rules(*dm),
          modules(*dm) {
        rules.install();
        m = CheckDMVorgang(modules, &rules);
        EXPECT_NE(m, nullptr);
        if (!m)
            return;
        m->setLockPause([] {});
        rules.hooks().processDeadline = [this](int id) { return m->FristNachAufgabe(id); };
    }
    ~VorgangFixture() override { rules.hooks().processDeadline = nullptr; }

    db::Table& typen() { return m->TVorgangTypen; }
    db::Table& vorgaenge() { return m->TVorgaenge; }

    void addType(const QString& ida, const QVariant& naechste = {}) {
        add(typen(), {{"IDa", ida}, {"Bezeichnung", ida}, {"NaechsteNummer", naechste}});
    }
    // A new process of the type `ida` through the module's rules; its ID.
    int addProcess(const QString& ida, vx::test::FieldValues values = {}) {
        EXPECT_TRUE(typen().findKey({ida}));
        db::Table& v = vorgaenge();
        v.append();
        v.fieldByName("Beschreibung").setValue(QString(QStringLiteral("Vorgang ") + ida));
        for (const vx::test::FieldValue& f : values)
            v.fieldByName(f.field).setValue(f.value);
        v.post();
        return v.fieldByName("ID").asInteger();
    }
    // The stored value of a process's or type's field, read apart from the module's cursors.
    QVariant process(int id, const char* field) {
        const auto t = vx::test::cursorOn(*dm, vorgaenge());
        return t->findKey({id}) ? t->fieldByName(field).value() : QVariant();
    }
    QVariant type(const QString& ida, const char* field) {
        const auto t = vx::test::cursorOn(*dm, typen());
        return t->findKey({ida}) ? t->fieldByName(field).value() : QVariant();
    }
    // The open processes of a type, counted.
    int openOf(const QString& ida) {
        const auto t = vx::test::cursorOn(*dm, vorgaenge());
        t->setIndexName(QStringLiteral("DatumIdx"));
        t->setRange({ida, 1}, {ida, 1});
        return int(t->recordCount());
    }
    bool goTo(int id) { return vorgaenge().locate(QStringLiteral("ID"), {id}); }

    vx::core::FixedClock clock;
    tasks::TaskRules rules;
    core::OptionalModules modules;
    TDatenModulVorgang* m = nullptr;
};

}  // namespace vx::calendar::processes::test
