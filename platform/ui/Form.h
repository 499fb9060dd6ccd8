#pragma once

#include "platform/ui/DialogService.h"

#include <QDialog>

class QKeyEvent;

namespace vx::ui {

// Base of every window and dialog. The object name is the window's class name; the derived
// constructor is the place of the create hook. Every way of closing (buttons, Esc, the window
// frame, setModalResult) passes the close query canClose() first.
class Form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

public:
    explicit Form(const QString& className, QWidget* parent = nullptr);
    ~Form() override;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Help code set while the form is shown; the previous one comes back when it hides.
    void setHelpCode(int code) { helpCode_ = code; }
    int helpCode() const { return helpCode_; }

    // With key preview the form sees each key before the focused control.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

    // The result with the usual numbers (OK 1, Cancel 2, Yes 6, No 7 ...). Setting a result
    // other than None closes the form, unless the close query refuses.
    DialogResult modalResult() const { return DialogResult(result()); }
    void setModalResult(DialogResult r);

    // Per-user registry value that keeps the form's height between runs (empty: none).
    void setStoredHeightKey(const QString& key) { heightKey_ = key; }

    // Called by the key filter; true when the form consumed the key.
    bool previewKeyDown(QKeyEvent& event) { return formKeyDown(event); }
    bool previewKeyPress(QChar& c) { return formKeyPress(c); }

    void done(int r) override;
    void reject() override;

protected:
    // Every time the form is shown.
    virtual void formShow() {}
    // After closing was allowed.
    virtual void formClose() {}
    // The close query.
    virtual bool canClose() { return true; }
    // Key hooks; true consumes the key. formKeyPress may change the character.
    virtual bool formKeyDown(QKeyEvent&) { return false; }
    virtual bool formKeyPress(QChar&) { return false; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restoreHelpCode();

    int tag_ = 0;
    int helpCode_ = 0;
    int previousHelpCode_ = 0;
    bool helpExchanged_ = false;
    bool keyPreview_ = false;
    bool heightLoaded_ = false;
    QString heightKey_;
};

}  // namespace vx::ui
