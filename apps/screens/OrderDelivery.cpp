/*
 * Photographs the delivery of an order: it writes a sample order with two positions, runs the
 * editor's CreateFolgeBeleg on it and saves the editor together with the result box.
 * auftragAnlegen writes through tables of its own, so photographDelivery refreshes the data
 * module's tables before it looks the order up there. The message boxes are answered by a handler
 * while the command is still running, and that handler also takes the picture. The result is true
 * only when the expected box came up and its picture was saved.
 */
#include "apps/screens/OrderDelivery.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/BelegEditor.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <cstdio>

namespace vx::screens {

namespace {

void setzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// Order 2/301 of two sample articles, one of them short in stock.
void auftragAnlegen(TDatenModul& dm) {
    // Works on separate table objects in the folders of the data module's tables, so appending and
    // locating here does not run on the cursors the forms share.
    db::Table belege(*dm.database());
    belege.setFolder(dm.TBelege->folder());
    belege.setTableName(QStringLiteral("Belege"));
    belege.open();
    // An order that already exists ends the whole setup, so its positions and the articles' stock
    // are not written again either.
    if (belege.locate(QStringLiteral("GruppeID;ID"), {2, 301}))
        return;
    belege.append();
    setzen(belege, "GruppeID", 2);
    setzen(belege, "ID", 301);
    setzen(belege, "ArtID", 2);
    setzen(belege, "Typ", 1);
    setzen(belege, "Status", 4);
    setzen(belege, "AdresseID", 1);
    setzen(belege, "MatchCode", QStringLiteral("MÜLLER"));
    setzen(belege, "Zeile2", QStringLiteral("Jürgen Müller"));
    setzen(belege, "Belegdatum", QDate(2026, 4, 1));
    setzen(belege, "Betreff", QStringLiteral("Ihre Bestellung vom 30.03.2026"));
    setzen(belege, "WaehrungIDa", QStringLiteral("€"));
    setzen(belege, "MwStSatzID1", 1);
    setzen(belege, "TeilLieferung", 0);
    // Both values follow the two entries of zeilen below, which get the numbers 1 and 2. Another
    // entry there means raising both here.
    setzen(belege, "Positionen", 2);
    setzen(belege, "LetzteID", 2);
    belege.post();
    db::Table artikel(*dm.database());
    artikel.setFolder(dm.TArtikel->folder());
    artikel.setTableName(QStringLiteral("Artikel"));
    artikel.open();
    db::Table positionen(*dm.database());
    positionen.setFolder(dm.TBelegPositionen->folder());
    positionen.setTableName(QStringLiteral("BelegPositionen"));
    positionen.open();
    // Ordered quantity, stock and unit price per article. Article 1000 has 500 for an order of
    // 200, while 2000 has 1 for an order of 3 and is two short.
    const struct {
        const char* ida;
        double menge, bestand, preis;
    } zeilen[] = {{"1000", 200, 500, 0.12}, {"2000", 3, 1, 129.00}};
    int id = 0;
    for (const auto& z : zeilen) {
        // The lookup also puts the cursor on the article whose Bezeichnung the position copies
        // below. The stock is overwritten in the sample database itself.
        if (artikel.locate(QStringLiteral("IDa"), {QString::fromLatin1(z.ida)})) {
            artikel.edit();
            setzen(artikel, "ArtikelTyp", 2);
            setzen(artikel, "Bestand", z.bestand);
            artikel.post();
        }
        positionen.append();
        setzen(positionen, "BelegGruppeID", 2);
        setzen(positionen, "BelegID", 301);
        setzen(positionen, "ID", ++id);
        setzen(positionen, "BelegArtID", 2);
        setzen(positionen, "BelegStatus", 4);
        setzen(positionen, "ArtikelIDa", QString::fromLatin1(z.ida));
        setzen(positionen, "ArtikelTyp", 2);
        setzen(positionen, "Bezeichnung",
               artikel.fieldByName(QStringLiteral("Bezeichnung")).value());
        setzen(positionen, "Menge", z.menge);
        setzen(positionen, "EinzelPreis", z.preis);
        setzen(positionen, "PreisEinheit", 1);
        setzen(positionen, "MwStSatzID", 1);
        positionen.post();
    }
}

}  // namespace

bool photographDelivery(const QDir& out, int settleMs) {
    TDatenModul& dm = *DatenModul();
    auftragAnlegen(dm);
    dm.TBelege->refresh();
    dm.TBelegPositionen->refresh();
    if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 301}))
        return false;
    const BelegEditor belegEditor;
    TFormBeleg* editor = belegEditor.get();
    if (!editor)
        return false;
    editor->show();
    QTest::qWait(settleMs);

    const QString file = out.absoluteFilePath(QStringLiteral("TFormBeleg-Lieferung.png"));
    // The text for result 0 is taken from the converter rather than repeated here, because the
    // handler recognises the box to photograph by comparing its whole text with this one.
    const QString ergebnis = beleg::UmwandelnErgebnisText(0);
    bool saved = false;
    // Each box is answered as it comes; the result is photographed over the editor.
    mitAntworten([editor] { editor->CreateFolgeBeleg(); },
                 [&](QWidget* modal) {
                     // A modal window that is not a message box is left untouched by this handler.
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     if (!box)
                         return;
                     // The question needs a click on its "Ja" button, and the return keeps it from
                     // also reaching the accept() below.
                     if (box->text().startsWith(QStringLiteral("Möchten Sie"))) {
                         if (QAbstractButton* ja = knopf(box, QStringLiteral("Ja")))
                             ja->click();
                         return;
                     }
                     // The picture is taken before accept() closes the box. A box with another
                     // text is reported on stderr and accepted too, so the command can go on, but
                     // saved stays as it was.
                     if (box->text() == ergebnis)
                         saved = gespeichert(mitMeldung(editor, box), file);
                     else
                         std::fprintf(stderr, "vx_screens: box \"%s\"\n",
                                      qUtf8Printable(box->text()));
                     box->accept();
                 },
                 settleMs);
    editor->hide();
    if (!saved)
        std::printf("FAILED %s\n", qUtf8Printable(file));
    return saved;
}

}  // namespace vx::screens
