#pragma once

#include "documents/BelegZustand.h"

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
class Transaction;
}  // namespace vx::db

namespace vx::documents {

struct BelegSchalter;
class BelegSummen;

// The group of document kind 1-13; 0 for other kinds.
int BelegArtGruppe(int artId);
// The status from which a document of the kind counts as active or booked; kind 6 by the
// cash book switch.
int BelegArtStatusSchwelle(int artId, bool kassenbuch);
// The processing level (1, 4, 6, 9) by which the documents of a kind and status are ordered.
int GetStatusForBelegArt(int artId, int status);

// The record rules of the document heads of TBelege: a new document's defaults, the checks and
// derived fields of a save, the re-find after it, the deletion of a document with its
// positions and addresses in one transaction, the three ends of a cancelled new document, and
// the field rules of discount, payment term and currency. install() sets the table's events;
// the object must live as long as the tables keep them.
class BelegRegeln {
public:
    BelegRegeln(TDatenModul& dm, BelegSchalter& schalter, BelegSummen& summen,
                BelegZustand& zustand, BelegHooks& hooks);
    ~BelegRegeln();
    BelegRegeln(const BelegRegeln&) = delete;
    BelegRegeln& operator=(const BelegRegeln&) = delete;

    void install();

    // Whether the positions of the current document can be deleted in one go: the positions
    // cursor on its primary index and linked to the document.
    bool BelPosLoeschenPruefen();

    void newRecord(db::Table& t);
    void beforeInsert(db::Table& t);
    void afterInsert(db::Table& t);
    void afterEdit(db::Table& t);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);
    void beforeCancel(db::Table& t);
    void afterCancel(db::Table& t);

private:
    void checkWriteRight(db::Table& t);
    void deleteDetails();
    void commitDelete();

    TDatenModul& dm_;
    BelegSchalter& schalter_;
    BelegSummen& summen_;
    BelegZustand& zustand_;
    BelegHooks& hooks_;
    struct Cursors;
    std::unique_ptr<Cursors> cursors_;
    std::unique_ptr<db::Transaction> save_;
    bool afterPostRunning_ = false;
    bool abgebrochenerEintrag_ = false;
};

}  // namespace vx::documents
