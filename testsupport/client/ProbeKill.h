#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::db {
class Database;
}

namespace vx::test {

// A child program's answers: every box is printed to stdout as "box <text>" (line breaks as
// "|") and answered Yes where it offers Yes, else OK, unless `answer` gives its own result.
class ProbeDialogs final : public ui::DialogService {
public:
    std::function<std::optional<ui::DialogResult>(const ui::MessageRequest&)> answer;

    ui::DialogResult message(const ui::MessageRequest& r) override;
    std::optional<QString> input(const ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
};

// The process dies by SIGKILL at the `killAt`-th write (n > 0) to the tables named by their
// store and table name, or inside its (-n)-th commit (n < 0); 0 never. False when a table's
// watch could not be set.
bool killAtWrite(db::Database& db, const std::vector<std::pair<QString, QString>>& storeTables,
                 int killAt);
// The same for every row written to any table of the connection, tables created meanwhile
// included (n > 0), or inside its (-n)-th commit (n < 0).
void killAtAnyWrite(db::Database& db, int killAt);
// The writes to the watched tables so far.
int writesSeen();

}  // namespace vx::test
