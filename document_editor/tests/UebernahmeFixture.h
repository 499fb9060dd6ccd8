/*
 * Sets up the data and wiring for the take-over tests: one customer, three articles, VAT and
 * currency rows, and the take-over routines over one shared context, with the editor's questions
 * answered from plain fields. A test stores a source with dokument(), which leaves the shared
 * document table standing on it, sets zielArt, and starts the take-over from that row. kopf() and
 * positionen() read back through tables of their own, so the cursor and edit state of the document
 * under test stay as they are. Stored sources and newly numbered documents draw on the same
 * counter per group.
 */
#pragma once

#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/UebernahmeStufe2.h"
#include "documents/BelegRegeln.h"
#include "documents/tests/BelegFixture.h"

#include <QHash>
#include <cstdlib>
#include <vector>

namespace vx::test {

// A source position: article, quantity, unit price, and its element number below a set.
struct QuellPosition {
    const char* artikel;
    double menge;
    double preis;
    int id2 = 0;
};

// The document module with the editor's take-over routines on an open client: customer 1000
// ("LK"), articles A1 to A3, VAT key 1 at 19 %, and numbers drawn per group from 100·group + 1.
class UebernahmeFixture : public BelegFixture {
protected:
    UebernahmeFixture()
        : kontext(*dm, module),
          nummerierung(kontext),
          copier(kontext),
          stufe2(kontext, nummerierung, copier),
          takeOver(kontext, view, nummerierung) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        addPlain(*dm->TAdressen, {{"ID", 1000}, {"GruppeIDa", "LK"}, {"DebitorenKonto", 10000}});
        for (const char* a : {"A1", "A2", "A3"})
            addPlain(*dm->TArtikel, {{"IDa", a}, {"MwStSatzID", 1}, {"Bestand", 100.0}});
        // The counter starts at 0 and is raised before use, so the first order gets 100·2 + 1 =
        // 201. A negative GruppeID shares the counter of its positive twin.
        nummerierung.naechsteNummer = [this](db::Table& b) {
            const int g = std::abs(b.fieldByName(QStringLiteral("GruppeID")).asInteger());
            return 100 * g + ++gezogen[g];
        };
        // The hooks read zielArt and verknuepfung when they are called, so a test may change them
        // between two take-overs.
        takeOver.hooks.belegArtWahl = [this] { return std::optional<int>(zielArt); };
        takeOver.hooks.auswahl = [this](const QString& titel, const QStringList&,
                                        const QStringList& texte) {
            // Titles pile up over a test, while auswahlTexte holds the choices of the latest
            // question alone.
            auswahlTitel << titel;
            auswahlTexte = texte;
            return verknuepfung;
        };
    }

    // A stored document of kind `art` at `status` with these positions, current in TBelege.
    int dokument(int art, int status, const std::vector<QuellPosition>& positionen,
                 FieldValues values = {}) {
        // Takes the number from the same counter as the numbering hook, so a source and a document
        // made from it cannot collide within a group.
        const int gruppe = documents::BelegArtGruppe(art);
        const int id = 100 * gruppe + ++gezogen[gruppe];
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", art},
                                {"Typ", 1},
                                {"Status", status},
                                {"AdresseID", 1000},
                                {"DebKredKonto", 10000},
                                {"Belegdatum", QDate(2026, 3, 2)},
                                {"WaehrungIDa", "EUR"},
                                {"MwStSatzID1", 1},
                                {"Positionen", int(positionen.size())}});
        int nr = 0;
        // A position without id2 opens a new number and an element keeps that of the set before
        // it, so elements must directly follow their main position. Ids 0, 1, 2, 0, 0 become 1,
        // 1/1, 1/2, 2, 3, with barcodes 10, 11, 12, 20, 30.
        for (const QuellPosition& p : positionen) {
            if (p.id2 == 0)
                ++nr;
            addPlain(*dm->TBelegPositionen,
                     {{"BelegGruppeID", gruppe},
                      {"BelegID", id},
                      {"ID", nr},
                      {"ID2", p.id2 > 0 ? QVariant(p.id2) : QVariant()},
                      {"Barcode", 10 * nr + p.id2},
                      {"BelegArtID", art},
                      {"BelegStatus", status},
                      {"ArtikelIDa", p.artikel},
                      {"Bezeichnung", QStringLiteral("Text %1").arg(p.artikel)},
                      {"Menge", p.menge},
                      {"EinzelPreis", p.preis},
                      {"PreisEinheit", 1},
                      {"MwStSatzID", 1},
                      {"Belegdatum", QDate(2026, 3, 2)},
                      {"Aktion", 5},
                      {"Status", 5}});
        }
        // The extra values go in as a later edit of the stored row, so they may also replace a
        // head field set above.
        if (values.size()) {
            db::Table t(*dm->database());
            t.setFolder(dm->TBelege->folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            // An ASSERT cannot stand here, since it needs a void function and this one returns the
            // id.
            EXPECT_TRUE(t.locate("GruppeID;ID", {gruppe, id}));
            t.edit();
            for (const FieldValue& v : values)
                t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            t.post();
        }
        stehen(gruppe, id);
        return id;
    }
    // Rereads before searching, so rows written through another table object are found. A miss
    // ends only this function; the caller goes on.
    void stehen(int gruppe, int id) {
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
    }
    // A stored head field of a document.
    QVariant kopf(int gruppe, int id, const char* field) {
        db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        if (!t.locate("GruppeID;ID", {gruppe, id}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
    // The stored positions of a document in key order, each as the given fields joined by "|".
    QStringList positionen(int gruppe, int id, const QStringList& felder) {
        db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        // Bounds just the group and document number, which lets main positions and set elements
        // alike through. A null ID2 reads as an empty text, hence rows such as "1||A1|1".
        t.setRange({gruppe, id}, {gruppe, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList werte;
            for (const QString& name : felder)
                werte << t.fieldByName(name).asString();
            out << werte.join(QLatin1Char('|'));
        }
        return out;
    }

    // Members are built in this order, and the later ones take references to the earlier ones, so
    // kontext must come first and nummerierung and copier before stufe2.
    beleg::Kontext kontext;
    beleg::NullEditorView view;
    beleg::Nummerierung nummerierung;
    beleg::PositionCopier copier;
    beleg::UebernahmeStufe2 stufe2;
    beleg::TakeOver takeOver;
    QHash<int, int> gezogen;
    int zielArt = 2;
    // Handed back as the answer to each selection question; an empty optional answers without a
    // choice.
    std::optional<int> verknuepfung = 0;
    QStringList auswahlTitel, auswahlTexte;
};

}  // namespace vx::test
