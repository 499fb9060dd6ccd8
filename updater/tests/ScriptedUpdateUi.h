#pragma once

#include "updater/UpdateUi.h"

#include <QStringList>
#include <set>
#include <vector>

namespace vx::updater::test {

// Records what the driver shows and asks for a cancel at the polls it is told.
class ScriptedUpdateUi final : public UpdateUi {
public:
    void runStarted() override { started = true; }
    void showHeadline(const QString& text) override { headlines << text; }
    void setProgress(int position, int maximum) override {
        lastPosition = position;
        lastMaximum = maximum;
    }
    void showVersion(int version) override { versions.push_back(version); }
    bool cancelRequested() override { return cancelAt.count(++polls) > 0; }

    bool started = false;
    QStringList headlines;
    std::vector<int> versions;
    std::set<int> cancelAt;  // poll numbers, counted from 1
    int polls = 0, lastPosition = -1, lastMaximum = -1;
};

}  // namespace vx::updater::test
