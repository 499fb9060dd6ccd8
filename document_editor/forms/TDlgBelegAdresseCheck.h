#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

// Which deviating fields to take over: an address after a take-over (mode 1), a contract after
// an address change (modes 2 to 9) or employee text modules (mode 10). Each entry is a key the
// caller uses, the field label, the left and the right value, separated by tabs; the caller
// reads the ticked entries after OK.
class TDlgBelegAdresseCheck : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegAdresseCheck(QWidget* parent = nullptr);

    // Before filling the list; `vertrag` names the contract of modes 2 to 9 (group and number).
    void SetMode(int modus, const QString& vertrag = {});
    void addEntry(const QString& text);
    int count() const;
    bool isChecked(int index) const;
    void setChecked(int index, bool an);

    // The part of `text` before the first tab, removed with the tab; without a tab the whole
    // text, leaving it empty. A #1 in the part becomes " - ".
    static QString NaechsteSpalte(QString& text);
    // What an entry shows in the three columns: its parts after the key.
    static QStringList Spalten(QString text);

    int SpaltenBreite() const { return spaltenBreite_; }
    const std::array<int, 3>& spaltenStart() const { return start_; }

    QLabel *PanelHeadline = nullptr, *LabelText = nullptr, *LabelFeld = nullptr,
           *LabelLinks = nullptr, *LabelRechts = nullptr;
    QListWidget* CheckListBox = nullptr;
    QPushButton *ButtonAlle = nullptr, *ButtonKeine = nullptr, *ButtonUebernehmen = nullptr,
                *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void alle(bool an);
    void freigeben();
    void spaltenSetzen();

    int modus_ = 0;
    int spaltenBreite_ = 0;
    std::array<int, 3> start_{};
};
