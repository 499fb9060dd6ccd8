/*
 * Adds addresses to the distribution of one document, either from the entries of a distribution
 * list or from the addresses linked to a keyword. Both ways first read the keys the document
 * already has into a set, then walk their source inside one transaction and append what the set
 * lacks. An appended key joins the set at once, so a repeat in the source counts as present. The
 * returned counters are the basis of the message and of the job's summary line.
 */
#include "addresses/distribution/BelegVerteilerUebernahme.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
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

// The key that decides whether an entry is present. A missing contact person becomes 0 here, so
// (7, 0) and (7, 3) are two different entries for address 7.
std::pair<int, int> row(db::Table& t) {
    return {f(t, "AdresseID").asInteger(), f(t, "AnsprechpartnerID").asInteger()};
}

}  // namespace

UebernahmeZaehler VerteilerUebernehmen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                       int beleg, db::Table& eintraege) {
    // Every row of the document counts, also a second one of the same address.
    QSet<std::pair<int, int>> vorhanden;
    {
        // A separate cursor does the scan, so the caller's table keeps its current row and range.
        // It goes out of scope before the first append.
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
        // The key holds 0 for a missing contact person, but the new row must keep the field null.
        // That is why the source field is asked and not the pair.
        if (!f(eintraege, "AnsprechpartnerID").isNull())
            f(belegVerteiler, "AnsprechpartnerID").setValue(eintrag.second);
        belegVerteiler.post();
        core::InitPositionFromId(belegVerteiler, true);
        // With (7, 3) in the document and the list (7, 0), (7, 3), (7, 0), the first entry is
        // added and the other two count as present: 1 added, 2 present.
        vorhanden.insert(eintrag);
        ++z.hinzugefuegt;
    }
    tx.commit();
    return z;
}

StichwortZaehler StichwortAdressenVerteilen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                            int beleg, int stichwortId, bool kontaktForm,
                                            batch::JobContext* job) {
    // Keyed by the address alone: if the document has address 7 with contact person 3, a keyword
    // link to 7 counts as present, where VerteilerUebernehmen would still append (7, 0).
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
    // Reads the row `adressen` stands on, so it needs a successful locate first. Name1 "Test",
    // LandIDa "D", Plz "50667" and Ort "Köln" give "Test, D-50667 Köln"; the separators stay even
    // when fields are empty.
    const auto anschrift = [&adressen]() -> QString {
        return f(adressen, "Name1").asString() + QStringLiteral(", ") +
               f(adressen, "LandIDa").asString() + QStringLiteral("-") +
               f(adressen, "Plz").asString() + QStringLiteral(" ") + f(adressen, "Ort").asString();
    };
    if (job)
        job->SetMaximum(int(links.recordCount()));

    StichwortZaehler z;
    db::Transaction tx(*dm.database());
    for (links.first(); !links.eof() && (!job || job->jobOk()); links.next()) {
        // Stepping before the checks lets skipped links move the progress too, in line with the
        // maximum taken from the link count.
        if (job)
            job->Step();
        const int adresse = f(links, "AdresseID").asInteger();
        // Comes before the duplicate check because the log line for a present address needs its
        // row for anschrift().
        if (!adressen.locate(QStringLiteral("ID"), {adresse})) {
            ++z.nichtGefunden;
            if (job)
                job->AddLine(QStringLiteral("FEHLER! Nicht gefunden: Adresse Nummer ") +
                             QString::number(adresse));
            continue;
        }
        if (vorhanden.contains(adresse)) {
            ++z.vorhanden;
            if (job)
                job->AddLine(QStringLiteral("bereits vorhanden  ") + QString::number(adresse) +
                             QStringLiteral(" - ") + anschrift());
            continue;
        }
        try {
            belegVerteiler.append();
            f(belegVerteiler, "BelegGruppeID").setValue(gruppe);
            f(belegVerteiler, "BelegID").setValue(beleg);
            f(belegVerteiler, "AdresseID").setValue(adresse);
            f(belegVerteiler, "Bezeichnung").setValue(QString(anschrift()));
            if (kontaktForm)
                f(belegVerteiler, "KontaktForm").setValue(f(adressen, "KontaktForm").value());
            belegVerteiler.post();
            core::InitPositionFromId(belegVerteiler, true);
        } catch (const std::exception& e) {
            // Without a job the exception leaves before the commit. With one, a row still being
            // inserted is cancelled so that the next append starts from Browse; the failed address
            // enters neither the set nor a counter, and a later link to it is tried again.
            if (!job)
                throw;
            if (belegVerteiler.state() != db::State::Browse)
                belegVerteiler.cancel();
            core::ReportError(QStringLiteral("BelegVerteiler"), QStringLiteral("Stichwort zufügen"),
                              QString::fromUtf8(e.what()));
            continue;
        }
        vorhanden.insert(adresse);
        ++z.hinzugefuegt;
    }
    // Also reached when the job was aborted: the rows added up to then are kept.
    tx.commit();
    if (job) {
        // Zero counts of present or missing addresses are left out: 12 added, 3 present and 0
        // missing give "12 Adressen zugewiesen, 3 bereits vorhanden".
        QString summe =
            core::IntToDottedText(z.hinzugefuegt) + QStringLiteral(" Adressen zugewiesen");
        if (z.vorhanden > 0)
            summe += QStringLiteral(", ") + core::IntToDottedText(z.vorhanden) +
                     QStringLiteral(" bereits vorhanden");
        if (z.nichtGefunden > 0)
            summe += QStringLiteral(", ") + core::IntToDottedText(z.nichtGefunden) +
                     QStringLiteral(" nicht gefunden");
        job->AddSummaryLine(summe, false);
    }
    return z;
}

// Both counts appear even when they are 0, without digit grouping, unlike the job summary.
QString uebernahmeMeldung(const UebernahmeZaehler& z) {
    return QString::number(z.hinzugefuegt) + QStringLiteral(" Adressen hinzugefügt,\r") +
           QString::number(z.vorhanden) + QStringLiteral(" bereits vorhanden!");
}

}  // namespace vx::addresses
