/*
 * Registers an editor window on offer 1/901 and, on first use, writes the offer, its print article
 * and one position into the data module's own tables. The position's text is built from lines and
 * section entries by the codec, then read back into the editor by LoadPositionTextLines. The
 * Siebdruck object is created before the data is written and the editor opened, and afterwards
 * belongs to the editor. At the end the focus and the scroll position are set so that the print
 * classes are in the picture.
 */
#include "apps/screens/PositionsTextShots.h"

#include "apps/screens/BelegEditor.h"
#include "apps/screens/Siebdruck.h"
#include "articles/TDatenModulSorvanta.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/PositionsText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>

namespace vx::screens {

namespace {

// The key by which the offer is both looked up and created; the group's value is also written to
// ArtID.
constexpr int kPositionsTextShotsGruppe = 1, kPositionsTextShotsNummer = 901;
constexpr char kArtikel[] = "SD-100";

void positionsTextShotsSetzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// A refused sample record must not stay half entered: the tables are used after the case.
void sichern(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        // Cancelling takes the table out of its append or edit state; the bare throw then passes
        // the same exception on, so the case still fails visibly.
        t.cancel();
        throw;
    }
}

void angebot(TDatenModul& dm) {
    db::Table& b = *dm.TBelege;
    // When the offer is found, the article and the position are skipped as well, so changes to the
    // sample values below only show in a database without this offer.
    if (b.locate(QStringLiteral("GruppeID;ID"),
                 {kPositionsTextShotsGruppe, kPositionsTextShotsNummer}))
        return;
    b.append();
    positionsTextShotsSetzen(b, "GruppeID", kPositionsTextShotsGruppe);
    positionsTextShotsSetzen(b, "ID", kPositionsTextShotsNummer);
    positionsTextShotsSetzen(b, "ArtID", kPositionsTextShotsGruppe);
    positionsTextShotsSetzen(b, "Typ", 1);
    positionsTextShotsSetzen(b, "Status", 1);
    positionsTextShotsSetzen(b, "AdresseID", 1001);
    positionsTextShotsSetzen(b, "Belegdatum", QDate(2026, 4, 2));
    positionsTextShotsSetzen(b, "WaehrungIDa", QStringLiteral("€"));
    sichern(b);
    // Every position names its article: here a print article whose text is the position's.
    db::Table& a = *dm.TArtikel;
    // An article already stored under this key is used with the values it has.
    if (!a.locate(QStringLiteral("IDa"), {QString::fromLatin1(kArtikel)})) {
        a.append();
        positionsTextShotsSetzen(a, "IDa", QString::fromLatin1(kArtikel));
        positionsTextShotsSetzen(a, "Bezeichnung", QStringLiteral("Textildruck nach Vorlage"));
        positionsTextShotsSetzen(a, "SuchBegriff", QStringLiteral("Textildruck"));
        positionsTextShotsSetzen(a, "ArtikelTyp", 4);
        positionsTextShotsSetzen(a, "VKNetto", 1.80);
        positionsTextShotsSetzen(a, "TextInBeleg", 1);
        positionsTextShotsSetzen(a, "PreisEinheit", 1);
        positionsTextShotsSetzen(a, "WaehrungIDa", QStringLiteral("€"));
        positionsTextShotsSetzen(a, "SpracheIDa", QStringLiteral("D"));
        positionsTextShotsSetzen(a, "MwStSatzID", 1);
        sichern(a);
    }
    articles::TDatenModulSorvanta codec(dm);
    using beleg::PositionsText;
    // This list runs parallel to zeilen, one entry per text line. The filled entries at index 0
    // and 3 begin the sections, so the first three lines belong to "Textil" and the last two to
    // "Siebdruck". A line added to one list needs its entry in the other.
    const QStringList eintraege{PositionsText::eintrag(1 | 2, QStringLiteral("Textil")),
                                {},
                                {},
                                PositionsText::eintrag(4 | 8, QStringLiteral("Siebdruck")),
                                {}};
    const QStringList zeilen{"T-Shirt Baumwolle, weiß", "Größen S bis XXL", "Brustdruck vorn",
                             "2 Farben, Sieb 77", "Motiv nach Vorlage"};
    // The positions are saved into the document being edited, whose sums follow them.
    b.edit();
    db::Table& p = *dm.TBelegPositionen;
    p.append();
    positionsTextShotsSetzen(p, "BelegGruppeID", kPositionsTextShotsGruppe);
    positionsTextShotsSetzen(p, "BelegID", kPositionsTextShotsNummer);
    positionsTextShotsSetzen(p, "ID", 1);
    positionsTextShotsSetzen(p, "ArtikelIDa", QString::fromLatin1(kArtikel));
    positionsTextShotsSetzen(p, "ArtikelTyp", 4);
    positionsTextShotsSetzen(p, "MwStSatzID", 1);
    positionsTextShotsSetzen(p, "PreisEinheit", 1);
    positionsTextShotsSetzen(p, "Menge", 1000);
    positionsTextShotsSetzen(p, "EinzelPreis", 2.0);
    positionsTextShotsSetzen(p, "Bezeichnung", codec.JoinArtikelText(eintraege, zeilen));
    // Gives the runs 1000, 2000 and 3000 with the prices 2.0, 1.6 and 1.2; the first pair equals
    // Menge and EinzelPreis above. The temporary QByteArray with the field name lives until the
    // call has returned, so constData() stays valid for it.
    for (int n = 1; n <= 3; ++n) {
        positionsTextShotsSetzen(p, QByteArray("Auflage" + QByteArray::number(n)).constData(),
                                 1000.0 * n);
        positionsTextShotsSetzen(p, QByteArray("Preis" + QByteArray::number(n)).constData(),
                                 2.4 - 0.4 * n);
    }
    // The position is posted while the offer is still in edit, and the offer last, so that sums
    // changed by the position are stored with it.
    sichern(p);
    sichern(b);
}

std::unique_ptr<QObject> positionsText(ui::WindowContext& context) {
    bearbeitungVerwerfen();
    auto* siebdruck = new Siebdruck(nullptr);
    angebot(*DatenModul());
    OffenerEditor offen =
        editorAufBeleg(context, kPositionsTextShotsGruppe, kPositionsTextShotsNummer);
    TFormBeleg* ed = offen.editor;
    if (!ed) {
        // Without an editor there is no parent to delete this object, so it is released by hand.
        // The opened object is still handed back as it is.
        delete siebdruck;
        return std::move(offen.object);
    }
    // From here on the editor owns it, and it must not be deleted separately.
    siebdruck->setParent(ed);
    erstePositionBearbeiten(*ed);
    ed->LoadPositionTextLines();
    if (auto* memo = ed->findChild<QPlainTextEdit*>(QStringLiteral("MemoText"))) {
        memo->setFocus();
        // Blocks count from 0, so this is the second line of the text, which lies in the first
        // section.
        QTextCursor c(memo->document()->findBlockByNumber(1));
        memo->setTextCursor(c);
    }
    // The page scrolls down to the print classes the focus shows.
    auto* seite = ed->findChild<QScrollArea*>(QStringLiteral("TabSheetPositionen"));
    if (QWidget* klassen = ed->findChild<QWidget*>(QStringLiteral("GroupBoxDruck"));
        seite && klassen) {
        // Pending layout and show events are worked off first, because scrolling relies on the
        // final geometry. The page and the group box may each be missing, and then the scrolling
        // is left out.
        QApplication::processEvents();
        seite->ensureWidgetVisible(klassen, 0, 0);
    }
    // The explicit move is needed because a member of a local variable is not moved on return by
    // itself.
    return std::move(offen.object);
}

}  // namespace

void addPositionsTextShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormBeleg_PositionsText"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [](ui::WindowContext& context) { return positionsText(context); }});
}

}  // namespace vx::screens
