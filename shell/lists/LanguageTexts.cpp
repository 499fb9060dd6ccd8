/*
 * Finds, re-keys and edits translated texts, whose rows are identified by client, owner kind,
 * owner key and language. Looking up and re-keying go through a separate cursor and do nothing
 * while the language switch is off. The two editing functions work on the caller's table instead:
 * they prepare its view or record and then hand control to a callback that shows the window.
 */
#include "shell/lists/LanguageTexts.h"

#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/ListSettings.h"

namespace vx::shell {

namespace {

// A cursor of its own, so that the caller's cursor keeps its place and restriction.
std::unique_ptr<db::Table> ownCursor(db::Table& sprachen) {
    // The new cursor takes over database, folder and table name but no index or range, so a search
    // sees rows that the caller's restriction would hide.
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
    // Whenever the result is false, text and einheit keep what the caller put in them, so a
    // default can be filled in beforehand.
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
    // A translation without a unit of its own leaves the caller's unit in place.
    if (!row[1].toString().isEmpty())
        einheit = row[1].toString();
    return true;
}

void SprachTexteUmschluesseln(db::Table& sprachen, int art, const QString& altIDa,
                              const QString& neuIDa) {
    if (!core::switches().System.Sprachen || altIDa == neuIDa)
        return;
    auto cursor = ownCursor(sprachen);
    // Each post gives the row its new key, so it no longer matches and the next search finds
    // another one; three languages take three passes. With equal keys the same row would be found
    // forever, which is why that case returns above.
    while (cursor->locate(QStringLiteral("MandantID;Table;IDa"), {0, art, altIDa})) {
        cursor->edit();
        cursor->fieldByName(QStringLiteral("IDa")).setValue(neuIDa);
        cursor->post();
    }
    // The changes went through the other cursor, so the caller's table has to reread them.
    sprachen.refresh();
}

QString sprachenCaption(int art, const QString& ida) {
    return QStringLiteral("Sprachen zu ") +
           (art == kSpracheFormularTextbaustein ? QStringLiteral("Formular-") : QString()) +
           QStringLiteral("Textbaustein ") + ida;
}

void SprachenZuTextBearbeiten(db::Table& sprachen, int art, const QString& ida,
                              const std::function<void()>& bearbeiten) {
    if (!bearbeiten || !sprachen.isOpen())
        return;
    // The guard must exist before index and range are changed, because it puts back the view it
    // found when it was created.
    const db::ViewGuard view(sprachen);
    sprachen.setIndexName(QString());
    sprachen.setRange({0, art, ida}, {0, art, ida});
    sprachen.first();
    bearbeiten();
}

void ArtikelSpracheBearbeiten(db::Table& artikel, db::Table& artikelSprachen, bool neu,
                              const std::function<void()>& zeigen) {
    if (!zeigen || !artikelSprachen.isOpen())
        return;
    if (!neu && artikelSprachen.isEmpty())
        return;
    bool uebernehmen = false;
    const QString bezeichnung = artikel.fieldByName(QStringLiteral("Bezeichnung")).asString();
    if (neu && !bezeichnung.isEmpty()) {
        const ui::DialogResult answer =
            ui::askYesNoCancel(QStringLiteral("Bezeichnung zum Übersetzen übernehmen?"));
        // The question is asked before append, so Cancel leaves the table without a half-started
        // record.
        if (answer == ui::DialogResult::Cancel)
            return;
        uebernehmen = answer == ui::DialogResult::Yes;
    }
    if (neu) {
        artikelSprachen.append();
        if (uebernehmen)
            artikelSprachen.fieldByName(QStringLiteral("Sprachtext")).setValue(bezeichnung);
    } else {
        artikelSprachen.edit();
    }
    // After a normal return nothing is posted or cancelled here; finishing the record is up to the
    // callback.
    try {
        zeigen();
    } catch (...) {
        // A window that failed leaves no half-typed translation behind.
        if (artikelSprachen.state() != db::State::Browse)
            artikelSprachen.cancel();
        throw;
    }
}

}  // namespace vx::shell
