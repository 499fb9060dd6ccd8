#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QListWidget;
class QPushButton;

// The choice of identifier letters: extra article-text identifiers (mode 1), the document print
// options of an address (2), or the standard and extra article-text identifiers (3). The caller
// sets Auswahl and Bearbeitbar, fills, shows the dialog and on OK reads Auswahl.
class TDlgCheckList : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgCheckList(QWidget* parent = nullptr);

    // A fill in the mode of the last one only refreshes the check marks.
    void FillListe(int mode);
    void ButtonOKClick();

    int ListModus = 0;
    // One code character per item, in item order.
    QString Codes;
    int MaxAuswahl = 12;
    QString Auswahl;
    bool Bearbeitbar = true;

    QListWidget* CheckListBox = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void addItem(const QString& text, QChar code);
    void refreshChecks();
};
