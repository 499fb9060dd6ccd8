/*
 * Logs in a client, opens its warehouse module for the life of one test and gives the test ways to
 * write rows, read them back and answer the place windows. Stored rows are read and deleted
 * through a second table object on the same folder and name, so the module's own cursors, filters
 * and indexes stay as the tested code left them. The module needs the logged-in client, so it is
 * opened after the login and freed before the client goes.
 */
#pragma once

#include "core/datamodule/OptionalModules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/warehouse/LagerplatzWahl.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace vx::test {

// The warehouse module of client 1 with a warehouse "HL" and the place windows as a user
// would answer them: the warehouse taken, then the place `platzWahl` names.
class LagerTestModul : public ClientFixture {
protected:
    // `modules` is built from `dm`, which the base fixture has to provide first. A constructor
    // cannot use ASSERT, so a missing module is only recorded here and shows again at the first
    // use of `m`.
    explicit LagerTestModul(const QByteArray& schalter = "Lager=1\nMultiLager=1")
        : ClientFixture(ClientStage::LoggedIn, schalter), modules(*dm) {
        m = stock::CheckDMLager(modules);
        EXPECT_NE(m, nullptr);
    }
    ~LagerTestModul() override { stock::FreeDMLager(modules); }

    void ort(const QString& code, int keinBestand = 0) {
        add(m->TLagerOrte, {{"IDa", code},
                            {"Bezeichnung", QString(QStringLiteral("Lager ") + code)},
                            {"KeinBestand", keinBestand}});
    }
    // A place (empty `platz`: a free level) of the current warehouse, as stored.
    void platz(const QString& ort, const char* regal, const char* boden, const char* platz,
               int breite) {
        // Keys are stored exactly as passed, so callers pad them to three characters themselves.
        // Belegt is not set: a new place carries no mark at all, which is not the same as 0.
        addPlain(m->TLager, {{"LagerOrtIDa", ort},
                             {"Regal", QString::fromLatin1(regal)},
                             {"Boden", QString::fromLatin1(boden)},
                             {"Platz", QString::fromLatin1(platz)},
                             {"PlatzX", breite}});
    }
    void zeile(int id, const QString& ort, const char* platz, const char* artikel,
               double bestand = 0, int keinBestand = 0) {
        // Regal and Boden are fixed, so such a row belongs to a place on level "  1"/"  1" only.
        addPlain(m->TLagerArtikelLink, {{"ID", id},
                                        {"LagerOrtIDa", ort},
                                        {"Regal", QStringLiteral("  1")},
                                        {"Boden", QStringLiteral("  1")},
                                        {"Platz", QString::fromLatin1(platz)},
                                        {"ArtikelIDa", QString::fromLatin1(artikel)},
                                        {"Bestand", bestand},
                                        {"KeinBestand", keinBestand}});
    }
    // Each record of the table `like` shows, as "field=value|field=value", in primary order.
    std::vector<QString> zeilen(const db::Table& like, const std::vector<const char*>& felder) {
        // Takes over folder and name but no filter, range or index of `like`, so rows hidden there
        // are listed too. Values are joined without their names and null reads as empty: Platz and
        // Belegt of an unmarked place give "  1|".
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        std::vector<QString> out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList teile;
            for (const char* f : felder)
                teile << t.fieldByName(f).asString();
            out.push_back(teile.join(QLatin1Char('|')));
        }
        return out;
    }
    // Deletes every record of the table `like` shows but the seed row 0, past every rule.
    void leeren(const db::Table& like) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        t.first();
        while (!t.eof()) {
            // The field is looked up first because a table without ID has no seed row to keep.
            if (t.findField("ID") && !t.fieldByName("ID").isNull() &&
                t.fieldByName("ID").asInteger() == 0) {
                t.next();
                continue;
            }
            // Deleting puts the cursor on the following record, so next() is called only for a
            // record that is kept.
            t.deleteRecord();
        }
    }
    stock::LagerFenster fenster(const QString& ortCode, const QVariantList& platzKey) {
        stock::LagerFenster f;
        f.lagerOrtWaehlen = [ortCode] { return ortCode; };
        // The refresh lets findKey see places written through other table objects. A key that is
        // not there returns false, like a window closed without a choice. The lambda uses the
        // fixture, so the result must not outlive it.
        f.lagerPlatzWaehlen = [this, platzKey](bool) {
            m->TLager.refresh();
            return m->TLager.findKey(platzKey);
        };
        return f;
    }

    core::OptionalModules modules;
    // Not owned: valid until FreeDMLager in the destructor.
    stock::TDatenModulLager* m = nullptr;
};

}  // namespace vx::test
