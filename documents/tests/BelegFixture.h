#pragma once

#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace vx::test {

// An open client with the document module installed; each test writes invoices of group 4
// dated 1 April, numbered from 1, and their positions past every rule.
class BelegFixture : public ClientFixture {
protected:
    BelegFixture() : module(*dm) { module.install(); }

    // A new invoice with `values`, current and in edit state.
    void beleg(FieldValues values = {}) {
        ++nr;
        add(*dm->TBelege, {{"GruppeID", 4},
                           {"ID", nr},
                           {"ArtID", 4},
                           {"AdresseID", 1000},
                           {"Belegdatum", QDate(2026, 4, 1)},
                           {"WaehrungIDa", "EUR"}});
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        belege().edit();
        for (const FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
    // A position of the current invoice at VAT key 1; its article is named after its number ("A3",
    // "A3/1") so that tests can follow a row that is renumbered.
    void position(int id, FieldValues values = {}, int id2 = 0) {
        const QString name =
            id2 > 0 ? QStringLiteral("A%1/%2").arg(id).arg(id2) : QStringLiteral("A%1").arg(id);
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                         {"BelegID", nr},
                                         {"ID", id},
                                         {"ID2", id2Wert(id2)},
                                         {"ArtikelIDa", name},
                                         {"PreisEinheit", 1},
                                         {"MwStSatzID", 1}});
        if (!values.size())
            return;
        db::Table& t = own();
        ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID;ID2", {4, nr, id, id2Wert(id2)}));
        t.edit();
        for (const FieldValue& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
    }
    // The stored positions of the current invoice in key order: "number=article".
    QStringList rows() {
        db::Table& t = own();
        t.refresh();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            if (t.fieldByName(QStringLiteral("BelegID")).asInteger() != nr)
                continue;
            QString key = t.fieldByName(QStringLiteral("ID")).asString();
            if (!t.fieldByName(QStringLiteral("ID2")).isNull())
                key += QLatin1Char('/') + t.fieldByName(QStringLiteral("ID2")).asString();
            out << key + QLatin1Char('=') + t.fieldByName(QStringLiteral("ArtikelIDa")).asString();
        }
        return out;
    }
    // "number[/element]=article" of the stored positions of document (gruppe, id) in key order;
    // with `text` the field's value follows after a blank.
    QStringList gespeichertePositionen(int gruppe, int id, const char* text = nullptr) {
        db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        t.setRange({gruppe, id}, {gruppe, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QString key = t.fieldByName(QStringLiteral("ID")).asString();
            if (!t.fieldByName(QStringLiteral("ID2")).isNull())
                key += QLatin1Char('/') + t.fieldByName(QStringLiteral("ID2")).asString();
            key += QLatin1Char('=') + t.fieldByName(QStringLiteral("ArtikelIDa")).asString();
            if (text)
                key += QLatin1Char(' ') + t.fieldByName(QString::fromLatin1(text)).asString();
            out << key;
        }
        return out;
    }
    // A stored field of a position of the current invoice.
    QVariant pos(int id, const char* field, int id2 = 0) {
        db::Table& t = own();
        t.refresh();
        if (!t.locate("BelegGruppeID;BelegID;ID;ID2", {4, nr, id, id2Wert(id2)}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(field)).value();
    }

    db::Table& belege() { return *dm->TBelege; }
    db::Field& f(const char* name) { return belege().fieldByName(QString::fromLatin1(name)); }

    documents::DocumentModule module;
    int nr = 0;

    // A cursor of the positions without the rules.
    db::Table& own() {
        if (!own_) {
            own_ = std::make_unique<db::Table>(*dm->database());
            own_->setFolder(dm->TBelegPositionen->folder());
            own_->setTableName(QStringLiteral("BelegPositionen"));
            own_->open();
        }
        return *own_;
    }

private:
    static QVariant id2Wert(int id2) { return id2 > 0 ? QVariant(id2) : QVariant(); }
    std::unique_ptr<db::Table> own_;
};

}  // namespace vx::test
