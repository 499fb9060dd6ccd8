/*
 * Books the material of calculation lines out of stock or back into it, together with the line
 * itself. buchen opens a transaction and lets either losBuchen or artikelBuchen change the stock
 * before the line is posted or deleted; alleBuchen sends each line of a document through it.
 * Articles, lots and documents are reached through table objects kept in cursor_, so the data
 * module's own tables are not moved. Refusals come back as false with a text in fehler.
 */
#include "production/orders/MaterialBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <exception>

namespace vx::production {

namespace {

bool zeileInBearbeitung(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

void bearbeiten(db::Table& t) {
    if (!zeileInBearbeitung(t))
        t.edit();
}

void abbrechen(db::Table& t) {
    if (t.isOpen() && zeileInBearbeitung(t))
        t.cancel();
}

bool lagerTyp(int typ) {
    return typ >= 2 && typ <= 4;
}

}  // namespace

double MaterialGesamtMenge(double menge, double faktor, bool faktorGilt, bool sorvanta,
                           int nachkomma) {
    const bool mitFaktor = !sorvanta && faktorGilt && faktor > 0.0009;
    return core::RundeWert(nachkomma, mitFaktor ? menge * faktor : menge);
}

QString MaterialBuchungsFehler() {
    return QStringLiteral("Fehler beim Buchen der Menge!");
}

// Only folder and table name are kept, not the table passed in; alleBuchen opens its own from
// them.
MaterialBuchung::MaterialBuchung(TDatenModul& dm, const db::Table& material)
    : dm_(dm), materialFolder_(material.folder()), materialTable_(material.tableName()) {}

MaterialBuchung::~MaterialBuchung() = default;

// One table object is kept for each folder and table name. A reused one loses its range and index
// and is refreshed, so that a search covers the whole table with current values. The objects are
// held by pointer, so references stay valid when the list grows.
db::Table& MaterialBuchung::cursor(const QString& folder, const QString& table) {
    for (auto& c : cursor_) {
        if (c->tableName() == table && c->folder() == folder) {
            c->cancelRange();
            c->setIndexName(QString());
            c->refresh();
            return *c;
        }
    }
    cursor_.push_back(std::make_unique<db::Table>(*dm_.database()));
    db::Table& t = *cursor_.back();
    t.setFolder(folder);
    t.setTableName(table);
    t.open();
    return t;
}

bool MaterialBuchung::artikelBuchen(db::Table& m, bool zurueck, double menge, QString& fehler) {
    const QString nummer = m.fieldByName("ArtikelIDa").asString();
    db::Table& artikel = cursor(dm_.TArtikel->folder(), dm_.TArtikel->tableName());
    if (!artikel.locate(QStringLiteral("IDa"), {nummer})) {
        fehler =
            QStringLiteral("Artikel Nummer \"") + nummer + QStringLiteral("\" nicht gefunden!");
        return false;
    }
    const int typ = artikel.fieldByName("ArtikelTyp").asInteger();
    db::Field& zeilenTyp = m.fieldByName("ArtikelTyp");
    // Taking from stock follows the article's current type; a return goes where it came from.
    if (!zurueck && (zeilenTyp.isNull() || zeilenTyp.asInteger() != typ)) {
        bearbeiten(m);
        zeilenTyp.setValue(typ);
    }
    // Types outside 2 to 4 have no stock to change; this still counts as success, so that the line
    // is posted.
    if (!lagerTyp(zeilenTyp.asInteger()))
        return true;
    artikel.edit();
    db::Field& bestand = artikel.fieldByName("Bestand");
    // Taking 3 from a stock of 10 leaves 7, and returning 3 makes it 10 again.
    bestand.setValue(bestand.asFloat() + (zurueck ? menge : -menge));
    artikel.post();
    return true;
}

// For a line with a lot only the lot's free quantity changes; the article's stock is left alone.
bool MaterialBuchung::losBuchen(db::Table& m, bool zurueck, double menge, QString& fehler) {
    const db::Field& losId = m.fieldByName("LosID");
    db::Table* like = dm_.TArtikelLose;
    db::Table* lose = like ? &cursor(like->folder(), like->tableName()) : nullptr;
    if (!lose || !lose->locate(QStringLiteral("ID"), {losId.asInteger()})) {
        fehler = QStringLiteral("Los \"") + losId.asString() + QStringLiteral("\" zum Artikel \"") +
                 m.fieldByName("ArtikelIDa").asString() + QStringLiteral("\" nicht gefunden!");
        return false;
    }
    lose->edit();
    db::Field& frei = lose->fieldByName("MengeFrei");
    frei.setValue(frei.asFloat() + (zurueck ? menge : -menge));
    lose->post();
    return true;
}

bool MaterialBuchung::buchen(db::Table& m, bool zurueck, bool entfernen, double menge,
                             QString& fehler) {
    db::Transaction tx(*dm_.database());
    try {
        const bool los = !m.fieldByName("LosID").isNull();
        // A refusal returns before the commit, so nothing is made permanent.
        if (!(los ? losBuchen(m, zurueck, menge, fehler)
                  : artikelBuchen(m, zurueck, menge, fehler)))
            return false;
        if (zurueck && entfernen) {
            // Unsaved changes are dropped first, because the record is about to be deleted and
            // need not be posted.
            abbrechen(m);
            m.deleteRecord();
        } else if (zeileInBearbeitung(m)) {
            m.post();
        }
        tx.commit();
        return true;
    } catch (const std::exception&) {
        // The transaction takes the stock back with the line.
        for (auto& c : cursor_)
            abbrechen(*c);
        abbrechen(m);
        fehler = MaterialBuchungsFehler();
        return false;
    }
}

bool MaterialBuchung::alleBuchen(int gruppe, int belegId, int barcode, bool zurueck,
                                 QString& fehler) {
    // A table of its own lets the loop move through the lines without shifting the view of the
    // material table in use.
    auto zeilen = std::make_unique<db::Table>(*dm_.database());
    zeilen->setFolder(materialFolder_);
    zeilen->setTableName(materialTable_);
    zeilen->setIndexName(QStringLiteral("BelegIdx"));
    zeilen->open();
    zeilen->setRange({gruppe, belegId, barcode}, {gruppe, belegId, barcode});
    for (zeilen->first(); !zeilen->eof(); zeilen->next()) {
        // The line is put into editing first, so that buchen posts it within the same transaction
        // as the stock change.
        zeilen->edit();
        if (!buchen(*zeilen, zurueck, false, zeilen->fieldByName("Menge").asFloat(), fehler)) {
            // After a refusal, such as an article that is not found, the line is still in editing
            // and has to be released here.
            abbrechen(*zeilen);
            return false;
        }
    }
    return true;
}

// The document is looked up by group and number together; nullopt means that it does not exist,
// which differs from any status value.
std::optional<int> MaterialBuchung::belegStatus(db::Table& m) {
    db::Table& belege = cursor(dm_.TBelege->folder(), dm_.TBelege->tableName());
    if (!belege.locate(QStringLiteral("GruppeID;ID"),
                       {m.fieldByName("BelegGruppeID").value(), m.fieldByName("BelegID").value()}))
        return std::nullopt;
    return belege.fieldByName("Status").asInteger();
}

}  // namespace vx::production
