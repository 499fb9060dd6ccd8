#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <QColor>
#include <functional>

class QLabel;
class QToolButton;

namespace vx::batch {
class BatchRunner;
}

namespace vx::ui {
class DbEdit;
}

// The log of a document's outputs ("Druck-Protokoll", mode 1) or of the client's mail jobs
// ("Kuvertix-Protokoll", mode 2): stop a waiting mail job, show its files, start the waiting
// jobs, open the recipient.
class TFormDruckJob : public vx::shell::IntKeyListForm<TFormDruckJob, 0> {
    Q_OBJECT

public:
    explicit TFormDruckJob(QWidget* parent = nullptr);

    void SetMode(int mode);
    int mode() const { return mode_; }

    // The row colours of a status: font when not selected, background when selected; invalid
    // colours keep the grid's own.
    struct StatusFarben {
        QColor schrift, hintergrund;
    };
    static StatusFarben statusFarben(int status);

    // The program's runner by default; the mail folder is read from the settings when empty.
    vx::batch::BatchRunner* runner = nullptr;
    QString mailFolder;
    // Shows the address list on the job's address; empty: nothing to show it with.
    std::function<void(int adresseId)> adresseZeigen;

    vx::ui::DbEdit* EditAdresseID = nullptr;
    vx::ui::DbEdit* EditBeleg = nullptr;
    QLabel* LabelBeleg = nullptr;
    QToolButton* ButtonStop = nullptr;
    QToolButton* ButtonDateien = nullptr;
    QToolButton* ButtonSenden = nullptr;
    QToolButton* ButtonAdresse = nullptr;

protected:
    bool memberKeyDown(QKeyEvent& event) override;
    void showList() override;

private:
    QString folder() const;
    void knoepfe();
    void stoppen();
    void dateienZeigen();
    void senden();
    void adresseOeffnen();

    int mode_ = 1;
};

// Opens the log modally next to `control`: with a `linkTable` the outputs of that record,
// with 0 the client's mail jobs.
void ShowDruckJobs(QWidget* control, int linkTable, const QString& linkIDa, int linkBarcode,
                   int linkGruppeID, int linkID);
