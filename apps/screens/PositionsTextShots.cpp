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

constexpr int kGruppe = 1, kNummer = 901;
constexpr char kArtikel[] = "SD-100";

void setzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// A refused sample record must not stay half entered: the tables are used after the case.
void sichern(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

void angebot(TDatenModul& dm) {
    db::Table& b = *dm.TBelege;
    if (b.locate(QStringLiteral("GruppeID;ID"), {kGruppe, kNummer}))
        return;
    b.append();
    setzen(b, "GruppeID", kGruppe);
    setzen(b, "ID", kNummer);
    setzen(b, "ArtID", kGruppe);
    setzen(b, "Typ", 1);
    setzen(b, "Status", 1);
    setzen(b, "AdresseID", 1001);
    setzen(b, "Belegdatum", QDate(2026, 4, 2));
    setzen(b, "WaehrungIDa", QStringLiteral("€"));
    sichern(b);
    // Every position names its article: here a print article whose text is the position's.
    db::Table& a = *dm.TArtikel;
    if (!a.locate(QStringLiteral("IDa"), {QString::fromLatin1(kArtikel)})) {
        a.append();
        setzen(a, "IDa", QString::fromLatin1(kArtikel));
        setzen(a, "Bezeichnung", QStringLiteral("Textildruck nach Vorlage"));
        setzen(a, "SuchBegriff", QStringLiteral("Textildruck"));
        setzen(a, "ArtikelTyp", 4);
        setzen(a, "VKNetto", 1.80);
        setzen(a, "TextInBeleg", 1);
        setzen(a, "PreisEinheit", 1);
        setzen(a, "WaehrungIDa", QStringLiteral("€"));
        setzen(a, "SpracheIDa", QStringLiteral("D"));
        setzen(a, "MwStSatzID", 1);
        sichern(a);
    }
    articles::TDatenModulSorvanta codec(dm);
    using beleg::PositionsText;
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
    setzen(p, "BelegGruppeID", kGruppe);
    setzen(p, "BelegID", kNummer);
    setzen(p, "ID", 1);
    setzen(p, "ArtikelIDa", QString::fromLatin1(kArtikel));
    setzen(p, "ArtikelTyp", 4);
    setzen(p, "MwStSatzID", 1);
    setzen(p, "PreisEinheit", 1);
    setzen(p, "Menge", 1000);
    setzen(p, "EinzelPreis", 2.0);
    setzen(p, "Bezeichnung", codec.JoinArtikelText(eintraege, zeilen));
    for (int n = 1; n <= 3; ++n) {
        setzen(p, QByteArray("Auflage" + QByteArray::number(n)).constData(), 1000.0 * n);
        setzen(p, QByteArray("Preis" + QByteArray::number(n)).constData(), 2.4 - 0.4 * n);
    }
    sichern(p);
    sichern(b);
}

std::unique_ptr<QObject> positionsText(ui::WindowContext& context) {
    bearbeitungVerwerfen();
    auto* siebdruck = new Siebdruck(nullptr);
    angebot(*DatenModul());
    OffenerEditor offen = editorAufBeleg(context, kGruppe, kNummer);
    TFormBeleg* ed = offen.editor;
    if (!ed) {
        delete siebdruck;
        return std::move(offen.object);
    }
    siebdruck->setParent(ed);
    erstePositionBearbeiten(*ed);
    ed->LoadPositionTextLines();
    if (auto* memo = ed->findChild<QPlainTextEdit*>(QStringLiteral("MemoText"))) {
        memo->setFocus();
        QTextCursor c(memo->document()->findBlockByNumber(1));
        memo->setTextCursor(c);
    }
    // The page scrolls down to the print classes the focus shows.
    auto* seite = ed->findChild<QScrollArea*>(QStringLiteral("TabSheetPositionen"));
    if (QWidget* klassen = ed->findChild<QWidget*>(QStringLiteral("GroupBoxDruck"));
        seite && klassen) {
        QApplication::processEvents();
        seite->ensureWidgetVisible(klassen, 0, 0);
    }
    return std::move(offen.object);
}

}  // namespace

void addPositionsTextShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormBeleg_PositionsText"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [](ui::WindowContext& context) { return positionsText(context); }});
}

}  // namespace vx::screens
