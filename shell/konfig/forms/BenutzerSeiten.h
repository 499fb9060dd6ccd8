#pragma once

#include <QObject>
#include <QStringList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbCheckBox;
class DbComboBox;
class DbLookupComboBox;
}  // namespace vx::ui

namespace vx::shell {

// The printers installed on this workstation and the program's own devices, sorted.
QStringList installedPrinters();

// The nine printer slots of an employee record: seven named slots, the PDF and the fax printer,
// each a list of the installed printers with a clear button that is enabled while the slot is
// assigned. A printer stored but not installed here stays as it is.
class DruckerZuweisung : public QObject {
    Q_OBJECT
public:
    DruckerZuweisung(db::DataSource* benutzer, const QStringList& printers, QWidget* owner);

    QGroupBox* zuweisung() const { return zuweisung_; }
    QGroupBox* pdfFax() const { return pdfFax_; }
    // The slot labels take the printer names of the settings file.
    void setSlotNames();
    void updateButtons();
    // Empties slot `n` while the record is edited.
    void clearSlot(int n);

    std::array<vx::ui::DbComboBox*, 10> combos{};
    std::array<QToolButton*, 10> clearButtons{};
    std::array<QLabel*, 8> labels{};
    vx::ui::DbCheckBox* vorDruckEdit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataSource* ds_;
    QGroupBox* zuweisung_ = nullptr;
    QGroupBox* pdfFax_ = nullptr;
};

// The header and footer text blocks of an employee record per document kind: the kinds in a
// list and four rows of picker, look-up and clear button bound to the kind's fields.
class TextbausteinZuweisung : public QObject {
    Q_OBJECT
public:
    TextbausteinZuweisung(db::DataSource* benutzer, db::DataSource* textbausteine, QWidget* owner);

    QGroupBox* box() const { return box_; }
    int art() const { return art_; }
    void selectArt(int art);
    // Selects the kind of `feld` and puts the focus into the row that edits it.
    void focusFeld(int art, const QString& feld);
    void updateButtons();
    void clearRow(int zeile);
    // A taken text block goes into the row's field while the record is edited.
    void pick(int zeile);

    QListWidget* list = nullptr;
    std::array<QPushButton*, 4> pickers{};
    std::array<vx::ui::DbLookupComboBox*, 4> lookups{};
    std::array<QToolButton*, 4> clearButtons{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataSource* ds_;
    QWidget* owner_;
    QGroupBox* box_ = nullptr;
    int art_ = 1;
};

}  // namespace vx::shell
