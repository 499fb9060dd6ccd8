#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The captions of the eight document classes an element prints on (bit n-1 for box n).
QStringList elementDruckKlassen();

// The element list as the rules see it while it is shown.
struct ElementListHooks {
    // The element list is shown: new elements are search-code elements and a save takes the
    // print classes from its boxes.
    std::function<bool()> shown;
    // The bit set of its eight print boxes (box n sets bit n-1).
    std::function<int()> druck;
};

// The record rules of the set elements (TBaugruppen) and of the accessory relation
// (TArtikelGehoertZu), the set weight, and the state the article list and the element windows
// share while a set is being filled. install() sets the tables' events; the object must live as
// long as the tables keep them.
class SetRules {
public:
    explicit SetRules(TDatenModul& dm);
    ~SetRules();
    SetRules(const SetRules&) = delete;
    SetRules& operator=(const SetRules&) = delete;

    void install();

    TDatenModul& dataModule() { return dm_; }
    ElementListHooks& list() { return list_; }

    // The set whose elements are being edited; empty otherwise.
    QString ElementeZuArtikelIDa;
    // An element was saved or deleted since the element list was opened.
    bool ElementeGeaendert = false;
    // Set while a job copies records; a copy's save never leaves it on.
    bool DatensatzKopie = false;
    // What the article list remembered for the two copy jobs: the article whose sets are
    // twinned, and up to 30 element IDs in the order they were chosen.
    QString GemerkterArtikel;
    QList<int> GemerkteElemente;

    // Whether `ida` (with type `typ`) may become an element of the set ElementeZuArtikelIDa;
    // false after the error box.
    bool ElementErlaubt(const QString& ida, int typ) const;

    // Recomputes the weight of the set ElementeZuArtikelIDa (the current article when empty)
    // from its elements and saves it when it differs by more than 0.0009.
    void BaugruppeNeuBerechnen();

    // The rules' steps, also callable on their own.
    void elementNewRecord(db::Table& t);
    void elementBeforePost(db::Table& t);
    void elementAfterPost(db::Table& t);
    void accessoryNewRecord(db::Table& t);
    void accessoryBeforePost(db::Table& t);
    void accessoryCalcFields(db::Table& t);

private:
    db::Table& articles();
    db::Table& elements();

    TDatenModul& dm_;
    ElementListHooks list_;
    std::unique_ptr<db::Table> articles_, elements_, accessoryArticles_;
};

}  // namespace vx::articles
