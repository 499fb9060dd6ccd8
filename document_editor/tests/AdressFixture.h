/*
 * Sets up the master data and the scripted selection lists on which the address tests run
 * AdresseInBeleg. A test stores addresses with adresseAnlegen, makes one current with aufAdresse,
 * queues list choices with antwort and then calls `adresse`. The pickers registered in `katalog`
 * take their answers from `antworten` and write each opening to `geoeffnet`, so a test can check
 * which lists appeared and in what order.
 */
#pragma once

#include "document_editor/AdresseInBeleg.h"
#include "document_editor/Kontext.h"
#include "documents/tests/BelegFixture.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/TableRecords.h"

#include <QHash>
#include <QStringList>
#include <deque>
#include <vector>

namespace vx::test {

// An invoice in edit state, salutations, countries (own country "D") and the selection lists
// as scripted pickers: each answers from its queue (nothing when empty) and is logged with
// the sort index it was opened in.
class AdressFixture : public BelegFixture {
protected:
    AdressFixture() : kontext(*dm, module), adresse(kontext, katalog) {
        dm->Mandant.LandIDa = QStringLiteral("D");
        addPlain(*dm->TAnreden,
                 {{"IDa", "H"}, {"Anrede", "Herrn"}, {"Briefanrede", "Sehr geehrter Herr #N"}});
        // PaarAnrede marks this salutation as one for a couple; "H" goes without it and stands for
        // a single person.
        addPlain(*dm->TAnreden, {{"IDa", "F"}, {"Anrede", "Familie"}, {"PaarAnrede", true}});
        addPlain(*dm->TLaender, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}, {"EGLand", true}});
        addPlain(*dm->TLaender, {{"IDa", "F"}, {"Bezeichnung", "Frankreich"}, {"EGLand", true}});
        addPlain(*dm->TLaender, {{"IDa", "CH"}, {"Bezeichnung", "Schweiz"}, {"EGLand", false}});
        addPlain(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        for (const char* name :
             {"AdresseWaehlen", "ZusatzadresseWaehlen", "AnsprechpartnerWaehlen",
              "ZahlungsbedingungWaehlen", "LieferbedingungWaehlen", "MitarbeiterWaehlen",
              "BankverbindungWaehlen", "EingabeListeWaehlen", "LandWaehlen"}) {
            const QString n = QLatin1String(name);
            // `n` is captured by value because the loop's string is gone by the time a list is
            // opened.
            katalog.addPicker(n, [this, n](const ui::PickRequest& r) -> std::optional<QString> {
                // The sort index, or the kind of an input list.
                const QString art = r.args.contains(QStringLiteral("index"))
                                        ? QStringLiteral("index")
                                        : QStringLiteral("art");
                geoeffnet << n + (r.args.contains(art)
                                      ? QLatin1Char(':') + r.args.value(art).toString()
                                      : QString());
                std::deque<std::optional<QString>>& q = antworten[n];
                // An empty queue acts like a user who closes the list without a choice. Answers
                // left in a queue are not reported by this class; a test that depends on a list
                // being opened has to check `geoeffnet`.
                if (q.empty())
                    return std::nullopt;
                std::optional<QString> a = q.front();
                q.pop_front();
                return a;
            });
        }
        refresh();
    }

    // An address record, stored past its rules; "Name1" defaults to its number.
    void adresseAnlegen(int id, const std::vector<FieldValue>& values = {}) {
        db::Table t(dm->TAdressen->database());
        t.setFolder(dm->TAdressen->folder());
        t.setTableName(dm->TAdressen->tableName());
        t.open();
        t.append();
        setzen(t, {{"ID", id},
                   {"Name1", QString::number(id)},
                   {"LandIDa", "D"},
                   {"Plz", "50667"},
                   {"Ort", "Köln"},
                   {"Strasse", "Domstr. 1"}});
        // Written after the defaults, so a value given by the test wins, as with LandIDa "F" over
        // "D".
        setzen(t, values);
        t.post();
        refresh();
    }
    static void setzen(db::Table& t, const std::vector<FieldValue>& values) {
        for (const FieldValue& f : values)
            t.fieldByName(QLatin1String(f.field)).setValue(f.value);
    }
    // Makes `id` the current address, as a selection leaves it.
    void aufAdresse(int id) {
        // SetBelegAdresse is given no address number and works from the current record of
        // TAdressen, so this comes after adresseAnlegen and before the call.
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {id})) << id;
    }
    // Lets the open tables see records that were stored past them. Other tables, such as
    // TZahlungsbedingungen, have to be refreshed by the test that fills them.
    void refresh() {
        for (db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnreden, dm->TLaender,
                             dm->TZusatzadressen, dm->TAnsprechpartner})
            t->refresh();
    }
    void antwort(const char* picker, std::optional<QString> key) {
        antworten[QLatin1String(picker)].push_back(std::move(key));
    }
    QString zeile(db::Table& t, int n) {
        return t.fieldByName(QStringLiteral("Zeile%1").arg(n)).asString();
    }
    QStringList block(db::Table& t) {
        QStringList out;
        for (int i = 1; i <= 6; ++i)
            out << zeile(t, i);
        return out;
    }

    // `adresse` is constructed from `kontext` and `katalog`, and members are initialised in the
    // order of declaration, so both have to stay above it.
    beleg::Kontext kontext;
    ui::Catalogue katalog;
    beleg::AdresseInBeleg adresse;
    QHash<QString, std::deque<std::optional<QString>>> antworten;
    QStringList geoeffnet;
};

}  // namespace vx::test
