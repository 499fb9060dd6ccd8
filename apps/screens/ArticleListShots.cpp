/*
 * Puts four pictures of the article list into a window catalogue, each with a function that builds
 * its window on demand. They share one builder, which moves the data module's article cursor to
 * the wanted article, opens the wanted page and gives nullptr when the set rules are not
 * installed. The supplier case first adds its sample rows. The two menu cases show the form, leave
 * it with the window context and return the object that windowWithMenu makes from it.
 */
#include "apps/screens/ArticleListShots.h"

#include "apps/screens/MenuPicture.h"

#include "apps/velmarix/Subsystems.h"
#include "articles/forms/TFormArtikel.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

namespace vx::screens {

namespace {

// The list on `ida` with its parts, on `page`; nullptr without the set rules.
std::unique_ptr<TFormArtikel> listOn(const QString& ida, int page) {
    TDatenModul& dm = *DatenModul();
    if (!app::installedArticleRules().sets)
        return nullptr;
    auto form = std::make_unique<TFormArtikel>();
    app::attachArticleParts(*form);
    form->resize(1100, 640);
    dm.TArtikel->locate(QStringLiteral("IDa"), {ida});
    form->PageControl->setCurrentIndex(page);
    return form;
}

std::unique_ptr<QObject> elemente(ui::WindowContext&) {
    return listOn(QStringLiteral("5000"), TFormArtikel::TabSheetBaugruppen);
}

std::unique_ptr<QObject> lieferanten(ui::WindowContext&) {
    TDatenModul& dm = *DatenModul();
    // The table is held by pointer and may be null, so it is tested here before the reference
    // below is taken from it.
    if (!app::installedArticleRules().suppliers || !dm.TArtikelLieferanten)
        return nullptr;
    const QString ida = QStringLiteral("1000");
    db::Table& rows = *dm.TArtikelLieferanten;
    // The rows are written only while article 1000 has no supplier, so a second call on the same
    // database adds no duplicates.
    if (rows.lookup(QStringLiteral("ArtikelIDa"), {ida}, QStringLiteral("ID")).isEmpty()) {
        const struct {
            int lieferant, prioritaet;
            const char* nummer;
            double preis;
        } samples[] = {{1002, 1, "SCH-4711", 0.08}, {1004, 2, "44-2010", 0.09}};
        // Each pass fills one new record and posts it before the next is appended. PreisNetto 0.08
        // gives a StaffelPreis1 of 0.072, and 0.09 gives 0.081.
        for (const auto& s : samples) {
            rows.append();
            const auto set = [&rows](const char* name, const QVariant& v) {
                rows.fieldByName(QString::fromLatin1(name)).setValue(v);
            };
            set("ArtikelIDa", ida);
            set("LieferantID", s.lieferant);
            set("Prioritaet", s.prioritaet);
            set("Aktiv", 1);
            set("LieferantIDa", QString::fromLatin1(s.nummer));
            set("PreisNetto", s.preis);
            set("StaffelMenge1", 1000);
            set("StaffelPreis1", s.preis * 0.9);
            rows.post();
        }
    }
    return listOn(ida, TFormArtikel::TabSheetLieferanten);
}

// The list with its print menu dropped down.
std::unique_ptr<QObject> druckMenue(ui::WindowContext& context) {
    // The context owns the form from here on, because the object returned below is a different one
    // and works on this form by reference. A nullptr from listOn ends the case.
    TFormArtikel* form = context.keep(listOn(QStringLiteral("1000"), TFormArtikel::TabSheetData));
    if (!form)
        return nullptr;
    form->show();
    return windowWithMenu(*form, *form->MainMenu, *form->item(QStringLiteral("Druck1")));
}

// The list with blocked articles hidden and the menu that holds the switch dropped down.
std::unique_ptr<QObject> gesperrteAusblenden(ui::WindowContext& context) {
    TFormArtikel* form = context.keep(listOn(QStringLiteral("1000"), TFormArtikel::TabSheetData));
    if (!form)
        return nullptr;
    form->show();
    // The handler is called directly and before the menu is dropped down, so the picture is taken
    // after the switch has changed.
    form->GesperrteArtikelausblenden1Click();
    return windowWithMenu(*form, *form->MainMenu, *form->item(QStringLiteral("Konfiguration1")));
}

}  // namespace

void addArticleListShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormArtikel_Elemente"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), elemente});
    c.addWindow({QStringLiteral("TFormArtikel_Lieferanten"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), lieferanten});
    c.addWindow({QStringLiteral("TFormArtikel_Druckmenue"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), druckMenue});
    c.addWindow({QStringLiteral("TFormArtikel_GesperrteAusblenden"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), gesperrteAusblenden});
}

}  // namespace vx::screens
