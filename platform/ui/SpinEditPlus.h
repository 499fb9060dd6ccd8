#pragma once

#include <QLineEdit>

class QToolButton;

namespace vx::ui {

// Integer edit with an up and a down button. Unlike a spin box, both limits 0 mean no limit
// and an empty text reads 0. Holding a button repeats after 400 ms, then every 100 ms.
class TSpinEditPlus : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)
    Q_PROPERTY(bool autoSelect READ autoSelect WRITE setAutoSelect)

public:
    explicit TSpinEditPlus(QWidget* parent = nullptr);

    // The text as an integer (0 when empty or no integer), kept within the limits when they
    // differ, so that a value typed out of range is never passed on.
    int value() const;
    void setValue(int v);
    int minValue() const { return min_; }
    void setMinValue(int v) { min_ = v; }
    int maxValue() const { return max_; }
    void setMaxValue(int v) { max_ = v; }
    int increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    bool editorEnabled() const { return editorEnabled_; }
    void setEditorEnabled(bool on) { editorEnabled_ = on; }
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    virtual bool isValidChar(QChar c) const;
    virtual void upClick();
    virtual void downClick();

    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int limited(int v) const;
    int rawValue() const;
    void layoutButtons();

    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 0;
    int increment_ = 1;
    bool editorEnabled_ = true;
    bool autoSelect_ = true;
};

}  // namespace vx::ui
