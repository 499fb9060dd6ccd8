#pragma once

#include <QDate>
#include <QString>

namespace vx::articles {

// What the rules keep of the one article being edited, from the start of its edit to the end of
// its save (and the number change after it).
struct ArticleEditState {
    // The number when the edit started; empty once an insert starts. Kept after the save.
    QString ArtikelIDaAlt;
    // The changed number last confirmed; empty when an edit starts.
    QString ArtikelIDaNeu;
    QString SuchBegriffAlt;
    // The word-index update waiting for the end of the save (empty number: none).
    QString IndexAenderungIDa, IndexAenderungSuchBegriff;
    // The old number's word-index rows go in the save's transaction.
    QString IndexLoeschenIDa;
    int ArtikelTypAlt = -1;
    bool ProduktionAlt = false;
    bool ShopAlt = false;
    // Whether NeuePreiseAb was set when the edit started, and its value.
    bool NeuePreiseAbGesetzt = false;
    QDate NeuePreiseAbAlt;
};

}  // namespace vx::articles
