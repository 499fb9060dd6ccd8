#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace vx::articles {

// What the article list prints through the print forms' dialogs. Each call names the purpose
// under which the employee's last form and printer are remembered and the table number the
// forms run over (20 the articles); true when something was printed or exported. An empty
// member is not present, and its items stay disabled.
struct ArticlePrinting {
    // The list form chosen in the dialog, printed over the table.
    std::function<bool(const QString& purpose, int tableNumber)> liste;
    // The export form chosen in the dialog, run over the table.
    std::function<bool(const QString& purpose, int tableNumber)> exportieren;
    // The label dialog over the table, proposing `vorgabe` (an article's own label form; empty:
    // the employee's last one) without remembering it; the labels print from the dialog itself.
    std::function<bool(const QString& purpose, int tableNumber, const QString& vorgabe)> etiketten;
    // The single-form dialog over the table; the chosen form prints once.
    std::function<bool(const QString& purpose, int tableNumber)> formular;
    // The turnover forms' dialog over the table offering the list forms (`export_` false) or the
    // export forms; the chosen form runs through the runner's turnover job with the months `from`
    // to `to` (the first day of each). `beforeRun` prepares the table once the choice is confirmed.
    std::function<bool(const QString& purpose, int tableNumber, bool export_, const QDate& from,
                       const QDate& to, const std::function<void()>& beforeRun)>
        umsatz;
    // Whether the form `key` exists in the form table.
    std::function<bool(const QString& key)> formularVorhanden;
    // Whether the label dialog collects the labels of articles picked one by one, after
    // `etiketten` returned.
    std::function<bool()> sammelt;
    // Adds the label of the current article to the collection.
    std::function<void()> etikettSammeln;
    // Ends a collection: the dialog prints what was collected when `drucken`, and is released.
    std::function<void(bool drucken)> sammlungBeenden;
};

}  // namespace vx::articles
