#pragma once

#include "addresses/services/LeistungRegeln.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "testsupport/TableRecords.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace vx::test {

// The address rules and the service rules installed; decimals 2 for prices, quantities and
// discounts.
class ServiceFixture : public AddressFixture {
protected:
    ServiceFixture() {
        dm->Mandant.NachKommaPreis = 2;
        dm->Mandant.NachKommaMenge = 2;
        dm->Mandant.NachKommaRabatt = 2;
        services = std::make_unique<addresses::LeistungRegeln>(*dm);
        services->install();
    }
    ~ServiceFixture() override { services.reset(); }

    db::Table& view() { return services->TAdresseBelPos(); }
    db::Field& v(const char* name) { return view().fieldByName(QString::fromLatin1(name)); }

    // A stored open service past every rule.
    void plainService(int adresse, int id, FieldValues more = {}) {
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                         {"BelegID", -1},
                                         {"ID", id},
                                         {"AdresseID", adresse},
                                         {"Menge", 1.0},
                                         {"Bestellen", 1},
                                         {"Checked", false}});
        if (more.size() == 0)
            return;
        db::Table& t = raw();
        t.refresh();
        ASSERT_TRUE(t.locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, -1, id}));
        t.edit();
        for (const FieldValue& fv : more)
            t.fieldByName(QString::fromLatin1(fv.field)).setValue(fv.value);
        t.post();
    }
    // A new service of the view's address through the rules; its number, 0 when not saved.
    int newService(FieldValues values = {}) {
        view().append();
        v("Menge").setValue(1.0);
        for (const FieldValue& fv : values)
            v(fv.field).setValue(fv.value);
        if (!services->LeistungSpeichern())
            return 0;
        return v("ID").asInteger();
    }
    // The numbers of the view's services in their order, and a field of each.
    QList<int> numbers() {
        QList<int> out;
        view().refresh();
        for (view().first(); !view().eof(); view().next())
            out << v("ID").asInteger();
        return out;
    }
    QStringList column(const char* name) {
        QStringList out;
        view().refresh();
        for (view().first(); !view().eof(); view().next())
            out << v(name).asString();
        return out;
    }
    QList<bool> marks() {
        QList<bool> out;
        view().refresh();
        for (view().first(); !view().eof(); view().next())
            out << v("Checked").asBoolean();
        return out;
    }
    // Every open service of the client as (address, number).
    QList<QPair<int, int>> allOpen() {
        db::Table& t = raw();
        t.refresh();
        QList<QPair<int, int>> out;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("BelegGruppeID")).asInteger() == 4 &&
                t.fieldByName(QStringLiteral("BelegID")).asInteger() == -1)
                out << qMakePair(t.fieldByName(QStringLiteral("AdresseID")).asInteger(),
                                 t.fieldByName(QStringLiteral("ID")).asInteger());
        std::sort(out.begin(), out.end());
        return out;
    }

    // A cursor of the test's own on all positions of the client.
    db::Table& raw() { return core::ownCursor(raw_, *dm->TBelegPositionen); }

    std::unique_ptr<addresses::LeistungRegeln> services;

private:
    std::unique_ptr<db::Table> raw_;
};

}  // namespace vx::test
