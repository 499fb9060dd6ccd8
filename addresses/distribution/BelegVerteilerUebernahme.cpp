#include "addresses/distribution/BelegVerteilerUebernahme.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <utility>

namespace vx::addresses {

namespace {

db::Field& f(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

std::pair<int, int> row(db::Table& t) {
    return {f(t, "AdresseID").asInteger(), f(t, "AnsprechpartnerID").asInteger()};
}

}  // namespace

UebernahmeZaehler VerteilerUebernehmen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                       int beleg, db::Table& eintraege) {
    // Every row of the document counts, also a second one of the same address.
    QSet<std::pair<int, int>> vorhanden;
    {
        db::Table t(*dm.database());
        t.setFolder(belegVerteiler.folder());
        t.setTableName(belegVerteiler.tableName());
        t.setIndexName(QStringLiteral("BelegIdx"));
        t.open();
        t.setRange({gruppe, beleg}, {gruppe, beleg});
        for (t.first(); !t.eof(); t.next())
            vorhanden.insert(row(t));
    }
    UebernahmeZaehler z;
    db::Transaction tx(*dm.database());
    for (eintraege.first(); !eintraege.eof(); eintraege.next()) {
        const std::pair<int, int> eintrag = row(eintraege);
        if (vorhanden.contains(eintrag)) {
            ++z.vorhanden;
            continue;
        }
        belegVerteiler.append();
        f(belegVerteiler, "BelegGruppeID").setValue(gruppe);
        f(belegVerteiler, "BelegID").setValue(beleg);
        f(belegVerteiler, "AdresseID").setValue(eintrag.first);
        f(belegVerteiler, "Bezeichnung").setValue(f(eintraege, "Bezeichnung").value());
        f(belegVerteiler, "KontaktForm").setValue(f(eintraege, "KontaktForm").value());
        if (!f(eintraege, "AnsprechpartnerID").isNull())
            f(belegVerteiler, "AnsprechpartnerID").setValue(eintrag.second);
        belegVerteiler.post();
        core::InitPositionFromId(belegVerteiler, true);
        vorhanden.insert(eintrag);
        ++z.hinzugefuegt;
    }
    tx.commit();
    return z;
}

StichwortZaehler StichwortAdressenVerteilen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                            int beleg, int stichwortId, bool kontaktForm) {
    QSet<int> vorhanden;
    {
        db::Table t(*dm.database());
        t.setFolder(belegVerteiler.folder());
        t.setTableName(belegVerteiler.tableName());
        t.setIndexName(QStringLiteral("BelegIdx"));
        t.open();
        t.setRange({gruppe, beleg}, {gruppe, beleg});
        for (t.first(); !t.eof(); t.next())
            vorhanden.insert(f(t, "AdresseID").asInteger());
    }
    db::Table links(*dm.database());
    links.setFolder(dm.TAdresseStichworte->folder());
    links.setTableName(dm.TAdresseStichworte->tableName());
    links.setIndexName(QStringLiteral("StichwortIdx"));
    links.open();
    links.setRange({stichwortId}, {stichwortId});
    db::Table adressen(*dm.database());
    adressen.setFolder(dm.TAdressen->folder());
    adressen.setTableName(dm.TAdressen->tableName());
    adressen.open();

    StichwortZaehler z;
    db::Transaction tx(*dm.database());
    for (links.first(); !links.eof(); links.next()) {
        const int adresse = f(links, "AdresseID").asInteger();
        if (vorhanden.contains(adresse)) {
            ++z.vorhanden;
            continue;
        }
        if (!adressen.locate(QStringLiteral("ID"), {adresse})) {
            ++z.nichtGefunden;
            continue;
        }
        belegVerteiler.append();
        f(belegVerteiler, "BelegGruppeID").setValue(gruppe);
        f(belegVerteiler, "BelegID").setValue(beleg);
        f(belegVerteiler, "AdresseID").setValue(adresse);
        const QString label = f(adressen, "Name1").asString() + QStringLiteral(", ") +
                              f(adressen, "LandIDa").asString() + QStringLiteral("-") +
                              f(adressen, "Plz").asString() + QStringLiteral(" ") +
                              f(adressen, "Ort").asString();
        f(belegVerteiler, "Bezeichnung").setValue(label);
        if (kontaktForm)
            f(belegVerteiler, "KontaktForm").setValue(f(adressen, "KontaktForm").value());
        belegVerteiler.post();
        core::InitPositionFromId(belegVerteiler, true);
        vorhanden.insert(adresse);
        ++z.hinzugefuegt;
    }
    tx.commit();
    return z;
}

QString uebernahmeMeldung(const UebernahmeZaehler& z) {
    return QString::number(z.hinzugefuegt) + QStringLiteral(" Adressen hinzugefügt,\r") +
           QString::number(z.vorhanden) + QStringLiteral(" bereits vorhanden!");
}

}  // namespace vx::addresses
