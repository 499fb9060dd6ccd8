#include "shell/lists/LanguageTexts.h"

#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/ListSettings.h"

namespace vx::shell {

namespace {

// A cursor of its own, so that the caller's cursor keeps its place and restriction.
std::unique_ptr<db::Table> ownCursor(db::Table& sprachen) {
    auto t = std::make_unique<db::Table>(sprachen.database());
    t->setFolder(sprachen.folder());
    t->setTableName(sprachen.tableName());
    t->open();
    return t;
}

}  // namespace

QString SprachTabelleName(int art) {
    switch (art) {
        case kSpracheArtikel:
            return QStringLiteral("Artikel");
        case kSpracheAnrede:
            return QStringLiteral("Anredeform");
        case kSprachePreiseinheit:
            return QStringLiteral("Preiseinheit");
        case kSpracheTextbaustein:
            return QStringLiteral("Textbaustein");
        case kSpracheFormularTextbaustein:
            return QStringLiteral("Formular-Textbaustein");
        default:
            return QStringLiteral("unbekannt");
    }
}

int sprachMandantID(int art) {
    return art == kSpracheArtikel || art == kSprachePreiseinheit
               ? listenEinstellungen().ArtikelMandantID
               : 0;
}

bool GetSprachText(db::Table& sprachen, int art, const QString& ida, bool meldung, QString& text,
                   QString& einheit, const QString& sprache) {
    if (!core::switches().System.Sprachen || sprache.isEmpty())
        return false;
    auto cursor = ownCursor(sprachen);
    const QVariantList row = cursor->lookup(QStringLiteral("MandantID;Table;IDa;SpracheIDa"),
                                            {sprachMandantID(art), art, ida, sprache},
                                            QStringLiteral("Sprachtext;MengenEinheitIDa"));
    if (row.isEmpty()) {
        if (meldung)
            ui::showError(QStringLiteral("Kein Text in Sprache ") + sprache +
                          QStringLiteral(" für\n") + SprachTabelleName(art) + QLatin1Char(' ') +
                          ida + QStringLiteral(" definiert!"));
        return false;
    }
    text = row[0].toString();
    if (!row[1].toString().isEmpty())
        einheit = row[1].toString();
    return true;
}

void SprachTexteUmschluesseln(db::Table& sprachen, int art, const QString& altIDa,
                              const QString& neuIDa) {
    if (!core::switches().System.Sprachen || altIDa == neuIDa)
        return;
    auto cursor = ownCursor(sprachen);
    while (cursor->locate(QStringLiteral("MandantID;Table;IDa"), {0, art, altIDa})) {
        cursor->edit();
        cursor->fieldByName(QStringLiteral("IDa")).setValue(neuIDa);
        cursor->post();
    }
    sprachen.refresh();
}

}  // namespace vx::shell
