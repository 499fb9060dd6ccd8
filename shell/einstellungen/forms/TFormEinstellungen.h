#pragma once

#include "platform/ui/Form.h"
#include "shell/einstellungen/EinstellungenPruefung.h"

#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDatenModul;
class TDlgBelegNummern;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
class PageControl;
}  // namespace vx::ui

// The lists the settings window takes keys from. Each hook opens its selection in take mode and
// returns the key taken (empty: nothing taken); a hook not installed opens nothing.
struct EinstellungenAuswahl {
    // "Anrede", "Land", "Waehrung", "Sprache", "MwStSatz", "Preisfindung",
    // "Zahlungsbedingung", "Lieferbedingung", "TerminArt", "FibuKonto".
    std::function<QString(const QString& liste)> waehlen;
    // The name of a list-printer slot 1 .. 7 (empty: none).
    std::function<QString(int slot)> druckerName;
    // The name of a document kind (7 invoice correction, 8 credit note).
    std::function<QString(int art)> belegArtName;
    // Switches the accounting-account list on (an export format chosen) or off.
    std::function<void(bool on)> fibuKontenAktiv;
};

// The settings of the active client, bound to its record in the client table. The caller has
// put the record into editing; OK saves it, "Abbrechen" gives the changes up.
class TFormEinstellungen : public vx::ui::Form {
    Q_OBJECT
public:
    TFormEinstellungen(TDatenModul& dm, TDlgBelegNummern& nummernDialog,
                       EinstellungenAuswahl auswahl = {}, QWidget* parent = nullptr);
    ~TFormEinstellungen() override;

    // The next numbers shown in the number edits (below 0: empty).
    void setNaechsteNummern(const std::array<int, 4>& nummern);
    // The numbers read by OK: -1 empty, -10 invalid, else the number.
    const std::array<int, 4>& gelesen() const { return gelesen_; }
    // The values to store for the edits the user changed.
    std::array<std::optional<int>, 4> geaenderteNummern() const;

    vx::ui::PageControl* pages() const { return pages_; }
    void okClick();
    void abbrechenClick();
    // "new", "change", "delete" of the number ranges on the current page (code 2 or 3).
    void nummernkreisNeu(int code);
    void nummernkreisAendern(int code);
    void nummernkreisLoeschen(int code);

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Builder;
    friend class Builder;

    void buildPages();
    void adaptToEdition();
    void showExportFormat(int format);
    void showRanges(int page);
    void pick(const QString& liste, const QString& field, bool onlyWhileEditing);
    void pickAccount(const QString& field);
    void writeRabattdruck(int state);
    void updateColour();
    bool editing() const;
    vx::db::Table& mandanten() const;
    int mandantId() const;
    std::unique_ptr<vx::db::Table> formCursor(const std::function<bool(vx::db::Table&)>& filter);

    TDatenModul& dm_;
    TDlgBelegNummern& nummernDialog_;
    EinstellungenAuswahl auswahl_;
    vx::db::DataSource* ds_ = nullptr;
    vx::ui::PageControl* pages_ = nullptr;
    QComboBox* farbe_ = nullptr;
    QWidget* farbPanel_ = nullptr;
    QComboBox* exportFormat_ = nullptr;
    QCheckBox* rabattdruck_ = nullptr;
    std::array<QLineEdit*, 4> nummernEdits_{};
    std::array<int, 4> start_{-1, -1, -1, -1};
    std::array<int, 4> gelesen_{-1, -1, -1, -1};
    std::array<QAbstractButton*, 4> terminBenutzer_{};
    std::vector<QWidget*> varial_;
    QHash<QString, QWidget*> byField_;
    QHash<QString, QPushButton*> pickers_;
    QHash<QObject*, QString> f5Targets_;  // control -> picker list
    QHash<QObject*, QString> accountFields_;
    QLabel* inventurLabel_ = nullptr;
    vx::ui::DbGrid* gridBelege_ = nullptr;
    vx::ui::DbGrid* gridVerb_ = nullptr;
    std::vector<std::unique_ptr<vx::db::Table>> formTables_;
    std::vector<std::unique_ptr<vx::db::DataSource>> formSources_;
    bool closeDecided_ = false;
    int previousHelp_ = 0;
};
