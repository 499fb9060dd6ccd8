#pragma once

#include "platform/ui/DialogService.h"

#include <QStringList>

namespace vx::test {

// Answers every question with Yes and every other box with OK, and keeps what it was shown: for
// the runs in which a write may fail anywhere.
class JaDialoge final : public ui::DialogService {
public:
    JaDialoge() : previous_(ui::installDialogService(this)) {}
    ~JaDialoge() override { ui::installDialogService(previous_); }
    ui::DialogResult message(const ui::MessageRequest& r) override {
        texte << r.text;
        return r.buttons.contains(ui::DialogResult::Yes) ? ui::DialogResult::Yes
                                                         : ui::DialogResult::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
    QStringList texte;

private:
    ui::DialogService* previous_;
};

}  // namespace vx::test
