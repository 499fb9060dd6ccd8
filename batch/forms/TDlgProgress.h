/*
 * Declares the progress window as two things at once: a dialog for the user and the display that a
 * batch runner writes to. The job and its state stay in the runner; the window forwards calls and
 * clicks to it and is told of visible changes through the RunnerDisplay overrides.
 */
#pragma once

#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace vx::batch {

// The window of the batch-job runner. It exists once for the program run and shows whatever
// job its runner is given; the job starts when the window is shown and has become active.
class TDlgProgress final : public ui::Form, private RunnerDisplay {
    Q_OBJECT

public:
    // The runner is kept by reference and used again in the destructor, so it has to outlive the
    // window.
    explicit TDlgProgress(BatchRunner& runner = batch::runner(), QWidget* parent = nullptr);
    ~TDlgProgress() override;

    BatchRunner& jobRunner() { return runner_; }
    bool SetAktion(qint16 code) { return runner_.SetAktion(code); }
    qint16 GetAktion() const { return runner_.GetAktion(); }
    // Shows the window modally with the pending job.
    ui::DialogResult Execute() { return runner_.Execute(); }

    int NormalHeight() const { return kNormalHeight; }

public Q_SLOTS:
    void FormActivate();
    void ButtonAbbrechenClick();
    void ButtonOKClick();
    void ButtonSaveClick();
    void Timer1Timer();

protected:
    void formShow() override;
    bool canClose() override;
    void formClose() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kWidth = 592;
    static constexpr int kNormalHeight = 366;

    // RunnerDisplay
    void headlineChanged(const QString& text) override;
    void captionChanged(const QString& text) override;
    void progressChanged(int position, int maximum) override;
    void labelsChanged(const ProgressLabels& labels) override;
    void clearLabels() override;
    void logLayoutChanged(bool withLog) override;
    void lineAppended(const QString& line) override;
    void saveButtonChanged(bool shown) override;
    void buttonsChanged(bool okShown, bool abortEnabled) override;
    // Fetches the columns and rows from the runner instead of getting them as arguments.
    void listViewChanged() override;
    void closeTimerChanged(bool running) override;
    void closeRequested(ui::DialogResult result) override;
    void busyChanged(bool busy) override;
    void pump() override;

    void ArrangeLog(bool withLog);
    void placeBottom();
    void syncListView();
    void queueActivation();

    BatchRunner& runner_;
    // The window is laid out tall, with room for a log or table; ArrangeLog compares it to skip
    // needless work.
    bool withLog_ = false;
    // ListView is up in place of ListBox, and the user can change the window's height.
    bool listLayout_ = false;
    // This window's wait cursor is on the application's cursor stack.
    bool busy_ = false;

    QLabel* PanelHeadline;
    QFrame* Bevel1;
    QProgressBar* ProgressBar;
    QLabel* LabelDauer;
    QLabel* LabelProzent;
    QLabel* LabelDruckZeile;
    QLabel* LabelRest;
    QListWidget* ListBox;
    QTreeWidget* ListView;
    QPushButton* ButtonAbbrechen;
    QPushButton* ButtonOK;
    QToolButton* ButtonSave;
    QTimer* Timer1;
};

}  // namespace vx::batch
