#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// A label dialog opened for a cursor; it is released with the object.
class LabelPrinting {
public:
    virtual ~LabelPrinting() = default;
    // The dialog was set to collect its labels by picking records.
    virtual bool picking() const = 0;
    // Adds the label of the cursor's current record; true when the dialog reports it is done.
    virtual bool addLabel() = 0;
    // Prints the labels collected so far.
    virtual void printCollected() = 0;
};

// What the entry grid prints through the print services; an empty member is not present.
struct EntryGridPrinting {
    // Prints the list form `form` over the cursor.
    std::function<void(const QString& form, db::Table& source)> liste;
    // Opens the label dialog with the label form `form` for the cursor; it prints at once
    // unless it was set to picking.
    std::function<std::unique_ptr<LabelPrinting>(const QString& form, db::Table& source)> etiketten;
    // The form chooser for forms of type "Artikel": the chosen form's name.
    std::function<std::optional<QString>()> formularWaehlen;
    // A form's description; nothing when no such form exists.
    std::function<std::optional<QString>(const QString& name)> formularBeschreibung;
    // Prints the form through the runner, whose headline is `caption`.
    std::function<void(const QString& name, const QString& caption)> formularDrucken;

    bool present() const { return liste || etiketten || formularWaehlen; }
};

}  // namespace vx::articles
