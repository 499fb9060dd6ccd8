#pragma once

#include "core/protocol/FieldProtocol.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vx::shell {

// The file store's current link: the record whose files the file store shows.
using FileLinkValues = core::RecordContext;

// The appointment context a new appointment or info starts from.
struct TerminKontext {
    int adresseId = 0;
    int ansprechpartnerId = 0;
    int gruppeId = 0;
    int belegId = 0;
    int barcode = 0;
    bool operator==(const TerminKontext&) const = default;
};

// A form chosen in the label and print dialog and confirmed.
struct PrintFormChoice {
    bool confirmed = false;  // the dialog closed with OK
    QString ida;
    int slot = 0;  // the printer slot chosen
};

// What the global keys and the window openers call in the subsystems built above the shell:
// the print engine, the appointments, the file store, the task dialog, the knowledge base, the
// inventory, the cash book and the lists' global mode. Each subsystem installs its entries when
// the program starts; an empty entry is a module not present, and its key does nothing.
struct KeyPorts {
    // Print engine: a printer run is going, an output file is open, the printer prints, and
    // the flag the run reads at its next check.
    std::function<bool()> printRunActive;
    std::function<bool()> printFileOutputOpen;
    std::function<bool()> printerPrinting;
    std::function<void(bool goOn)> setPrintGoOn;
    // The label and print dialog for form type `typ` in `mode` under the memory `key`; false
    // when it could not run. The dialog stays until freeDlgEtiketten.
    std::function<bool(int typ, int mode, const QString& key, PrintFormChoice& choice)>
        etikettenDrucken;
    std::function<void()> freeDlgEtiketten;

    // Terminal: shows the message label again for its time (0: the default time).
    std::function<void(int seconds)> showLabelTime;

    // File store: its link while its data module exists (nullopt otherwise), and setting it.
    std::function<std::optional<FileLinkValues>()> fileLink;
    std::function<void(const FileLinkValues&)> setFileLink;
    // Resets the link to the active client with empty values; false when the module fails.
    std::function<bool()> prepareLinkKontext;
    // Opens the file store on the link (mode 1, 3 for incoming invoices).
    std::function<void(int mode)> showFormFileLink;
    // Whether files are linked to the current link, for the window's indicator.
    std::function<void(int kind)> updateFileIndicator;

    // Remembers the current record of the active list.
    std::function<void()> datensatzMerken;

    // Record links: the record of `kind` that a window of its own module stands on (work
    // processes, appointments, knowledge base, processes, inventory, web-shop categories), or
    // with `forTable` the kind-wide link, with its caption; an unsaved or missing record is
    // reported under `caption`. Nullopt: nothing to link (module absent, no record, refused).
    struct ThemeRecord {
        core::RecordContext context;
        QString caption;
    };
    std::function<std::optional<ThemeRecord>(int kind, bool forTable, const QString& caption)>
        themeRecord;

    // Appointments: the context, a new appointment (kind, date; true when one was saved), a
    // new info, the calendar's appointments and the rebuild of its week.
    std::function<void(const TerminKontext&)> setTerminKontext;
    std::function<bool(int art, const QDate& date)> newTermin;
    std::function<void()> newInfo;
    std::function<void()> showKalenderTermine;
    std::function<void()> showWeek;

    // Main window: switches to a module as its tool button does, or clicks one of its buttons.
    std::function<void(int module)> switchModule;
    std::function<void(const QString& buttonName)> clickMainButton;
    // Lists: shows the module's list modally in global mode with its take button disabled.
    std::function<void(int module)> showListGlobal;

    // Tasks: the task dialog with a new row; false when it could not be created.
    struct NewTask {
        std::function<bool()> create;
        // Sets the link fields of the appended row, or the unlinked defaults.
        std::function<void(const FileLinkValues& link, int art, const QDate& datum)> fill;
        std::function<void()> drop;
        std::function<void()> show;
    } task;

    // Knowledge base and inventory: the window shown modally while the search-code data set is
    // bound to their table.
    std::function<void()> showKnowledgeBase;
    std::function<void(const QString& ida, int id)> showInventar;
    // Cash book: the window shown modally.
    std::function<void()> showKasse;
};

KeyPorts& keyPorts();

}  // namespace vx::shell
