#pragma once

#include <QLineEdit>

namespace vx::ui {

// A plain edit whose text is left-aligned, centred or right-aligned.
class TAlignEdit : public QLineEdit {
    Q_OBJECT

public:
    enum TAlign { eaLeft, eaCenter, eaRight };
    Q_ENUM(TAlign)
    Q_PROPERTY(TAlign textAlignment READ textAlignment WRITE setTextAlignment)

    explicit TAlignEdit(QWidget* parent = nullptr);
    TAlign textAlignment() const { return align_; }
    void setTextAlignment(TAlign a);

private:
    TAlign align_ = eaLeft;
};

}  // namespace vx::ui
