/*
 * Gives tests a logged-in client with the inventory module loaded, and short helpers to write and
 * read its tables. The constructor first sees to the extra-field tables, then builds the module
 * with an archive callback that notes its calls in linkArten. Items are written through the
 * module's own table, so its rules run on each post. The reading helpers open cursors of their own
 * and leave that table's position and state alone.
 */
#pragma once

#include "core/datamodule/OptionalModules.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/inventory/TDatenModulInventar.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace vx::test {

// The inventory module of client 1 with the change log on; an item whose group is "LNK"
// has archived files.
class InventarTestModul : public ClientFixture {
protected:
    explicit InventarTestModul(const QByteArray& schalter = "Inventar=1\nLager=1\nProtokoll=1")
        : ClientFixture(ClientStage::LoggedIn, schalter), modules(*dm) {
        // The table is built from the catalogue's definition only where the program folder lacks
        // it; an existing one keeps its rows.
        if (!dm->database()->tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
            dm->database()->createTable(
                dm->programDir(),
                core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        stock::InventarDienste dienste;
        dienste.archivLinks = [this](int art, db::Table& r) {
            linkArten << art;
            return r.fieldByName("IDa").asString() == u"LNK";
        };
        m = stock::CheckDMInventar(modules, dienste);
        // A failed expectation does not end the constructor, so the test body would still run,
        // with m null.
        EXPECT_NE(m, nullptr);
    }
    // The archive callback holds this and writes to linkArten. Freeing the module in the
    // destructor body ends its use while modules and linkArten still exist, since members are
    // destroyed only afterwards.
    ~InventarTestModul() override { stock::FreeDMInventar(modules); }

    db::Table& inv() { return m->TInventar; }
    db::Field& feld(const char* name) { return inv().fieldByName(name); }

    // A new item saved through the rules.
    void neu(const QString& ida, const QString& suchBegriffe = {}) {
        // The cursor stays on the new item after the post, so a test can read its ID through
        // feld() right away.
        inv().append();
        feld("IDa").setValue(ida);
        feld("Bezeichnung").setValue(QString(QStringLiteral("Teil ") + ida));
        if (!suchBegriffe.isEmpty())
            feld("SuchBegriffe").setValue(suchBegriffe);
        inv().post();
    }
    // The keyword rows of an item as "LfdNr:Suchtext", in order.
    QStringList woerter(const QString& ida, int id) {
        db::Table t(*dm->database());
        t.setFolder(m->TInventarIndex.folder());
        t.setTableName(QStringLiteral("InventarIndex"));
        t.open();
        // Both ends are the same key, which limits the cursor to the rows of this one item.
        t.setRange({ida, id}, {ida, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("LfdNr").asString() + u':' + t.fieldByName("Suchtext").asString();
        return out;
    }
    // Counts through a fresh cursor on the same stored table, so a filter or range set on the
    // passed table does not change the result.
    qint64 zeilen(const db::Table& like) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        return t.recordCount();
    }
    // Every stored field of every item, for before-and-after comparisons.
    QStringList bestand(const db::Table& like) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList teile;
            for (const db::Field* f : t.fields())
                teile << f->asString();
            out << teile.join(u'|');
        }
        return out;
    }

    core::OptionalModules modules;
    stock::TDatenModulInventar* m = nullptr;
    QList<int> linkArten;
};

}  // namespace vx::test
