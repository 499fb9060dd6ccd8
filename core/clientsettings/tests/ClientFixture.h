#pragma once

#include "core/clientsettings/ClientSettings.h"

#include "core/schema/Catalogue.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <optional>

namespace vx::core::test {

namespace schema = vx::core::schema;

using Setter = std::function<void(vx::db::Table&)>;

// Only assigns the field; the caller has to put the table into append mode before and post
// afterwards.
inline void set(vx::db::Table& t, const char* field, const QVariant& v) {
    t.fieldByName(QString::fromLatin1(field)).setValue(v);
}

// Fixed next numbers per range; a missing range has none.
class FixedNumbers : public ClientSettingsServices {
public:
    // Records each request before answering, so a test can check which ranges were asked, in which
    // order and for which client. A range missing from next answers -1.
    qint64 naechsteNummer(Nummernkreis kreis, int mandantId) override {
        asked.push_back({kreis, mandantId});
        auto it = next.find(kreis);
        return it == next.end() ? -1 : it->second;
    }
    void setFibuKontenActive(bool active) override { fibuKonten = active; }
    std::map<Nummernkreis, qint64> next;
    std::vector<std::pair<Nummernkreis, int>> asked;
    // Stays empty until setFibuKontenActive is called, which tells "never called" from "called
    // with false".
    std::optional<bool> fibuKonten;
};

// Client, currency, employee, bank-account and article tables in a fresh folder.
class ClientSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolsGlobals().ReportDir = folder.path();
        toolsGlobals().CurrentUserID = 1;
        db = std::make_unique<vx::db::Database>(folder.path());
        mandanten = open("TMandanten", "Mandanten");
        waehrungen = open("TWaehrungen", "Waehrungen");
        benutzer = open("TBenutzerLink", "Benutzer");
        bank = open("TBankverbindungen", "Bankverbindungen");
        // The table exists in the folder but is handed over closed, unlike the others.
        bank->close();
        artikel = open("TArtikel", "Artikel");
        // Decimals of 2, 0 and 3, so that a test can tell a currency's own value from the default
        // 2.
        addCurrency("EUR", 2);
        addCurrency("JPY", 0);
        addCurrency("KWD", 3);
    }
    void TearDown() override {
        toolsGlobals().ReportDir.clear();
        toolsGlobals().CurrentUserID = 0;
        toolsGlobals().VornameInMatchCode = false;
    }

    // The stored table must be created before it can be opened, and folder and name must be set
    // before open. The name has to be one the catalogue knows, since its entry is used directly.
    std::unique_ptr<vx::db::Table> open(const char* object, const char* table) {
        const auto* e = schema::Catalogue::instance().byTable(QString::fromLatin1(table));
        db->createTable(folder.path(), e->definition(0));
        auto t = std::make_unique<vx::db::Table>(*db, QString::fromLatin1(object));
        t->setFolder(folder.path());
        t->setTableName(QString::fromLatin1(table));
        t->open();
        return t;
    }

    void addCurrency(const char* key, int decimals) {
        waehrungen->append();
        set(*waehrungen, "IDa", QString::fromLatin1(key));
        set(*waehrungen, "NachkommaStellen", decimals);
        waehrungen->post();
    }

    void addClient(int id, const Setter& fill = {}) {
        mandanten->append();
        set(*mandanten, "ID", id);
        // fill runs between append and post, so its values are saved with the same record; it may
        // be left out.
        if (fill)
            fill(*mandanten);
        mandanten->post();
    }

    void addEmployee(int id, int mandantFarbe, int mandantId) {
        benutzer->append();
        set(*benutzer, "ID", id);
        set(*benutzer, "MandantFarbe", mandantFarbe);
        set(*benutzer, "MandantID", mandantId);
        benutzer->post();
    }

    ClientSettingsTables tables() {
        ClientSettingsTables t;
        t.mandanten = mandanten.get();
        t.waehrungen = waehrungen.get();
        t.benutzerLink = benutzer.get();
        t.bankverbindungen = bank.get();
        // Knows only TArtikel; for other names it returns nullptr, which applyDisplayFormats
        // treats as a module that is not present and skips.
        t.formatTables = [this](const QString& name) {
            return name == QLatin1String("TArtikel") ? artikel.get() : nullptr;
        };
        return t;
    }

    bool load(int id, ClientSettingsServices* services = nullptr) {
        // Moves the table to the client first, as the ID alone does not position it. A failed
        // search marks the test as failed but does not end it.
        EXPECT_TRUE(mandanten->findKey({id}));
        settings.Mandant.ID = id;
        return settings.SetEinstellungen(tables(), env, services);
    }

    // Members are destroyed in reverse order, so the tables go before the database and the folder
    // goes last; keep this order.
    vx::test::TempProgramFolder folder;
    std::unique_ptr<vx::db::Database> db;
    std::unique_ptr<vx::db::Table> mandanten, waehrungen, benutzer, bank, artikel;
    ClientSettingsEnvironment env;
    ClientSettings settings;
};

}  // namespace vx::core::test
