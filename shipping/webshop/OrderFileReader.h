#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::webshop {

class TDatenModulImportAuftrag;

// How the shop's file is laid out: the selector 1 or 2 (they differ only in their error
// numbers; anything else reads nothing) and the header line it must start with.
struct OrderFileLayout {
    int selector = 0;
    QString header;  // fields separated by ";"; empty accepts any first line
};

// One order of the file, converted and checked: its values by the reader's field lists, the
// line it started on.
struct ImportedOrder {
    int line = 0;
    std::vector<QVariant> head;
    std::vector<std::vector<QVariant>> positions;
};

struct OrderBatch {
    std::vector<ImportedOrder> orders;
    int positions = 0;
};

// Reads a whole order file before anything is stored: every value converted as its field
// converts it, every look-up that finds nothing asked about (Yes stops the import), and the
// first error named with its line; only a file read to its end is stored, in one transaction.
class OrderFileReader {
public:
    OrderFileReader(TDatenModulImportAuftrag& module, OrderFileLayout layout);
    ~OrderFileReader();

    // The orders of the file's text; nullopt when the file was refused or the user stopped (the
    // reason shown). An empty batch: nothing to store (a file with its header only, or a
    // selector that reads nothing).
    std::optional<OrderBatch> read(const QByteArray& bytes);
    // Stores the batch in one transaction; false, after the reason was shown, when nothing was
    // stored.
    bool store(const OrderBatch& batch);

private:
    struct Run;
    QString errorNumber(int kind) const;
    std::optional<ImportedOrder> readOrder(Run& run, const std::vector<QString>& cols);
    bool readPosition(Run& run, const std::vector<QString>& cols, ImportedOrder& order);
    QString landIDa(Run& run, const QString& name);
    QString zahlBedIDa(Run& run, const QString& text);
    bool askImportAbort(Run& run, const QString& message);
    void showLineError(const Run& run, const QString& text, int kind);

    TDatenModulImportAuftrag& module_;
    OrderFileLayout layout_;
    std::unique_ptr<db::Table> orders_, positions_, countries_, terms_;
};

// The whole command of the overview's "Aufträge aus Datei importieren": the file chosen and
// confirmed, read whole, stored, and offered for deletion. True when orders were stored.
bool ImportOrderFile(TDatenModulImportAuftrag& module, const OrderFileLayout& layout);
// The layout the settings give.
OrderFileLayout LayoutFromSettings();

}  // namespace vx::shipping::webshop
