#pragma once

#include "printforms/FormBody.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The tables the list, journal and statistics bodies walk; their callers have positioned and
// restricted them. A missing one is a table the run does not have.
struct ListTables {
    db::Table* belege = nullptr;
    db::Table* belegeLink = nullptr;
    db::Table* adressenLink = nullptr;
    db::Table* zusatzadressen = nullptr;
    db::Table* opMahn = nullptr;
    db::Table* zahlungenMahn = nullptr;
    db::Table* offenePosten = nullptr;
    db::Table* offenePostenZahlungen = nullptr;
    db::Table* zahlungen = nullptr;
    db::Table* zahlungBuchungen = nullptr;
    db::Table* positionen = nullptr;
    db::Table* zeiterfassung = nullptr;
    db::Table* artikel = nullptr;
    db::Table* artikelUmsatz = nullptr;
};

// The walk of a sort table collected during the run, in the order of its sort keys.
struct SortWalk {
    std::function<bool()> first;  // false when empty
    std::function<bool()> next;   // false after the last
    // Positions the walked table on the record the sorted record names; false when gone.
    std::function<bool(BodyContext&)> locate;
    std::function<void()> close;
};

// What the bodies take from the interpreter and the other subsystems; an empty hook is a
// module that is not present.
struct ListBodyHooks {
    std::function<void(BodyContext&, int area)> printArea;
    std::function<void(BodyContext&)> recordReset;
    // The list table bound for a table number, nullptr when it cannot be bound (reported).
    std::function<db::Table*(BodyContext&, int tableNumber)> bindList;
    // The report table made from a report definition, nullptr on failure (reported).
    std::function<db::Table*(BodyContext&, const QString& definition)> reportTable;
    std::function<void(BodyContext&, int tableNumber)> locateSubListRecord;
    std::function<void(BodyContext&)> printSubLists;
    // A sorted print: whether the records are being collected, the collection of one record
    // and the sorted pass of a list.
    std::function<bool(BodyContext&)> collecting;
    std::function<void(BodyContext&)> writeSortRecord;
    std::function<void(BodyContext&)> printSorted;
    std::function<void(BodyContext&)> clearSort;
    SortWalk sortWalk;
    // The progress window of the run: visible, its maximum, one step; and a turn of the
    // message loop, so that the user can abort between records.
    std::function<bool()> progressVisible;
    std::function<void(qint64)> progressRange;
    std::function<void()> progressStep;
    std::function<void()> processEvents;
    // The dates of the run and the period of the statistics dialog.
    std::function<QDate()> dunningDate;
    std::function<QDate()> periodEnd;
    std::function<std::pair<QDate, QDate>()> statisticsPeriod;
    // An amount of `currency` in the client's currency; identity without the currency module.
    std::function<double(double amount, const QString& currency)> toClientCurrency;
    // The open amount and the net due date of a dunning item.
    std::function<double(db::Table& item)> openAmount;
    std::function<QDate(db::Table& item)> netDate;
    std::function<int()> waehrungsDruck;
    std::function<QString()> clientCountry;
    std::function<bool()> pseudoAktion;
    // The status reports: the switches of the order types, the time records, the
    // appointments and the order edition, and the client the time records belong to.
    std::function<bool()> orderTypes;
    std::function<bool()> timeRecording;
    std::function<bool()> zeitGlobal;
    std::function<bool()> appointmentsOn;
    std::function<bool()> orderEdition;
    std::function<int()> clientId;
    // A second cursor on the documents, the run's table 97, for the documents made from a
    // follow-up document; released at the end of the run.
    std::function<db::Table*(BodyContext&)> followUpCursor;
    std::function<void(BodyContext&)> releaseFollowUpCursor;
    // The booked material and the open appointments of a position, ranged on it; nullptr
    // while their module is not there.
    std::function<db::Table*(BodyContext&, db::Table& position)> orderMaterial;
    std::function<db::Table*(BodyContext&, db::Table& position)> appointments;
    // The sub-lists of the order status: groups of three areas whose footers are `first`,
    // `first` + 3, ... below the area count less `reserved`.
    std::function<void(BodyContext&, int first, int reserved)> printSubListsFrom;
    // Whether the form stopped the sub-list it runs ("{aa}"); the switch is cleared.
    std::function<bool(BodyContext&)> takeSubListStop;
    // The web-shop exports: a table of a module by its number (nullptr while the module is
    // not there), the form's category counter back to 0, the files of the archive linked to a
    // record (the link context becomes it; true when its first file is found and active), and
    // the copy of that file into the pictures folder of the export, when one is set.
    std::function<db::Table*(BodyContext&, int tableNumber)> moduleTable;
    std::function<void(BodyContext&)> resetCategoryNumber;
    std::function<bool(BodyContext&, int tableNumber, db::Table& record)> linkFiles;
    std::function<QString()> picturesFolder;
    std::function<void(BodyContext&, db::Table& record, const QString& folder)> copyPicture;
    // The article export: makes file `index` of the export current (0 the articles, 1 the
    // categories, 2 the pictures), false when that file is not open; whether the article's
    // promotional price holds at the export date (kept for the form's values); the pictures
    // of the article in the archive, each found, active and in the pictures folder, handed to
    // `print` while it returns true (true when there was one); whether a category has a
    // picture, and the archive standing on it.
    std::function<bool(BodyContext&, int index)> selectFile;
    std::function<bool(BodyContext&, db::Table& article)> actionPriceValid;
    std::function<bool(BodyContext&, db::Table& article, const std::function<bool()>& print)>
        articlePictures;
    std::function<bool(BodyContext&, int category)> categoryHasPicture;
    // Whether category `a` ranks above category `b` in the web shop.
    std::function<bool(BodyContext&, int a, int b)> categoryRanksAbove;
    std::function<bool(BodyContext&, int category)> locateCategoryPicture;
    // Told of each article the shop export wrote, so that only those are booked later.
    std::function<void(BodyContext&, db::Table& article)> articleExported;
};

// The bodies of the list (3), report (20), single printout (4, 8), calendar sheet (18),
// dunning (2), journal (11, 19), cancelled payments (22), open items and payments (26-29)
// turnover statistics (30) and article turnover (23) types.
void addListBodies(BodyRegistry& registry, ListTables tables, ListBodyHooks hooks);

// The report definition in a report form's initialisation: the first balanced "{O…}" without
// its "{O" and closing brace, made into one line; a text without one is its own definition.
QString reportDefinition(const QString& initialisierung);

// The bodies of the order-status (10) and object-status (12) types.
void addStatusBodies(BodyRegistry& registry, ListTables tables, ListBodyHooks hooks);

// The bodies of the web-shop article (24) and category (31) exports.
void addWebShopBodies(BodyRegistry& registry, ListTables tables, ListBodyHooks hooks);

// The bodies of the total (15) and single (16) distribution and the distribution delivery
// note (17), over the distribution module's tables 90-92 reached by `moduleTable`.
void addDistributionBodies(BodyRegistry& registry, ListBodyHooks hooks);

// Whether a list form may run over a table number.
bool isListTableNumber(int tableNumber);

}  // namespace vx::printforms
