#pragma once

#include "updater/UpdateUi.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vx::updater {
class StepDriver;
class UpdaterContext;
}  // namespace vx::updater

// The main window of the database updater VXConvert: the stored version, the target list, the
// run with its progress, and the start error when the database cannot be raised.
class TFormVXUpdateMain : public QMainWindow, public vx::updater::UpdateUi {
    Q_OBJECT
public:
    // `programFolder` empty: the program folder of the running program.
    explicit TFormVXUpdateMain(const QString& programFolder = {}, QWidget* parent = nullptr);
    ~TFormVXUpdateMain() override;

    vx::updater::UpdaterContext& context() { return *ctx_; }
    bool running() const { return running_; }

    void ButtonRunClick();
    void ButtonAbbrechenClick();
    void ButtonCloseClick();

    // UpdateUi
    void runStarted() override;
    void runEnded(bool ok) override;
    void showHeadline(const QString& text) override;
    void setProgress(int position, int maximum) override;
    void showVersion(int version) override;
    bool cancelRequested() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    void ShowStartError();
    // Lets the window repaint and take clicks, at most every 50 ms.
    void pollWindow();

    std::unique_ptr<vx::updater::UpdaterContext> ctx_;
    std::unique_ptr<vx::updater::StepDriver> driver_;
    bool activated_ = false;
    bool running_ = false;
    bool cancelAsked_ = false;
    QElapsedTimer lastPoll_;

    QFrame* panelStart_ = nullptr;
    QLabel* labelHelp_ = nullptr;
    QLabel* labelAktuell_ = nullptr;
    QLineEdit* editAktuell_ = nullptr;
    QLabel* labelZiel_ = nullptr;
    QComboBox* comboBoxZiel_ = nullptr;
    QLabel* labelError_ = nullptr;
    QLabel* panelHeadline_ = nullptr;
    QFrame* bevelProgress_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* labelDauer_ = nullptr;
    QLabel* labelProzent_ = nullptr;
    QLabel* labelRest_ = nullptr;
    QLabel* labelFinale_ = nullptr;
    QPushButton* buttonRun_ = nullptr;
    QPushButton* buttonAbbrechen_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

// The updater's own version, its application title.
QString updaterProgramVersion();
