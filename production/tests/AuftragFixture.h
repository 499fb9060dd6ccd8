/*
 * Sets up a logged-in client with an installed order module, articles and a lot, and gives tests
 * helpers to add orders and read back what was stored. A test first calls beleg for a document and
 * its positions, then zeile for material lines that refer to them by document ID and barcode.
 * Lines are written and single values read through separate tables on the same database, so the
 * cursors of dm and auftrag are not moved by it.
 */
#pragma once

#include "core/datamodule/ClientModule.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "testsupport/client/ClientFixture.h"

#include <memory>

namespace vx::production {

// A MASSE.PCK with the 45 measures and three posture deviations, the third one unnamed.
inline QByteArray MasseDatei() {
    QByteArray text;
    for (int n = 1; n <= 45; ++n)
        text += QByteArray::number(n) + ";M" + QByteArray::number(n) + ";Mass " +
                QByteArray::number(n) + "\r\n";
    // The numbering starts again at 1 for the second group, so H1 is entry 46 of the whole list.
    // The last line has a number but no name: it takes up entry 48 without counting as named.
    text += "1;H1;Hohlkreuz\r\n2;H2;Rundruecken\r\n3;\r\n";
    return text;
}

// The order edition with lots, its order module made and installed as the program does, on a
// client with articles of each kind.
class AuftragFixture : public test::ClientFixture {
protected:
    AuftragFixture() : ClientFixture(test::ClientStage::LoggedIn, "Modus=2\nArtikelLose=1\n") {
        // The file has to exist before the module is constructed, because the constructor already
        // reads it and reports a missing one in an error dialog.
        program.writeFile(QStringLiteral("MASSE.PCK"), MasseDatei());
        auftrag = std::make_unique<TDatenModulAuftrag>(*dm);
        dm->installClientModule(core::ClientModuleSlot::Auftrag, auftrag.get());
        auftrag->SetDatabaseNames();
        auftrag->OpenTables();
        // Stock-keeping articles, one without stock keeping and a lot of the first.
        add(*dm->TArtikel, {{"IDa", QStringLiteral("M1")}, {"ArtikelTyp", 2}, {"Bestand", 100.0}});
        add(*dm->TArtikel, {{"IDa", QStringLiteral("M2")}, {"ArtikelTyp", 3}, {"Bestand", 50.0}});
        add(*dm->TArtikel, {{"IDa", QStringLiteral("K1")}, {"ArtikelTyp", 1}, {"Bestand", 10.0}});
        test::addPlain(*dm->TArtikelLose, {{"ID", 7},
                                           {"ArtikelIDa", QStringLiteral("M1")},
                                           {"Menge", 20.0},
                                           {"MengeFrei", 20.0}});
    }
    ~AuftragFixture() override {
        // dm holds only a raw pointer while the fixture owns the module, so the slot is emptied
        // first; otherwise dm would point to a destroyed object.
        dm->installClientModule(core::ClientModuleSlot::Auftrag, nullptr);
        auftrag.reset();
    }

    // A document of group 2 (orders) at `status`, with positions of barcodes 11, 12, ...
    void beleg(int id, int status, int positionen = 1) {
        test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                      {"ID", id},
                                      {"ArtID", 2},
                                      {"Status", status},
                                      {"AdresseID", 1000},
                                      {"EmpfangsCode", 1},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
        // IDs count from 1 and barcodes from 11: three positions get the IDs 1, 2, 3 and the
        // barcodes 11, 12, 13.
        for (int i = 1; i <= positionen; ++i)
            test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                                   {"BelegID", id},
                                                   {"ID", i},
                                                   {"Barcode", 10 + i},
                                                   {"ArtikelTyp", 9},
                                                   {"Menge", 1.0},
                                                   {"Aktion", 5},
                                                   {"Status", 5}});
        dm->TBelege->refresh();
        dm->TBelegPositionen->refresh();
    }
    // A material line of a position; its ID.
    int zeile(int belegId, int barcode, const QString& artikel, double menge, int typ,
              std::optional<int> los = {}) {
        db::Table t(*dm->database());
        t.setFolder(auftrag->TAuftragMaterial->folder());
        t.setTableName(QStringLiteral("AuftragMaterial"));
        t.open();
        t.append();
        t.fieldByName("BelegGruppeID").setValue(2);
        t.fieldByName("BelegID").setValue(belegId);
        t.fieldByName("Barcode").setValue(barcode);
        t.fieldByName("ArtikelIDa").setValue(artikel);
        t.fieldByName("ArtikelTyp").setValue(typ);
        if (los)
            t.fieldByName("LosID").setValue(*los);
        t.fieldByName("Menge").setValue(menge);
        t.fieldByName("Multiplikator").setValue(1.0);
        t.post();
        // The ID is not set above, so it can only be read from the record after the post.
        return t.fieldByName("ID").asInteger();
    }
    // A cursor of its own on one material line, as the windows hold them.
    std::unique_ptr<db::Table> material(int id) {
        auto t = std::make_unique<db::Table>(*dm->database());
        t->setFolder(auftrag->TAuftragMaterial->folder());
        t->setTableName(QStringLiteral("AuftragMaterial"));
        t->open();
        // A missing ID fails the test but does not end it: the caller still gets an open table,
        // only not placed on the wanted line.
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t;
    }
    // Reads one stored field through a newly opened table, so edits not yet posted elsewhere are
    // not seen. The name comes without the leading T: "Artikel" is looked up in dm as "TArtikel"
    // to find its folder, and a name dm does not find uses the folder of the material lines.
    QVariant wert(const char* table, const char* keyField, const QVariant& key, const char* field) {
        db::Table* like = dm->table(QStringLiteral("T") + QString::fromLatin1(table));
        db::Table t(*dm->database());
        t.setFolder(like ? like->folder() : auftrag->TAuftragMaterial->folder());
        t.setTableName(QString::fromLatin1(table));
        t.open();
        if (!t.locate(QString::fromLatin1(keyField), {key}))
            return QVariant();
        return t.fieldByName(field).value();
    }
    double bestand(const QString& artikel) {
        return wert("Artikel", "IDa", artikel, "Bestand").toDouble();
    }
    double losFrei(int los) { return wert("ArtikelLose", "ID", los, "MengeFrei").toDouble(); }
    QVariant zeilenWert(int id, const char* field) {
        return wert("AuftragMaterial", "ID", id, field);
    }
    int zeilen() { return rowsOf(*auftrag->TAuftragMaterial, "BelegGruppeID", 2); }

    std::unique_ptr<TDatenModulAuftrag> auftrag;
};

}  // namespace vx::production
