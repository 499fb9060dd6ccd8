/*
 * Registers three pictures of the article editor, each from its own starting state: a sample
 * article with number parts, a new article with a composed number, and a production article with
 * print classes. Each factory puts the shared article table on its record first and then has the
 * program's own catalogue entry create the window. The new articles are not posted here; a
 * clean-up left with the context cancels them once the window is gone. Without that catalogue
 * entry no window is made.
 */
#include "apps/screens/ArticleEditorShots.h"

#include "apps/screens/SampleDatabase.h"
#include "apps/screens/Siebdruck.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace vx::screens {

namespace {

void articleEditorShotsSetzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// The editor of the program's catalogue, with the article rules of the run.
std::unique_ptr<QObject> editor(ui::WindowContext& context) {
    const ui::WindowEntry* entry = ui::catalogue().window(QStringLiteral("TFormArtikelMaske"));
    return entry ? entry->create(context) : nullptr;
}

// A new record given up when the window is gone.
void articleEditorShotsAppendUntilEnd(ui::WindowContext& context, db::Table& t) {
    t.append();
    // A record already posted or cancelled leaves the table in Browse, and cancel is then skipped.
    // The table belongs to the data module, so the captured reference still holds when this runs.
    context.atEnd([&t] {
        if (t.state() != db::State::Browse)
            t.cancel();
    });
}

// The area "ART" with its first number, as the number selection composes a new article from.
std::unique_ptr<QObject> ausNummernvorgabe(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    db::Table& nummer = *dm.TArtikelNummer;
    if (!nummer.isOpen())
        nummer.open();
    // A leftover range could hide the row and lead to a second one being added.
    nummer.cancelRange();
    if (!nummer.locate(QStringLiteral("Stufe;IDa"), {0, QStringLiteral("ART")}))
        addSampleRow(nummer, {{"Stufe", 0},
                              {"IDa", QStringLiteral("ART")},
                              {"Bezeichnung", QStringLiteral("Artikel")},
                              {"VorgabeIDa", QStringLiteral("ART0001")},
                              {"Erhoehen", 7}});
    db::Table& a = *dm.TArtikel;
    articleEditorShotsAppendUntilEnd(context, a);
    // The number the selection took from the scheme.
    articleEditorShotsSetzen(a, "IDa", QStringLiteral("ART0001"));
    articleEditorShotsSetzen(a, "ArtikelTyp", 2);
    articleEditorShotsSetzen(
        a, "Bezeichnung",
        QStringLiteral("Winkelkonsole verzinkt\r\n^T\r\nnur für die Auftragstasche"));
    articleEditorShotsSetzen(a, "SuchBegriff", QStringLiteral("Winkelkonsole"));
    return editor(context);
}

// A production article of the screen-printing edition: each line with its print restriction.
std::unique_ptr<QObject> blockText(ui::WindowContext& context) {
    // Made before the editor, so that it is in force while the window is built; until the window
    // takes it over, it is owned here.
    auto* siebdruck = new Siebdruck(nullptr);
    TDatenModul& dm = *DatenModul();
    db::Table& a = *dm.TArtikel;
    articleEditorShotsAppendUntilEnd(context, a);
    articleEditorShotsSetzen(a, "IDa", QStringLiteral("SD-200"));
    articleEditorShotsSetzen(a, "ArtikelTyp", 4);
    const QString sep(QChar(2));
    // A line is an optional class character, the separator and the text, ended by CR LF except for
    // the last. The second line has no such character and so begins with the separator.
    articleEditorShotsSetzen(
        a, "Bezeichnung",
        QString(QString(QChar(0xFF)) + sep + QStringLiteral("T-Shirt Siebdruck\r\n") + sep +
                QStringLiteral("Baumwolle, 180 g/m²\r\n") + QChar(0x84) + sep +
                QStringLiteral("Druckvorlage liegt bei\r\n") + QChar(0xE7) + sep +
                QStringLiteral("Farbe: Pantone 286 C")));
    articleEditorShotsSetzen(a, "SuchBegriff", QStringLiteral("T-Shirt"));
    std::unique_ptr<QObject> w = editor(context);
    if (!w) {
        // No window means no parent to take the object, so it is deleted by hand.
        delete siebdruck;
        return w;
    }
    siebdruck->setParent(w.get());
    if (auto* form = qobject_cast<TFormArtikelMaske*>(w.get())) {
        // The text mode is updated before the columns are loaded, on a form already shown and with
        // its pending events handled.
        form->show();
        QApplication::processEvents();
        form->UpdateTextMode();
        form->LoadArtikelTextColumns();
        if (auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("MemoText"))) {
            // Blocks count from 0, so 2 is the third line, "Druckvorlage liegt bei".
            memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(2)));
            memo->setFocus();
            // A window of the tool is never active: the memo is told of its focus, so that
            // the print classes of its line show.
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(memo, &in);
        }
    }
    return w;
}

// The first sample article with two number parts, the first with its possible values.
std::unique_ptr<QObject> unterartikel(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    db::Table& a = *dm.TArtikel;
    a.first();
    std::unique_ptr<QObject> w = editor(context);
    auto* form = qobject_cast<TFormArtikelMaske*>(w.get());
    // A missing window, another class or an empty article table all end here, with whatever was
    // made; the cast of a null pointer gives null.
    if (!form || a.isEmpty())
        return w;
    form->show();
    db::Table& code = *dm.TArtikelCode;
    db::Table& werte = *dm.TArtikelCodeWerte;
    if (code.isEmpty()) {
        const struct {
            int laenge;
            const char* name;
        } teile[] = {{2, "Farbe"}, {1, "Größe"}};
        for (const auto& t : teile) {
            code.append();
            articleEditorShotsSetzen(code, "Laenge", t.laenge);
            articleEditorShotsSetzen(code, "Bezeichnung", QString::fromUtf8(t.name));
            code.post();
        }
        // Back to the first part, "Farbe", before its values are added. Its length is 2, which the
        // value keys RT, BL and GN fit.
        code.first();
        for (const auto& [teil, name] :
             {std::pair{"RT", "rot"}, std::pair{"BL", "blau"}, std::pair{"GN", "grün"}}) {
            werte.append();
            articleEditorShotsSetzen(werte, "TeilIDa", QLatin1String(teil));
            articleEditorShotsSetzen(werte, "Bezeichnung", QString::fromUtf8(name));
            werte.post();
        }
    }
    // Needed on a later run too, when the parts exist already and the block above is skipped.
    code.first();
    form->PageControl->setActivePage(TFormArtikelMaske::TabSheetUnterartikelDefinition);
    return w;
}

}  // namespace

void addArticleEditorShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormArtikelMaske_Unterartikel"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), unterartikel});
    c.addWindow({QStringLiteral("TFormArtikelMaske_Nummernvorgabe"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), ausNummernvorgabe});
    c.addWindow({QStringLiteral("TFormArtikelMaske_Blocktext"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), blockText});
}

}  // namespace vx::screens
