/*
 * Photographs the delivery case and then, on an invoice made for it, the conversion into a final
 * invoice and the remark window opened from the header. The sample is written through a separate
 * cursor, so the program's cursor is refreshed before the editor is put on the invoice. A picture
 * that fails does not stop the later ones but turns the result to false, while a missing invoice
 * or editor ends the run at once.
 */
#include "apps/screens/ConversionShots.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/BelegEditor.h"
#include "apps/screens/OrderDelivery.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <utility>

namespace vx::screens {

namespace {

// The sample and the search for it share these numbers, so the editor lands on the invoice that
// was written.
constexpr int kAuftrag = 302, kRechnung = 901;

// Order 2/302 with two booked down-payment invoices 4/902 and 4/903, and the open invoice
// 4/901 taken from it that is to become its final invoice.
void abschlagAnlegen(TDatenModul& dm) {
    // A table object of its own leaves the program's cursor, with its range and record, untouched
    // while rows are added.
    db::Table belege(*dm.database());
    belege.setFolder(dm.TBelege->folder());
    belege.setTableName(QStringLiteral("Belege"));
    belege.open();
    // Invoice 901 is the last of the three to be posted, so finding it means the other two were
    // written before it.
    if (belege.locate(QStringLiteral("GruppeID;ID"), {4, kRechnung}))
        return;
    const struct {
        int id, status;
        bool abschlag;
        double netto, mwst;
        const char* betreff;
    } rechnungen[] = {
        {902, 4, true, 1000.00, 190.00, "1. Abschlag zu Auftrag 302"},
        {903, 4, true, 900.00, 171.00, "2. Abschlag zu Auftrag 302"},
        {kRechnung, 1, false, 2500.00, 475.00, "Schlussrechnung zu Auftrag 302"},
    };
    // The gross amount is the sum of net and tax: 1190.00, 1071.00 and 2975.00. All three rows
    // name order 302 as their source, which is what ties the down payments to the final invoice.
    for (const auto& r : rechnungen) {
        const std::pair<const char*, QVariant> felder[] = {
            {"GruppeID", 4},
            {"ID", r.id},
            {"ArtID", 4},
            {"Typ", 1},
            {"Status", r.status},
            {"AdresseID", 1},
            {"MatchCode", QStringLiteral("MÜLLER")},
            {"Zeile2", QStringLiteral("Jürgen Müller")},
            {"Belegdatum", QDate(2026, 4, 20)},
            {"Betreff", QString::fromUtf8(r.betreff)},
            {"Bemerkung", QStringLiteral("Abschläge laut Vereinbarung vom 02.03.2026")},
            {"WaehrungIDa", QStringLiteral("€")},
            {"MwStSatzID1", 1},
            {"Abschlag", r.abschlag},
            {"BetragNetto", r.netto},
            {"MwStBetrag1", r.mwst},
            {"BetragBrutto", r.netto + r.mwst},
            {"UebernommenAusArtID", 2},
            {"UebernommenAusID", kAuftrag},
        };
        belege.append();
        for (const auto& [name, wert] : felder)
            belege.fieldByName(QString::fromLatin1(name)).setValue(wert);
        belege.post();
    }
}

}  // namespace

bool photographConversions(const QDir& out, int settleMs, ModalPictures& pictures) {
    bool alle = photographDelivery(out, settleMs);

    TDatenModul& dm = *DatenModul();
    abschlagAnlegen(dm);
    dm.TBelege->refresh();
    if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, kRechnung}))
        return false;
    // This object may own the editor, so it has to stay until the last use of the pointer below.
    const BelegEditor belegEditor;
    TFormBeleg* editor = belegEditor.get();
    if (!editor)
        return false;
    editor->show();
    // Creating and showing the editor may have moved the shared cursor, so the invoice is located
    // again before the picture.
    dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, kRechnung});
    editor->showPage(beleg::EditorView::Seite::Kopf);
    QTest::qWait(settleMs);
    alle &=
        gespeichert(editor->grab(), out.absoluteFilePath(QStringLiteral("TFormBeleg-Kopf.png")));

    // "In Abschlußrechnung wandeln" answered Yes, and its result over the editor.
    bool abschluss = false;
    // The result starts as false, so a missing button or a result box that never appears counts as
    // a failed picture.
    if (auto* taster =
            qobject_cast<QAbstractButton*>(editor->control(QStringLiteral("ButtonAbschluss")))) {
        const QString datei = out.absoluteFilePath(QStringLiteral("TFormBeleg-Abschluss.png"));
        mitAntworten([taster] { taster->click(); },
                     [&](QWidget* modal) {
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         if (!box)
                             return;
                         // The same function serves both boxes. The question has a "Ja" button,
                         // which is clicked without a picture; the result box that follows has
                         // none, so it is photographed and then accepted.
                         if (QAbstractButton* ja = knopf(box, QStringLiteral("Ja"))) {
                             ja->click();
                             return;
                         }
                         abschluss = gespeichert(mitMeldung(editor, box), datei);
                         box->accept();
                     },
                     settleMs);
    }
    alle &= abschluss;

    // "Beleg-Info" from the header: the modal answerer photographs it before it answers.
    bool info = false;
    if (auto* taster = qobject_cast<QAbstractButton*>(
            editor->control(QStringLiteral("ButtonBelegBemerkung")))) {
        const QString name = QStringLiteral("TFormBelegBemerkung-Editor");
        // A picture from an earlier run is deleted first, so the check for the file below proves
        // that this run wrote it.
        QFile::remove(pictures.file(name + QStringLiteral(".png")));
        pictures.photographNext(QStringLiteral("TFormBelegBemerkung"), name);
        // The handler does nothing, because the window is photographed and answered through the
        // order placed with `pictures`.
        mitAntworten([taster] { taster->click(); }, [](QWidget*) {}, settleMs);
        info = QFileInfo::exists(pictures.file(name + QStringLiteral(".png")));
    }
    alle &= info;
    // The editor may be the one the program itself opened, so it is hidden and not destroyed.
    editor->hide();
    return alle;
}

}  // namespace vx::screens
